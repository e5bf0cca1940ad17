#pragma once
// The framework's standard command ids, named once for every program. A
// program names its own commands in its own CommandIds.h; these are the
// commands the document and frame classes answer themselves.

namespace korvane {
inline namespace commands {

enum StandardCommand : int {
  kCmdFileNew = 0xE100,
  kCmdFileOpen = 0xE101,
  kCmdFileClose = 0xE102,
  kCmdFileSave = 0xE103,
  kCmdFileSaveAs = 0xE104,
  kCmdFilePageSetup = 0xE105,
  kCmdFilePrintSetup = 0xE106,
  kCmdFilePrint = 0xE107,
  kCmdFilePrintDirect = 0xE108,
  kCmdFilePrintPreview = 0xE109,
  // The recent-file entries, first to last.
  kCmdFileMruFirst = 0xE110,
  kCmdFileMruLast = 0xE11F,
  kCmdEditClear = 0xE120,
  kCmdEditCopy = 0xE122,
  kCmdEditCut = 0xE123,
  kCmdEditPaste = 0xE125,
  kCmdEditSelectAll = 0xE12A,
  kCmdEditUndo = 0xE12B,
  kCmdWindowNew = 0xE130,
  kCmdWindowArrange = 0xE131,
  kCmdWindowCascade = 0xE132,
  kCmdWindowTileHorz = 0xE133,
  kCmdWindowTileVert = 0xE134,
  kCmdAppAbout = 0xE140,
  kCmdAppExit = 0xE141,
  kCmdViewToolbar = 0xE800,
  kCmdViewStatusBar = 0xE801,
};

}  // namespace commands
}  // namespace korvane
