/*
 * Ties window handles to CWnd objects and carries window messages to their handlers. CreateEx arms
 * a thread-local hook that links the object while its window is being made; SubclassWindow links
 * an existing window, and WM_NCDESTROY ends the link. AfxWndProc finds the object, keeps the
 * message in t_msg for Default, and calls WindowProc, which tries OnWndMsg and falls back to
 * DefWindowProc. Commands, notifications, scrolls, colour requests and owner drawing can be handed
 * back to the control that caused them, through ReflectLastMsg and OnChildNotify.
 */
#include "framework/win/Wnd.h"

#include "framework/TextConv.h"
#include "framework/win/ClientDC.h"
#include "framework/win/CmdUI.h"
#include "framework/win/DisplayStacking.h"
#include "framework/win/Menu.h"
#include "framework/win/SpinButtonCtrl.h"
#include "framework/win/TempMap.h"
#include "framework/win/TestHooks.h"
#include "framework/win/WinApp.h"
#include "framework/win/WndHandleMap.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// ---- the handle-to-object link ---------------------------------------------

namespace {
struct CurrentMsg {
  HWND hWnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
thread_local CurrentMsg t_msg{};           // the message being handled, for Default()
thread_local CWnd *t_pWndInit = nullptr;   // object waiting for its window to be created
thread_local HHOOK t_hCbtHook = nullptr;

// The hook is needed only until its window is made: left in place, every child a dialog
// makes from its template would pass through it (three requests to Wine's server each).
void RemoveCreationHook() {
  if (t_hCbtHook) ::UnhookWindowsHookEx(t_hCbtHook);
  t_hCbtHook = nullptr;
}
}  // namespace

// A temporary wrapper only carries the handle: it is not entered in the handle map and the
// window's procedure stays as it is.
template <> void CTempMap<CWnd, HWND>::Bind(CWnd &w, HWND h) { w.m_hWnd = h; }
template <> void CTempMap<CWnd, HWND>::Unbind(CWnd &w) { w.m_hWnd = nullptr; }

namespace {
thread_local CTempMap<CWnd, HWND> *t_wndMap = nullptr;
void ClearTempWnds() {
  if (t_wndMap) t_wndMap->Clear();
}
}  // namespace

// Attaches and detaches objects; the only code that writes the handle map.
class CWndAttach {
 public:
  // With subclass false the object is only recorded for the handle. With true the window's
  // procedure is also replaced by AfxWndProc, and the old one is kept both in the object and in
  // the handle map.
  static void Link(CWnd *pWnd, HWND hWnd, bool subclass) {
    pWnd->m_hWnd = hWnd;
    CWndHandleMap::SetObject(hWnd, pWnd);
    if (!subclass) return;
    auto old = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC));
    // The window already runs through AfxWndProc, for example after Detach. Its real procedure
    // then comes from the map; storing AfxWndProc as m_pfnSuper would make DefWindowProc call back
    // into it without end.
    if (old == AfxWndProc) {
      pWnd->m_pfnSuper = CWndHandleMap::Super(hWnd);
      return;
    }
    pWnd->m_pfnSuper = old;
    CWndHandleMap::SetSuper(hWnd, old);
    ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc));
  }
  // Fixed order: forget the object, give the window its own procedure back, then
  // clear the object's handle.
  static void Unlink(CWnd *pWnd) {
    HWND h = pWnd->m_hWnd;
    if (!h) return;
    CWndHandleMap::SetObject(h, nullptr);
    WNDPROC super = CWndHandleMap::Super(h);
    // Only a window that still exists gets its procedure back. An object that was merely attached
    // has no stored procedure unless the window was subclassed earlier.
    if (super && ::IsWindow(h)) {
      ::SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(super));
      CWndHandleMap::SetSuper(h, nullptr);
    }
    pWnd->m_hWnd = nullptr;
    pWnd->m_pfnSuper = nullptr;
    pWnd->m_pDlgItems.reset();
  }
};

