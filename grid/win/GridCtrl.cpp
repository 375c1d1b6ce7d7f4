// The grid window: construction, the window class, binding, the owner notifications,
// and the size, colour, capture, font and cursor messages.
#include "grid/win/GridCtrl.h"

#include "framework/TextConv.h"
#include "framework/win/ClientDC.h"
#include "framework/win/CmdUI.h"
#include "framework/win/DataExchange.h"
#include "framework/win/WinApp.h"
#include "model/Globals.h"

#include <commctrl.h>

#include <cstdlib>

IMPLEMENT_DYNCREATE(CGridCtrl, CWnd)

BEGIN_MESSAGE_MAP(CGridCtrl, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_SIZE()
  ON_WM_TIMER()
  AFX_VOID_MSG(WM_SYSCOLORCHANGE, OnSysColorChange())
  ON_WM_CAPTURECHANGED()
  ON_MESSAGE(WM_SETFONT, OnSetFont)
  ON_MESSAGE(WM_GETFONT, OnGetFont)
  ON_WM_SETCURSOR()
  ON_WM_GETDLGCODE()
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
  ON_NOTIFY(GRID_LVN_ENDLABELEDIT, GRID_EDITOR_ID, OnInPlaceEditEnded)
  ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
  ON_COMMAND(ID_EDIT_CUT, OnEditCut)
  ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
  ON_COMMAND(ID_EDIT_SELECT_ALL, OnEditSelectAll)
  ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
  ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateEditCut)
  ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
  ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, OnUpdateEditSelectAll)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSEWHEEL()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {
// One flag for every grid: a size message that arrives while one is handled is ignored.
bool g_inGridSize = false;

// String-table texts of the preset menu's first two items, by language.
constexpr UINT kLoadPresetCn = 6100, kSaveAsPresetCn = 6101, kLoadPresetEn = 6120, kSaveAsPresetEn = 6121;

CString LoadText(UINT nID) {
  const wchar_t *text = nullptr;
  // With a buffer length of 0, LoadStringW stores a pointer to the resource text itself and
  // returns its length. That text need not end in a zero, so the length must be passed on. A
  // missing string gives an empty text.
  const int n = ::LoadStringW(AfxGetResourceHandle(), nID, reinterpret_cast<LPWSTR>(&text), 0);
  return n > 0 ? WideToUtf8(text, static_cast<size_t>(n)) : CString();
}
}  // namespace

CGridCtrl::CGridCtrl(int nRows, int nCols, int nFixedRows, int nFixedCols) {
  RegisterGridClass();
  // A success code, including the one for OLE already being initialised on this thread, has to be
  // matched by one OleUninitialize; m_oleInitialised records that for the destructor.
  const HRESULT hr = ::OleInitialize(nullptr);
  if (FAILED(hr))
    AfxMessageBox("OLE initialization failed. Make sure that the OLE libraries are the correct version", MB_OK);
  else
    m_oleInitialised = TRUE;
  RememberSystemColours();
  m_wheelScrollLines = GetWheelScrollLines();
  // Gives m_logFont a usable value before a window or a WM_SETFONT exists; PreSubclassWindow
  // builds its font from it.
  LOGFONTW lf{};
  ::GetObjectW(::GetStockObject(SYSTEM_FONT), sizeof(lf), &lf);
  m_logFont = lf;
  SetRowCount(nRows);
  SetColumnCount(nCols);
  SetFixedRowCount(nFixedRows);
  SetFixedColumnCount(nFixedCols);
  // The colours start out equal to the remembered system colours, and OnSysColorChange depends on
  // that equality to know which ones to update.
  m_textColour = m_sysColours[0];
  m_textBackColour = m_sysColours[1];
  m_backColour = m_sysColours[3];
  m_fixedTextColour = m_sysColours[0];
  m_fixedBackColour = m_sysColours[2];
  m_selectedCells.clear();
  m_previousSelection.clear();
  BuildPresetMenu();
}

