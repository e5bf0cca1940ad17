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
#include "platform/text/CLocaleText.h"
#include "shared/widgets/DialogButtons.h"
#include "shared/widgets/DialogFields.h"

namespace krreport {
namespace {

double NumberOf(const QString& text) { return platform::atofC(text.toStdString()); }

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

// The data types of the graph's kind; the gain's channel, gain and shift of the active data set.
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
    CGraph::MakeTraceCode(set.m_nGainKind, 0, m_dwTraceCode);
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
