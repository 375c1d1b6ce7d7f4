#include "controls/PngImage.h"

#include "framework/TextConv.h"
#include "framework/win/Bitmap.h"
#include "framework/win/ResourceBytes.h"

#include <objidl.h>
#include <gdiplus.h>
#include <shlwapi.h>
#include <wincodec.h>

#include <string>

namespace {

// Releases a COM interface at the end of its scope.
template <class T>
struct ComRef {
  T *p = nullptr;
  ~ComRef() {
    if (p) p->Release();
  }
  void **Out() { return reinterpret_cast<void **>(&p); }
};

// COM for the length of one decode, balanced, whatever the thread already holds.
struct ComScope {
  HRESULT hr = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  ~ComScope() {
    if (SUCCEEDED(hr)) ::CoUninitialize();
  }
};

typedef HRESULT(WINAPI *GetClassObjectProc)(REFCLSID, REFIID, void **);

// The codec library's own class objects for the PNG decoder and the format converter,
// taken once; the library stays loaded for the program's life. Made through COM's
// registry, every picture cost two class look-ups (16 server requests under Wine), some
// 70 pictures at start-up.
struct CodecClasses {
  IClassFactory *pPngDecoder = nullptr;
  IClassFactory *pConverter = nullptr;
};

const CodecClasses &Codecs() {
  static const CodecClasses classes = [] {
    CodecClasses c;
    HMODULE hCodecs = ::LoadLibraryW(L"windowscodecs.dll");
    FARPROC p = hCodecs ? ::GetProcAddress(hCodecs, "DllGetClassObject") : nullptr;
    if (p) {
      GetClassObjectProc pfnGet = reinterpret_cast<GetClassObjectProc>(reinterpret_cast<void *>(p));
      pfnGet(CLSID_WICPngDecoder, IID_IClassFactory, reinterpret_cast<void **>(&c.pPngDecoder));
      pfnGet(CLSID_WICDefaultFormatConverter, IID_IClassFactory, reinterpret_cast<void **>(&c.pConverter));
    }
    return c;
  }();
  return classes;
}

// An object of the codec class, from its class object where there is one, else from COM.
HRESULT CreateCodec(IClassFactory *pClass, REFCLSID clsid, REFIID iid, void **ppv) {
  if (pClass) return pClass->CreateInstance(nullptr, iid, ppv);
  return ::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, ppv);
}

// The picture's pixels converted to 32-bit BGRA with straight alpha into a buffer of
// nStride bytes a row, top row first.
HRESULT ConvertInto(IWICBitmapFrameDecode *pFrame, UINT nStride, UINT nHeight, BYTE *pBuffer) {
  ComRef<IWICFormatConverter> converter;
  HRESULT hr = CreateCodec(Codecs().pConverter, CLSID_WICDefaultFormatConverter, IID_IWICFormatConverter,
                           converter.Out());
  if (SUCCEEDED(hr))
    hr = converter.p->Initialize(pFrame, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                 WICBitmapPaletteTypeCustom);
  if (SUCCEEDED(hr)) hr = converter.p->CopyPixels(nullptr, nStride, nStride * nHeight, pBuffer);
  return hr;
}

// The frame's pixels in the layout of PixelFormat32bppARGB.
HRESULT CopyPixels(IWICBitmapFrameDecode *pFrame, Gdiplus::Bitmap &target) {
  const UINT h = target.GetHeight();
  Gdiplus::Rect all(0, 0, static_cast<INT>(target.GetWidth()), static_cast<INT>(h));
  Gdiplus::BitmapData data{};
  if (target.LockBits(&all, Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB, &data) != Gdiplus::Ok)
    return E_FAIL;
  const HRESULT hr = ConvertInto(pFrame, static_cast<UINT>(data.Stride), h, static_cast<BYTE *>(data.Scan0));
  target.UnlockBits(&data);
  return hr;
}

// One PNG picture opened for decoding, with COM held for as long.
// The PNG decoder is made by its class, not found by the drawing library's loader: that
// loader walks every installed codec's registry entries for each picture, which cost
// several milliseconds a picture at start-up. Unlike that loader, this decoder applies a
// picture's gamma chunk; the skins are written without one (tools/gen_app_skins.py).
struct PngFrame {
  ComScope com;
  ComRef<IStream> stream;
  ComRef<IWICBitmapDecoder> decoder;
  ComRef<IWICBitmapFrameDecode> frame;
  UINT w = 0, h = 0;

