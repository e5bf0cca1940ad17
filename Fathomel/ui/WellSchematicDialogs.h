#pragma once
// The commands "&Well Schematic ..." and "&Tool String ..." open these.

#include <QWidget>
#include <cstdint>
#include <optional>

#include "Fathomel/document/CKorvaneDoc.h"

namespace fathomel {

// The well schematic editor in the depth unit (0 metres, 1 feet). True on
// OK: the new list is in the store; the caller marks the document modified
// and updates the views with kHintItemsChanged.
bool RunWellSchematicEditor(std::uint32_t depthUnit, QWidget* parent = nullptr);

// The tool string dialog, started from the display file's values in
// `session` (never from what was confirmed before). The offsets in metres
// on OK, for the document's tool to top and tool to bottom.
std::optional<ToolString> RunToolStringDialog(const DocumentSession& session, QWidget* parent = nullptr);

}  // namespace fathomel
