/*
 * Runs one cell edit from creation to deletion. The constructor makes the window and lets the key
 * or click that opened it decide the selection. A finishing key is stored and the focus given to
 * the grid; the loss of focus calls EndEdit, which sends text and key in a WM_NOTIFY and posts
 * WM_CLOSE. PostNcDestroy then deletes the object, so it must be created with new.
 */
#include "grid/win/InPlaceEdit.h"

#include "framework/TextConv.h"
#include "grid/win/GridCtrl.h"

BEGIN_MESSAGE_MAP(CInPlaceEdit, CEdit)
  ON_WM_KILLFOCUS()
  ON_WM_CHAR()
  ON_WM_KEYDOWN()
  ON_WM_GETDLGCODE()
  ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

namespace {
bool IsExitKey(UINT key) {
  return key == VK_PRIOR || key == VK_NEXT || key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN;
}
}  // namespace

CInPlaceEdit::CInPlaceEdit(CWnd *pParent, const CRect &rect, DWORD dwStyle, UINT nID, int row, int col,
                           const char *initialText, UINT nFirstChar)
    : m_row(row), m_column(col), m_initialText(initialText), m_exitOnArrows(nFirstChar != VK_LBUTTON), m_rect(rect) {
  const DWORD style = dwStyle | WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL;
  if (!Create(style, rect, pParent, nID)) return;
  SendMessage(WM_SETFONT, pParent->SendMessage(WM_GETFONT), FALSE);
  LimitText(kMaxChars);
  SetWindowText(initialText);
  SetFocus();
  const int length = GetWindowTextLength();
  switch (nFirstChar) {
    case VK_LBUTTON:
    case VK_RETURN:
      SetSel(length, length);
      break;
    case VK_BACK:
      SetSel(length, length);
      SendMessage(WM_CHAR, nFirstChar);
      break;
    case VK_TAB:  // reached by a key that moved on from the previous editor
      SetSel(0, -1);
      break;
    default:  // a typed character, ' ' and '!' to '(' among them
      // Selecting the whole text lets the character sent next replace it.
      SetSel(0, -1);
      SendMessage(WM_CHAR, nFirstChar);
      break;
  }
}

BOOL CInPlaceEdit::PreTranslateMessage(MSG *pMsg) {
  if (pMsg->message == WM_SYSCHAR) return TRUE;
  return CEdit::PreTranslateMessage(pMsg);
}

void CInPlaceEdit::FinishWith(UINT key) {
  // Stored first, because SetFocus sends WM_KILLFOCUS at once and EndEdit reads the key.
  m_lastChar = key;
  if (CWnd *grid = GetParent()) grid->SetFocus();
}

void CInPlaceEdit::OnKeyDown(UINT nChar, UINT, UINT) {
  // When opened by a mouse click, the editor keeps these keys for the caret unless Ctrl is held.
  if (IsExitKey(nChar) && (m_exitOnArrows || ::GetKeyState(VK_CONTROL) < 0)) {
    FinishWith(nChar);
    return;
  }
  Default();
}

// Every character reaches the edit, Chinese included: a window of ours receives whole
// UTF-16 characters, never a lone lead byte.
void CInPlaceEdit::OnChar(UINT nChar, UINT, UINT) {
  if (nChar == VK_TAB || nChar == VK_RETURN) {
    FinishWith(nChar);
    return;
  }
  if (nChar == VK_ESCAPE) {
    // EndEdit reports the window text, so Escape must put the old text back.
    SetWindowText(m_initialText);
    FinishWith(VK_ESCAPE);
    return;
  }
  Default();
  GrowToText();
}

// The editor widens to its text plus two spaces, never past the grid's client area,
// and never narrows.
void CInPlaceEdit::GrowToText() {
  HDC dc = ::GetDC(m_hWnd);
  if (!dc) return;
  HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
  const std::wstring text = Utf8ToWide(GetWindowText() + "  ");
  SIZE size{};
  ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  ::SelectObject(dc, old);
  ::ReleaseDC(m_hWnd, dc);
  if (size.cx <= m_rect.Width()) return;
  CRect client;
  GetParent()->GetClientRect(client);
  // With the left edge at 300, text 130 wide and a client area ending at 400, the right edge
  // becomes 400, not 430.
  m_rect.right = std::min<LONG>(m_rect.left + size.cx, client.right);
  MoveWindow(m_rect);
}

UINT CInPlaceEdit::OnGetDlgCode() { return DLGC_WANTALLKEYS; }

void CInPlaceEdit::OnKillFocus(CWnd *) {
  Default();
  EndEdit();
}

void CInPlaceEdit::EndEdit() {
  if (m_ended || !m_hWnd) return;
  // Set before the notification, since the grid's handler may move the focus and bring control
  // back here.
  m_ended = TRUE;
  GRID_EDIT_NOTIFY notify{};
  notify.hdr.hwndFrom = m_hWnd;
  notify.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  notify.hdr.code = static_cast<UINT>(GRID_LVN_ENDLABELEDIT);
  notify.item.row = m_row;
  notify.item.col = m_column;
  notify.item.mask = GRID_MASK_TEXT | GRID_MASK_PARAM;
  notify.item.text = GetWindowText();
  // This is 0 when the focus was lost without a finishing key.
  notify.item.lParam = static_cast<LPARAM>(m_lastChar);
  if (HWND owner = ::GetParent(m_hWnd))
    ::SendMessageW(owner, WM_NOTIFY, notify.hdr.idFrom, reinterpret_cast<LPARAM>(&notify));
  // Posted rather than sent, so the handlers still running finish before the object is deleted.
  PostMessage(WM_CLOSE);
}

void CInPlaceEdit::PostNcDestroy() { delete this; }
