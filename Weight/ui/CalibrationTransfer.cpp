// The transducer dialog's import, export and factory defaults.
#include <QLineEdit>

#include "Weight/ui/CLoadCellSelectionDlg.h"
#include "Weight/ui/CalFileDialog.h"
#include "Weight/ui/LoadCellText.h"
#include "platform/messagebox/Prompter.h"
#include "platform/text/Windows1252.h"
#include "shared/registry/ORegistry.h"
#include "shared/widgets/CAvaliableCalDlg.h"
#include "shared/widgets/CLoadCellNameDlg.h"

namespace heftor {

using korvane::OLoadCell;
using namespace korvane::calibration;
using korvane::CAvaliableCalDlg;
using korvane::CLoadCellNameDlg;

// Offers the transducers of source, kind by kind, and returns false on cancel. The dialog gets
// pointers to source's own objects: callers find the choice in m_bSelected afterwards, so source
// must stay alive and its lists unchanged while the dialog runs.
bool CLoadCellSelectionDlg::PickTransducers(korvane::CalFile& source) {
  CAvaliableCalDlg pick(this);
  for (std::uint32_t kind = 0; kind < kTransducerKindCount; ++kind) {
    std::vector<OLoadCell*> cells;
    for (const auto& cell : source.List(kind)) cells.push_back(cell.get());
    pick.SetLoadCells(cells, static_cast<int>(kind));
  }
  return m_runDialog(pick) == QDialog::Accepted;
}

void CLoadCellSelectionDlg::OnImport() {
  const std::string path = PickCalFile(this, CalFileMode::Open);
  if (path.empty()) return;
  // The chosen file is only read: a foreign or damaged one is reported and
  // leaves its defaults in memory, and nothing is ever written to it.
  korvane::CalFile source;
  source.ReadCalFile(path, korvane::CalFile::Purpose::Import);
  if (!PickTransducers(source)) return;
  for (std::uint32_t kind = 0; kind < kTransducerKindCount; ++kind) {
    for (const auto& chosen : source.List(kind)) {
      if (!chosen->m_bSelected) continue;
      // source dies with this method, so the chosen transducer is copied into an object of its
      // own, which AddTransducer() takes over.
      auto copy = std::make_unique<OLoadCell>();
      *copy = *chosen;
      AddTransducer(std::move(copy), kind);
    }
  }
}

// A name already in that kind's list raises the question of overwriting or appending; cancelling
// it skips only this transducer, and the import goes on. Overwriting keeps the old place in the
// list. Appending, with or without a name clash, puts a tilde before the name: "Pin A" becomes
// "~Pin A".
void CLoadCellSelectionDlg::AddTransducer(std::unique_ptr<OLoadCell> loadCell, std::uint32_t kind) {
  const QString name = NameText(loadCell->m_settings);
  int existing = -1;
  for (int i = 0; i < static_cast<int>(ListOf(kind).size()) && existing < 0; ++i) {
    if (NameText(ListOf(kind)[static_cast<std::size_t>(i)]->m_settings) == name) existing = i;
  }
  int choice = CLoadCellNameDlg::kAppend;
  if (existing >= 0) {
    CLoadCellNameDlg question(name, this);
    if (m_runDialog(question) != QDialog::Accepted) return;
    choice = question.m_nChoice;
  }
  if (existing >= 0 && choice == CLoadCellNameDlg::kOverwrite) {
    Replace(kind, existing, std::move(loadCell));
    FillList();
    m_nShownKind = kind;
    m_nShownIndex = existing;
    SelectLine(LineOf(kind, existing));
  } else {
    SetName(loadCell->m_settings, "~" + platform::toWindows1252(name));
    AppendAndShow(std::move(loadCell), kind);
  }
  ShowTransducer(m_nShownKind, m_nShownIndex);
}

// The shown fields go into m_file first, so the export has the latest edits; cancelling either
// dialog afterwards writes no file but keeps those edits in memory.
void CLoadCellSelectionDlg::OnExport() {
  const std::optional<Fields> fields = ReadFields();
  if (!fields) return;
  if (fields->name.empty()) {
    platform::messageBox("Please enter a name for this transducer");
    return;
  }
  Replace(m_nShownKind, m_nShownIndex, Collect(m_nShownKind, *fields));
  const std::string path = PickCalFile(this, CalFileMode::Save);
  if (path.empty() || !PickTransducers(m_file)) return;
  m_file.m_nCurrentKind = m_nShownKind;
  m_file.m_nCurrentIndex = m_nShownIndex;
  if (m_file.WriteCalFile(path, true)) {
    platform::messageBox("The selected Calibrations have been exported", platform::mb::OK);
  }
}

void CLoadCellSelectionDlg::OnFactoryDefault() {
  korvane::ORegistry registry(platform::HKEY_CURRENT_USER, korvane::ORegistryPolicy::WeightProgram());
  if (!registry.CreateKey(m_context.settingsKey)) return;
  // Fails once the backup exists, so the first backup is the one kept.
  korvane::ORegistry::SaveKey(kFactoryBackup, registry.GetKey());
  // The backup above must come before this restore into the same key; the other way round it would
  // hold the factory values. The message reports the restore alone.
  const bool restored = korvane::ORegistry::RestoreKey(kFactoryCopy, registry.GetKey());
  platform::prompter().messageBox(
      restored ? "Load Factory Default successed!" : "Load Factory Default failed!", std::string(),
      platform::mb::OK);
}

}  // namespace heftor
