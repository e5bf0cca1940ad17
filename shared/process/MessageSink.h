#pragma once
// The debug channel of a program to the message sink "Nuntiar": connected
// once at start; each line is "<program>: <text>" and its NUL in one
// message. Without a sink at start nothing is sent all run.

#include <string>

#include "platform/ipc/PipeClient.h"

namespace korvane {
inline namespace process {

class MessageSink {
 public:
  static constexpr const char* kPipeName = "\\\\.\\Pipe\\Nuntiar";

  explicit MessageSink(std::string programName) : m_strProgram(std::move(programName)) {}

  void Open() { m_pipe.open(kPipeName); }
  bool IsOpen() const { return m_pipe.isOpen(); }
  // The result is not looked at: a sink that went away loses the line.
  void WriteDebugLine(const std::string& text) {
    if (!m_pipe.isOpen()) return;
    const std::string line = m_strProgram + ": " + text;
    m_pipe.write(line.c_str(), line.size() + 1);
  }

 private:
  std::string m_strProgram;
  platform::PipeClient m_pipe;
};

}  // namespace process
}  // namespace korvane
