#pragma once
// The logger's values below its registry key (CScrivo3App::kRegistryKey,
// current user). Other programs read them: the report program "Data File",
// the depth panel "KRR File" and "TXT File".

#include <optional>
#include <string>

namespace scrivo {

inline constexpr char kDataFileValue[] = "Data File";  // the recording folder
inline constexpr char kKrrFileValue[] = "KRR File";    // the current raw data file
inline constexpr char kTxtFileValue[] = "TXT File";    // the current text file

bool SetLoggerValue(const std::string& name, const std::string& value);
std::optional<std::string> QueryLoggerValue(const std::string& name);

// The recording folder ending in "\": DataFilePath.txt's folder, or the
// default folder, which is then stored again in that file and in "Data File".
std::string GetDataFolder();

}  // namespace scrivo
