#pragma once
// The "Graph Axis Properties" dialog on a graph of four traces, filled and
// written back as the graph window does; the preset chooser and message
// boxes answered by script.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "KRReport/settings/GraphFormat.h"
#include "KRReport/tests/dialogs/DialogTestSupport.h"
#include "KRReport/tests/graphdraw/GraphFixture.h"
#include "KRReport/ui/AxisDialogExchange.h"
#include "KRReport/ui/dialogs/CAxisPage.h"
#include "KRReport/ui/dialogs/CDlgPresetLimit.h"
#include "KRReport/ui/dialogs/CGraphPropertiesDlg.h"
#include "KRReport/ui/dialogs/CXAxisPage.h"
#include "platform/messagebox/Prompter.h"
#include "platform/text/CLocaleText.h"

namespace krreport::test {

struct AxisDialogFixture : ::testing::Test {
  std::unique_ptr<CReportData> data = SyntheticRecording(600, CGraph::kTicksPerSecond);
  std::unique_ptr<CGraph> graph = FourTraceGraph(*data);
  GraphFormat format;
  platform::ScopedRecordingPrompter prompter;
  // Answers the preset chooser: sets its text and returns the result.
  std::function<int(CDlgPresetLimit&)> answerChooser = [](CDlgPresetLimit&) {
    return int(QDialog::Rejected);
  };
  std::unique_ptr<CGraphPropertiesDlg> dialog;
  AxisDialogStart start;

  CGraphPropertiesDlg& Open(int tab = 1) {
    dialog = std::make_unique<CGraphPropertiesDlg>(
        &format, [this](QDialog& chooser) { return answerChooser(dynamic_cast<CDlgPresetLimit&>(chooser)); });
    dialog->m_pGraph = graph.get();
    dialog->m_nActiveTab = tab;
    start = FillAxisDialog(*dialog, *graph);
    dialog->OnInitDialog();
    dialog->show();
    return *dialog;
  }
  // OK; the graph takes the values when the dialog closes.
  bool Ok() {
    dialog->accept();
    if (dialog->result() != QDialog::Accepted) return false;
    TakeAxisDialog(*dialog, *graph, start);
    return true;
  }
  CAxisPage& Y(int axis) { return *dialog->YPage(axis); }
  CXAxisPage& X() { return *dialog->XPage(); }
  static QString Text(QWidget& page, const char* id) { return Control<QLineEdit>(page, id)->text(); }
  static void Type(QWidget& page, const char* id, const QString& text) {
    TypeInto(Control<QLineEdit>(page, id), text);
  }
  int Position(std::uint32_t code) const { return graph->GetTraceList().FindIndex(code); }
};

}  // namespace krreport::test