CGridCtrl::~CGridCtrl() {
  m_presetMenu.DestroyMenu();
  DeleteAllItems();
  // The drop target is revoked while the window still exists, and OLE is shut down last because
  // drag and drop depends on it.
  m_dropTarget.Revoke();
  DestroyWindow();
  m_font.DeleteObject();
  if (m_oleInitialised) ::OleUninitialize();
}

void CGridCtrl::BuildPresetMenu() {
  m_presetMenu.CreatePopupMenu();
  // The language is read once, at construction; a later change of g_bChinese does not alter this
  // menu.
  const bool chinese = g_bChinese != 0;
  m_presetMenu.AppendMenu(MF_STRING, ID_MACHINE_PRESET_LOAD, LoadText(chinese ? kLoadPresetCn : kLoadPresetEn));
  m_presetMenu.AppendMenu(MF_STRING, ID_MACHINE_PRESET_SAVE_AS, LoadText(chinese ? kSaveAsPresetCn : kSaveAsPresetEn));
  m_presetMenu.AppendMenu(MF_STRING, ID_MACHINE_PRESET_DELETE, "");
}

// The slot order is shared with the constructor and with OnSysColorChange: text, window, button
// face, button shadow.
void CGridCtrl::RememberSystemColours() {
  m_sysColours[0] = ::GetSysColor(COLOR_WINDOWTEXT);
  m_sysColours[1] = ::GetSysColor(COLOR_WINDOW);
  m_sysColours[2] = ::GetSysColor(COLOR_BTNFACE);
  m_sysColours[3] = ::GetSysColor(COLOR_BTNSHADOW);
}

int CGridCtrl::GetWheelScrollLines() {
  HKEY key = nullptr;
  if (::RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
    return 3;
  wchar_t value[64] = {};
  // One character is held back from the size. As the buffer starts zeroed, the text is terminated
  // even if the registry value was stored without its final zero.
  DWORD size = sizeof(value) - sizeof(wchar_t), type = 0;
  const LONG rc = ::RegQueryValueExW(key, L"WheelScrollLines", nullptr, &type, reinterpret_cast<BYTE *>(value), &size);
  ::RegCloseKey(key);
  if (rc != ERROR_SUCCESS || type != REG_SZ) return 3;
  // Text that does not start with a number gives 0, not the default of 3; negative values are
  // passed on as they are.
  return static_cast<int>(std::wcstol(value, nullptr, 10));
}

BOOL CGridCtrl::RegisterGridClass() {
  WNDCLASSW wc{};
  const std::wstring name = Utf8ToWide(kClassName);
  // The class needs registering once per module, so later grids stop here.
  if (::GetClassInfoW(AfxGetInstanceHandle(), name.c_str(), &wc)) return TRUE;
  // Without CS_DBLCLKS the window would receive no WM_LBUTTONDBLCLK, which the message map
  // handles.
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = ::DefWindowProcW;
  wc.hInstance = AfxGetInstanceHandle();
  wc.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  // Win32 accepts a system colour index plus one in place of a brush handle.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_3DFACE + 1));
  wc.lpszClassName = name.c_str();
  if (!::RegisterClassW(&wc)) throw std::runtime_error("the grid window class cannot be registered");
  return TRUE;
}

BOOL CGridCtrl::Create(const RECT &rect, CWnd *pParentWnd, UINT nID, DWORD dwStyle) {
  if (!pParentWnd || !pParentWnd->m_hWnd) return FALSE;
  if (!CWnd::CreateEx(0, kClassName, nullptr, dwStyle, rect, pParentWnd, nID)) return FALSE;
  m_dropTarget.Register(this);
  if (m_titleTipsEnabled && !m_titleTip.m_hWnd) m_titleTip.Create(this);
  // Heights and widths set before the window was created are replaced by the defaults here.
  // SubclassWindow has no such step.
  m_rowHeights.assign(static_cast<size_t>(m_rowCount), m_defaultRowHeight);
  m_columnWidths.assign(static_cast<size_t>(m_columnCount), m_defaultColumnWidth);
  UpdateScrollBars();
  return TRUE;
}

BOOL CGridCtrl::SubclassWindow(HWND hWnd) {
  if (!CWnd::SubclassWindow(hWnd)) return FALSE;
  m_dropTarget.Register(this);
  if (m_titleTipsEnabled && !m_titleTip.m_hWnd) m_titleTip.Create(this);
  return TRUE;
}

void CGridCtrl::PreSubclassWindow() {
  CWnd::PreSubclassWindow();
  CFont font;
  LOGFONTW lf = m_logFont;
  // The font is only a carrier: ApplyFont copies its description and builds m_font itself, so this
  // one can be deleted straight after.
  if (font.CreateFontIndirect(&lf)) ApplyFont(static_cast<HFONT>(font.m_hObject));
  font.DeleteObject();
  UpdateScrollBars();
}

void DDX_GridControl(CDataExchange *pDX, int nIDC, CGridCtrl &rControl) {
  // Binds the control on the first loading pass. Later passes find a window already attached and
  // return, and no cell data is transferred in either direction.
  if (rControl.m_hWnd) return;
  if (pDX->m_bSaveAndValidate) return;
  HWND hWnd = ::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, nIDC);
  if (!hWnd || !rControl.SubclassWindow(hWnd)) throw std::runtime_error("the grid control cannot be bound");
}

