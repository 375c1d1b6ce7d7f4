#include "controls/GradientProgressCtrl.h"

#include "controls/MyMemDC.h"
#include "controls/logic/GradientMath.h"
#include "framework/win/PaintDC.h"
#include "model/PrivateMessages.h"

BEGIN_MESSAGE_MAP(CGradientProgressCtrl, CProgressCtrl)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_CTLCOLOR_REFLECT()
  ON_WM_TIMER()
  ON_MESSAGE(WM_PROGRESS_LATEST, OnLatestPos)
END_MESSAGE_MAP()

namespace {
// The bar shows a new position at most once a period. The common control's own marquee
// timer is 1.
const UINT_PTR kLatestTimerId = 2;
const UINT kLatestPeriodMs = 50;
}  // namespace

CGradientProgressCtrl::CGradientProgressCtrl() : m_clrBkGround(::GetSysColor(COLOR_BTNFACE)) {}

void CGradientProgressCtrl::SetRange(int nLower, int nUpper) {
  m_nLower = nLower;
  m_nUpper = nUpper;
  m_nPos = nLower;
  CProgressCtrl::SetRange(static_cast<short>(nLower), static_cast<short>(nUpper));
}

// A worker may move the bar a thousand times a second; a message for each would keep
// the window's thread from the user's input (posted messages go first). The latest
// position is kept, and a message is posted only when none waits and the bar is not
// resting between two positions shown: the window takes the latest when it comes to it.
BOOL CGradientProgressCtrl::SetPos(int nPos) {
  if (nPos > m_nUpper) nPos = m_nUpper;
  m_nPos = nPos;
  if (m_bPosPosted.exchange(true)) return TRUE;
  if (::PostMessageW(m_hWnd, WM_PROGRESS_LATEST, 0, 0)) return TRUE;
  m_bPosPosted = false;
  return FALSE;
}

LRESULT CGradientProgressCtrl::OnLatestPos(WPARAM, LPARAM) {
  ShowLatest();
  return 0;
}

// Even one message waiting at most, taken again as soon as a fast worker posts it, keeps a
// posted message ahead of the user's click most of the time. So after each position shown
// the flag stays up for a period and workers post nothing; the next position comes with
// the timer, which a thread takes only when no input waits.
void CGradientProgressCtrl::ShowLatest() {
  m_nShown = m_nPos;
  CProgressCtrl::SetPos(m_nShown);
  if (!SetTimer(kLatestTimerId, kLatestPeriodMs, nullptr)) m_bPosPosted = false;
}

// The flag goes before the position is read: a position stored after this read posts again.
void CGradientProgressCtrl::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kLatestTimerId) {
    CProgressCtrl::OnTimer(nIDEvent);
    return;
  }
  KillTimer(kLatestTimerId);
  m_bPosPosted = false;
  if (m_nPos != m_nShown && !m_bPosPosted.exchange(true)) ShowLatest();
}

void CGradientProgressCtrl::ShowPosNow(int nPos) {
  if (nPos > m_nUpper) nPos = m_nUpper;
  m_nPos = nPos;
  m_nShown = nPos;
  CProgressCtrl::SetPos(nPos);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CGradientProgressCtrl::SetStep(int nStep) {
  m_nStep = nStep;
  CProgressCtrl::SetStep(nStep);
}

void CGradientProgressCtrl::StepIt() {
  m_nPos = m_nPos + m_nStep;
  CProgressCtrl::StepIt();
}

BOOL CGradientProgressCtrl::OnEraseBkgnd(CDC *) { return TRUE; }

HBRUSH CGradientProgressCtrl::CtlColor(CDC *, UINT) { return nullptr; }

void CGradientProgressCtrl::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  const int pos = m_nPos;
  if (pos <= m_nLower || pos > m_nUpper) {
    CRect r = client;
    r.InflateRect(2, 2);
    CBrush brush(m_clrBkGround);
    dc.FillRect(&r, &brush);
    return;
  }
  const BOOL vertical = (GetStyle() & PBS_VERTICAL) != 0;
  const int extent = vertical ? client.bottom : client.right;
  DrawGradient(&dc, client, ProgressFilledLength(pos, m_nUpper, extent), vertical);
  if (!m_bShowPercent) return;
  CString text = ProgressPercentText(pos, m_nLower, m_nUpper);
  dc.SetTextColor(m_clrText);
  dc.SetBkMode(TRANSPARENT);
  dc.DrawText(text, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CGradientProgressCtrl::DrawGradient(CDC *pDC, const CRect &rectClient, int nLength, BOOL bVertical) {
  CMyMemDC mem(pDC);
  const int n = GradientBandCount(m_clrStart, m_clrEnd);
  if (n == 0) return;
  const int extent = bVertical ? rectClient.bottom : rectClient.right;
  for (int i = 0; i < n; ++i) {
    int nearEdge = 0, farEdge = 0;
    GradientBandEdges(i, n, extent, nearEdge, farEdge);
    CRect band = bVertical ? CRect(0, nearEdge, rectClient.right + 1, farEdge)
                           : CRect(nearEdge, 0, farEdge, rectClient.bottom + 1);
    CBrush brush(GradientBandColour(m_clrStart, m_clrEnd, i));
    mem.FillRect(&band, &brush);
    if (farEdge > nLength) {
      CRect rest = bVertical ? CRect(0, farEdge, rectClient.right, rectClient.bottom)
                             : CRect(farEdge, 0, rectClient.right, rectClient.bottom);
      CBrush back(m_clrBkGround);
      mem.FillRect(&rest, &back);
      break;
    }
  }
}
