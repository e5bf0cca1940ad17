/*
 * Builds a small dialog with an icon beside a bold program name and a text, and an Ok button below
 * that closes it.
 */
#include "shared/widgets/AboutBox.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace korvane {
inline namespace widgets {

AboutBox::AboutBox(const QString& program, const QString& text, QWidget* parent) : QDialog(parent) {
  setObjectName("100");
  setWindowTitle("About " + program);
  auto* icon = new QLabel(this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
  auto* name = new QLabel(program, this);
  // font() gives a copy to change, so the bold setting takes effect only through setFont.
  QFont bold = name->font();
  bold.setBold(true);
  name->setFont(bold);
  // Made without a parent; addLayout below hands it to the row, and the row to the dialog's
  // layout.
  auto* texts = new QVBoxLayout;
  texts->addWidget(name);
  texts->addWidget(new QLabel(text, this));
  auto* row = new QHBoxLayout;
  row->addWidget(icon, 0, Qt::AlignTop);
  // The stretch of 1 gives spare width to the texts and none to the icon.
  row->addLayout(texts, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(buttons);
}

}  // namespace widgets
}  // namespace korvane
