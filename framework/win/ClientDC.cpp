/*
 * Borrows a DC with GetDC and gives it back with ReleaseDC; a null pWnd borrows the screen's.
 */
#include "framework/win/ClientDC.h"
#include "framework/win/Wnd.h"

CClientDC::CClientDC(CWnd *pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) { Attach(::GetDC(m_hWnd)); }

// Detach empties m_hDC, so the base destructor finds nothing to pass to DeleteDC, which is wrong
// for a DC from GetDC.
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }
