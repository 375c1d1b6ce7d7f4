/*
 * Holds the device context of a whole window, or of the screen for a null pWnd, until destruction.
 */
#include "framework/win/WindowDC.h"
#include "framework/win/Wnd.h"

CWindowDC::CWindowDC(CWnd *pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) { Attach(::GetWindowDC(m_hWnd)); }

CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }
