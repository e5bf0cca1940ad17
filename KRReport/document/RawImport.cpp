#include "KRReport/document/RawImport.h"

#include <array>

#include "platform/messagebox/Prompter.h"

namespace krreport {
namespace {

constexpr std::array kRawExtensions{".krr", ".krs", ".krf", ".krt", ".krm"};
constexpr QChar kModifiedMark = u'*';
constexpr char kNoRawData[] = "Raw data does not exist.";
constexpr char kNotRefreshed[] = "Data could not be refreshed.";

}  // namespace

bool IsRawDataPath(const QString& path) {
  const qsizetype dot = path.lastIndexOf(u'.');
  if (dot < 0) return false;
  const QString extension = path.mid(dot);
  for (const char* raw : kRawExtensions) {
    if (extension.compare(QLatin1String(raw), Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

bool LoadRawData(CReportData& data, const std::filesystem::path& path, const ReadProgress& progress) {
  CReportData loaded;
  loaded.RemoveAll();
  try {
    if (!loaded.ImportRawFile(path, progress)) return false;
  } catch (const platform::ArchiveError&) {
    return false;
  }
  data.AdoptAll(loaded);
  return true;
}

bool RefreshRawData(CReportData& data, const QString& rawDataPath, bool requirePath,
                    const ReadProgress& progress) {
  if (requirePath && rawDataPath.isEmpty()) {
    platform::messageBox(kNoRawData, platform::mb::OK);
    return false;
  }
  if (LoadRawData(data, std::filesystem::path(rawDataPath.toStdString()), progress)) return true;
  platform::messageBox(kNotRefreshed, platform::mb::OK);
  return false;
}

QString RawImportTitle(const QString& untitled, const QString& rawDataPath) {
  return untitled + QStringLiteral(" - ") + rawDataPath;
}

QString TitleWithModifiedMark(const QString& title, bool modified) {
  const bool marked = title.endsWith(kModifiedMark);
  if (modified && !marked) return title + kModifiedMark;
  if (!modified && marked) return title.chopped(1);
  return title;
}

}  // namespace krreport
