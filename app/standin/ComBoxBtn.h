// Stand-in for the drop-down button (see README.md): a skinned button whose click
// shows its list as a popup; a pick posts WM_COMBOXBTN_SELCHANGE to the owner.
#pragma once
#include <vector>

#include "framework/win/Bitmap.h"
#include "framework/win/Button.h"

class CComBoxBtn : public CButton {
  DECLARE_MESSAGE_MAP()
public:
  void SetBitmaps(UINT nNormal, UINT nOpen);
  void CreateDropList(CWnd *pOwner, UINT nNotifyId);
  void ResetContent();
  int AddString(const char *pszText);
  void SetCurSel(int nIndex);
  int GetCurSel() const { return m_nCurSel; }
  int GetCount() const { return static_cast<int>(m_items.size()); }
  void EnableMoveNotify(BOOL bEnable) { m_bMoveNotify = bEnable; }

  void PreSubclassWindow() override;
  void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
  void OnClicked();
  BOOL OnEraseBkgnd(CDC *) { return TRUE; }

private:
  CBitmap m_bmpNormal, m_bmpOpen;
  CWnd *m_pOwner = nullptr;
  UINT m_nNotifyId = 0;
  std::vector<CString> m_items;
  int m_nCurSel = -1;
  BOOL m_bOpen = FALSE;
  BOOL m_bMoveNotify = FALSE;
};
