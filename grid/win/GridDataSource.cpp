/*
 * Hands a fixed piece of UTF-8 text to OLE in two forms and steers the drag that carries it. A
 * receiver can ask through EnumFormatEtc or QueryGetData which forms exist, and GetData then
 * builds a fresh global block for each request with MakeTextBlock. Both interfaces share one
 * reference count, which starts at 1 for the creator, and the last Release deletes the object.
 */
#include "grid/win/GridDataSource.h"

#include "framework/TextConv.h"

#include <shlobj.h>

#include <cstring>
#include <string>

namespace {
bool IsTextFormat(const FORMATETC *f) {
  return f && (f->cfFormat == CF_UNICODETEXT || f->cfFormat == CF_TEXT) && (f->tymed & TYMED_HGLOBAL) &&
         f->dwAspect == DVASPECT_CONTENT;
}
}  // namespace

HGLOBAL CGridDataSource::MakeTextBlock(const CString &text, CLIPFORMAT format) {
  std::string bytes;
  if (format == CF_UNICODETEXT) {
    const std::wstring wide = Utf8ToWide(text);
    // The terminating null is copied too: "AB" takes 6 bytes.
    bytes.assign(reinterpret_cast<const char *>(wide.c_str()), (wide.size() + 1) * sizeof(wchar_t));
  } else {
    const std::wstring wide = Utf8ToWide(text);
    // A length of -1 makes the count include the null. If the conversion fails, the block holds a
    // single zero byte, which reads as empty text.
    const int n = ::WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    bytes.assign(static_cast<size_t>(n > 0 ? n : 1), '\0');
    if (n > 0) ::WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, &bytes[0], n, nullptr, nullptr);
  }
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size());
  if (!block) return nullptr;
  void *p = ::GlobalLock(block);
  if (!p) {
    ::GlobalFree(block);
    return nullptr;
  }
  std::memcpy(p, bytes.data(), bytes.size());
  ::GlobalUnlock(block);
  return block;
}

HRESULT CGridDataSource::QueryInterface(REFIID riid, void **ppv) {
  if (!ppv) return E_POINTER;
  // Both bases carry IUnknown, and COM needs one identity pointer per object, so it is given
  // through IDataObject every time.
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDataObject)) *ppv = static_cast<IDataObject *>(this);
  else if (IsEqualIID(riid, IID_IDropSource)) *ppv = static_cast<IDropSource *>(this);
  else {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG CGridDataSource::AddRef() { return static_cast<ULONG>(::InterlockedIncrement(&m_refs)); }

ULONG CGridDataSource::Release() {
  // Kept in a local because m_refs is gone after the delete.
  const LONG refs = ::InterlockedDecrement(&m_refs);
  if (refs == 0) delete this;
  return static_cast<ULONG>(refs);
}

HRESULT CGridDataSource::GetData(FORMATETC *pFormat, STGMEDIUM *pMedium) {
  if (!pMedium) return E_POINTER;
  if (!IsTextFormat(pFormat)) return DV_E_FORMATETC;
  HGLOBAL block = MakeTextBlock(m_text, pFormat->cfFormat);
  if (!block) return E_OUTOFMEMORY;
  pMedium->tymed = TYMED_HGLOBAL;
  pMedium->hGlobal = block;
  // With no release object named, the receiver owns the block and frees it through
  // ReleaseStgMedium.
  pMedium->pUnkForRelease = nullptr;
  return S_OK;
}

HRESULT CGridDataSource::QueryGetData(FORMATETC *pFormat) { return IsTextFormat(pFormat) ? S_OK : DV_E_FORMATETC; }

HRESULT CGridDataSource::GetCanonicalFormatEtc(FORMATETC *, FORMATETC *pOut) {
  if (pOut) pOut->ptd = nullptr;
  return DATA_S_SAMEFORMATETC;
}

HRESULT CGridDataSource::EnumFormatEtc(DWORD direction, IEnumFORMATETC **ppEnum) {
  if (direction != DATADIR_GET) return E_NOTIMPL;
  // Listed in order of preference, Unicode first; the entries must agree with IsTextFormat.
  FORMATETC formats[2] = {{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL},
                          {CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}};
  return ::SHCreateStdEnumFmtEtc(2, formats, ppEnum);
}

HRESULT CGridDataSource::QueryContinueDrag(BOOL fEscapePressed, DWORD grfKeyState) {
  if (fEscapePressed) return DRAGDROP_S_CANCEL;
  if (!(grfKeyState & MK_LBUTTON)) return DRAGDROP_S_DROP;
  return S_OK;
}
