#include "platform/gui/TextShapes.h"

#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

#include "platform/text/Windows1252.h"

namespace platform {
inline namespace gui {

namespace {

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

bool SamePoint(QPointF a, QPointF b) { return a.x() == b.x() && a.y() == b.y(); }

int NumberCharIndex(char c) {
  const std::size_t at = TextShapes::kNumberChars.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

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
      if (i < 0 || !CharShaped(i) || (last >= 0 && !PairShapesAlone(last, i))) return false;
      const Glyph& g = chars_[i];
      glyphs_.push_back(g.index);
      positions_.emplace_back(x / 64.0 + g.offset.x(), g.offset.y());
      x += g.advance;
      last = i;
    }
    composed_.setRawData(glyphs_.data(), positions_.data(), static_cast<int>(glyphs_.size()));
    width = (x + 32) >> 6;  // rounded as the metrics round the sum of advances
    return true;
  }
  const QGlyphRun& Composed() const { return composed_; }

  struct Whole {
    std::string text;
    QList<QGlyphRun> runs;
    int width = 0;
    bool drawable = false;
  };
  const Whole& Find(const std::string& text) {
    for (const Whole& w : wholes_) {
      if (w.text == text) return w;
    }
    Whole made;
    made.text = text;
    const QString q = fromWindows1252(text);
    made.drawable = Printable(q);
    if (made.drawable) {
      made.runs = Lay(font_, q).runs;
      made.width = metrics_.horizontalAdvance(q);
    }
    if (wholes_.size() < kWholeTextsKept) {
      wholes_.push_back(std::move(made));
      return wholes_.back();
    }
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
      g.state = Glyph::State::Not;
      const Laid laid = Lay(font_, QString(QChar(kNumberChars[i])));
      if (laid.runs.size() == 1 && laid.runs[0].glyphIndexes().size() == 1) {
        const QGlyphRun& run = laid.runs[0];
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
  std::rotate(fonts_.begin(), it, it + 1);
  return *fonts_.front();
}

bool TextShapes::prepare(const QFont& font, const std::string& text) {
  runs_ = nullptr;
  run_ = nullptr;
  if (text.empty() || font.underline() || font.strikeOut() || font.overline()) return false;
  FontShapes& shapes = shapesOf(font);
  if (shapes.Compose(text, width_)) {
    run_ = &shapes.Composed();
    return true;
  }
  const FontShapes::Whole& whole = shapes.Find(text);
  if (!whole.drawable) return false;
  runs_ = &whole.runs;
  width_ = whole.width;
  return true;
}

void TextShapes::draw(QPainter& painter, QPointF origin) const {
  if (run_ != nullptr) painter.drawGlyphRun(origin, *run_);
  if (runs_ != nullptr) {
    for (const QGlyphRun& run : *runs_) painter.drawGlyphRun(origin, run);
  }
}

}  // namespace gui
}  // namespace platform