namespace {
LRESULT CALLBACK CbtHook(int code, WPARAM wParam, LPARAM lParam) {
  // Copied first, because RemoveCreationHook clears t_hCbtHook before the call to the next hook
  // below.
  const HHOOK hHook = t_hCbtHook;
  // The system reports HCBT_CREATEWND before it sends the window its first message, so linking
  // here lets the object see WM_NCCREATE and WM_CREATE too. The waiting object is cleared first,
  // so that one window alone can take it.
  if (code == HCBT_CREATEWND && t_pWndInit) {
    CWnd *p = t_pWndInit;
    t_pWndInit = nullptr;
    CWndAttach::Link(p, reinterpret_cast<HWND>(wParam), true);
    RemoveCreationHook();
  }
  return ::CallNextHookEx(hHook, code, wParam, lParam);
}
}  // namespace

// A window made while another is being made (from its creation handlers) hooks anew.
void AfxHookWindowCreate(CWnd *pWnd) {
  if (!t_hCbtHook)
    t_hCbtHook = ::SetWindowsHookExW(WH_CBT, CbtHook, nullptr, ::GetCurrentThreadId());
  t_pWndInit = pWnd;
}

BOOL AfxUnhookWindowCreate() {
  // The hook clears t_pWndInit when it links the object, so a pointer still set means no window
  // was made, as with an unknown class name. Clearing it keeps the thread's next window from
  // taking this object.
  const bool attached = t_pWndInit == nullptr;
  t_pWndInit = nullptr;
  RemoveCreationHook();
  return attached;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT spun = 0;
  if (CSpinButtonCtrl::RouteBuddyInput(hWnd, message, wParam, lParam, &spun)) return spun;
  CWnd *pWnd = CWnd::FromHandlePermanent(hWnd);
  // A window can run through here without an object, for example after Detach. Its messages then
  // go to the procedure it had before, and its map entries are dropped after WM_NCDESTROY, its
  // last message.
  if (!pWnd) {
    WNDPROC super = CWndHandleMap::Super(hWnd);
    const LRESULT r = super ? ::CallWindowProcW(super, hWnd, message, wParam, lParam)
                            : ::DefWindowProcW(hWnd, message, wParam, lParam);
    if (message == WM_NCDESTROY)
      CWndHandleMap::Forget(hWnd);
    return r;
  }
  // Handlers send further messages, so the outer one is saved and put back. If a WM_COMMAND
  // handler sends WM_SETTEXT, t_msg holds WM_SETTEXT during the inner call and WM_COMMAND again
  // afterwards, and Default still passes on the right one.
  CurrentMsg saved = t_msg;
  t_msg = {hWnd, message, wParam, lParam};
  LRESULT r;
  if (message == WM_NCDESTROY) {
    // PostNcDestroy may be overridden to delete the object, so pWnd must not be used after this
    // call; only the handle is.
    pWnd->OnNcDestroyMessage(wParam, lParam);
    CWndHandleMap::Forget(hWnd);
    r = 0;
  } else {
    r = pWnd->WindowProc(message, wParam, lParam);
  }
  t_msg = saved;
  if (message == WM_SETFOCUS) CDisplayStacking::FocusMoved(hWnd);
  return r;
}

const wchar_t *AfxDefaultWndClass() {
  static const wchar_t kName[] = L"TK57Window";
  static bool registered = false;
  if (!registered) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS;
    // The class itself uses the system's procedure. Link puts AfxWndProc in for each window and
    // keeps this one as its m_pfnSuper.
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kName;
    ::RegisterClassExW(&wc);
    registered = true;
  }
  return kName;
}

