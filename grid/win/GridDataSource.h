// CGridDataSource: text offered to OLE as CF_UNICODETEXT and CF_TEXT, for a drag out of
// the grid. It is also the drag's source, which ends the drag when the left button
// goes up and cancels it on Escape.
#pragma once

#include "framework/String.h"

#include <ole2.h>

class CGridDataSource : public IDataObject, public IDropSource {
 public:
  explicit CGridDataSource(const CString &text) : m_text(text) {}
  virtual ~CGridDataSource() = default;
  CGridDataSource(const CGridDataSource &) = delete;
  CGridDataSource &operator=(const CGridDataSource &) = delete;

  const CString &GetText() const { return m_text; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void **ppv) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT STDMETHODCALLTYPE GetData(FORMATETC *pFormat, STGMEDIUM *pMedium) override;
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC *, STGMEDIUM *) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC *pFormat) override;
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC *, FORMATETC *pOut) override;
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC *, STGMEDIUM *, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC **ppEnum) override;
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC *, DWORD, IAdviseSink *, DWORD *) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA **) override { return OLE_E_ADVISENOTSUPPORTED; }

  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL fEscapePressed, DWORD grfKeyState) override;
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

  // A global block holding the text in the format (CF_UNICODETEXT or CF_TEXT); null on failure.
  static HGLOBAL MakeTextBlock(const CString &text, CLIPFORMAT format);

 private:
  CString m_text;
  LONG m_refs = 1;
};
