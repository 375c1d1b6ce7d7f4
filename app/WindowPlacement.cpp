/*
 * Centres a window over another one or over the work area, then moves it back inside the work
 * area. The sums are in screen coordinates up to the last step.
 */
#include "app/WindowPlacement.h"

void CentreWindow(HWND hWnd, HWND hOver) {
  RECT rc, rcOver, rcWork;
  ::GetWindowRect(hWnd, &rc);
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
  // A hidden or minimised window gives no useful place to centre on, so the work area is used.
  if (hOver && ::IsWindowVisible(hOver) && !::IsIconic(hOver))
    ::GetWindowRect(hOver, &rcOver);
  else
    rcOver = rcWork;
  const int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
  int x = (rcOver.left + rcOver.right - cx) / 2;
  int y = (rcOver.top + rcOver.bottom - cy) / 2;
  // Right and bottom are limited first, so a window larger than the work area still ends with its
  // top left corner in view.
  if (x + cx > rcWork.right) x = rcWork.right - cx;
  if (y + cy > rcWork.bottom) y = rcWork.bottom - cy;
  if (x < rcWork.left) x = rcWork.left;
  if (y < rcWork.top) y = rcWork.top;
  // SetWindowPos expects a child's position in the client coordinates of its parent.
  if (::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD) {
    POINT pt = {x, y};
    ::ScreenToClient(::GetParent(hWnd), &pt);
    x = pt.x;
    y = pt.y;
  }
  ::SetWindowPos(hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
