#pragma once
// The two one-line text files beside the settings file: the recording folder
// ("C:\Vessikon\Korvane\DataFilePath.txt") and the text editor
// ("C:\Vessikon\Korvane\TextEditorPath.txt"). Each holds the stored path
// and a line feed.

#include <string>

namespace scrivo {

inline constexpr char kDataFilePathFile[] = "C:\\Vessikon\\Korvane\\DataFilePath.txt";
inline constexpr char kTextEditorPathFile[] = "C:\\Vessikon\\Korvane\\TextEditorPath.txt";
inline constexpr char kDefaultDataFolder[] = "C:\\Korvane Data";
// The editor the suite falls back to when the stored one does not exist.
inline constexpr char kDefaultTextEditor[] = "NOTEPAD.EXE";

// The recording folder without a trailing backslash; the default folder
// (and the file rewritten) when the file is missing or names no folder.
std::string ReadDataFilePath();
// The folder, or the default when empty, and a line feed.
bool WriteDataFilePath(const std::string& folder);

// The stored editor path, trimmed; empty when the file cannot be read.
std::string ReadTextEditorPath();
bool WriteTextEditorPath(const std::string& editor);

}  // namespace scrivo
