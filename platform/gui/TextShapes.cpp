/*
 * Shapes text once per font and reuses the glyphs for later drawing. prepare() picks the font's
 * cache, then either composes the text from single number glyphs or falls back to a whole laid-out
 * text, and leaves a pointer to the result. draw() paints that result; drawOver() can also put
 * back the pixels of an earlier drawing when colour and background match. The pointers lead into
 * the caches and hold only until the next prepare(), so each drawing must follow the prepare() for
 * its own text.
 */
#include "platform/gui/TextShapes.h"

#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/text/Windows1252.h"

namespace platform {
inline namespace gui {

namespace {

// Both caches are bounded: the font used longest ago is dropped, while whole texts are replaced in
// turn within each font.
constexpr std::size_t kFontsKept = 8;
constexpr std::size_t kWholeTextsKept = 16;
constexpr std::size_t kNumberCharCount = TextShapes::kNumberChars.size();

// 26.6 fixed point, as the text engine measures: exact for its values.
int Fixed(qreal v) { return qRound(v * 64); }

// The text on one left-to-right line, its glyph positions from the left end
// of its baseline, and the x after its last character.
struct Laid {
  QList<QGlyphRun> runs;
  qreal advance = 0;
};

Laid Lay(const QFont& font, const QString& text) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setTextDirection(Qt::LeftToRight);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  Laid laid;
  laid.advance = line.cursorToX(static_cast<int>(text.size()));
  laid.runs = line.glyphRuns();
  const qreal ascent = line.ascent();
  for (QGlyphRun& run : laid.runs) {
    QList<QPointF> positions = run.positions();
    // The line's positions count down from its top. Taking off the ascent puts the baseline at y
    // 0, which is where the drawing origin lies.
    for (QPointF& p : positions) p.ry() -= ascent;
    run.setPositions(positions);
  }
  return laid;
}

// Characters shapes keep: printable, with no format or control characters
// (those drawText and a laid-out line treat differently).
bool Printable(const QString& text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

// Compares exactly, because QPointF's own == allows a small tolerance.
bool SamePoint(QPointF a, QPointF b) { return a.x() == b.x() && a.y() == b.y(); }

int NumberCharIndex(char c) {
  const std::size_t at = TextShapes::kNumberChars.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

// Texts that are not drawable are stored as well, without runs, so that asking for one again costs
// only the search.
struct TextShapes::Whole {
  std::string text;
  QList<QGlyphRun> runs;
  int width = 0;
  int ascent = 0, height = 0;
  bool drawable = false;
  // The pixels its glyphs may touch, from the left end of the baseline
  // (empty: nothing is kept, as when they reach too far).
  std::optional<QRect> ink;  // none: not found yet
  // What it last met and left there, transparent in `colour`.
  struct Left {
    QRgb colour = 0;
    QImage before, after;
  } left;
};

// The caches of one font. Verdicts on characters and pairs are worked out at first use and then
// kept; a single composed run is reused for all numbers, so each Compose overwrites the one
// before.
class TextShapes::FontShapes {
 public:
  explicit FontShapes(const QFont& font) : font_(font), metrics_(font) {
    composed_.setRawFont(rawFont_);
    glyphs_.reserve(32);
    positions_.reserve(32);
  }

  const QFont& font() const { return font_; }

  // A number put together from its characters' glyphs; false when one of
  // them, or a pair of neighbours, does not shape alone.
  bool Compose(const std::string& text, int& width) {
    glyphs_.clear();
    positions_.clear();
    int x = 0;
    int last = -1;
    for (char c : text) {
      const int i = NumberCharIndex(c);
      // CharShaped must come before the pair test, which reads the glyph data that it fills in.
      if (i < 0 || !CharShaped(i) || (last >= 0 && !PairShapesAlone(last, i))) return false;
      const Glyph& g = chars_[i];
      glyphs_.push_back(g.index);
      positions_.emplace_back(x / 64.0 + g.offset.x(), g.offset.y());
      x += g.advance;
      last = i;
    }
    // The run refers to these vectors without copying them, so it is set anew after each filling
    // and is good only until they change.
    composed_.setRawData(glyphs_.data(), positions_.data(), static_cast<int>(glyphs_.size()));
    width = (x + 32) >> 6;  // rounded as the metrics round the sum of advances
    return true;
  }
  const QGlyphRun& Composed() const { return composed_; }

  // The reference holds until the next Find, which may move the entries or overwrite this one.
  Whole& Find(const std::string& text) {
    for (Whole& w : wholes_) {
      if (w.text == text) return w;
    }
    Whole made;
    made.text = text;
    const QString q = fromWindows1252(text);
    made.drawable = Printable(q);
    if (made.drawable) {
      made.runs = Lay(font_, q).runs;
      made.width = metrics_.horizontalAdvance(q);
      made.ascent = metrics_.ascent();
      made.height = metrics_.height();
    }
    if (wholes_.size() < kWholeTextsKept) {
      wholes_.push_back(std::move(made));
      return wholes_.back();
    }
    // The slots are reused in a ring: the 17th text overwrites slot 0, the 18th slot 1. The old
    // text's ink and kept pixels go with it.
    Whole& replaced = wholes_[nextReplaced_];
    nextReplaced_ = (nextReplaced_ + 1) % kWholeTextsKept;
    replaced = std::move(made);
    return replaced;
  }

 private:
  struct Glyph {
    enum class State : std::uint8_t { Unknown, Alone, Not } state = State::Unknown;
    quint32 index = 0;
    QPointF offset;
    int advance = 0;  // 26.6
  };
  enum class Pair : std::uint8_t { Unknown, Alone, Not };

  bool CharShaped(int i) {
    Glyph& g = chars_[i];
    if (g.state == Glyph::State::Unknown) {
      // Set before the tests, so that whichever one fails leaves a final verdict and the character
      // is not laid out again.
      g.state = Glyph::State::Not;
      const Laid laid = Lay(font_, QString(QChar(kNumberChars[i])));
      if (laid.runs.size() == 1 && laid.runs[0].glyphIndexes().size() == 1) {
        const QGlyphRun& run = laid.runs[0];
        // The first character that shapes to one glyph fixes the raw font. A later one taken from
        // another font is refused, since a glyph run has only one.
        if (!rawFont_.isValid()) {
          rawFont_ = run.rawFont();
          composed_.setRawFont(rawFont_);
        }
        if (run.rawFont() == rawFont_) {
          g.index = run.glyphIndexes()[0];
          g.offset = run.positions()[0];
          g.advance = Fixed(laid.advance);
          g.state = Glyph::State::Alone;
        }
      }
    }
    return g.state == Glyph::State::Alone;
  }

  // Whether the pair shapes as its two characters side by side.
  bool PairShapesAlone(int a, int b) {
    Pair& p = pairs_[static_cast<std::size_t>(a) * kNumberCharCount + b];
    if (p == Pair::Unknown) {
      const Glyph& ga = chars_[a];
      const Glyph& gb = chars_[b];
      const QChar pair[] = {QChar(kNumberChars[a]), QChar(kNumberChars[b])};
      const Laid laid = Lay(font_, QString(pair, 2));
      bool alone = laid.runs.size() == 1 && Fixed(laid.advance) == ga.advance + gb.advance;
      if (alone) {
        const QGlyphRun& run = laid.runs[0];
        const QList<QPointF> at = run.positions();
        // The glyph comparison comes before the positions because it also proves that there are
        // two of them to index.
        alone = run.rawFont() == rawFont_ && run.glyphIndexes() == QList<quint32>{ga.index, gb.index} &&
                SamePoint(at[0], ga.offset) && SamePoint(at[1], QPointF(ga.advance / 64.0, 0) + gb.offset);
      }
      p = alone ? Pair::Alone : Pair::Not;
    }
    return p == Pair::Alone;
  }

  QFont font_;
  QFontMetrics metrics_;
  QRawFont rawFont_;  // the font every number character must come from
  std::array<Glyph, kNumberCharCount> chars_{};
  std::array<Pair, kNumberCharCount * kNumberCharCount> pairs_{};
  std::vector<quint32> glyphs_;  // the composed run's data
  std::vector<QPointF> positions_;
  QGlyphRun composed_;
  std::vector<Whole> wholes_;
  std::size_t nextReplaced_ = 0;
};

TextShapes::TextShapes() = default;
TextShapes::~TextShapes() = default;

TextShapes::FontShapes& TextShapes::shapesOf(const QFont& font) {
  auto it = std::find_if(fonts_.begin(), fonts_.end(), [&](const auto& f) { return f->font() == font; });
  if (it == fonts_.end()) {
    if (fonts_.size() == kFontsKept) fonts_.pop_back();
    fonts_.insert(fonts_.begin(), std::make_unique<FontShapes>(font));
    return *fonts_.front();
  }
  // Keeps the latest font in front: with A, B, C, asking for C gives C, A, B. The last entry is
  // therefore the one to drop when the list is full.
  std::rotate(fonts_.begin(), it, it + 1);
  return *fonts_.front();
}

// Both pointers are cleared first, since the lookups below may destroy what they led to. On false
// they stay null and draw() paints nothing. Decorated fonts are refused because a run composed
// from bare glyph indexes has no underline or other line.
bool TextShapes::prepare(const QFont& font, const std::string& text) {
  whole_ = nullptr;
  run_ = nullptr;
  if (text.empty() || font.underline() || font.strikeOut() || font.overline()) return false;
  FontShapes& shapes = shapesOf(font);
  if (shapes.Compose(text, width_)) {
    run_ = &shapes.Composed();
    return true;
  }
  Whole& whole = shapes.Find(text);
  if (!whole.drawable) return false;
  whole_ = &whole;
  width_ = whole.width;
  return true;
}

void TextShapes::draw(QPainter& painter, QPointF origin) const {
  if (run_ != nullptr) painter.drawGlyphRun(origin, *run_);
  if (whole_ != nullptr) {
    for (const QGlyphRun& run : whole_->runs) painter.drawGlyphRun(origin, run);
  }
}

namespace {

bool Is32Bit(const QImage& image) {
  const QImage::Format f = image.format();
  return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32_Premultiplied;
}

// The pixels that differ between two images of one size, as one rectangle.
QRect Changed(const QImage& a, const QImage& b) {
  QRect changed;
  for (int y = 0; y < a.height(); ++y) {
    const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      if (la[x] != lb[x]) changed |= QRect(x, y, 1, 1);
    }
  }
  return changed;
}

// `at` must lie inside the image and have the size of `kept`, whose rows are read from its own
// corner.
bool SamePixels(const QImage& image, const QRect& at, const QImage& kept) {
  const auto rowBytes = static_cast<std::size_t>(at.width()) * sizeof(QRgb);
  for (int y = 0; y < at.height(); ++y) {
    const uchar* line =
        image.constScanLine(at.top() + y) + static_cast<std::size_t>(at.left()) * sizeof(QRgb);
    if (std::memcmp(line, kept.constScanLine(y), rowBytes) != 0) return false;
  }
  return true;
}

}  // namespace

// Glyphs touch the same pixels in any colour over anything: they are found
// drawing light over dark and dark over light, one pixel added around them.
QRect TextShapes::InkOf(const Whole& whole) {
  // The margin leaves room for glyphs that reach beyond their line box. A text 40 wide and 16 high
  // with ascent 12 gets margin 18, an image of 76 by 52 and its origin at (18, 30).
  const int margin = whole.height + 2;
  const QPoint origin(margin, margin + whole.ascent);
  QImage plain(whole.width + 2 * margin, whole.height + 2 * margin, QImage::Format_RGB32);
  QRect ink;
  for (const auto& [text, back] : {std::pair{Qt::white, Qt::black}, std::pair{Qt::black, Qt::white}}) {
    plain.fill(back);
    QImage drawn = plain.copy();
    {
      QPainter painter(&drawn);
      painter.setRenderHint(QPainter::TextAntialiasing, true);
      painter.setPen(QColor(text));
      for (const QGlyphRun& run : whole.runs) painter.drawGlyphRun(origin, run);
    }
    ink |= Changed(plain, drawn);
  }
  // A text without ink, such as a space, also ends here: growing the null rectangle moves its
  // corner to (-1, -1), outside the image, so an empty rectangle is returned.
  ink.adjust(-1, -1, 1, 1);
  if (ink.isEmpty() || !plain.rect().contains(ink)) return QRect();
  return ink.translated(-origin);
}

// Accepts only painters whose result depends on the pen colour and the pixels beneath. The device
// type is tested before the cast to QImage, and antialiasing must be on because the ink was
// measured that way.
bool TextShapes::Reusable(const QPainter& painter) {
  const QPaintDevice* device = painter.device();
  return device != nullptr && device->devType() == QInternal::Image &&
         Is32Bit(*static_cast<const QImage*>(device)) && !painter.hasClipping() &&
         painter.compositionMode() == QPainter::CompositionMode_SourceOver && painter.opacity() == 1.0 &&
         painter.testRenderHint(QPainter::TextAntialiasing);
}

void TextShapes::drawOver(QPainter& painter, QPoint origin) {
  if (whole_ == nullptr || !Reusable(painter)) {
    draw(painter, origin);
    return;
  }
  Whole& whole = *whole_;
  if (!whole.ink) whole.ink = InkOf(whole);
  const auto* image = static_cast<const QImage*>(painter.device());
  // The ink is kept relative to the baseline origin, so moving it gives the pixels touched here.
  // Partly outside the image they could not be compared or copied whole, so the text is drawn
  // plainly.
  const QRect at = whole.ink->translated(origin);
  if (at.isEmpty() || !image->rect().contains(at)) {
    draw(painter, origin);
    return;
  }
  Whole::Left& left = whole.left;
  const QRgb colour = painter.pen().color().rgba();
  // Position is not compared, so the same background elsewhere matches too. Before the first
  // drawing the kept image is null and its size differs, which stops the test before any pixel is
  // read.
  if (left.colour == colour && left.before.size() == at.size() && SamePixels(*image, at, left.before)) {
    // The kept pixels already contain the background, so they replace what is there instead of
    // being blended. Reusable has made sure that SourceOver is the mode to put back.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(at.topLeft(), left.after);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    return;
  }
  left.colour = colour;
  // The background must be copied before the glyphs go over it and the result after. Only the
  // latest pair is kept for each text.
  left.before = image->copy(at);
  draw(painter, origin);
  left.after = image->copy(at);
}

}  // namespace gui
}  // namespace platform