void CGridCtrl::OnDestroy() {
  // Done before the default handling, while the window handle is still valid.
  m_dropTarget.Revoke();
  Default();
}

// ---- the owner ----------------------------------------------------------------------

LRESULT CGridCtrl::NotifyParent(int row, int col, int code) {
  // Without a window or an owner the answer is 0, the same as from an owner that does not handle
  // the notification.
  if (!m_hWnd) return 0;
  HWND owner = ::GetParent(m_hWnd);
  if (!owner || !::IsWindow(owner)) return 0;
  GRID_NOTIFY notify{};
  notify.hdr.hwndFrom = m_hWnd;
  notify.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  notify.hdr.code = static_cast<UINT>(code);
  notify.row = row;
  notify.col = col;
  // SendMessageW returns only after the owner has handled the message, so the structure can live
  // on the stack. The owner must not keep the pointer.
  return ::SendMessageW(owner, WM_NOTIFY, notify.hdr.idFrom, reinterpret_cast<LPARAM>(&notify));
}

// ---- size, colours, capture, font, cursor -------------------------------------------

void CGridCtrl::OnSize(UINT, int, int) {
  if (g_inGridSize || !m_hWnd) return;
  // Showing or hiding a scroll bar changes the client area and can send another WM_SIZE from
  // inside UpdateScrollBars; the flag keeps that from recursing.
  g_inGridSize = true;
  SetFocus();
  Default();
  UpdateScrollBars();
  g_inGridSize = false;
}

void CGridCtrl::OnSysColorChange() {
  Default();
  const COLORREF now[4] = {::GetSysColor(COLOR_WINDOWTEXT), ::GetSysColor(COLOR_WINDOW),
                           ::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_BTNSHADOW)};
  // A colour follows the system only if it still equals the old system value. If the old window
  // text colour was black, black text takes the new colour and red text stays red. The comparisons
  // need the old values, so RememberSystemColours has to come last.
  if (m_textColour == m_sysColours[0]) m_textColour = now[0];
  if (m_fixedTextColour == m_sysColours[0]) m_fixedTextColour = now[0];
  if (m_textBackColour == m_sysColours[1]) m_textBackColour = now[1];
  if (m_fixedBackColour == m_sysColours[2]) m_fixedBackColour = now[2];
  if (m_backColour == m_sysColours[3]) m_backColour = now[3];
  RememberSystemColours();
}

void CGridCtrl::OnCaptureChanged(CWnd *pWnd) {
  // Capture passing to the grid itself is no loss, so timer and mode are left alone.
  if (pWnd == this) return;
  if (m_autoScrollTimer) {
    KillTimer(m_autoScrollTimer);
    m_autoScrollTimer = 0;
  }
  // Only dragging is reset; the other mouse modes survive the loss of capture.
  if (m_mouseMode == GridMouseDragging) m_mouseMode = GridMouseIdle;
}

