#pragma once
// The About box of a program (resource 100): the program's icon, its name,
// what it is and its version, and OK.

#include <QDialog>

namespace korvane {
inline namespace widgets {

class AboutBox : public QDialog {
  Q_OBJECT

 public:
  // Titled "About <program>"; `text` under the name (e.g. "Depth Panel\nVersion 1.4").
  AboutBox(const QString& program, const QString& text, QWidget* parent = nullptr);
};

}  // namespace widgets
}  // namespace korvane
