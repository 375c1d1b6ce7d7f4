// Temporary wrapper objects for handles that no object owns (a window made by the
// system, the font a DC had selected). They belong to the thread and are dropped
// at its next idle time, without touching the handle.
#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

template <class T, class H>
class CTempMap {
 public:
  T *Lookup(H h) {
    auto it = m_map.find(h);
    if (it != m_map.end()) return it->second.get();
    auto p = std::make_unique<T>();
    Bind(*p, h);
    T *raw = p.get();
    m_map.emplace(h, std::move(p));
    return raw;
  }
  void Clear() {
    for (auto &kv : m_map) Unbind(*kv.second);
    m_map.clear();
  }
  ~CTempMap() { Clear(); }

 private:
  static void Bind(T &obj, H h);
  static void Unbind(T &obj);
  std::unordered_map<H, std::unique_ptr<T>> m_map;
};

// Every temporary map of the thread registers here so that idle time can clear them all.
void AfxRegisterTempClear(void (*pfnClear)());
void AfxDeleteTempMaps();

// Defines T::FromHandle for a GDI wrapper class.
#define AFX_GDI_TEMP_MAP(T, H)                                                    \
  template <> void CTempMap<T, H>::Bind(T &obj, H h) { obj.m_hObject = h; }        \
  template <> void CTempMap<T, H>::Unbind(T &obj) { obj.m_hObject = nullptr; }     \
  static thread_local CTempMap<T, H> *t_tmp##T = nullptr;                          \
  static void ClearTemp##T() {                                                     \
    if (t_tmp##T) t_tmp##T->Clear();                                               \
  }                                                                                \
  T *T::FromHandle(H h) {                                                          \
    if (!h) return nullptr;                                                        \
    static thread_local CTempMap<T, H> map;                                        \
    if (!t_tmp##T) {                                                               \
      t_tmp##T = &map;                                                             \
      AfxRegisterTempClear(&ClearTemp##T);                                         \
    }                                                                              \
    return map.Lookup(h);                                                          \
  }