  bool Open(const void *pData, DWORD nSize) {
    stream.p = ::SHCreateMemStream(static_cast<const BYTE *>(pData), nSize);
    return stream.p &&
           SUCCEEDED(CreateCodec(Codecs().pPngDecoder, CLSID_WICPngDecoder, IID_IWICBitmapDecoder, decoder.Out())) &&
           SUCCEEDED(decoder.p->Initialize(stream.p, WICDecodeMetadataCacheOnDemand)) &&
           SUCCEEDED(decoder.p->GetFrame(0, &frame.p)) && SUCCEEDED(frame.p->GetSize(&w, &h)) && w && h;
  }
  // Colour or grey without an alpha channel or a transparent colour.
  bool IsOpaque() {
    WICPixelFormatGUID format{};
    if (FAILED(frame.p->GetPixelFormat(&format))) return false;
    for (const GUID &opaque : {GUID_WICPixelFormat24bppBGR, GUID_WICPixelFormat24bppRGB, GUID_WICPixelFormat48bppRGB,
                               GUID_WICPixelFormat8bppGray, GUID_WICPixelFormat16bppGray})
      if (IsEqualGUID(format, opaque)) return true;
    return false;
  }
};

Gdiplus::Bitmap *DecodePng(const void *pData, DWORD nSize) {
  PngFrame png;
  if (!png.Open(pData, nSize)) return nullptr;
  auto *bitmap = new Gdiplus::Bitmap(static_cast<INT>(png.w), static_cast<INT>(png.h), PixelFormat32bppARGB);
  if (bitmap->GetLastStatus() != Gdiplus::Ok || FAILED(CopyPixels(png.frame.p, *bitmap))) {
    delete bitmap;
    return nullptr;
  }
  return bitmap;
}

// An opaque picture decodes straight into a section: its colours are what the drawing
// library's bitmap would hand over, without that bitmap's two copies on the way.
HBITMAP DecodeOpaqueSection(const void *pData, DWORD nSize) {
  PngFrame png;
  if (!png.Open(pData, nSize) || !png.IsOpaque()) return nullptr;
  void *pBits = nullptr;  // top row first, as the decoder writes
  HBITMAP h = CBitmap::CreateSectionHandle(static_cast<int>(png.w), static_cast<int>(png.h), &pBits);
  if (h && FAILED(ConvertInto(png.frame.p, png.w * 4, png.h, static_cast<BYTE *>(pBits)))) {
    ::DeleteObject(h);
    h = nullptr;
  }
  return h;
}

// The bytes of resource nID of type lpszType in hModule (null: the program).
const void *FindPng(UINT nID, const char *lpszType, HMODULE hModule, DWORD *pSize) {
  if (!hModule) hModule = ::GetModuleHandleW(nullptr);
  const std::wstring type = Utf8ToWide(lpszType ? lpszType : "PNG");
  return ResourceBytes(hModule, MAKEINTRESOURCEW(nID), type.c_str(), pSize);
}

}  // namespace

CPngImage::~CPngImage() { Release(); }

void CPngImage::Release() {
  delete m_pBitmap;
  m_pBitmap = nullptr;
}

BOOL CPngImage::Load(UINT nID, const char *lpszType, HMODULE hModule) {
  Release();
  DWORD size = 0;
  const void *pRes = FindPng(nID, lpszType, hModule, &size);
  if (!pRes) return FALSE;
  m_pBitmap = DecodePng(pRes, size);
  return m_pBitmap != nullptr;
}

HBITMAP CPngImage::LoadOpaqueSection(UINT nID, HMODULE hModule) {
  DWORD size = 0;
  const void *pRes = FindPng(nID, "PNG", hModule, &size);
  return pRes ? DecodeOpaqueSection(pRes, size) : nullptr;
}

int CPngImage::GetWidth() const { return m_pBitmap ? static_cast<int>(m_pBitmap->GetWidth()) : 0; }
int CPngImage::GetHeight() const { return m_pBitmap ? static_cast<int>(m_pBitmap->GetHeight()) : 0; }

HBITMAP CPngImage::CreateBitmap() const {
  HBITMAP h = nullptr;
  if (!m_pBitmap || m_pBitmap->GetHBITMAP(Gdiplus::Color(0, 0, 0), &h) != Gdiplus::Ok)
    return nullptr;
  return h;
}
