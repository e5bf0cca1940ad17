#pragma once
// Where the report's file choosers start. Each chooser has an identity of its
// own under which its last folder is remembered (Open and Create From File
// separately; Save As shares Open's), and starts in "C:\Korvane Data" until it
// has one. The template and logo choosers propose the present file.

#include <string>

namespace krreport {

enum class ChooserIdentity { Open, CreateFromFile, Logo, ReportTemplate };

// The name under which an identity's folder is remembered (a fixed GUID).
const char* ChooserGuid(ChooserIdentity identity);

inline constexpr const char* kDataFolder = "C:\\Korvane Data";

struct ChooserStart {
  std::string folder;  // native
  std::string file;    // a proposed file (native path), or empty
};

// The data-file chooser: the remembered folder, else the default one.
ChooserStart StartOfDataChooser(const std::string& remembered);
// The logo chooser proposes the present logo file when it exists.
ChooserStart StartOfLogoChooser(const std::string& logoPath, const std::string& remembered);
// The report-template chooser: an existing file is proposed; a folder opens
// (save mode only); anything else starts in the default folder.
ChooserStart StartOfTemplateChooser(const std::string& path, bool open, const std::string& remembered);

}  // namespace krreport
