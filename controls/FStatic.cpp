/*
 * Sets up the graph control, connects it to the channel data, switches between channels and runs
 * the timer that reports edits. BindChannelData has to come first, because the Select methods
 * return without effect while the routes it fetches are null. They all end in SelectChannel, which
 * drops the selected band and redraws. The timer starts when a report is due and stops itself on
 * the first tick that finds none.
 */
#include "controls/FStatic.h"

#include "model/PrivateMessages.h"
#include "controls/HandCursor.h"
#include "framework/win/PaintDC.h"
#include "model/Conversions.h"
#include "model/KTV_Data.h"
#include "model/KTV_MicRoute.h"
#include "model/KTV_MusicRoute.h"
#include "model/KTV_OutData.h"
#include "model/KTV_OutRoute.h"
#include "model/MIC_InData.h"
#include "model/Music_InData.h"

namespace {
const UINT_PTR kReportTimer = 3;
const UINT kReportPeriodMs = 200;
const int kPlotLeft = 40, kPlotTop = 10, kPlotRight = 10, kPlotBottom = 20;
const int kHelpCursorId = 106;  // the help program's stand-in for a missing cursor

// Nine grid lines per decade from 20 Hz; 20 kHz is the plot's edge, not a line.
const int kGridFreq[27] = {20,   30,   40,   50,   60,   70,   80,   90,    100,
                           200,  300,  400,  500,  600,  700,  800,  900,   1000,
                           2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000};
}  // namespace

BEGIN_MESSAGE_MAP(CFStatic, CStatic)
  ON_WM_PAINT()
  ON_WM_SETCURSOR()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_TIMER()
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CFStatic::CFStatic() { LoadCursors(); }

CFStatic::~CFStatic() {
  m_pOwner = nullptr;
  HCURSOR cursors[3] = {m_hMoveCursor, m_hWidthCursor, m_hGainCursor};
  for (int i = 0; i < 3; ++i)
    if (m_bOwnCursors[i] && cursors[i]) ::DestroyCursor(cursors[i]);
  if (m_hLogo) ::DeleteObject(m_hLogo);
}

void CFStatic::LoadCursors() {
  const LPCWSTR ids[3] = {IDC_SIZEALL, IDC_SIZEWE, IDC_SIZENS};
  HCURSOR *slots[3] = {&m_hMoveCursor, &m_hWidthCursor, &m_hGainCursor};
  for (int i = 0; i < 3; ++i) {
    *slots[i] = ::LoadCursorW(nullptr, ids[i]);
    if (!*slots[i]) {
      *slots[i] = CopyHelpViewerCursor(kHelpCursorId);
      // Only a copy that was really made is marked, because the destructor destroys just the
      // marked cursors.
      m_bOwnCursors[i] = *slots[i] != nullptr;
    }
  }
}

void CFStatic::PreSubclassWindow() {
  // A static control lets the mouse through unless it notifies.
  ModifyStyle(0, SS_NOTIFY);
  CStatic::PreSubclassWindow();
}

void CFStatic::RecalcLayout() {
  GetWindowRect(&m_rcWindow);
  GetClientRect(&m_rcClient);
  // A client area of 450 by 230 gives a plot from 40 to 440 across and 10 to 210 down.
  m_rcPlot = m_rcClient;
  m_rcPlot.left += kPlotLeft;
  m_rcPlot.top += kPlotTop;
  m_rcPlot.right -= kPlotRight;
  m_rcPlot.bottom -= kPlotBottom;
  // FreqToGraphX works from the plot's width alone, so the left margin is added to get client
  // coordinates.
  for (int k = 0; k < 27; ++k) m_nGridX[k] = FreqToGraphX(kGridFreq[k], m_rcPlot.Width()) + kPlotLeft;
  m_bReporting = FALSE;  // a window made again has no timer yet
  // An edit still unreported when the window was made again gets its timer back here.
  if (HasReportDue()) StartReports();
}

// The tick runs only while there is something to report: a tick with nothing to say
// would wake the program five times a second for nothing.
void CFStatic::StartReports() {
  // SetTimer on a running id starts its period afresh, so repeated calls during a drag could hold
  // the tick off for as long as they came. If SetTimer fails, the flag stays false and the next
  // call tries again.
  if (m_bReporting || !GetSafeHwnd()) return;
  m_bReporting = SetTimer(kReportTimer, kReportPeriodMs) != 0;
}

