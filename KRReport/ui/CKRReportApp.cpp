/*
 * Runs the program from start to exit and answers what documents ask of it. InitInstance loads the
 * settings, builds the trace lists and creates the main frame before it opens any file, because
 * each of these steps relies on the earlier ones. Files and new graphs both end in AddFrame, which
 * gives the document its view and tab. The settings commands show the current value in a dialog
 * and change m_settings in memory after OK; ExitInstance writes it out.
 */
#include "KRReport/ui/CKRReportApp.h"

#include <QMdiSubWindow>

#include "KRReport/datatypes/TraceDataTypes.h"
#include "KRReport/document/CKRReportDoc.h"
#include "KRReport/files/ReportPaths.h"
#include "KRReport/settings/DataSource.h"
#include "KRReport/settings/ReportSettingsFile.h"
#include "KRReport/ui/CAboutDlg.h"
#include "KRReport/ui/CExportDlg.h"
#include "KRReport/ui/CKRReportView.h"
#include "KRReport/ui/FileDrop.h"
#include "KRReport/ui/FrameProfile.h"
#include "KRReport/ui/OpenProgress.h"
#include "KRReport/ui/dialogs/CDlgLogoAttr.h"
#include "KRReport/ui/dialogs/CDlgOtherSettings.h"
#include "KRReport/ui/dialogs/CDlgSampleInterval.h"
#include "KRReport/ui/dialogs/CDlgTimeEvent.h"
#include "KRReport/ui/dialogs/CPropertiesDlg.h"
#include "platform/messagebox/Prompter.h"
#include "platform/notices/NoticeWindow.h"
#include "shared/files/SuiteFolders.h"

