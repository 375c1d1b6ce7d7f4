/*
 * Turns OLE's drag calls into calls on the grid. The IDropTarget methods convert the screen point,
 * where there is one, and go through overridable methods that check the window and pass the event
 * on. The data object is held from DragEnter until DragLeave or Drop, because OLE does not pass it
 * to DragOver. Register must succeed before OLE sends anything here, and Revoke ends it.
 */
#include "grid/win/GridDropTarget.h"

#include "grid/win/GridCtrl.h"

CGridDropTarget::~CGridDropTarget() {
  // Balances the AddRef of a drag still under way.
  if (m_pData) m_pData->Release();
}

BOOL CGridDropTarget::Register(CGridCtrl *pGrid) {
  // A second call is refused while registered. RegisterDragDrop itself fails unless the thread has
  // called OleInitialize.
  if (m_registered || !pGrid || !pGrid->IsKindOf(RUNTIME_CLASS(CGridCtrl)) || !pGrid->m_hWnd) return FALSE;
  m_pGrid = pGrid;
  m_registered = SUCCEEDED(::RegisterDragDrop(pGrid->m_hWnd, this));
  return m_registered;
}

void CGridDropTarget::Revoke() {
  // The flag is cleared first, so a repeated call does nothing; if the window is already gone, no
  // revoke is attempted.
  const BOOL was = m_registered;
  m_registered = FALSE;
  if (was && m_pGrid && m_pGrid->m_hWnd) ::RevokeDragDrop(m_pGrid->m_hWnd);
}

HWND CGridDropTarget::GridWindow() const { return m_pGrid ? m_pGrid->m_hWnd : nullptr; }

CPoint CGridDropTarget::ToClient(POINTL pt) const {
  POINT p{pt.x, pt.y};
  if (GridWindow()) ::ScreenToClient(GridWindow(), &p);
  return CPoint(p);
}

DROPEFFECT CGridDropTarget::OnDragEnter(HWND hWnd, IDataObject *pDataObject, DWORD keyState, CPoint point) {
  ::OutputDebugStringW(L"In CGridDropTarget::OnDragEnter\n");
  if (!m_pGrid || hWnd != GridWindow()) return DROPEFFECT_NONE;
  return m_pGrid->OnDragEnter(pDataObject, keyState, point);
}

DROPEFFECT CGridDropTarget::OnDragOver(HWND hWnd, IDataObject *pDataObject, DWORD keyState, CPoint point) {
  if (!m_pGrid || hWnd != GridWindow()) return DROPEFFECT_NONE;
  return m_pGrid->OnDragOver(pDataObject, keyState, point);
}

BOOL CGridDropTarget::OnDrop(HWND hWnd, IDataObject *pDataObject, DROPEFFECT effect, CPoint point) {
  ::OutputDebugStringW(L"In CGridDropTarget::OnDrop\n");
  if (!m_pGrid || hWnd != GridWindow()) return FALSE;
  return m_pGrid->OnDrop(pDataObject, effect, point);
}

void CGridDropTarget::OnDragLeave(HWND hWnd) {
  ::OutputDebugStringW(L"In CGridDropTarget::OnDragLeave\n");
  if (m_pGrid && hWnd == GridWindow()) m_pGrid->OnDragLeave();
}

// The grid never scrolls under a drag.
DROPEFFECT CGridDropTarget::OnDragScroll(HWND hWnd, DWORD keyState, CPoint) {
  if (hWnd != GridWindow()) return DROPEFFECT_NONE;
  return (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

HRESULT CGridDropTarget::QueryInterface(REFIID riid, void **ppv) {
  if (!ppv) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropTarget)) {
    *ppv = static_cast<IDropTarget *>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

HRESULT CGridDropTarget::DragEnter(IDataObject *pDataObj, DWORD grfKeyState, POINTL pt, DWORD *pdwEffect) {
  // Lets go of an object left from an earlier drag that ended without DragLeave or Drop.
  if (m_pData) m_pData->Release();
  m_pData = pDataObj;
  if (m_pData) m_pData->AddRef();
  *pdwEffect = OnDragEnter(GridWindow(), pDataObj, grfKeyState, ToClient(pt));
  return S_OK;
}

HRESULT CGridDropTarget::DragOver(DWORD grfKeyState, POINTL pt, DWORD *pdwEffect) {
  *pdwEffect = m_pData ? OnDragOver(GridWindow(), m_pData, grfKeyState, ToClient(pt)) : DROPEFFECT_NONE;
  return S_OK;
}

HRESULT CGridDropTarget::DragLeave() {
  OnDragLeave(GridWindow());
  if (m_pData) m_pData->Release();
  m_pData = nullptr;
  return S_OK;
}

HRESULT CGridDropTarget::Drop(IDataObject *pDataObj, DWORD grfKeyState, POINTL pt, DWORD *pdwEffect) {
  // Ctrl asks for a copy, otherwise the drop is a move. If the grid accepts a move but the source
  // allows only a copy, the answer is a copy; if the source allows neither, it is none.
  const DROPEFFECT effect = (grfKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
  const BOOL done = OnDrop(GridWindow(), pDataObj, effect, ToClient(pt));
  // Tell the source what happened, within what it allows.
  const DWORD allowed = *pdwEffect;
  *pdwEffect = !done ? DROPEFFECT_NONE : (allowed & effect) ? effect : (allowed & DROPEFFECT_COPY);
  // OLE sends no DragLeave after a drop, so the object is released here.
  if (m_pData) m_pData->Release();
  m_pData = nullptr;
  return S_OK;
}
