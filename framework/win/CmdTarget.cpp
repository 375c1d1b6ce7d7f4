/*
 * Finds and runs handlers through chained message maps. OnCmdMsg turns a command, notification or
 * update request into a message, code and id, and DispatchToMap calls the entry that
 * FindMessageEntry returns. The search starts at the map of the object's own class and moves to
 * the base maps, so a derived class's entry wins over a base one.
 */
#include "framework/win/CmdTarget.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP *CCmdTarget::GetThisMessageMap() {
  // The null pfn ends the table, and the null base link in the map below ends the walk.
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

const AFX_MSGMAP *CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY *CCmdTarget::FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const {
  const bool ranged = nMessage == WM_COMMAND || nMessage == WM_NOTIFY;
  for (const AFX_MSGMAP *map = GetMessageMap(); map;
       map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY *e = map->lpEntries; e->pfn; ++e) {
      if (e->nMessage != nMessage || e->nCode != nCode) continue;
      // The id counts only for commands and notifications: an entry for 100 to 110 takes 105 but
      // not 111. Other messages match on message and code alone.
      if (!ranged || (nID >= e->nID && nID <= e->nLastID)) return e;
    }
  }
  return nullptr;
}

BOOL CCmdTarget::DispatchToMap(UINT nMessage, UINT nCode, UINT nID, WPARAM wParam, LPARAM lParam,
                               LRESULT *pResult) {
  const AFX_MSGMAP_ENTRY *e = FindMessageEntry(nMessage, nCode, nID);
  if (!e) return FALSE;
  LRESULT r = 0;
  BOOL handled = e->pfn(this, nID, wParam, lParam, &r);
  if (pResult) *pResult = r;
  // This is the handler's own answer, so a handler that returns FALSE looks the same as no entry,
  // except that *pResult has been written.
  return handled;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void *pExtra, LRESULT *pResult) {
  // Tested before pExtra, because an update request also carries a pointer there and would
  // otherwise be sent on as WM_NOTIFY.
  if (static_cast<UINT>(nCode) == CN_UPDATE_COMMAND_UI)
    return DispatchToMap(WM_COMMAND, CN_UPDATE_COMMAND_UI, nID, 0,
                         reinterpret_cast<LPARAM>(pExtra), pResult);
  // WM_NOTIFY commands carry their NMHDR in pExtra.
  if (pExtra)
    return DispatchToMap(WM_NOTIFY, static_cast<UINT>(nCode), nID, 0,
                         reinterpret_cast<LPARAM>(pExtra), pResult);
  return DispatchToMap(WM_COMMAND, static_cast<UINT>(nCode), nID, 0, 0, pResult);
}
