#pragma once
// The large read-out of the flow meter and the temperature display: one line
// of text whose character height follows the control's height (four fifths
// of it), drawn opaque from the top-left corner in the owner's text and
// background colours (black on white unless the owner sets others).

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

namespace korvane {
inline namespace widgets {

class CBigText : public QWidget {
  Q_OBJECT

 public:
  explicit CBigText(QWidget* parent = nullptr);

  // Stores the text and repaints the whole control, even when it is unchanged.
  void SetText(const QString& text);
  QString Text() const { return m_strText; }
  void SetTextColor(const QColor& color);
  void SetBackgroundColor(const QColor& color);

  // The character height in pixels for a client height: (4 x height) / 5.
  static int CharacterHeight(int clientHeight);
  // The font the control paints with: Arial at the character height, made
  // smaller only when the text would not fit the control's width (it is then
  // drawn in the middle of the control's height).
  QFont CurrentFont() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_strText;
  QColor m_textColor = Qt::black;
  QColor m_backgroundColor = Qt::white;
};

}  // namespace widgets
}  // namespace korvane
