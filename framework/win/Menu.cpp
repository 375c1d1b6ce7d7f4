/*
 * Wraps Win32 menu handles and keeps a map from each owned handle to its CMenu, so a message that
 * carries only a handle or a command id can be traced back to the object. Loading and creating
 * both go through Attach, which enters the handle in the map, and Detach takes it out again. Other
 * handles get a temporary wrapper from a per-thread map that is emptied through a registered
 * callback. Item text is UTF-8 for callers and UTF-16 for Windows.
 */
#include "framework/win/Menu.h"
#include "framework/TextConv.h"
#include "framework/win/TempMap.h"
#include "framework/win/WinApp.h"
#include "framework/win/Wnd.h"

#include <unordered_map>

// Only the handle is set: m_bOwned stays false, so a temporary wrapper never destroys the menu it
// stands for.
template <> void CTempMap<CMenu, HMENU>::Bind(CMenu &m, HMENU h) { m.m_hMenu = h; }
template <> void CTempMap<CMenu, HMENU>::Unbind(CMenu &m) { m.m_hMenu = nullptr; }

namespace {
// Never destroyed: global menus (the speaker menu) leave it during static teardown.
std::unordered_map<HMENU, CMenu *> &Owned() {
  static auto *map = new std::unordered_map<HMENU, CMenu *>;
  return *map;
}
thread_local CTempMap<CMenu, HMENU> *t_menuMap = nullptr;
void ClearTempMenus() {
  if (t_menuMap) t_menuMap->Clear();
}
// Searches depth first. An item that opens a popup is entered rather than compared, and a failed
// count of -1 skips the loop.
bool HoldsItem(HMENU h, UINT nID) {
  const int n = ::GetMenuItemCount(h);
  for (int i = 0; i < n; ++i) {
    if (HMENU sub = ::GetSubMenu(h, i)) {
      if (HoldsItem(sub, nID)) return true;
    } else if (::GetMenuItemID(h, i) == nID) {
      return true;
    }
  }
  return false;
}
}  // namespace

CMenu::~CMenu() {
  if (m_bOwned) DestroyMenu();
}

CMenu *CMenu::FromHandlePermanent(HMENU hMenu) {
  auto it = Owned().find(hMenu);
  return it == Owned().end() ? nullptr : it->second;
}

// An owned object wins over a temporary one. A temporary pointer should not be stored, since the
// clear callback takes its wrapper back.
CMenu *CMenu::FromHandle(HMENU hMenu) {
  if (!hMenu) return nullptr;
  if (CMenu *p = FromHandlePermanent(hMenu)) return p;
  static thread_local CTempMap<CMenu, HMENU> map;
  if (!t_menuMap) {
    t_menuMap = &map;
    AfxRegisterTempClear(&ClearTempMenus);
  }
  return map.Lookup(hMenu);
}

CMenu *CMenu::FindMenuOfItem(UINT nID) {
  // The map has no order, so command ids should be unique across owned menus for the result to be
  // predictable.
  for (auto &kv : Owned())
    if (HoldsItem(kv.first, nID)) return kv.second;
  return nullptr;
}

BOOL CMenu::Attach(HMENU hMenu) {
  if (!hMenu) return FALSE;
  if (m_hMenu) DestroyMenu();
  m_hMenu = hMenu;
  m_bOwned = true;
  Owned()[hMenu] = this;
  return TRUE;
}

HMENU CMenu::Detach() {
  HMENU h = m_hMenu;
  if (h && m_bOwned) Owned().erase(h);
  m_hMenu = nullptr;
  m_bOwned = false;
  return h;
}

BOOL CMenu::LoadMenu(UINT nIDResource) {
  // A failed load passes null, which Attach refuses before it touches the menu already held.
  return Attach(::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDResource)));
}
BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }

BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  // Read before Detach, which resets the flag. The map entry is also gone before the handle dies,
  // so a reused handle value cannot lead here.
  const bool owned = m_bOwned;
  HMENU h = Detach();
  return owned ? ::DestroyMenu(h) : TRUE;
}

CMenu *CMenu::GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }

CString CMenu::GetMenuString(UINT nIDItem, UINT nFlags) const {
  wchar_t buf[256] = {0};
  int n = ::GetMenuStringW(m_hMenu, nIDItem, buf, 255, nFlags);
  return WideToUtf8(buf, static_cast<size_t>(n > 0 ? n : 0));
}

// For these flags the pointer is item data or a bitmap handle, not text, and must pass
// unconverted. Otherwise the result points into store, which the caller keeps alive during the
// menu call.
static const wchar_t *ItemText(UINT nFlags, const char *text, std::wstring &store) {
  if (nFlags & (MF_OWNERDRAW | MF_BITMAP | MF_SEPARATOR)) return reinterpret_cast<const wchar_t *>(text);
  store = Utf8ToWide(text ? text : "");
  return store.c_str();
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, const char *lpszNewItem) {
  std::wstring s;
  return ::AppendMenuW(m_hMenu, nFlags, nIDNewItem, ItemText(nFlags, lpszNewItem, s));
}
BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const char *lpszNewItem) {
  std::wstring s;
  return ::InsertMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, ItemText(nFlags, lpszNewItem, s));
}
BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const char *lpszNewItem) {
  std::wstring s;
  return ::ModifyMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, ItemText(nFlags, lpszNewItem, s));
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd *pWnd, LPCRECT lpRect) {
  // With TPM_RETURNCMD the value returned is the chosen command id, not just a truth value.
  return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->m_hWnd : nullptr, lpRect);
}
