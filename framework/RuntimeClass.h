// CRuntimeClass: the class record behind RUNTIME_CLASS, IsKindOf and the object factories.
// Records are constant-initialised, so they are usable before any constructor runs.
#pragma once

#include "framework/WinTypes.h"

class CObject;

struct CRuntimeClass {
  const char *m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;  // 0xFFFF for classes that are not serializable
  CObject *(*m_pfnCreateObject)();  // null for classes without a factory
  const CRuntimeClass *m_pBaseClass;

  // A new object of this class, or null when the class has no factory.
  CObject *CreateObject() const;
  BOOL IsDerivedFrom(const CRuntimeClass *pBaseClass) const;
};
