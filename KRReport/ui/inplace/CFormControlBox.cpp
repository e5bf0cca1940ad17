/*
 * Shows a text box or a combo box over a rectangle of the owner and passes its notices to the
 * owner's callbacks. SetOwner comes first, since a box cannot be made without a parent. Each show
 * call builds the font, creates the control, connects it, fills it and focuses it; m_nKind then
 * tells the later calls which control to move or read.
 */
#include "KRReport/ui/inplace/CFormControlBox.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <cstdlib>

#include "platform/gui/GdiLogFont.h"

namespace krreport {

namespace {

constexpr int kMinHeightMargin = 7;

QRect ToQRect(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

// A point font's pixel height: the record's height in tenths of a point at dpiY.
int PointFontPixels(int dpiY, std::int32_t tenths) {
  // At 96 dpi a height of 120 tenths gives 96 * 120 / 720 = 16 pixels. The sign of the height is
  // dropped, and the wide type keeps the product from overflowing.
  return static_cast<int>(std::llabs(static_cast<long long>(dpiY) * tenths / 720));
}

}  // namespace

CFormControlBox::~CFormControlBox() { Close(); }

void CFormControlBox::SetOwner(QWidget* owner, Notify notify, FocusNotify focus) {
  m_pOwner = owner;
  m_notify = std::move(notify);
  m_focus = std::move(focus);
}

bool CFormControlBox::MakeFont(int dpiY, const platform::LogFontW& font) {
  m_font.reset();
  const int pixels = PointFontPixels(dpiY, font.lfHeight);
  if (pixels <= 0) return false;
  m_font = platform::fontFromPixelHeight(font, pixels);
  // The sample has a capital and a descender, so the minimum height fits a full line of this font.
  m_nMinHeight = QFontMetrics(*m_font).size(0, QStringLiteral("Pp")).height() + kMinHeightMargin;
  return true;
}

bool CFormControlBox::ShowControl(int dpiY, const std::u16string& text, const RECT& rect,
                                  const platform::LogFontW& font, bool multiLine) {
  delete m_textBox.data();
  if (!MakeFont(dpiY, font)) return false;
  m_rect = rect;
  // CreateBox enlarges m_rect itself, so later moves keep the two extra pixels.
  if (!CCtrlTextBox::CreateBox(m_textBox, m_rect, m_pOwner, multiLine)) return false;
  m_nKind = kTextBox;
  CCtrlTextBox* box = m_textBox.data();
  // With the box as context object the connection ends when the box is destroyed, and the
  // destructor's Close destroys it before the captured host is gone.
  QObject::connect(box, &CCtrlTextBox::EditorNotify, box, [this](quintptr w, qintptr l) {
    if (m_notify) m_notify(w, l);
  });
  QObject::connect(box, &CCtrlTextBox::SetFocusNotify, box, [this] {
    if (m_focus) m_focus();
  });
  box->setFont(*m_font);
  box->SetWindowText(text);
  box->selectAll();
  box->ensureCursorVisible();
  box->show();
  // Focus comes last, so the connected focus callback already finds the text in place.
  box->setFocus(Qt::OtherFocusReason);
  return true;
}

bool CFormControlBox::ShowComboBox(int dpiY, const std::u16string& text, const RECT& rect,
                                   const platform::LogFontW& font, const std::vector<std::u16string>& items) {
  delete m_comboBox.data();
  if (!MakeFont(dpiY, font)) return false;
  m_rect = rect;
  // MakeFont must have run by now, because it sets the minimum height for this font.
  if (m_rect.bottom - m_rect.top < m_nMinHeight) m_rect.bottom = m_rect.top + m_nMinHeight;
  if (!CCtrlComboBox::CreateBox(m_comboBox, m_rect, m_pOwner)) return false;
  m_nKind = kComboBox;
  CCtrlComboBox* box = m_comboBox.data();
  QObject::connect(box, &CCtrlComboBox::EditorNotify, box, [this](quintptr w, qintptr l) {
    if (m_notify) m_notify(w, l);
  });
  box->setFont(*m_font);
  box->FillList(items);
  // Adding items to an empty combo box selects the first one and shows its text, so the edited
  // text has to be set after the list.
  box->setEditText(QString::fromStdU16String(text));
  box->lineEdit()->selectAll();
  box->setFocus(Qt::OtherFocusReason);
  return true;
}

void CFormControlBox::Reposition(const RECT& rect) {
  m_rect = rect;
  if (m_rect.bottom - m_rect.top < m_nMinHeight) m_rect.bottom = m_rect.top + m_nMinHeight;
  PlaceShown();
}

void CFormControlBox::MoveBy(int dx, int dy) {
  m_rect = {m_rect.left + dx, m_rect.top + dy, m_rect.right + dx, m_rect.bottom + dy};
  PlaceShown();
}

void CFormControlBox::PlaceShown() {
  QWidget* shown = nullptr;
  if (m_nKind == kTextBox) shown = m_textBox.data();
  if (m_nKind == kComboBox) shown = m_comboBox.data();
  // The pointers turn null when the owner destroys its children, so m_nKind alone does not prove
  // that a control exists.
  if (shown == nullptr) return;
  shown->setGeometry(ToQRect(m_rect));
  shown->update();
}

void CFormControlBox::Close() {
  delete m_textBox.data();
  delete m_comboBox.data();
  m_font.reset();
  m_nKind = kNone;
}

std::u16string CFormControlBox::GetText() const {
  if (m_nKind == kTextBox && m_textBox) return m_textBox->GetWindowText();
  if (m_nKind == kComboBox && m_comboBox) return m_comboBox->GetWindowText();
  return {};
}

}  // namespace krreport
