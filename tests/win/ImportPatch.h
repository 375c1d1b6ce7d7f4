// CImportPatch: points this program's import of one function at a replacement until it
// goes out of scope, to count how often the program's own code calls the system.
#pragma once
#include <windows.h>

#include <cstring>

// Walks the import directory of the running executable's image, finds a function's address slot by
// DLL and name, and writes the replacement into it; the destructor writes the saved address back.
// Other modules keep their own tables. When nothing matches, nothing is written and Patched()
// returns false, so callers check it before using Original().
class CImportPatch {
 public:
  CImportPatch(const char *pszDll, const char *pszFunc, void *pReplacement) {
    auto *base = reinterpret_cast<BYTE *>(::GetModuleHandleW(nullptr));
    auto *nt = reinterpret_cast<IMAGE_NT_HEADERS *>(base + reinterpret_cast<IMAGE_DOS_HEADER *>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY &dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto *imp = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR *>(base + dir.VirtualAddress); imp->Name; ++imp) {
      if (_stricmp(reinterpret_cast<char *>(base + imp->Name), pszDll) == 0) Find(base, *imp, pszFunc);
    }
    if (m_pSlot) m_pOriginal = Swap(pReplacement);
  }
  ~CImportPatch() {
    if (m_pSlot) Swap(m_pOriginal);
  }
  CImportPatch(const CImportPatch &) = delete;
  CImportPatch &operator=(const CImportPatch &) = delete;

  bool Patched() const { return m_pSlot != nullptr; }
  void *Original() const { return m_pOriginal; }

 private:
  // The two tables run in parallel. The loader fills FirstThunk with addresses, so names are read
  // from OriginalFirstThunk and the same index gives the slot.
  void Find(BYTE *base, const IMAGE_IMPORT_DESCRIPTOR &imp, const char *pszFunc) {
    auto *names = reinterpret_cast<IMAGE_THUNK_DATA *>(base + imp.OriginalFirstThunk);
    auto *slots = reinterpret_cast<IMAGE_THUNK_DATA *>(base + imp.FirstThunk);
    for (; names->u1.AddressOfData; ++names, ++slots) {
      // An import by ordinal has no name record, so its value must not be followed as an offset.
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      auto *byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME *>(base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<char *>(byName->Name), pszFunc) == 0)
        m_pSlot = reinterpret_cast<void **>(&slots->u1.Function);
    }
  }
  // The table may be read-only, so the page is made writable just for the write and then gets its
  // old protection back.
  void *Swap(void *pValue) {
    DWORD old = 0;
    ::VirtualProtect(m_pSlot, sizeof(void *), PAGE_READWRITE, &old);
    void *previous = *m_pSlot;
    *m_pSlot = pValue;
    ::VirtualProtect(m_pSlot, sizeof(void *), old, &old);
    return previous;
  }

  void **m_pSlot = nullptr;
  void *m_pOriginal = nullptr;
};
