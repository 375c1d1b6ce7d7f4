#include "controls/PictureEx.h"

#include "framework/TextConv.h"
#include "framework/win/PaintDC.h"

#include <ole2.h>
#include <olectl.h>

BEGIN_MESSAGE_MAP(CPictureEx, CStatic)
ON_WM_PAINT()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CPictureEx::~CPictureEx() { UnLoad(); }

BOOL CPictureEx::Load(const char *pszPath) {
  UnLoad();
  HANDLE hFile = ::CreateFileW(Utf8ToWide(pszPath ? pszPath : "").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (hFile == INVALID_HANDLE_VALUE)
    return FALSE;
  LARGE_INTEGER size{};
  BOOL bOk = ::GetFileSizeEx(hFile, &size) && size.QuadPart > 0 && size.QuadPart < 64 * 1024 * 1024;
  HGLOBAL hGlobal = bOk ? ::GlobalAlloc(GMEM_MOVEABLE | GMEM_NODISCARD, static_cast<SIZE_T>(size.QuadPart)) : nullptr;
  if (hGlobal) {
    DWORD dwRead = 0;
    void *p = ::GlobalLock(hGlobal);
    bOk = p && ::ReadFile(hFile, p, static_cast<DWORD>(size.QuadPart), &dwRead, nullptr) &&
          dwRead == static_cast<DWORD>(size.QuadPart);
    ::GlobalUnlock(hGlobal);
    bOk = bOk && Load(hGlobal, dwRead);
    ::GlobalFree(hGlobal);
  }
  ::CloseHandle(hFile);
  return bOk && m_pPicture;
}

BOOL CPictureEx::Load(HGLOBAL hGlobal, DWORD dwSize) {
  UnLoad();
  IStream *pStream = nullptr;
  if (FAILED(::CreateStreamOnHGlobal(hGlobal, FALSE, &pStream)))
    return FALSE;
  ::OleLoadPicture(pStream, static_cast<LONG>(dwSize), FALSE, IID_IPicture, reinterpret_cast<void **>(&m_pPicture));
  pStream->Release();
  return m_pPicture != nullptr;
}

BOOL CPictureEx::Draw() {
  m_bShown = m_pPicture != nullptr;
  if (m_hWnd)
    Invalidate();
  return m_bShown;
}

void CPictureEx::UnLoad() {
  if (m_pPicture)
    m_pPicture->Release();
  m_pPicture = nullptr;
  m_bShown = FALSE;
  if (m_hWnd)
    Invalidate();
}

void CPictureEx::OnPaint() {
  CPaintDC dc(this);
  if (!m_pPicture || !m_bShown)
    return;
  OLE_XSIZE_HIMETRIC hmWidth = 0;
  OLE_YSIZE_HIMETRIC hmHeight = 0;
  m_pPicture->get_Width(&hmWidth);
  m_pPicture->get_Height(&hmHeight);
  m_pPicture->Render(dc.GetSafeHdc(), 0, 0, m_rcPaint.Width(), m_rcPaint.Height(), 0, hmHeight, hmWidth, -hmHeight,
                     nullptr);
}

void CPictureEx::OnDestroy() {
  UnLoad();
  Default();
}
