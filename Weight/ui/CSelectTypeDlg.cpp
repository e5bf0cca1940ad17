/*
 * Lets the user pick a transducer kind and, for load pins and slick lines, a size or diameter. The
 * row number in the list is the kind, and it drives the rest: a new row refills the size combo and
 * the hint, and a double click accepts at once unless a size is needed. Both ways of confirming
 * end in accept(), which makes the final checks and stores the kind and size index only when they
 * pass.
 */
#include "Weight/ui/CSelectTypeDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

#include "platform/messagebox/Prompter.h"
#include "shared/calibration/TransducerKind.h"
#include "shared/widgets/DialogButtons.h"

namespace heftor {

using namespace korvane::calibration;

CSelectTypeDlg::CSelectTypeDlg(const QStringList& lineSizes, const QStringList& diameters, QWidget* parent)
    : QDialog(parent),
      m_arySizes(lineSizes),
      m_aryDiameters(diameters),
      m_pTypeList(new QListWidget(this)),
      m_pSizeLabel(new QLabel("Line Size", this)),
      m_pSizeCombo(new QComboBox(this)),
      m_pHint(new QLabel(this)) {
  setObjectName("157");
  setWindowTitle("Please select a Transducer type ");
  m_pTypeList->setObjectName("1098");
  m_pSizeLabel->setObjectName("1213");
  m_pSizeCombo->setObjectName("1212");
  m_pHint->setObjectName("1225");
  // Items are added in kind order so that currentRow() can be used as the kind; sorting the list
  // would break that.
  for (std::uint32_t kind = 0; kind < kTransducerKindCount; ++kind)
    m_pTypeList->addItem(QString::fromStdString(TransducerKindName(kind)));
  m_pSizeLabel->hide();
  m_pSizeCombo->hide();
  connect(m_pTypeList, &QListWidget::currentRowChanged, this, &CSelectTypeDlg::OnSelchangeTypeList);
  connect(m_pTypeList, &QListWidget::itemDoubleClicked, this, &CSelectTypeDlg::OnDblclkTypeList);
  auto* grid = new QGridLayout(this);
  grid->addWidget(m_pTypeList, 0, 0, 1, 2);
  grid->addWidget(m_pSizeLabel, 1, 0);
  grid->addWidget(m_pSizeCombo, 1, 1);
  grid->addWidget(m_pHint, 2, 0, 1, 2);
  grid->addWidget(korvane::OkCancelButtons(this), 3, 0, 1, 2);
  korvane::KeepSpaceFromButtons(this);
}

const QStringList& CSelectTypeDlg::SizesFor(int kind) const {
  static const QStringList none;
  if (kind == kTransducerLoadPin) return m_arySizes;
  if (kind == kTransducerSlickLine) return m_aryDiameters;
  return none;
}

// Meant for the two sized kinds; any kind but the load pin gets the diameter text.
const char* CSelectTypeDlg::SizeMessage(int kind) {
  return kind == kTransducerLoadPin ? "Please select a line size!" : "Please select a diameter!";
}

// Refills the combo on each call, which drops an earlier choice, and returns whether the kind has
// sizes to offer.
bool CSelectTypeDlg::ShowSizes(int kind) {
  const QStringList& sizes = SizesFor(kind);
  const bool shown = !sizes.isEmpty();
  m_pSizeLabel->setVisible(shown);
  m_pSizeCombo->setVisible(shown);
  // A hidden combo holds nothing, so OK never asks for a size nobody can pick.
  m_pSizeCombo->clear();
  if (shown) {
    m_pSizeLabel->setText(kind == kTransducerLoadPin ? "Line Size:" : "Diameter:");
    m_pSizeCombo->addItems(sizes);
    // addItems selects the first entry of an empty combo; -1 undoes that, so the user has to
    // choose.
    m_pSizeCombo->setCurrentIndex(-1);
  }
  return shown;
}

void CSelectTypeDlg::OnSelchangeTypeList() {
  const int kind = m_pTypeList->currentRow();
  ShowSizes(kind);
  switch (kind) {
    case kTransducerAnalog:
      m_pHint->setText("This includes Trovik, Hydraulic and S-Link.");
      break;
    case kTransducerLoadPin:
    case kTransducerSlickLine:
      m_pHint->setText(SizeMessage(kind));
      break;
    default:
      m_pHint->clear();
  }
}

void CSelectTypeDlg::OnDblclkTypeList() {
  const int kind = m_pTypeList->currentRow();
  // Sized kinds never close on a double click, as ShowSizes has just cleared the selection.
  if (ShowSizes(kind)) {
    platform::messageBox(SizeMessage(kind));
    return;
  }
  accept();
}

void CSelectTypeDlg::accept() {
  const int kind = m_pTypeList->currentRow();
  if (kind < 0) {
    platform::messageBox("Please select a transducer first");
    return;
  }
  // Stays -1 for kinds without sizes, and clears what a refused attempt left.
  m_nSizeIndex = -1;
  if (kind == kTransducerLoadPin || kind == kTransducerSlickLine) {
    m_nSizeIndex = m_pSizeCombo->currentIndex();
    // With an empty size list there is nothing to pick, so the kind is accepted with index -1.
    if (m_nSizeIndex < 0 && m_pSizeCombo->count() > 0) {
      platform::messageBox(SizeMessage(kind));
      return;
    }
  }
  m_nType = kind;
  QDialog::accept();
}

}  // namespace heftor
