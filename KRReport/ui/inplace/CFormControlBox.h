#pragma once
// The host of the in-place editor inside the report view: which control is
// shown, where, in which font, and the controls themselves (children of the
// owner, the view). The view closes the editor itself (Close).

#include <QFont>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "KRReport/graph/GraphTypes.h"
#include "KRReport/ui/inplace/CCtrlComboBox.h"
#include "KRReport/ui/inplace/CCtrlTextBox.h"
#include "platform/files/LogFont.h"

namespace krreport {

class CFormControlBox {
 public:
  enum Kind : int { kNone = 0, kTextBox = 1, kComboBox = 2 };
  // WM_USER + 100 from a control, and EN_SETFOCUS of the text box.
  using Notify = std::function<void(quintptr wParam, qintptr lParam)>;
  using FocusNotify = std::function<void()>;

  virtual ~CFormControlBox();

  void SetOwner(QWidget* owner, Notify notify, FocusNotify focus);

  // The text box over `rect` in the font `font` (height in tenths of a point
  // at `dpiY`), holding `text`, focused; false when no box could be made.
  bool ShowControl(int dpiY, const std::u16string& text, const RECT& rect, const platform::LogFontW& font,
                   bool multiLine);
  // The combo box over `rect` (at least the minimum height), filled from `items`.
  bool ShowComboBox(int dpiY, const std::u16string& text, const RECT& rect, const platform::LogFontW& font,
                    const std::vector<std::u16string>& items);
  // Moves the shown control to `rect`, no lower than the minimum height.
  void Reposition(const RECT& rect);
  void MoveBy(int dx, int dy);
  // Destroys the controls and deletes the font.
  void Close();
  // The text of the shown control (empty when none is shown).
  std::u16string GetText() const;
  CCtrlTextBox* TextBox() const { return m_textBox.data(); }

  int m_nKind = kNone;
  RECT m_rect{};
  int m_nMinHeight = 0;
  QWidget* m_pOwner = nullptr;

 private:
  bool MakeFont(int dpiY, const platform::LogFontW& font);
  void PlaceShown();

  std::optional<QFont> m_font;
  QPointer<CCtrlTextBox> m_textBox;
  QPointer<CCtrlComboBox> m_comboBox;
  Notify m_notify;
  FocusNotify m_focus;
};

}  // namespace krreport
