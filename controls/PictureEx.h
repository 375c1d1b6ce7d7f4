// CPictureEx: a static control that shows a picture file (anything the system's picture
// loader reads: BMP, JPEG, GIF's first frame...) stretched over its paint rectangle's size.
#pragma once
#include "framework/Rect.h"
#include "framework/win/Static.h"

struct IPicture;

class CPictureEx : public CStatic {
  DECLARE_MESSAGE_MAP()

 public:
  CPictureEx() = default;
  ~CPictureEx() override;

  // FALSE when the file cannot be read as a picture (nothing is shown then).
  BOOL Load(const char *pszPath);
  BOOL Load(HGLOBAL hGlobal, DWORD dwSize);
  // Shows the loaded picture; FALSE when none is loaded.
  BOOL Draw();
  void UnLoad();
  // Where the picture goes; its width and height are what count.
  void SetPaintRect(const RECT &rc) { m_rcPaint = rc; }
  BOOL IsLoaded() const { return m_pPicture != nullptr; }

 protected:
  void OnPaint();
  void OnDestroy();

 private:
  IPicture *m_pPicture = nullptr;
  CRect m_rcPaint;
  BOOL m_bShown = FALSE;
};
