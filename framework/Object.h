// CObject: the root of the framework's classes, with run-time class information,
// factories and serialization. Objects are not copyable (copies would share owned
// pointers); classes copy through their own CopyFrom.
//
// In a class:            DECLARE_DYNAMIC(C) / DECLARE_DYNCREATE(C) / DECLARE_SERIAL(C)
// In its source file:    IMPLEMENT_DYNAMIC(C, Base) / IMPLEMENT_DYNCREATE(C, Base)
//                        IMPLEMENT_SERIAL(C, Base, schema)
// The Base named there is the base recorded for IsKindOf; it need not be the C++ base.
#pragma once

#include "framework/RuntimeClass.h"
#include "framework/WinTypes.h"

class CArchive;

class CObject {
public:
  static const CRuntimeClass classCObject;

  virtual const CRuntimeClass *GetRuntimeClass() const;
  virtual ~CObject() = default;
  // The base part of every archive record: nothing.
  virtual void Serialize(CArchive &ar);
  virtual void AssertValid() const {}

  BOOL IsKindOf(const CRuntimeClass *pClass) const;
  BOOL IsSerializable() const;

  CObject(const CObject &) = delete;
  CObject &operator=(const CObject &) = delete;

protected:
  CObject() = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                 \
public:                                             \
  static const CRuntimeClass class##class_name;     \
  const CRuntimeClass *GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject *CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

#define TK_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, factory)                           \
  const CRuntimeClass class_name::class##class_name = {#class_name, static_cast<int>(sizeof(class_name)), \
                                                       schema, factory, RUNTIME_CLASS(base_class_name)};  \
  const CRuntimeClass *class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  TK_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                   \
  CObject *class_name::CreateObject() { return new class_name; }          \
  TK_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, schema)     \
  CObject *class_name::CreateObject() { return new class_name; } \
  TK_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, class_name::CreateObject)
