/*
 * Edits the slickline entries of the calibration file in a list of its own. The first show
 * replaces the built-in defaults by the file's entries; row i of the list stands for
 * m_aryEntries[i], and m_nShown is the entry the fields belong to. When the line moves or OK is
 * pressed, StoreShown() puts the fields into that entry, while Add makes or replaces an entry from
 * the same fields. The calibration file itself changes only in accept().
 */
#include "Weight/ui/CSlickCoeffDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <cmath>
#include <cstring>

#include "Weight/ui/LineTables.h"
#include "Weight/ui/LoadCellText.h"
#include "platform/messagebox/Prompter.h"
#include "platform/text/Windows1252.h"
#include "shared/widgets/ControlId.h"
#include "shared/widgets/DialogButtons.h"

namespace heftor {

using korvane::OSlickCoeff;

namespace {

QString DiameterText(const OSlickCoeff& e) { return StoredText(e.m_szDiameter); }

void SetDiameter(OSlickCoeff& e, const QString& text) { CopyStoredText(e.m_szDiameter, text); }

bool Ask(const char* question) {
  return platform::messageBox(question, platform::mb::YESNO | platform::mb::ICONQUESTION) ==
         platform::mb::IDYES;
}

}  // namespace

// Truncation goes toward zero: a polynomial value of 1234.9 gives 1234, and -3.7 gives -3.
double CSlickCoeffDlg::FullScaleTension(const OSlickCoeff& entry) {
  return std::trunc(korvane::EvalSlickPolynomial(entry, entry.m_dDisplacement));
}

CSlickCoeffDlg::CSlickCoeffDlg(std::string calibrationPath, QWidget* parent)
    : QDialog(parent),
      m_strPath(std::move(calibrationPath)),
      m_aryEntries(korvane::MakeDefaultSlickCoeffs()),
      m_pList(new QListWidget(this)),
      m_pDiameter(korvane::WithControlId(new QLineEdit(this), 1180)),
      m_pDisplacement(korvane::WithControlId(new QLineEdit(this), 1181)),
      m_pFullScale(korvane::WithControlId(new QLineEdit(this), 1182)) {
  setObjectName("163");
  setWindowTitle("Setup SlickLine Coefficients");
  m_pList->setObjectName("1098");
  m_pDiameter->setMaxLength(static_cast<int>(korvane::kLineEntryNameLength));
  m_pDisplacement->setText(DecimalText(0.9));
  m_pFullScale->setReadOnly(true);
  auto* form = new QFormLayout;
  form->addRow("Line Diameter (in):", m_pDiameter);
  form->addRow("Displacement( in):", m_pDisplacement);
  form->addRow("Full Scale Ten( lbf ):", m_pFullScale);
  const char* names[] = {"Coeff A:", "Coeff B:", "Coeff C:", "Coeff D:", "Coeff E:"};
  for (int i = 0; i < 5; ++i) {
    m_aryCoeff[static_cast<std::size_t>(i)] = korvane::WithControlId(new QLineEdit(this), 1190 + i);
    form->addRow(names[i], m_aryCoeff[static_cast<std::size_t>(i)]);
  }
  auto* hint =
      new QLabel("To add: enter diameter, displacement, coefficients. then press \"Add\" button.", this);
  hint->setObjectName("1195");
  hint->setWordWrap(true);
  auto* grid = new QGridLayout(this);
  grid->addWidget(m_pList, 0, 0, 3, 1);
  grid->addLayout(form, 0, 1, 1, 3);
  grid->addWidget(hint, 1, 1, 1, 3);
  const std::pair<const char*, int> buttons[] = {{"Add", 1161}, {"New", 1111}, {"Delete", 1144}};
  void (CSlickCoeffDlg::*handlers[])() = {&CSlickCoeffDlg::OnAdd, &CSlickCoeffDlg::OnNew,
                                          &CSlickCoeffDlg::OnDelete};
  for (int i = 0; i < 3; ++i) {
    QPushButton* button = korvane::CommandButton(buttons[i].first, buttons[i].second, this);
    grid->addWidget(button, 2, 1 + i);
    connect(button, &QPushButton::clicked, this, handlers[i]);
  }
  grid->addWidget(korvane::OkCancelButtons(this), 3, 0, 1, 4);
  connect(m_pList, &QListWidget::currentRowChanged, this, &CSlickCoeffDlg::OnSelchangeList);
  korvane::KeepSpaceFromButtons(this);
}

void CSlickCoeffDlg::showEvent(QShowEvent* event) {
  if (!m_bInitialised) OnInitDialog();
  QDialog::showEvent(event);
}

void CSlickCoeffDlg::OnInitDialog() {
  m_bInitialised = true;
  korvane::CalFile file;
  file.ReadCalFile(m_strPath);
  // Only the slickline list is taken; the rest of what was read is dropped, since accept() gets a
  // CalFile from RewriteCalFile().
  m_aryEntries = std::move(file.m_arySlickCoeff);
  // m_nShown is already 0 when the row is set; an unblocked signal would make StoreShown() read
  // the still unfilled fields into entry 0.
  const QSignalBlocker quiet(m_pList);
  m_pList->clear();
  for (const auto& entry : m_aryEntries) m_pList->addItem(DiameterText(*entry));
  m_nShown = m_aryEntries.empty() ? -1 : 0;
  m_pList->setCurrentRow(m_nShown);
  if (m_nShown >= 0) ShowEntry(*m_aryEntries.front());
}

void CSlickCoeffDlg::ShowEntry(const OSlickCoeff& e) {
  m_pDiameter->setText(DiameterText(e));
  m_pDisplacement->setText(DecimalText(e.m_dDisplacement));
  m_pFullScale->setText(QString::number(static_cast<long long>(e.m_dFullScaleTension)));
  const double coeffs[] = {e.m_dA, e.m_dB, e.m_dC, e.m_dD, e.m_dE};
  for (std::size_t i = 0; i < m_aryCoeff.size(); ++i) m_aryCoeff[i]->setText(DecimalText(coeffs[i]));
}

// Hands over each number as it is read, so a failure can leave earlier ones changed in e; both
// callers therefore pass an entry of their own, not one in the list. The full scale comes last
// because it needs the coefficients and the displacement.
bool CSlickCoeffDlg::ReadNumbers(OSlickCoeff& e) {
  const FieldReader read;
  double* targets[] = {&e.m_dA, &e.m_dB, &e.m_dC, &e.m_dD, &e.m_dE};
  for (std::size_t i = 0; i < m_aryCoeff.size(); ++i) {
    if (!read.Number(m_aryCoeff[i], *targets[i])) return false;
  }
  if (!read.Number(m_pDisplacement, e.m_dDisplacement)) return false;
  e.m_dFullScaleTension = FullScaleTension(e);
  return true;
}

// The numbers are taken without a question, the diameter only after one. Answering No still
// returns true: the entry keeps its old diameter with the new numbers. False comes only from an
// unreadable number, and then the entry is unchanged.
bool CSlickCoeffDlg::StoreShown() {
  if (m_nShown < 0 || m_nShown >= static_cast<int>(m_aryEntries.size())) return true;
  OSlickCoeff& e = *m_aryEntries[static_cast<std::size_t>(m_nShown)];
  OSlickCoeff read = e;
  if (!ReadNumbers(read)) return false;
  e = read;
  if (m_pDiameter->text() != DiameterText(e) &&
      Ask("The diameter has been changed. Do you want to accept this change?")) {
    SetDiameter(e, m_pDiameter->text());
    m_pList->item(m_nShown)->setText(DiameterText(e));
  }
  return true;
}

// m_nShown still names the entry left behind, so StoreShown() can fill it and a failure can go
// back to it. The blocker stops setCurrentRow() from calling this method again.
void CSlickCoeffDlg::OnSelchangeList() {
  if (!StoreShown()) {
    const QSignalBlocker quiet(m_pList);
    m_pList->setCurrentRow(m_nShown);
    return;
  }
  m_nShown = m_pList->currentRow();
  if (m_nShown >= 0) ShowEntry(*m_aryEntries[static_cast<std::size_t>(m_nShown)]);
}

void CSlickCoeffDlg::OnAdd() {
  const QString diameter = m_pDiameter->text();
  if (diameter.isEmpty()) {
    platform::messageBox("Please enter line diameter");
    return;
  }
  OSlickCoeff entry;
  SetDiameter(entry, diameter);
  if (!ReadNumbers(entry)) return;
  int same = -1;
  for (std::size_t i = 0; i < m_aryEntries.size() && same < 0; ++i) {
    // Both sides are compared as stored text, so a typed diameter that storing alters is still
    // found.
    if (DiameterText(*m_aryEntries[i]) == DiameterText(entry)) same = static_cast<int>(i);
  }
  if (same >= 0) {
    if (!Ask("There is a same diameter existing in the list. Do you want to replace it?")) return;
    *m_aryEntries[static_cast<std::size_t>(same)] = entry;
  } else {
    m_aryEntries.push_back(std::make_unique<OSlickCoeff>(entry));
    const QSignalBlocker quiet(m_pList);
    m_pList->addItem(DiameterText(entry));
  }
  m_pFullScale->setText(QString::number(static_cast<long long>(entry.m_dFullScaleTension)));
}

// Clears fields only; no entry exists until Add. The displacement stays as it was for the next
// diameter.
void CSlickCoeffDlg::OnNew() {
  m_pDiameter->clear();
  for (QLineEdit* coeff : m_aryCoeff) coeff->clear();
}

void CSlickCoeffDlg::OnDelete() {
  if (m_aryEntries.size() <= 1) {
    platform::messageBox("You must leave one diameter coefficients!");
    return;
  }
  const int row = m_pList->currentRow();
  if (row < 0 || !Ask("Do you want to delete this diameter's coefficients?")) return;
  m_aryEntries.erase(m_aryEntries.begin() + row);
  {
    // takeItem() can move the current row while m_nShown still has its old value; unblocked,
    // StoreShown() could write the deleted entry's fields into the one that took its place.
    // takeItem() also hands the item over, so it is deleted here.
    const QSignalBlocker quiet(m_pList);
    delete m_pList->takeItem(row);
    // The next entry takes over the row, or the new last one if there is none: of 5 entries,
    // deleting row 1 shows row 1, and deleting row 4 gives min(4, 3) = 3. It can't fall to -1, as
    // one entry is kept.
    m_nShown = std::min(row, static_cast<int>(m_aryEntries.size()) - 1);
    m_pList->setCurrentRow(m_nShown);
  }
  ShowEntry(*m_aryEntries[static_cast<std::size_t>(m_nShown)]);
}

void CSlickCoeffDlg::accept() {
  if (!StoreShown()) return;
  // The entries are copied rather than moved, so Entries() still holds the list after OK. The
  // file's old ones are cleared first, or deleted diameters would stay in it.
  RewriteCalFile(m_strPath, [this](korvane::CalFile& file) {
    file.m_arySlickCoeff.clear();
    for (const auto& e : m_aryEntries) file.m_arySlickCoeff.push_back(std::make_unique<OSlickCoeff>(*e));
  });
  QDialog::accept();
}

}  // namespace heftor