const char *AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
  // Each string has its own allocation, so the c_str pointers handed out stay valid when the
  // vector grows.
  static std::vector<std::unique_ptr<std::string>> names;
  char buf[96];
  // The name spells out the four attributes, so equal attributes find the same class. Style 3, for
  // example, gives a name that starts with "TK57:3:", followed by the three handles.
  std::snprintf(buf, sizeof(buf), "TK57:%x:%p:%p:%p", nClassStyle, static_cast<void *>(hCursor),
                static_cast<void *>(hbrBackground), static_cast<void *>(hIcon));
  for (const auto &n : names)
    if (*n == buf) return n->c_str();
  std::wstring wide = Utf8ToWide(buf);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = nClassStyle;
  wc.lpfnWndProc = ::DefWindowProcW;
  wc.hInstance = AfxGetInstanceHandle();
  wc.hCursor = hCursor;
  wc.hbrBackground = hbrBackground;
  wc.hIcon = hIcon;
  wc.lpszClassName = wide.c_str();
  // A class that already exists under this name counts as success, since the name is built from
  // its attributes.
  if (!::RegisterClassExW(&wc) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return nullptr;
  names.push_back(std::make_unique<std::string>(buf));
  return names.back()->c_str();
}

// ---- objects and handles ----------------------------------------------------

CWnd *CWnd::FromHandlePermanent(HWND hWnd) {
  return CWndHandleMap::Object(hWnd);
}

CWnd *CWnd::FromHandle(HWND hWnd) {
  if (!hWnd) return nullptr;
  if (CWnd *p = FromHandlePermanent(hWnd)) return p;
  // Each thread has its own wrappers. The first use publishes the map through t_wndMap and
  // registers the clearing function; on a thread that never gets here, ClearTempWnds does nothing.
  static thread_local CTempMap<CWnd, HWND> map;
  if (!t_wndMap) {
    t_wndMap = &map;
    AfxRegisterTempClear(&ClearTempWnds);
  }
  return map.Lookup(hWnd);
}

void CWnd::DeleteTempMap() { ClearTempWnds(); }

CWnd::~CWnd() {
  // Only the object linked to the window destroys it. A temporary wrapper also holds a handle but
  // is not the permanent object, so its end leaves the window alone. To keep the window of a
  // linked object, call Detach or UnsubclassWindow first.
  if (!m_hWnd || FromHandlePermanent(m_hWnd) != this) return;
  HWND h = m_hWnd;
  // Unlinked before the window is destroyed, so that the messages of its destruction do not reach
  // an object whose derived parts are already gone. PostNcDestroy therefore does not run on this
  // path.
  CWndAttach::Unlink(this);
  if (::IsWindow(h)) ::DestroyWindow(h);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTW &) { return TRUE; }

BOOL CWnd::CreateEx(DWORD dwExStyle, const char *lpszClassName, const char *lpszWindowName,
                    DWORD dwStyle, const RECT &rect, CWnd *pParentWnd, UINT nID, LPVOID lpParam) {
  // Both strings must live until CreateWindowExW returns, as cs only points into them.
  std::wstring cls = lpszClassName ? Utf8ToWide(lpszClassName) : std::wstring(AfxDefaultWndClass());
  std::wstring name = Utf8ToWide(lpszWindowName ? lpszWindowName : "");
  CREATESTRUCTW cs{};
  cs.dwExStyle = dwExStyle;
  cs.lpszClass = cls.c_str();
  cs.lpszName = name.c_str();
  cs.style = dwStyle;
  cs.x = rect.left;
  cs.y = rect.top;
  // The rectangle gives edges, the system wants a size: left 10 and right 110 make a width of 100.
  cs.cx = rect.right - rect.left;
  cs.cy = rect.bottom - rect.top;
  cs.hwndParent = pParentWnd ? pParentWnd->m_hWnd : nullptr;
  // For a child window the menu parameter carries the control id; for other windows nID is not
  // used.
  cs.hMenu = (dwStyle & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)) : nullptr;
  cs.hInstance = AfxGetInstanceHandle();
  cs.lpCreateParams = lpParam;
  // An override may change any field of cs, and the changed values are what CreateWindowExW gets.
  // Refusing here leaves nothing to undo, as the hook is not set yet.
  if (!PreCreateWindow(cs)) return FALSE;
  AfxHookWindowCreate(this);
  // If creation fails after the link, for example when OnCreate returns -1, WM_NCDESTROY arrives
  // inside this call. The count holds back PostNcDestroy, which could delete the object while it
  // is still used below.
  ++m_nCreating;
  HWND h = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx,
                             cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  --m_nCreating;
  AfxUnhookWindowCreate();
  if (h) NoteChildMade(h);
  return h != nullptr;
}

