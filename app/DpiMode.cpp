#include "app/DpiMode.h"

#include <windows.h>

#include <cstring>

namespace {

typedef BOOL(WINAPI *SetContextProc)(HANDLE);
typedef HRESULT(WINAPI *SetAwarenessProc)(int);

// "mov eax, 96" and a return that removes the two stack arguments of the 32-bit call;
// the 64-bit call takes its arguments in registers.
#if defined(__x86_64__) || defined(_M_X64)
const BYTE kReturn96[] = {0xB8, 0x60, 0x00, 0x00, 0x00, 0xC3};
#else
const BYTE kReturn96[] = {0xB8, 0x60, 0x00, 0x00, 0x00, 0xC2, 0x08, 0x00};
#endif

void DeclareUnaware() {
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

void MakeDeviceCapsAnswer96() {
  HMODULE hGdi = GetModuleHandleW(L"gdi32.dll");
  FARPROC p = hGdi ? GetProcAddress(hGdi, "GetDeviceCaps") : nullptr;
  if (!p)
    return;
  void *pCode = reinterpret_cast<void *>(p);
  DWORD dwOld = 0;
  if (!VirtualProtect(pCode, sizeof(kReturn96), PAGE_EXECUTE_READWRITE, &dwOld))
    return;  // left as it is: the system's own answer
  std::memcpy(pCode, kReturn96, sizeof(kReturn96));
  VirtualProtect(pCode, sizeof(kReturn96), dwOld, &dwOld);
  FlushInstructionCache(GetCurrentProcess(), pCode, sizeof(kReturn96));
}

}  // namespace

void RunUnawareOfDpi() {
  DeclareUnaware();
  MakeDeviceCapsAnswer96();
}