void CFStatic::BindChannelData(CKTV_Data *pData, int nType) {
  m_pData = pData;
  m_pEffect = pData ? pData->GetEffect() : nullptr;
  m_pMicRoute = pData ? pData->GetMicRoute() : nullptr;
  m_pMusicRoute = pData ? pData->GetMusicRoute() : nullptr;
  m_pOutRoute = pData ? pData->GetOutRoute() : nullptr;
  // The plot rectangle must be up to date before it is handed to the data below. With null data
  // the layout is still computed and the routes are cleared.
  RecalcLayout();
  if (!pData) return;
  if (nType == FSTATIC_MODE_MUSIC) pData->SetMusicGraphRect(m_rcPlot);
  if (nType == FSTATIC_MODE_OUTPUT) pData->SetOutputGraphRect(m_rcPlot);
}

void CFStatic::SelectChannel(int nKind, CKTVEQ *pEQ, int nCode) {
  m_pEQ = pEQ;
  // The selected band belongs to the previous channel's equaliser, so it must not be kept.
  m_pSelBand = nullptr;
  m_nChannelKind = nKind;
  m_nMode = nKind + 1;
  m_nChannelCode = nCode;
  Redraw(-1);
}

void CFStatic::SelectEffectChannel() {
  if (!m_pEffect) return;
  SelectChannel(0, m_pEffect->GetEQ(), 0);
}

void CFStatic::SelectMicChannel(int nIndex) {
  // A bad index leaves the channel shown before in place.
  if (!m_pMicRoute || nIndex < 0 || nIndex >= m_pMicRoute->GetCount()) return;
  m_pCurMic = m_pMicRoute->GetAt(nIndex);
  // Microphone 2 gets kind 1, mode 2 and code 258; output 2 gets code 770. The effect channel and
  // music input 0 both have code 0, so only the kind tells them apart.
  SelectChannel(1, m_pCurMic->GetEQ(), 256 + nIndex);
}

void CFStatic::SelectMusicChannel(int nIndex) {
  if (!m_pMusicRoute || nIndex < 0 || nIndex >= m_pMusicRoute->GetCount()) return;
  m_pCurMusic = m_pMusicRoute->GetAt(nIndex);
  SelectChannel(2, m_pCurMusic->GetEQ(), nIndex);
}

void CFStatic::SelectOutputChannel(int nIndex) {
  if (!m_pOutRoute || nIndex < 0 || nIndex >= m_pOutRoute->GetCount()) return;
  m_pCurOut = m_pOutRoute->GetAt(nIndex);
  m_nOutIndex = nIndex;
  SelectChannel(3, m_pCurOut->GetEQ(), 768 + nIndex);
}

void CFStatic::SetMode(int nMode) {
  m_nMode = nMode;
  Redraw(-1);
}

void CFStatic::EnableGraph(BOOL bEnable) {
  m_pSelBand = nullptr;
  EnableWindow(bEnable);
  // Paints at once the area that EnableWindow has just invalidated, without waiting for the
  // message queue.
  UpdateWindow();
}

BOOL CFStatic::EnableWindow(BOOL bEnable) {
  InvalidateRect(nullptr, FALSE);
  return CWnd::EnableWindow(bEnable);
}

void CFStatic::StopTimer() { KillTimer(kReportTimer); }

void CFStatic::OnPaint() {
  {
    // The inner block ends the CPaintDC, and so the paint itself, before Redraw runs. Passing the
    // stored item keeps the last marked element marked.
    CPaintDC dc(this);
    DrawFrame(&dc);
  }
  Redraw(m_nRedrawItem);
}

void CFStatic::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kReportTimer) return;
  // A mouse release stays due until m_bMouseReleased is cleared, so the ticks go on until the
  // owner has handled it.
  if (HasReportDue()) {
    PostReports();
    return;
  }
  KillTimer(kReportTimer);
  // Without this, StartReports would take the timer for running and never start it again.
  m_bReporting = FALSE;
}

void CFStatic::OnKillFocus(CWnd *) {
  Default();
  // Posted, not sent, so the owner acts after the focus change is complete.
  if (m_pOwner) m_pOwner->PostMessage(WM_EQGRAPH_KILLFOCUS, 0, 0);
}
