/*
 * Converts file paths between the stored UTF-8 form, the native form, UTF-16 and Qt strings, with
 * QString doing the UTF-16 steps.
 */
#include "KRReport/files/ReportPaths.h"

#include <QFileInfo>
#include <algorithm>

#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"

namespace krreport {

std::filesystem::path NativeOf(std::string_view stored) { return platform::nativePathUtf8(stored); }

std::string StoredOf(const std::filesystem::path& native) { return platform::storedPathUtf8(native); }

std::string StoredOfWide(std::u16string_view wide) {
  return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size())).toStdString();
}

std::u16string WideOfStored(std::string_view stored) { return PathText(stored).toStdU16String(); }

QString PathText(std::string_view stored) {
  return QString::fromUtf8(stored.data(), static_cast<qsizetype>(stored.size()));
}

std::string PathInMessage(std::string_view stored) { return platform::boxText(PathText(stored)); }

std::string StoredOfArgument(const QString& argument) {
  std::string text = argument.toStdString();
  // A path with a drive letter counts as stored already, so C:/Data/a.krr only becomes
  // C:\Data\a.krr; anything else is made absolute against the current folder and then converted.
  if (platform::hasDriveLetter(text)) {
    std::replace(text.begin(), text.end(), '/', '\\');  // as the full path Windows makes of it
    return text;
  }
  return StoredOf(QFileInfo(argument).absoluteFilePath().toStdString());
}

}  // namespace krreport
