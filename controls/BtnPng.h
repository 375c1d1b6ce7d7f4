// CBtnPng: a button whose faces are PNG pictures with transparency, drawn over the
// parent's background. At its first paint it captures the parent's pixels under it and
// composes every state over them once; each later paint copies one cached picture. It
// keeps its own checked state, follows hover and press, can pass its hover to two linked
// buttons, reports pointer moves to its parent and shows the hand cursor.
#pragma once
#include "framework/win/Button.h"

class CPngImage;

class CBtnPng : public CButton {
  DECLARE_MESSAGE_MAP()

 public:
  // Image and cache slots.
  enum { NORMAL, HOVER, PRESSED, CHECKED_NORMAL, CHECKED_HOVER, CHECKED_PRESSED, DISABLED, DISABLED_CHECKED,
         IMAGE_COUNT };
  enum { ALT_COUNT = 6, CACHE_COUNT = 1 + IMAGE_COUNT + ALT_COUNT };

  CBtnPng();
  ~CBtnPng() override;

  BOOL LoadPngImages(UINT nNormal, UINT nHover, UINT nPressed);
  BOOL LoadCheckedPngImages(UINT nCheckedNormal, UINT nCheckedHover, UINT nCheckedPressed);
  BOOL LoadDisabledPngImages(UINT nDisabled, UINT nDisabledChecked);
  BOOL LoadSixPngImages(UINT nNormal, UINT nHover, UINT nPressed, UINT nCheckedNormal, UINT nCheckedHover,
                        UINT nCheckedPressed);
  void SetCheck(BOOL bChecked);
  BOOL GetCheck() const { return m_bChecked; }
  void SetUserData(int nData) { m_nUserData = nData; }
  int GetUserData() const { return m_nUserData; }
  void EnableMoveNotify(BOOL bEnable) { m_bMoveNotify = bEnable; }
  void SetLinkedButtons(CBtnPng *pFirst, CBtnPng *pSecond);
  void SetLinkedHover(BOOL bHover);
  virtual BOOL ShowWindow(int nCmdShow);
  void Refresh() { Invalidate(TRUE); }
  void SetRotateFlip(int nRotateFlipType) { m_nRotateFlip = nRotateFlipType; }

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

 protected:
  void PreSubclassWindow() override;
  HBRUSH CtlColor(CDC *pDC, UINT nCtlColor);
  void DrawButton();
  void UpdateLinkedHover(BOOL bHover);
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnMouseHover(UINT nFlags, CPoint point);
  void OnMouseLeave();
  BOOL OnEraseBkgnd(CDC *) { return TRUE; }
  BOOL OnSetCursor(CWnd *pWnd, UINT nHitTest, UINT message);
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);

 private:
  static BOOL LoadSlot(const CPngImage *&pSlot, UINT nID);
  void SizeToImage(const CPngImage *pImage);
  void BuildCache(HDC hPaintDC, int nSlot, const CPngImage *pImage);
  void KeepCache(HDC hPaintDC, int nSlot, HDC hFrom);
  void ShareCache(int nSlot, int nOwner);
  void CaptureBackground(HDC hPaintDC);
  int ChooseCache() const;

  // Shared decoded pictures (SharedPngImages), not owned.
  const CPngImage *m_pImages[IMAGE_COUNT] = {};
  const CPngImage *m_pAltImages[ALT_COUNT] = {};
  BOOL m_bHover = FALSE;
  BOOL m_bPressed = FALSE;
  BOOL m_bChecked = FALSE;
  int m_nKind = 0;
  LPDRAWITEMSTRUCT m_pDrawItem = nullptr;
  HCURSOR m_hCursor = nullptr;
  BOOL m_bUseHandCursor = TRUE;
  HDC m_hCacheDC[CACHE_COUNT] = {};       // 0 background, then the images, then the alternates
  HBITMAP m_hCacheBitmap[CACHE_COUNT] = {};
  HGDIOBJ m_hCacheOld[CACHE_COUNT] = {};
  const CPngImage *m_pCacheImage[CACHE_COUNT] = {};  // the picture a slot was composed from
  BOOL m_bCacheShared[CACHE_COUNT] = {};  // the slot's handles belong to an earlier slot
  int m_nLastComposed = -1;  // the slot composed last while the caches are built
  BOOL m_bSixImages = FALSE;
  int m_nCurrentCache = -1;
  int m_nImageHeight = 0;
  int m_nImageWidth = 0;
  int m_nRotateFlip = 0;
  BOOL m_bMoveNotify = FALSE;
  CPoint m_ptLastMove{-1, -1};
  int m_nUserData = -1;
  CBtnPng *m_pLinked[2] = {nullptr, nullptr};
};