BOOL CWnd::Create(const char *lpszClassName, const char *lpszWindowName, DWORD dwStyle,
                  const RECT &rect, CWnd *pParentWnd, UINT nID) {
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  return ::DestroyWindow(m_hWnd);
}

BOOL CWnd::Attach(HWND hWnd) {
  // A window has at most one permanent object, so a second one is refused. The window procedure is
  // not replaced here: unless the window already runs through AfxWndProc, its messages do not come
  // to this object.
  if (!hWnd || FromHandlePermanent(hWnd)) return FALSE;
  CWndAttach::Link(this, hWnd, false);
  return TRUE;
}

HWND CWnd::Detach() {
  HWND h = m_hWnd;
  // Only the link to the object goes. A subclassed window keeps AfxWndProc and its stored
  // procedure, and carries on through the branch for windows without an object.
  if (h && FromHandlePermanent(h) == this) CWndHandleMap::SetObject(h, nullptr);
  m_hWnd = nullptr;
  m_pDlgItems.reset();
  return h;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
  if (!hWnd || FromHandlePermanent(hWnd)) return FALSE;
  m_hWnd = hWnd;  // PreSubclassWindow may read the window
  PreSubclassWindow();
  CWndAttach::Link(this, hWnd, true);
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd *pParent) {
  HWND h = pParent->FindDlgItem(static_cast<int>(nID), TRUE);
  return h ? SubclassWindow(h) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
  // Read first, because Unlink clears m_hWnd.
  HWND h = m_hWnd;
  CWndAttach::Unlink(this);
  return h;
}

void CWnd::OnNcDestroyMessage(WPARAM wParam, LPARAM lParam) {
  // The order matters: the default handling needs m_hWnd and m_pfnSuper, which Unlink clears, and
  // PostNcDestroy comes last because an override may delete the object.
  DefWindowProc(WM_NCDESTROY, wParam, lParam);
  CWndAttach::Unlink(this);
  if (m_nCreating == 0)
    PostNcDestroy();
}

// ---- dispatch ---------------------------------------------------------------

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT r = 0;
  if (!OnWndMsg(message, wParam, lParam, &r)) r = DefWindowProc(message, wParam, lParam);
  return r;
}

namespace {

// A child without border, edge or scroll bar has no frame to draw.
bool HasNoFrame(HWND hWnd) {
  const DWORD dwFrame = WS_BORDER | WS_DLGFRAME | WS_THICKFRAME | WS_HSCROLL | WS_VSCROLL;
  const DWORD dwEdges = WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE | WS_EX_STATICEDGE | WS_EX_DLGMODALFRAME;
  const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongPtrW(hWnd, GWL_STYLE));
  return (dwStyle & WS_CHILD) && !(dwStyle & dwFrame) &&
         !(static_cast<DWORD>(::GetWindowLongPtrW(hWnd, GWL_EXSTYLE)) & dwEdges);
}

}  // namespace

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The system's frame painting takes a window DC (a round trip to Wine's server) to draw
  // nothing on a control without a frame, several hundred of them at the first paint.
  if (message == WM_NCPAINT && HasNoFrame(m_hWnd)) return 0;
  if (m_pfnSuper) return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

