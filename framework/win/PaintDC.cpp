/*
 * BeginPaint and EndPaint are tied to the object's lifetime and share m_ps.
 */
#include "framework/win/PaintDC.h"
#include "framework/win/Wnd.h"

CPaintDC::CPaintDC(CWnd *pWnd) : m_hWnd(pWnd->m_hWnd) { Attach(::BeginPaint(m_hWnd, &m_ps)); }

CPaintDC::~CPaintDC() {
  Detach();
  ::EndPaint(m_hWnd, &m_ps);
}
