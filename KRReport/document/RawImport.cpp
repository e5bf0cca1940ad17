#include "KRReport/document/RawImport.h"

#include <array>
#include <new>
#include <stdexcept>

#include "KRReport/files/FileRefusal.h"
#include "platform/messagebox/Prompter.h"
#include "shared/files/FileSizeLimits.h"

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

RawLoad ReadRawData(CReportData& fresh, const std::filesystem::path& path, const ReadProgress& progress) {
  try {
    return fresh.ImportRawFile(path, progress) ? RawLoad::Loaded : RawLoad::Failed;
  } catch (const platform::ArchiveError& error) {
    return error.cause() == platform::ArchiveError::Cause::TooLarge ? RawLoad::TooLarge : RawLoad::Failed;
  } catch (const ReadCancelled&) {
    return RawLoad::Cancelled;
  } catch (const std::bad_alloc&) {
    return RawLoad::OutOfMemory;
  } catch (const std::length_error&) {
    return RawLoad::OutOfMemory;
  }
}

bool LoadRawData(CReportData& data, const std::filesystem::path& path, const ReadProgress& progress) {
  CReportData loaded;
  loaded.RemoveAll();
  if (ReadRawData(loaded, path, progress) != RawLoad::Loaded) return false;
  data.AdoptAll(loaded);
  return true;
}

std::string RawLoadMessage(RawLoad result, const QString& shownName, std::uint64_t size) {
  switch (result) {
    case RawLoad::TooLarge:
      return TooLargeMessage(shownName.toStdString(), size, korvane::kRecordingFileLimit);
    case RawLoad::OutOfMemory:
      return NoMemoryMessage(shownName.toStdString(), size);
    default:
      return {};
  }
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
