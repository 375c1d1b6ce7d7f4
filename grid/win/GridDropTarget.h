// CGridDropTarget: the grid's OLE drop target. A member of every grid, registered for
// the grid's window when the window is made; it hands each drag event to the grid
// whose window lies under the pointer and refuses everything else.
#pragma once

#include "framework/Point.h"
#include "framework/WinTypes.h"

#include <ole2.h>

// What a drop target answers: a DROPEFFECT_ value.
typedef DWORD DROPEFFECT;

class CGridCtrl;

class CGridDropTarget : public IDropTarget {
 public:
  CGridDropTarget() = default;
  virtual ~CGridDropTarget();
  CGridDropTarget(const CGridDropTarget &) = delete;
  CGridDropTarget &operator=(const CGridDropTarget &) = delete;

  BOOL Register(CGridCtrl *pGrid);
  virtual void Revoke();
  BOOL IsRegistered() const { return m_registered; }

  // What the grid answers for a drag over one of its windows.
  virtual DROPEFFECT OnDragEnter(HWND hWnd, IDataObject *pDataObject, DWORD keyState, CPoint point);
  virtual DROPEFFECT OnDragOver(HWND hWnd, IDataObject *pDataObject, DWORD keyState, CPoint point);
  virtual BOOL OnDrop(HWND hWnd, IDataObject *pDataObject, DROPEFFECT effect, CPoint point);
  virtual void OnDragLeave(HWND hWnd);
  virtual DROPEFFECT OnDragScroll(HWND hWnd, DWORD keyState, CPoint point);

  // IDropTarget (the object lives as long as its grid; the count is not its owner).
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void **ppv) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --m_refs; }
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject *pDataObj, DWORD grfKeyState, POINTL pt, DWORD *pdwEffect) override;
  HRESULT STDMETHODCALLTYPE DragOver(DWORD grfKeyState, POINTL pt, DWORD *pdwEffect) override;
  HRESULT STDMETHODCALLTYPE DragLeave() override;
  HRESULT STDMETHODCALLTYPE Drop(IDataObject *pDataObj, DWORD grfKeyState, POINTL pt, DWORD *pdwEffect) override;

 private:
  HWND GridWindow() const;
  CPoint ToClient(POINTL pt) const;

  CGridCtrl *m_pGrid = nullptr;
  BOOL m_registered = FALSE;
  ULONG m_refs = 0;
  IDataObject *m_pData = nullptr;  // the object of the drag under way
};
