/*
 * Draws a label's window text in a colour, height and alignment of its own, over an optional solid
 * background. Drawing goes through DrawLabel, called from OnPaint for a paint message and from
 * RedrawText for an immediate redraw. While blinking, a timer flips the phase each second and
 * redraws, and DrawLabel takes its colour from the phase instead of m_clrText.
 */
#include "controls/FontStatic.h"

#include "controls/BackgroundInvalidate.h"
#include "controls/ModelLink.h"
#include "framework/win/ClientDC.h"
#include "framework/win/PaintDC.h"
#include "framework/win/WinApp.h"

namespace {
const UINT_PTR kBlinkTimer = 1001;
const UINT kBlinkMs = 1000;
}  // namespace

BEGIN_MESSAGE_MAP(CFontStatic, CStatic)
  ON_WM_PAINT()
  ON_WM_CTLCOLOR_REFLECT()
  ON_WM_TIMER()
END_MESSAGE_MAP()

void CFontStatic::PreSubclassWindow() {
  m_dwOrigStyle = GetStyle();
  // Without SS_NOTIFY a static control lets mouse messages through to the window below and sends
  // no click notices.
  ModifyStyle(0, SS_NOTIFY);
  CStatic::PreSubclassWindow();
}

void CFontStatic::SetFontStyle(const CString &strText, int nHeight, COLORREF clrText, UINT nStyleBits) {
  m_strText = strText;
  m_nFontHeight = nHeight;
  if (clrText == m_clrText) return;
  m_clrText = clrText;
  if (nStyleBits & 0x01) m_bBold = false;
  if (nStyleBits & 0x02) m_bItalic = true;
  if (nStyleBits & 0x04) m_bUnderline = true;
  if (nStyleBits & 0x08) m_bStrikeOut = true;
  if (nStyleBits & 0x10) m_bFifth = true;
  m_bCentre = m_bAlignLeft = m_bAlignRight = FALSE;
  // The first match wins, centre before right before left: 0x60 gives centre.
  if (nStyleBits & 0x20) m_bCentre = TRUE;
  else if (nStyleBits & 0x80) m_bAlignRight = TRUE;
  else if (nStyleBits & 0x40) m_bAlignLeft = TRUE;
  InvalidateBackground();
}

void CFontStatic::SetBackColor(COLORREF clr) {
  m_clrBack = clr;
  m_bFillBack = true;
  // Before the window exists only the values are kept; a later paint uses them.
  if (!m_hWnd) return;
  Invalidate(TRUE);
  UpdateWindow();
}

void CFontStatic::SetTextColor(COLORREF clr) {
  m_clrText = clr;
  if (!m_hWnd) return;
  Invalidate(TRUE);
  UpdateWindow();
  InvalidateBackground();
}

void CFontStatic::SetText(const CString &strText) {
  m_strText = strText;
  if (!m_hWnd) return;
  SetWindowText(strText);
  InvalidateBackground();
}

void CFontStatic::InvalidateBackground() {
  if (m_hWnd) InvalidateParentUnder(this);
}

void CFontStatic::SetFontHeight(int nHeight) {
  m_nFontHeight = nHeight;
  InvalidateBackground();
}

void CFontStatic::SetValueFormat(int nSpare1, int nSpare2, int nOffset, const CString &strUnit) {
  m_nSpare1 = nSpare1;
  m_nSpare2 = nSpare2;
  m_nValueOffset = nOffset;
  m_strUnit = strUnit;
}

void CFontStatic::SetValue(int nValue) {
  CString s;
  // With an offset of 12 and the unit dB, the value 15 is shown as 3dB.
  s.Format("%d", nValue - m_nValueOffset);
  SetText(s + m_strUnit);
}

void CFontStatic::StartBlink() {
  m_bBlink = TRUE;
  m_bBlinkPhase = FALSE;
  SetTimer(kBlinkTimer, kBlinkMs);
}

void CFontStatic::StopBlink() {
  m_bBlink = FALSE;
  m_bBlinkPhase = FALSE;
  KillTimer(kBlinkTimer);
  RedrawText();
}

BOOL CFontStatic::DrawLabel(CDC *pDC, BOOL bAllowWordBreak) {
  CString text = GetWindowText();
  CRect rect;
  GetClientRect(&rect);
  COLORREF colour = m_clrText;
  // Red comes first, as StartBlink clears the phase; red and near-white together take two timer
  // periods, 2 seconds.
  if (m_bBlink) colour = m_bBlinkPhase ? RGB(250, 250, 250) : RGB(255, 0, 0);
  pDC->SetBkMode(TRANSPARENT);
  if (m_bFillBack) pDC->FillSolidRect(&rect, m_clrBack);
  CFont font;
  if (!font.CreateFont(m_nFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, "Arial")) {
    AfxMessageBox(g_bChinese ? "字体不能创建!" : "Font could not be created!", MB_OK);
    return FALSE;
  }
  CFont *old = pDC->SelectObject(&font);
  pDC->SetTextColor(colour);
  UINT format;
  // Word break goes before alignment, and left before right; with none of them set the text is
  // centred.
  if (m_bWordBreak && bAllowWordBreak) format = DT_WORDBREAK | DT_VCENTER;
  else if (m_bAlignLeft) format = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP;
  else if (m_bAlignRight) format = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP;
  else format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP;
  pDC->DrawText(text, &rect, format);
  pDC->SelectObject(old);
  return TRUE;
}

void CFontStatic::OnPaint() {
  CPaintDC dc(this);
  DrawLabel(&dc, TRUE);
}

// Draws straight to the window without waiting for a paint message and without erasing: unless
// m_bFillBack is set, the text goes over what is already there.
void CFontStatic::RedrawText() {
  if (!m_hWnd) return;
  CClientDC dc(this);
  DrawLabel(&dc, FALSE);
}

void CFontStatic::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kBlinkTimer) {
    m_bBlinkPhase = !m_bBlinkPhase;
    RedrawText();
  }
  CStatic::OnTimer(nIDEvent);
}

// A null brush leaves the background alone, so what the parent painted there stays visible.
HBRUSH CFontStatic::CtlColor(CDC *pDC, UINT) {
  pDC->SetBkMode(TRANSPARENT);
  return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}
