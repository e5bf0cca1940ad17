/*
 * Cuts the system's text before adding the advice, so the advice stays whole.
 */
#include "Scrivo/recording/RecordingServices.h"

#include "shared/errors/ReportSystemError.h"

namespace scrivo {

std::string FileErrorPrompt(int error) {
  return korvane::SystemErrorText(error).substr(0, 255) + "\nPlease fix error then press ok to continue";
}

}  // namespace scrivo
