// The bytes of a resource as the module holds them.
#pragma once
#include <windows.h>

// Resource pszName of type pszType in hModule, read-only for as long as the module is
// loaded; null (and *pnSize 0) when there is none.
const void *ResourceBytes(HMODULE hModule, LPCWSTR pszName, LPCWSTR pszType, DWORD *pnSize);
