#include "app/DpiMode.h"

#include <windows.h>

namespace {

typedef BOOL(WINAPI *SetContextProc)(HANDLE);
typedef HRESULT(WINAPI *SetAwarenessProc)(int);

}  // namespace

void RunUnawareOfDpi() {
  // The newest call first; older systems treat a program without a manifest entry as
  // unaware anyway. DPI_AWARENESS_CONTEXT_UNAWARE is the handle value -1.
  HMODULE hUser = GetModuleHandleW(L"user32.dll");
  FARPROC p = hUser ? GetProcAddress(hUser, "SetProcessDpiAwarenessContext") : nullptr;
  if (p) {
    reinterpret_cast<SetContextProc>(reinterpret_cast<void *>(p))(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-1)));
    return;
  }
  HMODULE hShcore = LoadLibraryW(L"shcore.dll");
  p = hShcore ? GetProcAddress(hShcore, "SetProcessDpiAwareness") : nullptr;
  if (p)
    reinterpret_cast<SetAwarenessProc>(reinterpret_cast<void *>(p))(0);  // PROCESS_DPI_UNAWARE
}
