// Run by each lane of the window suite before its first test: whether a top-level window
// can be made in the lane's Wine session (the desktop is there). Exit 0 when it can.
#include <windows.h>

int main() {
  const DWORD dwStart = GetTickCount();
  do {
    HWND h = CreateWindowExW(0, L"STATIC", L"desktop check", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    if (h) {
      DestroyWindow(h);
      return 0;
    }
    Sleep(200);
  } while (GetTickCount() - dwStart < 20000);
  return 1;
}
