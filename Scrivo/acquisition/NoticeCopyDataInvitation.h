#pragma once
// The engine's invitation to the range requesters through the window notices:
// WM_COPYDATA with an empty block (dwData 0) to the top-level window with the
// given title, from `senderWindow` of this process (0: none). Nothing is sent
// when no such window exists; the receiver's answer is not looked at.

#include <cstdint>

#include "Scrivo/acquisition/OSharedData.h"

namespace scrivo {

OSharedData::CopyDataInvitation NoticeCopyDataInvitation(std::uint32_t senderWindow = 0);

}  // namespace scrivo