void CGridCtrl::ApplyFont(HFONT hFont) {
  LOGFONTW lf{};
  // GetObjectW returns the number of bytes it stored, so a null handle or an object of another
  // kind is turned away and the current font stays.
  if (!hFont || ::GetObjectW(hFont, sizeof(lf), &lf) != sizeof(lf)) return;
  m_logFont = lf;
  for (int r = 0; r < m_rowCount; ++r)
    for (int c = 0; c < m_columnCount; ++c) SetItemFont(r, c, &m_logFont);
  // The metrics need a device context. Without a window, the cells get the font but the margin and
  // default sizes keep their values.
  if (HDC dc = m_hWnd ? ::GetDC(m_hWnd) : nullptr) {
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&m_logFont);
    HGDIOBJ old = ::SelectObject(dc, m_font.m_hObject);
    SIZE space{};
    ::GetTextExtentPoint32W(dc, L" ", 1, &space);
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc, &tm);
    m_margin = space.cx;
    // The margin is the width of one space and counts twice. With a space of 4, a text height of
    // 16, no external leading and an average character width of 7, a row is 16 + 8 = 24 high and a
    // column 7 * 12 + 8 = 92 wide.
    m_defaultRowHeight = tm.tmHeight + tm.tmExternalLeading + 2 * m_margin;
    m_defaultColumnWidth = tm.tmAveCharWidth * 12 + 2 * m_margin;
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
  }
  if (m_hWnd) Invalidate(TRUE);
}

LRESULT CGridCtrl::OnSetFont(WPARAM wParam, LPARAM) {
  const LRESULT result = Default();
  // ApplyFont copies the description, so the sender keeps ownership of the font it passed.
  ApplyFont(reinterpret_cast<HFONT>(wParam));
  return result;
}

// Returns the grid's own font, not the handle that came with WM_SETFONT.
LRESULT CGridCtrl::OnGetFont(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(m_font.m_hObject); }

BOOL CGridCtrl::OnSetCursor(CWnd *, UINT nHitTest, UINT) {
  // Borders and scroll bars keep their standard cursors.
  if (nHitTest != HTCLIENT) return static_cast<BOOL>(Default());
  LPCWSTR shape = IDC_ARROW;
  if (m_mouseMode == GridMouseOverColumnEdge) shape = IDC_SIZEWE;
  else if (m_mouseMode == GridMouseOverRowEdge) shape = IDC_SIZENS;
  else if (m_mouseMode == GridMouseDragging) return TRUE;
  ::SetCursor(::LoadCursorW(nullptr, shape));
  return TRUE;
}

// ---- hooks of the model -------------------------------------------------------------

BOOL CGridCtrl::InvalidateCell(const GRID_CELL_ID &cell) {
  CRect rect;
  // The visibility test comes before the bounds, so a cell scrolled out of view costs no repaint.
  if (!m_hWnd || !m_redrawEnabled || !IsCellVisible(cell) || !GetCellBounds(cell, rect)) return FALSE;
  // InvalidateRect leaves out the right and bottom edges; one more pixel brings them in.
  rect.right += 1;
  rect.bottom += 1;
  InvalidateRect(rect, TRUE);
  return TRUE;
}

// Does not look at m_redrawEnabled, unlike InvalidateCell; the sizing methods of the model test it
// before they call.
void CGridCtrl::InvalidateGrid() {
  if (m_hWnd) Invalidate(TRUE);
}

void CGridCtrl::SendScroll(int bar, UINT code) {
  // Sends a real scroll message, so scrolling from code takes the same path as the scroll bar. The
  // position word is always 0, so the thumb codes would mean position 0.
  SendMessage(bar == GridScroll::Vert ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, 0), 0);
}

