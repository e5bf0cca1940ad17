/*
 * Joins the buffered lines, appends them to the file and, after a failed write, brings buffer and
 * file back into step. WriteSome reports how far it got, and AppendTextLines uses that count to
 * drop finished lines.
 */
#include "Scrivo/recording/TextFileAppend.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace scrivo {
namespace {

// Bytes written, or -1 with errno when a write fails before all went out.
ssize_t WriteSome(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      // Carries the count through a failure: 35 bytes written give -36, and none give -1, so a
      // failure is negative even at zero.
      return -static_cast<ssize_t>(done) - 1;
    }
    done += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

}  // namespace

TextAppend AppendTextLines(const std::filesystem::path& file, std::deque<std::string>& lines) {
  // Without O_CREAT a missing file is a CannotOpen, and the lines stay buffered.
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) return {TextAppendResult::CannotOpen, errno};
  std::string text;
  for (const std::string& line : lines) text += line;
  const off_t start = ::lseek(fd, 0, SEEK_END);
  const ssize_t written = WriteSome(fd, text);
  TextAppend outcome;
  if (written >= 0) {
    lines.clear();
  } else {
    // errno is taken before ftruncate and close can change it.
    outcome = {TextAppendResult::WriteFailed, errno};
    std::size_t whole = 0;
    const auto done = static_cast<std::size_t>(-written - 1);
    // With lines of 10, 20 and 30 bytes and 35 written, the first two leave the buffer and the
    // file is cut to 30 bytes past its old end.
    while (!lines.empty() && whole + lines.front().size() <= done) {
      whole += lines.front().size();
      lines.pop_front();
    }
    if (start >= 0 && done > whole) {
      [[maybe_unused]] const int cut = ::ftruncate(fd, start + static_cast<off_t>(whole));
    }
  }
  ::close(fd);
  return outcome;
}

}  // namespace scrivo
