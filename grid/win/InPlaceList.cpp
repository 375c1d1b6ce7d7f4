/*
 * Runs a cell edit in a combo box and reports the result to the grid by WM_NOTIFY. The constructor
 * fills and sizes the box, picks the initial entry and, unless the style is a pure drop-down list,
 * attaches m_edit to the inner field. FinishWith stores the closing key and moves the focus away.
 * EndEdit sends text and key once, then posts WM_CLOSE, and PostNcDestroy deletes the object,
 * which must therefore come from new.
 */
#include "grid/win/InPlaceList.h"

#include "framework/TextConv.h"
#include "grid/win/GridCtrl.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CInPlaceList, CComboBox)
  ON_WM_KILLFOCUS()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
END_MESSAGE_MAP()

CInPlaceList::CInPlaceList(CWnd *pParent, const CRect &cellRect, DWORD dwListStyle, UINT nID, int row, int col,
                           const std::vector<CString> &options, const char *initialText, UINT nFirstChar)
    : m_initialText(initialText), m_row(row), m_column(col) {
  CRect rect = cellRect;
  // A combo box's height includes its open list. With m_dropDownHeight at 5 and a cell 20 high,
  // 100 plus the scroll bar height is added below the cell.
  rect.bottom += m_dropDownHeight * cellRect.Height() + ::GetSystemMetrics(SM_CYHSCROLL);
  const DWORD style = dwListStyle | WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | CBS_AUTOHSCROLL;
  if (!Create(style, rect, pParent, nID)) return;
  for (const CString &option : options) AddString(option);
  FitWidth(rect, options);
  MoveWindow(rect);
  SendMessage(WM_SETFONT, pParent->SendMessage(WM_GETFONT), FALSE);
  SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), cellRect.Height());
  SendMessage(CB_SETDROPPEDWIDTH, static_cast<WPARAM>(rect.Width()));
  SendMessage(CB_SETHORIZONTALEXTENT, 0);
  const std::wstring initial = Utf8ToWide(initialText);
  // CB_SELECTSTRING takes the first option that begins with the text, ignoring case; only without
  // a match is the text set directly.
  if (SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(initial.c_str())) == CB_ERR)
    SetWindowText(initialText);
  if ((dwListStyle & 0x3) == CBS_DROPDOWNLIST) {
    SetFocus();
    return;
  }
  if (HWND field = ::GetDlgItem(m_hWnd, IDC_COMBO_EDIT)) m_edit.SubclassWindow(field);
  SetFocus();
  // Selection positions count UTF-16 units, so the length comes from the wide text, not from the
  // UTF-8 bytes.
  const int length = m_initialText.GetLength() ? static_cast<int>(initial.size()) : 0;
  if (nFirstChar == VK_LBUTTON || nFirstChar == VK_RETURN || nFirstChar == VK_BACK) {
    SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(length, length));
    if (nFirstChar == VK_BACK) SendMessage(WM_CHAR, nFirstChar);
  } else if (nFirstChar == VK_TAB) {  // moved on from the previous editor
    SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
  } else {
    SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    SendMessage(WM_CHAR, nFirstChar);
  }
}

CInPlaceList::~CInPlaceList() {
  if (m_edit.m_hWnd) m_edit.UnsubclassWindow();
}

void CInPlaceList::FitWidth(CRect &rect, const std::vector<CString> &options) {
  HWND grid = ::GetParent(m_hWnd);
  HDC dc = ::GetDC(grid);
  if (!dc) return;
  // This window has not been given its font yet, so the text is measured in the grid's, which it
  // receives afterwards.
  HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(grid, WM_GETFONT, 0, 0)));
  int widest = 0;
  for (const CString &option : options) {
    const std::wstring text = Utf8ToWide(option);
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    widest = std::max<int>(widest, size.cx);
  }
  SIZE space{};
  ::GetTextExtentPoint32W(dc, L" ", 1, &space);
  ::SelectObject(dc, old);
  ::ReleaseDC(grid, dc);
  // Options at most 90 wide, a scroll bar of 17 and spaces of 4 need 115: a cell 80 wide grows to
  // that, one 150 wide stays.
  const int width = widest + ::GetSystemMetrics(SM_CXVSCROLL) + 2 * space.cx;
  if (rect.Width() < width) rect.right = rect.left + width;
}

void CInPlaceList::FinishWith(UINT key) {
  // Must precede SetFocus, whose WM_KILLFOCUS can reach EndEdit before the call returns.
  m_lastChar = key;
  if (CWnd *grid = GetParent()) grid->SetFocus();
}

void CInPlaceList::OnKeyDown(UINT nChar, UINT, UINT) {
  const bool exitKey = nChar == VK_PRIOR || nChar == VK_NEXT || nChar == VK_LEFT || nChar == VK_UP ||
                       nChar == VK_RIGHT || nChar == VK_DOWN;
  if (exitKey && (m_exitOnArrows || ::GetKeyState(VK_CONTROL) < 0)) {
    FinishWith(nChar);
    return;
  }
  Default();
}

void CInPlaceList::OnKeyUp(UINT nChar, UINT, UINT) {
  if (nChar == VK_TAB || nChar == VK_RETURN || nChar == VK_ESCAPE) {
    if (nChar == VK_ESCAPE) SetWindowText(m_initialText);
    FinishWith(nChar);
    return;
  }
  Default();
}

void CInPlaceList::OnKillFocus(CWnd *pNewWnd) {
  Default();
  if (pNewWnd == this || (pNewWnd && pNewWnd->m_hWnd == m_hWnd)) return;
  // With an inner edit field the focus may just be passing to that child, which must not end the
  // edit.
  if ((GetStyle() & 0x3) == CBS_DROPDOWNLIST) EndEdit();
}

void CInPlaceList::EndEdit() {
  if (m_ended || !m_hWnd) return;
  // Blocks a second report if the grid's handler causes another loss of focus.
  m_ended = TRUE;
  GRID_EDIT_NOTIFY notify{};
  notify.hdr.hwndFrom = m_hWnd;
  notify.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  notify.hdr.code = static_cast<UINT>(GRID_LVN_ENDLABELEDIT);
  notify.item.row = m_row;
  notify.item.col = m_column;
  notify.item.mask = GRID_MASK_TEXT | GRID_MASK_PARAM;
  notify.item.text = GetWindowText();
  notify.item.lParam = static_cast<LPARAM>(m_lastChar);
  HWND owner = ::GetParent(m_hWnd);
  if (owner && ::IsWindow(owner)) ::SendMessageW(owner, WM_NOTIFY, notify.hdr.idFrom, reinterpret_cast<LPARAM>(&notify));
  PostMessage(WM_CLOSE);
}

void CInPlaceList::PostNcDestroy() { delete this; }
