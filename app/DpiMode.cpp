#include "app/DpiMode.h"

#include <delayimp.h>
#include <winternl.h>

namespace {

typedef BOOL(WINAPI *SetContextProc)(HANDLE);
typedef HRESULT(WINAPI *SetAwarenessProc)(int);
typedef int(WINAPI *DeviceCapsProc)(HDC, int);

DeviceCapsProc g_pSystemDeviceCaps = nullptr;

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

// Points every import-table entry of the module that holds pOld at pNew.
void RedirectImports(HMODULE hModule, void *pOld, void *pNew) {
  BYTE *pBase = reinterpret_cast<BYTE *>(hModule);
  const IMAGE_DOS_HEADER *pDos = reinterpret_cast<const IMAGE_DOS_HEADER *>(pBase);
  if (pDos->e_magic != IMAGE_DOS_SIGNATURE)
    return;
  const IMAGE_NT_HEADERS *pNt = reinterpret_cast<const IMAGE_NT_HEADERS *>(pBase + pDos->e_lfanew);
  if (pNt->Signature != IMAGE_NT_SIGNATURE)
    return;
  const IMAGE_DATA_DIRECTORY &dir = pNt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (!dir.VirtualAddress || !dir.Size)
    return;
  for (auto *pDesc = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR *>(pBase + dir.VirtualAddress);
       pDesc->Name && pDesc->FirstThunk; ++pDesc) {
    for (auto *pThunk = reinterpret_cast<IMAGE_THUNK_DATA *>(pBase + pDesc->FirstThunk); pThunk->u1.Function;
         ++pThunk) {
      if (reinterpret_cast<void *>(pThunk->u1.Function) != pOld)
        continue;
      DWORD dwOld = 0;
      if (!VirtualProtect(&pThunk->u1.Function, sizeof(pThunk->u1.Function), PAGE_READWRITE, &dwOld))
        continue;  // left as it is: the system's own answer
      pThunk->u1.Function = reinterpret_cast<ULONG_PTR>(pNew);
      VirtualProtect(&pThunk->u1.Function, sizeof(pThunk->u1.Function), dwOld, &dwOld);
    }
  }
}

typedef LONG(NTAPI *LockLoaderProc)(ULONG, ULONG *, ULONG_PTR *);
typedef LONG(NTAPI *UnlockLoaderProc)(ULONG, ULONG_PTR);

// Holds the loader's lock for its scope, so that no module comes or goes during a walk of
// the loader's list; without the lock's functions the walk goes unguarded, as at start-up
// no other thread loads modules.
class LoaderLock {
 public:
  LoaderLock() {
    HMODULE hNtdll = GetModuleHandleW(L"ntdll.dll");
    m_pUnlock = reinterpret_cast<UnlockLoaderProc>(
        reinterpret_cast<void *>(hNtdll ? GetProcAddress(hNtdll, "LdrUnlockLoaderLock") : nullptr));
    auto pLock = reinterpret_cast<LockLoaderProc>(
        reinterpret_cast<void *>(hNtdll ? GetProcAddress(hNtdll, "LdrLockLoaderLock") : nullptr));
    m_bHeld = pLock && m_pUnlock && pLock(0, nullptr, &m_cookie) >= 0;
  }
  ~LoaderLock() {
    if (m_bHeld) m_pUnlock(0, m_cookie);
  }
  LoaderLock(const LoaderLock &) = delete;
  LoaderLock &operator=(const LoaderLock &) = delete;

 private:
  UnlockLoaderProc m_pUnlock = nullptr;
  ULONG_PTR m_cookie = 0;
  bool m_bHeld = false;
};

// GCC 12 takes the thread block's read through the segment register for an access to an
// empty array.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
const PEB *ProcessBlock() { return NtCurrentTeb()->ProcessEnvironmentBlock; }
#pragma GCC diagnostic pop

// Every module loaded now, read from the process's own loader list: a system snapshot of
// the modules read the same list through the server, well over a hundred requests.
template <class Visit>
void ForEachLoadedModule(Visit visit) {
  LoaderLock lock;
  const PEB *pPeb = ProcessBlock();
  if (!pPeb || !pPeb->Ldr) return;
  const LIST_ENTRY *pHead = &pPeb->Ldr->InMemoryOrderModuleList;
  for (const LIST_ENTRY *p = pHead->Flink; p && p != pHead; p = p->Flink) {
    const auto *pEntry = CONTAINING_RECORD(p, LDR_DATA_TABLE_ENTRY, InMemoryOrderLinks);
    if (pEntry->DllBase) visit(static_cast<HMODULE>(pEntry->DllBase));
  }
}

void FilterEveryLoadedModule() {
  void *pSystem = reinterpret_cast<void *>(g_pSystemDeviceCaps);
  ForEachLoadedModule([pSystem](HMODULE hModule) {
    RedirectImports(hModule, pSystem, reinterpret_cast<void *>(&DeviceCapsForLayouts));
  });
}

// A library bound on its first call comes after start-up, with the modules it brings
// along: once per library, every module loaded by then is filtered. The first call may
// come on any thread; the loader's lock keeps the walks one at a time.
FARPROC WINAPI FilterLibraryBoundLate(unsigned nNotify, PDelayLoadInfo pInfo) {
  if (nNotify != dliNoteEndProcessing || !pInfo->hmodCur)
    return nullptr;
  static HMODULE s_hFiltered[16];
  static int s_nFiltered = 0;
  LoaderLock lock;
  for (int i = 0; i < s_nFiltered; ++i)
    if (s_hFiltered[i] == pInfo->hmodCur)
      return nullptr;
  if (s_nFiltered < 16)
    s_hFiltered[s_nFiltered++] = pInfo->hmodCur;
  FilterEveryLoadedModule();
  return nullptr;
}

void FilterDeviceCaps() {
  HMODULE hGdi = GetModuleHandleW(L"gdi32.dll");
  FARPROC p = hGdi ? GetProcAddress(hGdi, "GetDeviceCaps") : nullptr;
  if (!p || g_pSystemDeviceCaps)
    return;
  g_pSystemDeviceCaps = reinterpret_cast<DeviceCapsProc>(reinterpret_cast<void *>(p));
  FilterEveryLoadedModule();
  __pfnDliNotifyHook2 = &FilterLibraryBoundLate;
}

}  // namespace

int WINAPI DeviceCapsForLayouts(HDC hdc, int nIndex) {
  DeviceCapsProc pSystem = g_pSystemDeviceCaps ? g_pSystemDeviceCaps : &::GetDeviceCaps;
  if ((nIndex == LOGPIXELSX || nIndex == LOGPIXELSY) && (!hdc || pSystem(hdc, TECHNOLOGY) == DT_RASDISPLAY))
    return 96;
  return pSystem(hdc, nIndex);
}

void RunUnawareOfDpi() {
  DeclareUnaware();
  FilterDeviceCaps();
}
