#include "KRReport/ui/dialogs/CDlgDataGain.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "KRReport/data/CKorvaneData.h"
#include "KRReport/data/CReportData.h"
#include "KRReport/datatypes/TraceCodeAt.h"
#include "KRReport/document/ReportDocView.h"
#include "KRReport/graph/CGraph.h"
#include "KRReport/ui/dialogs/ControlIds.h"
#include "KRReport/ui/dialogs/NumberField.h"
#include "shared/widgets/DialogButtons.h"
#include "shared/widgets/DialogFields.h"

namespace krreport {
namespace {

// Not a finite number reads as 0, as the axis pages read typed text.
double NumberOf(const QString& text) { return NumberField::Lenient(text); }

// The code of the list entry that reads the gain's channel. Built codes decode
// to their own channel only for channel 0, so the list is searched; without
// such an entry, the code built for channel 0.
std::uint32_t GainTraceCode(const CUserDataTypeCollect& list, int valueKind, int channel) {
  for (int k = 0; k < list.GetCount(); ++k) {
    const std::uint32_t code = TraceCodeAt(list, k);
    int kind = 0, decoded = 0;
    CGraph::DecodeTraceType(code, kind, decoded);
    if (code != 0 && kind == valueKind && decoded == channel) return code;
  }
  std::uint32_t code = 0;
  CGraph::MakeTraceCode(valueKind, 0, code);
  return code;
}

}  // namespace

CDlgDataGain::CDlgDataGain(QWidget* parent)
    : QDialog(parent),
      m_pData(Named(new QComboBox(this), "1001")),
      m_pScale(Named(new QLineEdit(this), "1262")),
      m_pShift(Named(new QLineEdit(this), "1136")) {
  setWindowTitle(QStringLiteral("Data Scale"));
  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("&Data"), m_pData);
  fields->addRow(QStringLiteral("Scale:"), m_pScale);
  fields->addRow(QStringLiteral("Shift:"), m_pShift);
  QPushButton* apply = korvane::CommandButton(QStringLiteral("Apply"), 1098, this);
  QPushButton* ok = korvane::CommandButton(QStringLiteral("OK"), 1, this);
  ok->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(apply);
  buttons->addWidget(ok);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons);
  setMinimumWidth(320);

  // User actions only: the dialog's own writes never run these.
  connect(m_pData, &QComboBox::activated, this, &CDlgDataGain::OnSelectData);
  connect(m_pScale, &QLineEdit::textEdited, this, &CDlgDataGain::OnScaleChange);
  connect(m_pShift, &QLineEdit::textEdited, this, &CDlgDataGain::OnShiftChange);
  connect(apply, &QPushButton::clicked, this, &CDlgDataGain::OnApply);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

int CDlgDataGain::DoModal(const korvane::DialogRunner& run) {
  FillList();
  return run(*this);
}

// The data types of the graph's kind; the gain's own channel (its value kind
// and channel index), gain and shift of the active data set.
void CDlgDataGain::FillList() {
  m_pData->clear();
  CGraph* graph = m_pView != nullptr && m_pView->HasGraph() ? m_pView->GetGraph() : nullptr;
  if (graph == nullptr) return;
  const CUserDataTypeCollect& list = graph->GetTraceList();
  for (int k = 0; k < list.GetCount(); ++k) {
    const CUserDataType* type = list.GetAt(k);
    m_pData->addItem(type != nullptr ? QString::fromStdU16String(type->m_strName) : QString());
  }
  if (graph->m_pReportData != nullptr) {
    const CKorvaneData& set = graph->m_pReportData->GetActiveSet();
    m_dwTraceCode = GainTraceCode(list, set.m_nGainKind, set.m_nGainIndex);
    m_pData->setCurrentIndex(list.GetCount() > 0 ? list.FindIndex(m_dwTraceCode) : -1);
    m_dScale = set.m_dGain;
    m_dShift = set.m_dShift;
  }
  UpdateControls();
}

void CDlgDataGain::UpdateControls() {
  m_pScale->setText(korvane::NumberText(m_dScale));
  m_pShift->setText(korvane::NumberText(m_dShift));
}

void CDlgDataGain::ReadControls() {
  m_dScale = NumberOf(m_pScale->text());
  m_dShift = NumberOf(m_pShift->text());
}

void CDlgDataGain::OnSelectData(int index) {
  ReadControls();
  CGraph* graph = m_pView != nullptr && m_pView->HasGraph() ? m_pView->GetGraph() : nullptr;
  m_dwTraceCode = graph != nullptr ? TraceCodeAt(graph->GetTraceList(), index) : 0;
  Apply();
}

void CDlgDataGain::OnScaleChange(const QString& text) {
  m_dScale = NumberOf(text);
  Apply();
}

// The shift is read as the number typed, as Apply reads it: 2.7 applies 2.7.
void CDlgDataGain::OnShiftChange(const QString& text) {
  m_dShift = NumberOf(text);
  Apply();
}

void CDlgDataGain::OnApply() {
  ReadControls();
  Apply();
}

// The gain goes to the channel chosen: its value kind and its channel index.
void CDlgDataGain::Apply() {
  CGraph* graph = m_pView != nullptr && m_pView->HasGraph() ? m_pView->GetGraph() : nullptr;
  if (graph == nullptr) return;
  CKorvaneData* set = nullptr;
  int valueKind = 0;
  int channel = 0;
  if (!graph->SelectTraceChannel(m_dwTraceCode, set, valueKind, channel)) return;
  set->m_nGainKind = valueKind;
  set->m_nGainIndex = channel;
  set->m_dGain = m_dScale;
  set->m_dShift = m_dShift;
  m_pView->Invalidate();
}

}  // namespace krreport
