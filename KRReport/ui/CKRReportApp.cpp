#include "KRReport/ui/CKRReportApp.h"

#include <QFileInfo>
#include <QInputDialog>
#include <algorithm>
#include <filesystem>

#include "KRReport/app/TextNumbers.h"
#include "KRReport/ui/CAboutDlg.h"
#include "KRReport/ui/CChildFrame.h"
#include "KRReport/ui/CKRReportView.h"
#include "KRReport/ui/ReportCommands.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "platform/notices/NoticeWindow.h"

namespace krreport {
namespace {

constexpr std::size_t kRecentFileCount = 8;

// A text typed into a small settings dialog; nullopt when cancelled.
std::optional<std::string> AskText(QWidget* owner, const QString& title, const QString& label,
                                   const std::string& text) {
  bool ok = false;
  const QString typed =
      QInputDialog::getText(owner, title, label, QLineEdit::Normal, QString::fromStdString(text), &ok);
  if (!ok) return std::nullopt;
  return typed.toStdString();
}

}  // namespace

CKRReportApp::CKRReportApp(platform::NoticeReceiver* receiver) : m_receiver(receiver) {}

CKRReportApp::~CKRReportApp() = default;

bool CKRReportApp::InitInstance(const QStringList& files) {
  m_mainFrame = std::make_unique<CMainFrame>();
  m_choosers.SetOwner(m_mainFrame.get());
  m_mainFrame->OnCreate(CommandTable());
  m_mainFrame->RestorePlacement();
  m_mainFrame->show();
  if (m_receiver != nullptr) {
    auto* notices = new platform::NoticeWindow(*m_receiver, m_mainFrame.get());
    connect(notices, &platform::NoticeWindow::closeRequested, m_mainFrame.get(), &QWidget::close);
  }
  for (const QString& file : files) OpenDocumentFile(QFileInfo(file).absoluteFilePath().toStdString());
  return true;
}

void CKRReportApp::ExitInstance() {
  m_jobSummaryTemplate.RemoveAll();
  m_mainFrame.reset();
}

CChildFrame* CKRReportApp::AddFrame(std::unique_ptr<CKRReportDoc> doc) {
  auto* frame = new CChildFrame(
      std::move(doc), [this] { return m_dSampleInterval; }, m_receiver);
  m_mainFrame->AddChild(frame);
  m_mainFrame->UpdateCommands();
  return frame;
}

// The document is read before its window exists, so a file that cannot be
// opened leaves no empty graph window behind.
CChildFrame* CKRReportApp::OpenDocumentFile(const std::string& path) {
  auto doc = std::make_unique<CKRReportDoc>(*this);
  if (!doc->OnOpenDocument(path)) return nullptr;
  doc->SetPathName(path);
  return AddFrame(std::move(doc));
}

CChildFrame* CKRReportApp::NewDocument() {
  auto doc = std::make_unique<CKRReportDoc>(*this);
  if (!doc->OnNewDocument()) return nullptr;
  return AddFrame(std::move(doc));
}

void CKRReportApp::OpenChosen(ChooserIdentity memory) {
  std::string path;
  if (m_choosers.ChooseDataFile(path, true, memory)) OpenDocumentFile(path);
}

void CKRReportApp::OnFileOpen() { OpenChosen(ChooserIdentity::Open); }

void CKRReportApp::OnCreateFromFile() { OpenChosen(ChooserIdentity::CreateFromFile); }

void CKRReportApp::OnRecordNewGraph() {
  m_nShowLiveValues = 1;
  CChildFrame* frame = NewDocument();
  if (frame == nullptr) return;
  CKRReportDoc& doc = frame->GetDocument();
  doc.ReportData().RemoveAll();
  doc.RecordNewGraph();
  doc.PrepareViewsForNewGraph(0);
}

void CKRReportApp::OnSelectLogo() { m_choosers.ChooseLogo(m_strLogoPath); }

void CKRReportApp::OnLogoScale() {
  const auto text = AskText(m_mainFrame.get(), tr("Logo Scale"), tr("Scale:"), FormatLogoScale(m_dLogoScale));
  if (!text) return;
  if (const auto scale = ParseLogoScale(*text)) m_dLogoScale = *scale;
}

void CKRReportApp::OnSampleInterval() {
  const auto text = AskText(m_mainFrame.get(), tr("Sample Interval"), tr("Seconds:"),
                            FormatSampleInterval(m_dSampleInterval));
  if (!text) return;
  if (const auto seconds = ParseSampleInterval(*text)) m_dSampleInterval = *seconds;
}

void CKRReportApp::OnSelectReportTemplate() {
  std::string path = m_strDefaultTemplate;
  if (m_choosers.ChooseReportTemplate(path, true)) m_strDefaultTemplate = path;
}

void CKRReportApp::OnAppAbout() {
  CAboutDlg about(m_mainFrame.get());
  about.exec();
}

CKRReportDoc* CKRReportApp::ActiveDocument() const {
  CChildFrame* child = m_mainFrame ? m_mainFrame->ActiveChild() : nullptr;
  return child != nullptr ? &child->GetDocument() : nullptr;
}

bool CKRReportApp::ChooseSavePath(std::string& path) {
  return m_choosers.ChooseDataFile(path, false, ChooserIdentity::Open);
}

void CKRReportApp::AddToRecentFiles(const std::string& path) {
  std::erase(m_recentFiles, path);
  m_recentFiles.insert(m_recentFiles.begin(), path);
  if (m_recentFiles.size() > kRecentFileCount) m_recentFiles.resize(kRecentFileCount);
}

void CKRReportApp::RefreshTabs() {
  if (m_mainFrame) m_mainFrame->RefreshTabs();
}

void CKRReportApp::RunEventsDialog(CKRReportDoc&, FileTime64) {}

}  // namespace krreport
