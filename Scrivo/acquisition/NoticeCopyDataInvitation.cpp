/*
 * Wraps the window lookup and the sending in a callable; the title is looked up at each call, so a
 * window opened after the callable was made is still found.
 */
#include "Scrivo/acquisition/NoticeCopyDataInvitation.h"

#include <optional>

#include "platform/notices/NoticeDirectory.h"
#include "platform/notices/NoticeSender.h"

namespace scrivo {

OSharedData::CopyDataInvitation NoticeCopyDataInvitation(std::uint32_t senderWindow) {
  return [senderWindow](const std::string& windowTitle) {
    std::optional<platform::WindowAddress> window =
        platform::findWindowByTitle(QString::fromStdString(windowTitle));
    if (window) platform::sendCopyData(*window, 0, {}, senderWindow);
  };
}

}  // namespace scrivo