const MSG *CWnd::GetCurrentMessage() {
  // One buffer per thread, overwritten by the next call, so a caller that needs the message for
  // longer must copy it. The time and cursor position stay zero.
  static thread_local MSG msg;
  msg = MSG{};
  msg.hwnd = t_msg.hWnd;
  msg.message = t_msg.message;
  msg.wParam = t_msg.wParam;
  msg.lParam = t_msg.lParam;
  return &msg;
}

// Passes on the message as it arrived: arguments a handler has changed for itself have no effect
// here.
LRESULT CWnd::Default() { return DefWindowProc(t_msg.message, t_msg.wParam, t_msg.lParam); }

// Commands and notifications have their own routes. Otherwise the message map comes first, and
// owner drawing and scrolling get their built-in treatment only when no map entry took the
// message. FALSE sends the message on to DefWindowProc.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *pResult) {
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return FALSE;
    *pResult = 0;
    return TRUE;
  }
  if (message == WM_NOTIFY) return OnNotify(wParam, lParam, pResult);
  if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
    // The separate colour messages are folded into one WM_CTLCOLOR with a kind counted from
    // WM_CTLCOLORMSGBOX: WM_CTLCOLOREDIT (0x0133) gives 1 and WM_CTLCOLORSTATIC (0x0138) gives 6.
    const UINT kind = message - WM_CTLCOLORMSGBOX;
    if (DispatchToMap(WM_CTLCOLOR, 0, kind, wParam, lParam, pResult)) return TRUE;
    *pResult = reinterpret_cast<LRESULT>(OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)),
                                                    CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), kind));
    return TRUE;
  }
  if (DispatchToMap(message, 0, 0, wParam, lParam, pResult)) return TRUE;
  if (message == WM_DRAWITEM) {
    OnDrawItem(static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    *pResult = TRUE;
    return TRUE;
  }
  if (message == WM_MEASUREITEM) {
    OnMeasureItem(static_cast<int>(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
    *pResult = TRUE;
    return TRUE;
  }
  if (message == WM_HSCROLL || message == WM_VSCROLL) {
    // lParam is the scroll bar control. It is zero for the window's own scroll bars, and that
    // message is left to the default procedure.
    return lParam && ReflectLastMsg(reinterpret_cast<HWND>(lParam), message, wParam, lParam, pResult);
  }
  return FALSE;
}

BOOL CWnd::RunUpdateHandler(UINT nID) {
  CCmdUI state(nID);
  OnCmdMsg(nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr);
  // A command whose enable state no handler touched counts as enabled.
  return !state.m_bEnableChanged || state.m_bEnabled;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  // The low word is the id and the high word the notification code: 0x0300000A from an edit
  // control is id 10 with EN_CHANGE (0x0300).
  UINT nCode = HIWORD(wParam);
  HWND hCtl = reinterpret_cast<HWND>(lParam);
  if (hCtl) {
    LRESULT r = 0;
    // The control gets its own notification first; this window's handlers see it only when the
    // control did not take it.
    if (ReflectLastMsg(hCtl, WM_COMMAND, wParam, lParam, &r)) return TRUE;
  } else {
    nCode = CN_COMMAND;  // menus and accelerators
    if (!RunUpdateHandler(nID)) return TRUE;  // disabled: the command is dropped
  }
  return OnCmdMsg(nID, static_cast<int>(nCode), nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT *pResult) {
  auto *nm = reinterpret_cast<NMHDR *>(lParam);
  if (ReflectLastMsg(nm->hwndFrom, WM_NOTIFY, nm->idFrom, lParam, pResult)) return TRUE;
  return DispatchToMap(WM_NOTIFY, nm->code, static_cast<UINT>(nm->idFrom), 0, lParam, pResult);
}

BOOL CWnd::ReflectLastMsg(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam, LRESULT *pResult) {
  // Only a control with a permanent object can take its message back; for a plain system control
  // this answers FALSE and the parent goes on.
  CWnd *child = FromHandlePermanent(hWndChild);
  return child ? child->OnChildNotify(message, wParam, lParam, pResult) : FALSE;
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT *pResult) {
  // Uses the message the thread is handling now, so it only makes sense while the parent is inside
  // the handler of that message.
  return OnChildNotify(t_msg.message, t_msg.wParam, t_msg.lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *pResult) {
  return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *pResult) {
  // The reflected number is the original plus WM_REFLECT_BASE, so a control's map can tell a
  // message handed back by its parent from one sent to the control itself.
  switch (message) {
    case WM_COMMAND:
      return DispatchToMap(WM_REFLECT_BASE + WM_COMMAND, HIWORD(wParam), 0, wParam, lParam, pResult);
    case WM_NOTIFY: {
      auto *nm = reinterpret_cast<NMHDR *>(lParam);
      return DispatchToMap(WM_REFLECT_BASE + WM_NOTIFY, nm->code, 0, wParam, lParam, pResult);
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
      return DispatchToMap(WM_REFLECT_BASE + message, 0, 0, wParam, lParam, pResult);
    default:
      if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
        return DispatchToMap(WM_REFLECT_BASE + WM_CTLCOLOR, 0, message - WM_CTLCOLORMSGBOX, wParam,
                             lParam, pResult);
      return FALSE;
  }
}

HBRUSH CWnd::OnCtlColor(CDC *pDC, CWnd *pWnd, UINT nCtlColor) {
  LRESULT r = 0;
  // Adding the kind restores the original message number, 6 becoming WM_CTLCOLORSTATIC again,
  // which is what ReflectChildNotify tests for.
  if (pWnd && ReflectLastMsg(pWnd->m_hWnd, WM_CTLCOLORMSGBOX + nCtlColor,
                             reinterpret_cast<WPARAM>(pDC->m_hDC),
                             reinterpret_cast<LPARAM>(pWnd->m_hWnd), &r))
    return reinterpret_cast<HBRUSH>(r);
  return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDIS) {
  if (lpDIS->CtlType == ODT_MENU) {
    // For a menu item, hwndItem holds the menu's handle. When that menu has no object, the item id
    // is used to look for one.
    CMenu *menu = CMenu::FromHandlePermanent(reinterpret_cast<HMENU>(lpDIS->hwndItem));
    if (!menu) menu = CMenu::FindMenuOfItem(lpDIS->itemID);
    if (menu) {
      menu->DrawItem(lpDIS);
      return;
    }
  } else {
    LRESULT r = 0;
    if (ReflectLastMsg(lpDIS->hwndItem, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(lpDIS), &r)) return;
  }
  Default();
}

void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMIS) {
  if (lpMIS->CtlType == ODT_MENU) {
    // The measuring structure names no menu or window, so a menu is found by its item id and a
    // control by nIDCtl.
    if (CMenu *menu = CMenu::FindMenuOfItem(lpMIS->itemID)) {
      menu->MeasureItem(lpMIS);
      return;
    }
  } else if (CWnd *child = GetDlgItem(nIDCtl)) {
    LRESULT r = 0;
    if (child->OnChildNotify(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(lpMIS), &r)) return;
  }
  Default();
}

BOOL CWnd::PreTranslateMessage(MSG *) { return FALSE; }

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG *pMsg) {
  for (HWND h = pMsg->hwnd; h; h = ::GetParent(h)) {
    if (CWnd *p = FromHandlePermanent(h)) {
      if (p->PreTranslateMessage(pMsg)) return TRUE;
    }
    // The walk ends at a window that is not a child, because GetParent answers the owner of a
    // popup: without this test, keys typed in a dialog would also be offered to the window that
    // owns it.
    if (h == hWndStop || !(::GetWindowLongPtrW(h, GWL_STYLE) & WS_CHILD)) break;
  }
  return FALSE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()
