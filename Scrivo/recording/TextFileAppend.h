#pragma once
// The text recording's flush: buffered lines appended to the existing text
// file with one write. A line is written once: the lines that are whole in
// the file leave the buffer, and a line cut short by a failing write (a full
// disk) is cut back out of the file and stays buffered with those after it.

#include <deque>
#include <filesystem>
#include <string>

namespace scrivo {

enum class TextAppendResult { Written, CannotOpen, WriteFailed };

struct TextAppend {
  TextAppendResult result = TextAppendResult::Written;
  int error = 0;  // errno of a failure
};

// `lines` hold their line ends as they go to the file.
TextAppend AppendTextLines(const std::filesystem::path& file, std::deque<std::string>& lines);

}  // namespace scrivo
