// CPictureEx: a static control that shows a picture loaded from a file, a resource or a
// memory block. A GIF of two or more frames plays on a worker thread of its own; other
// pictures are drawn once. Drawing goes to an off-screen surface that the paint handler
// copies, stretched, into the paint rectangle; a lock keeps a paint from reading a frame
// that the animation thread is still rendering.
#pragma once
#include <atomic>

#include "framework/win/Static.h"

#include <ocidl.h>
#include <olectl.h>

#include <vector>

class CPictureEx : public CStatic {
  DECLARE_MESSAGE_MAP()

 public:
  struct GIF_FRAME {
    IPicture *pPicture;
    SIZE frameSize;
    POINT frameOffset;
    UINT nDelay;     // hundredths of a second
    UINT nDisposal;  // 0..7
  };

  CPictureEx();
  ~CPictureEx() override;

  BOOL Load(const char *lpszFileName);
  BOOL Load(const char *lpszResName, const char *lpszResType);
  BOOL Load(HGLOBAL hGlobal, DWORD dwSize);
  BOOL Draw();
  void StopAnimation();
  void UnLoad();

  void SetPaintRect(const RECT *lpRect) { m_PaintRect = *lpRect; }
  void GetPaintRect(RECT *lpRect) const { *lpRect = m_PaintRect; }
  SIZE GetPictureSize() const { return SIZE{m_nPictureWidth, m_nPictureHeight}; }
  BOOL IsGif() const { return m_bIsGif; }
  BOOL IsAnimated() const { return m_bIsGif && m_arrFrames.size() > 1; }
  BOOL IsPlaying() const { return m_bIsPlaying; }
  int GetFrameCount() const { return IsAnimated() ? static_cast<int>(m_arrFrames.size()) : 0; }
  COLORREF GetBackColor() const { return m_clrBackground; }
  void SetBackColor(COLORREF clr);
  UINT GetCurrentFrame() const { return m_nCurrFrame; }

 protected:
  void OnPaint();
  void OnDestroy();

 private:
  static unsigned __stdcall AnimationThreadProc(void *pParam);
  void AnimationLoop();
  BOOL LoadGif(const BYTE *pData, DWORD dwSize, HGLOBAL hGlobal);
  BOOL LoadSingle(HGLOBAL hGlobal, DWORD dwSize, BOOL bTakeSize);
  BOOL PrepareSurface(int cx, int cy);
  void DisposeFrame(const GIF_FRAME &frame);
  void ShowFrame(const GIF_FRAME &frame);
  BOOL RenderPicture(IPicture *pPicture, int x, int y, int cx, int cy);
  void FillSurface(int x, int y, int cx, int cy, COLORREF clr);
  void DeleteSurfaces();

  RECT m_PaintRect = {0, 0, 0, 0};
  int m_nPictureWidth = 0;
  int m_nPictureHeight = 0;
  COLORREF m_clrBackground = RGB(255, 255, 255);
  std::atomic<UINT> m_nCurrFrame{0};
  UINT m_nDataSize = 0;
  UINT m_nGlobalCTSize = 0;
  BOOL m_bIsGif = FALSE;
  std::atomic<BOOL> m_bIsPlaying{FALSE};
  std::atomic<BOOL> m_bExitThread{FALSE};
  BOOL m_bIsInitialized = FALSE;
  HDC m_hMemDC = nullptr;
  HDC m_hDispMemDC = nullptr;
  HBITMAP m_hDispMemBM = nullptr;
  HBITMAP m_hDispOldBM = nullptr;
  HBITMAP m_hBitmap = nullptr;
  HBITMAP m_hOldBitmap = nullptr;
  HANDLE m_hThread = nullptr;
  HANDLE m_hExitEvent = nullptr;
  IPicture *m_pPicture = nullptr;
  std::vector<GIF_FRAME> m_arrFrames;
  CRITICAL_SECTION m_csSurface;
};