namespace krreport {
namespace {

// The text of a small settings dialog after OK; nullopt when cancelled or
// not edited (the shown text is rounded: reading it back would change the value).
std::optional<std::u16string> AskText(SingleTextDialog& dialog, const korvane::DialogRunner& run,
                                      const std::u16string& text) {
  dialog.m_strText = QString::fromStdU16String(text);
  if (dialog.DoModal(run) != QDialog::Accepted) return std::nullopt;
  const std::u16string typed = dialog.m_strText.toStdU16String();
  // Compares the texts, not the numbers, so typing "1.0" over "1" counts as an edit.
  if (typed == text) return std::nullopt;
  return typed;
}

}  // namespace

// m_recentCommands is built on m_recentFiles, so the class must keep declaring the list first. Its
// callback reports whether the file could be opened.
CKRReportApp::CKRReportApp(platform::NoticeReceiver* receiver)
    : m_recentFiles(std::string(kProfileKey) + "\\Recent File List"),
      m_recentCommands(
          m_recentFiles, [this](const std::string& path) { return OpenDocumentFile(path) != nullptr; },
          [](const std::string& path) { return PathText(path); }),
      m_receiver(receiver) {
  MapCommands();
}

CKRReportApp::~CKRReportApp() = default;

bool CKRReportApp::InitInstance(const QStringList& files) {
  // The program's text is UTF-8 (its names keep every letter): its boxes read it so.
  platform::setBoxTextsUtf8(true);
  // On a fresh account the report program may run first: its settings file needs the suite's folder.
  korvane::CreateSuiteFolders();
  LoadReportSettings(m_settings);
  BuildTraceDataTypeLists();
  m_recentFiles.ReadList();
  m_mainFrame = std::make_unique<CMainFrame>();
  m_mainFrame->SetApplication(this);
  // The document template's file type: "KRReport Document" ("KRReport.Document"), ".krg".
  m_mainFrame->SetSaveFilter(QStringLiteral("Korvane Graph (*.krg)|*.krg|"), QStringLiteral("krg"));
  // The runner is looked up at each call instead of being stored here.
  m_choosers.SetOwner(m_mainFrame.get(), [this](QDialog& dialog) { return Runner()(dialog); });
  m_mainFrame->OnCreate(m_recentCommands.Ids());
  m_mainFrame->RestorePlacement();
  m_mainFrame->show();
  if (m_receiver != nullptr) {
    auto* notices = new platform::NoticeWindow(*m_receiver, m_mainFrame.get());
    connect(notices, &platform::NoticeWindow::closeRequested, m_mainFrame.get(), &QWidget::close);
  }
  new FileDrop(m_mainFrame.get(), [this](const QString& file) { OpenNamedFile(file); });
  // Needs the main frame, which receives the tabs. The result is ignored, so a file that fails
  // does not stop the ones after it.
  for (const QString& file : files) OpenNamedFile(file);
  return true;
}

// The frame goes first: views read m_settings through a callback, and a setting changed while
// windows close is still saved. The trace lists are emptied last.
void CKRReportApp::ExitInstance() {
  m_mainFrame.reset();
  SaveReportSettings(m_settings);
  m_jobSummaryTemplate.RemoveAll();
  TraceDataTypeLists().RemoveAll();
}

// The lists name channels by the settings' default names and the calibration
// template's labels, so they are built once those are read.
void CKRReportApp::BuildTraceDataTypeLists() {
  korvane::calibration::CCalibrationTemplate calibrationTemplate;
  calibrationTemplate.ReadTemplateFile();
  TraceDataTypeLists().Build({m_settings.m_strPressureNames, m_settings.m_strTemperatureNames},
                             calibrationTemplate);
}

QMdiSubWindow* CKRReportApp::AddFrame(CKRReportDoc* doc) {
  doc->SetRecentFileList(&m_recentFiles);
  // The view gets a function, not a number, so it reads the present sample interval whenever it
  // asks, even after OnSampleInterval has changed it.
  auto* view = new CKRReportView(*doc, [this] { return m_settings.m_dSampleInterval; });
  QMdiSubWindow* window = m_mainFrame->AddView(doc, view);
  if (m_receiver != nullptr) {
    auto* notices = new platform::NoticeWindow(*m_receiver, window);
    connect(notices, &platform::NoticeWindow::closeRequested, window, &QWidget::close);
  }
  return window;
}

// The document is read before its tab exists, so a file that cannot be
// opened leaves no empty graph behind.
QMdiSubWindow* CKRReportApp::OpenDocumentFile(const std::string& path) {
  auto doc = std::make_unique<CKRReportDoc>(*this);
  if (!doc->OnOpenDocument(path)) return nullptr;
  // AddFrame sets the list too, but only after SetPathName; here it is already in place when the
  // path is set.
  doc->SetRecentFileList(&m_recentFiles);
  doc->SetPathName(path);
  // Until this point the unique_ptr deletes the document if reading fails; from here the raw
  // pointer is passed on with its tab.
  return AddFrame(doc.release());
}

void CKRReportApp::RunLongRead(const std::function<void(const ReadProgress&)>& work) {
  OpenProgress(m_mainFrame.get(), QObject::tr("Opening...")).Run(work);
}

QMdiSubWindow* CKRReportApp::OpenNamedFile(const QString& file) {
  return OpenDocumentFile(StoredOfArgument(file));
}

// Returns null and adds no tab when the document cannot be set up.
CKRReportDoc* CKRReportApp::NewDocument() {
  auto doc = std::make_unique<CKRReportDoc>(*this);
  if (!doc->OnNewDocument()) return nullptr;
  CKRReportDoc* shown = doc.release();
  AddFrame(shown);
  return shown;
}

void CKRReportApp::OpenChosen(ChooserIdentity memory) {
  std::string path;
  // The true asks for a file to open; ChooseSavePath passes false. Saving shares the Open
  // identity, while OnCreateFromFile has its own.
  if (m_choosers.ChooseDataFile(path, true, memory)) OpenDocumentFile(path);
}

void CKRReportApp::OnFileOpen() { OpenChosen(ChooserIdentity::Open); }

void CKRReportApp::OnCreateFromFile() { OpenChosen(ChooserIdentity::CreateFromFile); }

void CKRReportApp::OnRecordNewGraph() {
  // Set before the document is created, and it stays on even if that fails.
  m_settings.m_bShowLiveValues = 1;
  CKRReportDoc* doc = NewDocument();
  if (doc == nullptr) return;
  doc->ReportData().RemoveAll();
  doc->RecordNewGraph();
  doc->PrepareViewsForNewGraph(0);
}

void CKRReportApp::OnSelectLogo() {
  std::string path = StoredOfWide(m_settings.m_strLogoFile);
  if (m_choosers.ChooseLogo(path)) m_settings.m_strLogoFile = WideOfStored(path);
}

void CKRReportApp::OnLogoScale() {
  CDlgLogoAttr dialog(m_mainFrame.get());
  const auto text = AskText(dialog, Runner(), LogoScaleText(m_settings.m_dLogoScale));
  if (text) m_settings.m_dLogoScale = LogoScaleFromText(*text);
}

void CKRReportApp::OnSampleInterval() {
  CDlgSampleInterval dialog(m_mainFrame.get());
  const auto text = AskText(dialog, Runner(), SampleIntervalText(m_settings.m_dSampleInterval));
  if (text) m_settings.m_dSampleInterval = SampleIntervalFromText(*text);
}

// A chosen source no longer goes with the default report template.
void CKRReportApp::OnDefaultDataSource() {
  CDlgOtherSettings dialog(m_mainFrame.get());
  dialog.m_nIndex = SourceIndexFromDataKind(m_settings.m_nDefaultDataKind);
  if (dialog.DoModal(Runner()) != QDialog::Accepted) return;
  m_settings.m_nDefaultDataKind = DataKindFromSourceIndex(dialog.m_nIndex);
  // Runs on every OK, even when the same source was picked again; Cancel keeps both the source and
  // the template.
  m_settings.m_strDefaultTemplate.clear();
}

void CKRReportApp::OnPreferences() {
  CPropertiesDlg dialog(m_mainFrame.get());
  // The dialog works on a copy, so Cancel leaves m_settings alone.
  dialog.m_values = TakePreferences(m_settings);
  if (dialog.DoModal(Runner()) == QDialog::Accepted) ApplyPreferences(dialog.m_values, m_settings);
}

const korvane::DialogRunner& CKRReportApp::Runner() const {
  // Stands in while there is no main frame, before InitInstance creates it or after ExitInstance
  // drops it. It is static because the function returns a reference.
  static const korvane::DialogRunner modal = korvane::ModalRunner();
  return m_mainFrame ? m_mainFrame->Runner() : modal;
}

void CKRReportApp::OnSelectReportTemplate() { ChooseReportTemplate(true); }

// Whatever the template is chosen for, it becomes the default report template.
std::string CKRReportApp::ChooseReportTemplate(bool open) {
  std::string path = StoredOfWide(m_settings.m_strDefaultTemplate);
  // An empty result means cancelled, and the default template is then unchanged.
  if (!m_choosers.ChooseReportTemplate(path, open)) return {};
  m_settings.m_strDefaultTemplate = WideOfStored(path);
  return path;
}

void CKRReportApp::OnAppAbout() {
  CAboutDlg about(m_mainFrame.get());
  about.exec();
}

std::string CKRReportApp::ChooseSavePath(const std::string& proposed) {
  std::string path = proposed;
  return m_choosers.ChooseDataFile(path, false, ChooserIdentity::Open) ? path : std::string();
}

void CKRReportApp::RefreshTabs() {
  // reset() in ExitInstance clears the pointer before it destroys the frame, so a call arriving
  // during that teardown finds null here.
  if (m_mainFrame) m_mainFrame->RefreshTabs();
}

void CKRReportApp::RunEventsDialog(CKRReportDoc& doc, FileTime64 firstTime) {
  RunEventDialog(doc, -1, firstTime);
}

void CKRReportApp::RunEventDialog(CKRReportDoc& doc, int eventIndex, FileTime64 time) {
  CDlgTimeEvent dialog(m_mainFrame.get());
  dialog.m_pDoc = &doc;
  dialog.m_nEventIndex = eventIndex;
  dialog.m_ftTime = time;
  dialog.DoModal(Runner());
}

std::string CKRReportApp::ChooseExportPath(const std::string& proposed, const char* extension,
                                           const char* filter) {
  // The proposal is passed separately and path starts empty, unlike in ChooseSavePath, where the
  // proposal is the starting path.
  std::string path;
  return m_choosers.ChooseExportFile(path, proposed, extension, filter) ? path : std::string();
}

bool CKRReportApp::RunExportDialog(std::int32_t dataKind, ExportChoices& choices) {
  CExportDlg dialog(m_mainFrame.get());
  dialog.m_nDataKind = dataKind;
  if (dialog.DoModal() != QDialog::Accepted) return false;
  // Overwritten only after OK. The dialog starts from default choices, not from the ones the
  // caller passes in.
  choices = dialog.m_choices;
  return true;
}

}  // namespace krreport
