/*
 * Turns a raw file into report data without touching the document's data until the read has
 * succeeded. ReadRawData translates the reader's exceptions into a RawLoad and a reason, and
 * LoadRawData builds on it with a holder of its own. The remaining functions work on paths and
 * titles alone.
 */
#include "KRReport/document/RawImport.h"

#include <array>
#include <new>
#include <stdexcept>

#include "KRReport/files/OpenFailure.h"
#include "shared/files/FileSizeLimits.h"

namespace krreport {
namespace {

constexpr std::array kRawExtensions{".krr", ".krs", ".krf", ".krt", ".krm"};
constexpr QChar kModifiedMark = u'*';

RawLoad Ended(RawLoad load, std::string why, std::string* reason) {
  if (reason != nullptr) *reason = std::move(why);
  return load;
}

}  // namespace

// "a.b.KRS" gives ".KRS" and matches; a dot in a folder name alone does not, since the text after
// it then runs on into the file name.
bool IsRawDataPath(const QString& path) {
  const qsizetype dot = path.lastIndexOf(u'.');
  if (dot < 0) return false;
  const QString extension = path.mid(dot);
  for (const char* raw : kRawExtensions) {
    if (extension.compare(QLatin1String(raw), Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

RawLoad ReadRawData(CReportData& fresh, const std::filesystem::path& path, const ReadProgress& progress,
                    std::string* reason) {
  // Cleared first, so a cancelled read, or one that simply answers false, leaves an empty reason
  // and not an earlier one.
  if (reason != nullptr) reason->clear();
  try {
    return fresh.ImportRawFile(path, progress) ? RawLoad::Loaded : RawLoad::Failed;
  } catch (const platform::ArchiveError& error) {
    const bool tooLarge = error.cause() == platform::ArchiveError::Cause::TooLarge;
    return Ended(tooLarge ? RawLoad::TooLarge : RawLoad::Failed,
                 ArchiveFailureReason(path, error, korvane::kRecordingFileLimit, 0), reason);
  } catch (const ReadCancelled&) {
    return RawLoad::Cancelled;
  } catch (const std::bad_alloc&) {
    return Ended(RawLoad::OutOfMemory, NoMemoryReason(path), reason);
  } catch (const std::length_error&) {
    return Ended(RawLoad::OutOfMemory, NoMemoryReason(path), reason);
  }
}

bool LoadRawData(CReportData& data, const std::filesystem::path& path, const ReadProgress& progress) {
  CReportData loaded;
  loaded.RemoveAll();
  if (ReadRawData(loaded, path, progress) != RawLoad::Loaded) return false;
  // Reached only with a complete read; every earlier exit leaves `data` as it was.
  data.AdoptAll(loaded);
  return true;
}

QString RawImportTitle(const QString& untitled, const QString& rawDataPath) {
  return untitled + QStringLiteral(" - ") + rawDataPath;
}

// "Job" becomes "Job*" when modified, and a second call leaves it so; clearing takes off one
// character.
QString TitleWithModifiedMark(const QString& title, bool modified) {
  const bool marked = title.endsWith(kModifiedMark);
  if (modified && !marked) return title + kModifiedMark;
  if (!modified && marked) return title.chopped(1);
  return title;
}

}  // namespace krreport
