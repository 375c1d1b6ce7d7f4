// CCmdTarget: anything with a message map (windows, threads, the application).
#pragma once
#include "framework/Object.h"
#include "framework/win/MessageMap.h"

#ifndef WM_CTLCOLOR
#define WM_CTLCOLOR 0x0019
#endif

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)

 public:
  CCmdTarget() = default;
  ~CCmdTarget() override = default;

  // Runs the handler of a command, a control notification or an update request
  // (nCode CN_UPDATE_COMMAND_UI, pExtra the CCmdUI). TRUE when one was found.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void *pExtra, LRESULT *pResult);

 protected:
  static const AFX_MSGMAP *GetThisMessageMap();
  virtual const AFX_MSGMAP *GetMessageMap() const;
  // The handler entry of a message (plain, reflected or thread message), or null.
  const AFX_MSGMAP_ENTRY *FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const;
  // Calls the entry found for nMessage; FALSE when none.
  BOOL DispatchToMap(UINT nMessage, UINT nCode, UINT nID, WPARAM wParam, LPARAM lParam,
                     LRESULT *pResult);
};