int CGridCtrl::GetScrollPosition(int bar) const {
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_POS;
  if (!m_hWnd || !::GetScrollInfo(m_hWnd, bar == GridScroll::Vert ? SB_VERT : SB_HORZ, &si)) return 0;
  return si.nPos;
}

void CGridCtrl::SetScrollPosition(int bar, int pos) {
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_POS;
  si.nPos = pos;
  if (m_hWnd) ::SetScrollInfo(m_hWnd, bar == GridScroll::Vert ? SB_VERT : SB_HORZ, &si, TRUE);
}

CRect CGridCtrl::GetClientArea() const {
  CRect rect;
  if (m_hWnd) ::GetClientRect(m_hWnd, rect);
  return rect;
}

// GetKeyState sets the high bit for a key that is down, which makes the result negative.
BOOL CGridCtrl::IsKeyHeld(UINT vk) const { return ::GetKeyState(static_cast<int>(vk)) < 0; }

void CGridCtrl::DefaultKeyHandling() {
  const UINT message = GetCurrentMessage()->message;
  // Passes on a key message only. If the model calls this while another message is current, that
  // message must not get its default handling from here.
  if (message == WM_KEYDOWN || message == WM_CHAR) Default();
}

BOOL CGridCtrl::MeasureText(const CString &text, BOOL bBold, CSize &size) const {
  HDC dc = m_hWnd ? ::GetDC(m_hWnd) : nullptr;
  if (!dc) return FALSE;
  LOGFONTW lf = m_logFont;
  // Bold is measured in a temporary copy of the font, so m_logFont is not changed.
  if (bBold) lf.lfWeight = 600;
  HFONT font = ::CreateFontIndirectW(&lf);
  HGDIOBJ old = ::SelectObject(dc, font);
  // The extent call counts UTF-16 units, so the length must come from the converted text and not
  // from the UTF-8 one.
  const std::wstring wide = Utf8ToWide(text);
  SIZE s{};
  ::GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &s);
  ::SelectObject(dc, old);
  ::DeleteObject(font);
  ::ReleaseDC(m_hWnd, dc);
  size = CSize(s);
  return TRUE;
}

BOOL CGridCtrl::MeasureCell(int row, int col, CSize &size) const {
  HDC dc = m_hWnd ? ::GetDC(m_hWnd) : nullptr;
  if (!dc) return FALSE;
  CDC cdc;
  cdc.Attach(dc);
  size = GetCellExtent(row, col, &cdc);
  // The handle belongs to GetDC and must go back through ReleaseDC; detaching keeps cdc from
  // disposing of it when it goes out of scope.
  cdc.Detach();
  ::ReleaseDC(m_hWnd, dc);
  return TRUE;
}

void CGridCtrl::ReportFileError(const char *path) {
  CString message;
  message.Format("%s cannot be opened.", path);
  AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
}

// ---- keyboard -------------------------------------------------------------------------

UINT CGridCtrl::OnGetDlgCode() {
  UINT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
  // With Ctrl held, Tab is not claimed, which leaves it to the dialog even when the grid wants
  // tabs.
  if (m_wantsTab && !IsKeyHeld(GridKey::Control)) code |= DLGC_WANTTAB;
  return code;
}

void CGridCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { CGridModel::OnKeyDown(nChar, nRepCnt, nFlags); }

void CGridCtrl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) { CGridModel::OnChar(nChar, nRepCnt, nFlags); }

void CGridCtrl::OnInPlaceEditEnded(NMHDR *pNMHDR, LRESULT *pResult) {
  if (!m_hWnd) return;
  // The message map sends only GRID_LVN_ENDLABELEDIT from the control GRID_EDITOR_ID here, so
  // whoever sends that code must pass a full GRID_EDIT_NOTIFY.
  const GRID_EDIT_NOTIFY *notify = reinterpret_cast<const GRID_EDIT_NOTIFY *>(pNMHDR);
  OnEndEdit(notify->item.row, notify->item.col, notify->item.text, static_cast<UINT>(notify->item.lParam));
  *pResult = 0;
}
