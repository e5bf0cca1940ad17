/*
 * Keeps a document's text as the first line of a real file, so a test can save through Document
 * and then read the result from disk with FileText, which maps the stored path the same way.
 */
#pragma once
// A document of one line of text in a file, with the message boxes recorded.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "shared/commands/Document.h"

namespace korvane::test {

class TextDocument : public Document {
 public:
  using Document::Document;
  std::string text;
  int writes = 0;

 protected:
  bool ReadFile(const std::string& path) override {
    std::ifstream in(platform::nativePath(path));
    if (!in) return false;
    std::getline(in, text);
    return true;
  }
  bool WriteFile(const std::string& path) override {
    std::ofstream out(platform::nativePath(path));
    out << text;
    // Counts attempts, not successes: a stream that failed to open still adds one.
    ++writes;
    return static_cast<bool>(out);
  }
};

inline std::string FileText(const std::string& stored) {
  std::ifstream in(platform::nativePath(stored));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace korvane::test
