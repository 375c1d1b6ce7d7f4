/*
 * Chains find, load and lock so that a failed step passes null on to the next and to the result.
 */
#include "framework/win/ResourceBytes.h"

const void *ResourceBytes(HMODULE hModule, LPCWSTR pszName, LPCWSTR pszType, DWORD *pnSize) {
  HRSRC hRes = ::FindResourceW(hModule, pszName, pszType);
  HGLOBAL hData = hRes ? ::LoadResource(hModule, hRes) : nullptr;
  const void *p = hData ? ::LockResource(hData) : nullptr;
  *pnSize = p ? ::SizeofResource(hModule, hRes) : 0;
  return p;
}
