#pragma once
// The large read-out of a gauge program: one line of text drawn as large as
// its rectangle allows, in the operator's text and background colours.

#include <QColor>
#include <QString>
#include <QWidget>

namespace calorin {

class CBigText : public QWidget {
  Q_OBJECT

 public:
  explicit CBigText(QWidget* parent = nullptr);

  void SetText(const QString& text);
  QString Text() const { return m_strText; }
  void SetTextColor(const QColor& color);
  void SetBackgroundColor(const QColor& color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_strText;
  QColor m_textColor = Qt::black;
  QColor m_backgroundColor = Qt::white;
};

}  // namespace calorin
