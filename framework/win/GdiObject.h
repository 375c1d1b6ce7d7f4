// CGdiObject: owns one GDI object and deletes it with itself, unless the object is a
// shared one (AttachShared), which it only forgets.
#pragma once
#include "framework/WinTypes.h"

class CGdiObject {
 public:
  CGdiObject() = default;
  virtual ~CGdiObject() { DeleteObject(); }
  CGdiObject(const CGdiObject &) = delete;
  CGdiObject &operator=(const CGdiObject &) = delete;

  HGDIOBJ m_hObject = nullptr;
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  BOOL Attach(HGDIOBJ hObject) {
    if (!hObject) return FALSE;
    DeleteObject();
    m_hObject = hObject;
    return TRUE;
  }
  BOOL AttachShared(HGDIOBJ hObject) {
    if (!Attach(hObject)) return FALSE;
    m_bShared = true;
    return TRUE;
  }
  HGDIOBJ Detach() {
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
    m_bShared = false;
    return h;
  }
  BOOL DeleteObject() {
    if (!m_hObject) return FALSE;
    BOOL ok = m_bShared ? TRUE : ::DeleteObject(m_hObject);
    m_hObject = nullptr;
    m_bShared = false;
    return ok;
  }
  int GetObject(int nCount, LPVOID lpObject) const { return ::GetObjectW(m_hObject, nCount, lpObject); }
  BOOL CreateStockObject(int nIndex) { return Attach(::GetStockObject(nIndex)); }

 private:
  bool m_bShared = false;
};
