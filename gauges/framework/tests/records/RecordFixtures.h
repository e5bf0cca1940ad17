/*
 * Builds the expected bytes of single gauge, configuration, layout and style records,
 * independently of the classes that serialize them. Each writer reserves a word for the record's
 * end, writes the name, the version and the fields that version has, and then patches the end in.
 * That end is an offset from the start of the whole buffer, so records must be appended in place
 * and not built apart and copied in.
 */
#pragma once
// Records of the gauge file written out field by field from their layouts.

#include <string>
#include <vector>

#include "testsupport/ByteBuilder.h"

namespace gauges::test {

using korvane::test::ByteBuilder;

// The defaults describe the built-in 20000 lbf gauge. Tests name just the fields they change, in
// the order declared here, as designated initializers require.
struct GaugeFields {
  std::string name = "20000 LBF";
  std::uint32_t version = 2;
  std::int32_t lower = 0, upper = 20000, unit = 0;
  float alarm = 0.0f;
  std::int32_t alarmOn = 0;
  std::uint32_t multiplier = 1;
  std::vector<std::uint8_t> trailing;  // bytes of a newer writer
};

// The end position is patched after the trailing bytes, so a reader can step over what it does not
// know. With the default name a record takes 4 + 10 + 4 + 20 + 4 = 42 bytes.
inline void gaugeRecord(ByteBuilder& f, const GaugeFields& g) {
  std::size_t at = f.size();
  f.u32(0).str(g.name).u32(g.version);
  if (g.version >= 1) f.i32(g.lower).i32(g.upper).i32(g.unit).f32(g.alarm).i32(g.alarmOn);
  if (g.version >= 2) f.u32(g.multiplier);
  f.raw(g.trailing);
  f.patch(at, static_cast<std::uint32_t>(f.size()));
}

inline void configRecord(ByteBuilder& f, const std::string& name, std::uint32_t version,
                         std::uint32_t styleIndex = 0, std::uint32_t gaugeIndex = 0,
                         std::uint32_t subStyle = 1) {
  f.u32(0);
  // Taken after the leading word, which stands before the end position here; a gauge record has no
  // such word.
  std::size_t at = f.size();
  f.u32(0).str(name).u32(version);
  if (version >= 1) f.u32(0).u32(styleIndex).u32(gaugeIndex).u32(0).u32(0).u32(0);
  if (version >= 2) f.u32(subStyle);
  f.patch(at, static_cast<std::uint32_t>(f.size()));
}

inline void layoutEntryRecord(ByteBuilder& f, const std::string& name, std::uint32_t version,
                              std::vector<std::int32_t> words = {0, 256, 256, 512, 512, 0, 256, 256, 512, 256,
                                                                 1, 0},
                              std::int32_t onTop = 0) {
  f.u32(0);
  std::size_t at = f.size();
  f.u32(0).str(name).u32(version);
  if (version >= 1) {
    // Version 2 appended words 5 to 9 behind the on-top flag, so the stored order is not the index
    // order. The vector must hold twelve words.
    for (int i : {0, 1, 2, 3, 4, 10, 11}) f.i32(words[static_cast<std::size_t>(i)]);
    f.i32(onTop);
  }
  if (version >= 2) {
    for (int i = 5; i <= 9; ++i) f.i32(words[static_cast<std::size_t>(i)]);
  }
  f.patch(at, static_cast<std::uint32_t>(f.size()));
}

// The LOGFONT of the built-in style: height 100, weight 400, the three
// marker bytes, character set 1, face "Arial".
inline void arialLogFont(ByteBuilder& f, std::uint8_t mark = 0) {
  f.i32(100).i32(0).i32(0).i32(0).i32(400).u8(mark).u8(mark).u8(mark).u8(1).u8(0).u8(0).u8(0).u8(0);
  std::string face = "Arial";
  // The face is a fixed field of 32 characters padded with zeros, which brings the font to 20 + 8
  // + 32 = 60 bytes.
  face.resize(32, '\0');
  for (char c : face) f.u8(static_cast<std::uint8_t>(c));
}

struct StyleFields {
  std::uint32_t leading = 0;
  std::string name;
  std::uint32_t version = 4;
  std::vector<std::uint8_t> logo;
  double numberScale = 1.5;
  double diffPosition = 0.5;
  double labelScale = 0.0;
  std::string logoFile, company, userLabel;
  std::vector<std::uint8_t> trailing;
};

// Field values of the built-in new style unless given.
inline void styleRecord(ByteBuilder& f, const StyleFields& s) {
  f.u32(s.leading);
  std::size_t at = f.size();
  f.u32(0).str(s.name).u32(s.version);
  if (s.version >= 1) {
    f.f32(6.0f).f32(6.0f).u32(10).u32(2).u32(5).u32(10).u32(0xFFFFFF).u32(0);
    arialLogFont(f);
    f.u32(1)
        .u32(1)
        .f64(0.3)
        .str(s.logoFile)
        .u32(0x00FF00)
        .str(s.company)
        .u32(static_cast<std::uint32_t>(s.logo.size()));
    f.raw(s.logo);
  }
  if (s.version >= 2) f.u32(0).str(s.userLabel);
  if (s.version >= 3) f.f64(s.numberScale);
  if (s.version >= 4) {
    f.f64(0.55).f64(0.5).f32(9.0f);
    f.f64(0.4).f32(12.0f).u32(1);
    f.f64(s.labelScale).f64(0.1).f32(12.0f);
    f.f64(3.5).f64(0.55).f32(6.0f).u32(1);
    f.f64(2.0).f64(0.1).f32(6.0f);
    f.f64(1.5).f64(s.diffPosition).f32(3.0f);
    f.f64(1.0).f64(0.7).f32(6.0f);
  }
  f.raw(s.trailing);
  f.patch(at, static_cast<std::uint32_t>(f.size()));
}

}  // namespace gauges::test
