#include "KRReport/document/RawImport.h"

#include <array>

namespace krreport {
namespace {

constexpr std::array kRawExtensions{".krr", ".krs", ".krf", ".krt", ".krm"};
constexpr QChar kModifiedMark = u'*';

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
