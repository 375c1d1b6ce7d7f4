// The input-mix page's level editing: the four user paths (edit, spin, minus and plus,
// slider) end in one commit; the view's speaker assignments set whole default mixes.
#include "pages/input/MixInPutCom.h"

#include "controls/PageHost.h"
#include "model/DataDefine.h"
#include "model/Globals.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/PrivateMessages.h"

// Remembers the level, gives it to the channel object and posts it, by value, to the page
// itself for the image byte; the view hears of it after that.
void CMixInPutCom::Commit(int nSource) {
  const int v = m_nValue;
  Remember(nSource, v);
  if (m_pOutData)
    m_pOutData->SetMixLevel(nSource, static_cast<BYTE>(v));
  m_Change.nSource = nSource;
  PostMessage(WM_MIX_SET_LEVEL, PackMixRef(m_Change.nOutput, nSource), v);
}

LRESULT CMixInPutCom::OnMixSetLevel(WPARAM wParam, LPARAM lParam) {
  MIX_SOURCE_REF ref;
  int nLevel = 0;
  if (!UnpackMixRef(wParam, lParam, &ref, &nLevel))
    return 0;
  SetImageLevel(ref.nOutput, ref.nSource, nLevel);
  if (m_pView)
    m_pView->HostWnd()->PostMessage(WM_MIX_LEVEL_CHANGED, wParam, lParam);
  return 0;
}

// A click into the edit, or the edit losing the focus after typing: the shown (or typed)
// level is applied.
void CMixInPutCom::OnLevelEdit(UINT nId) {
  const int k = MixSourceOfEdit(static_cast<int>(nId));
  if (k)
    ApplyEdit(k);
}

void CMixInPutCom::ApplyEdit(int k) {
  PostMessage(WM_MIX_REDRAW_METER, k, 0);
  const int v = m_editLevel[k - 1].GetValue();
  m_nValue = v;
  m_spinLevel[k - 1].SetPos(v);
  m_sliderLevel[k - 1].SetPos(v);
  m_sliderShadow[k - 1].SetPos(v);
  Commit(k);
}

void CMixInPutCom::OnLevelSpin(UINT nId) {
  const int k = MixSourceOfSpin(static_cast<int>(nId));
  if (!k)
    return;
  m_nValue = m_spinLevel[k - 1].GetPos();
  ShowTwins(k, m_nValue);
  Commit(k);
}

void CMixInPutCom::OnLevelDown(UINT nId) {
  const int k = MixSourceOfDown(static_cast<int>(nId));
  if (k)
    StepLevel(k, -1);
}

void CMixInPutCom::OnLevelUp(UINT nId) {
  const int k = MixSourceOfUp(static_cast<int>(nId));
  if (k)
    StepLevel(k, +1);
}

void CMixInPutCom::StepLevel(int k, int nDelta) {
  int v = m_spinLevel[k - 1].GetPos() + nDelta;
  if (v < 0)
    v = 0;
  if (v > MIX_LEVEL_MAX)
    v = MIX_LEVEL_MAX;
  m_nValue = v;
  ShowTwins(k, v);
  m_spinLevel[k - 1].SetPos(v);
  Commit(k);
}

LRESULT CMixInPutCom::OnSliderMoving(WPARAM wParam, LPARAM) {
  ApplySlider(static_cast<int>(wParam));
  return 0;
}

LRESULT CMixInPutCom::OnSliderMoved(WPARAM wParam, LPARAM) {
  ApplySlider(static_cast<int>(wParam));
  return 0;
}

void CMixInPutCom::ApplySlider(int nId) {
  const int k = MixSourceOfSlider(nId);
  if (!k)
    return;
  const int v = m_sliderLevel[k - 1].GetPos();
  m_nValue = v;
  Remember(k, v);
  m_editLevel[k - 1].SetValue(v);
  if (!m_spinLevel[k - 1].SetPos(v)) {
    if (m_pView)
      m_pView->ReportValueOutOfRange();
    return;
  }
  m_sliderShadow[k - 1].SetPos(v);
  m_stcValue[k - 1].SetWindowText(m_editLevel[k - 1].GetWindowText());
  Commit(k);
}

LRESULT CMixInPutCom::OnMixRequestChannel(WPARAM wParam, LPARAM lParam) {
  if (m_pView)
    m_pView->HostWnd()->PostMessage(WM_MIX_SELECT_CHANNEL, wParam, lParam);
  return 0;
}

void CMixInPutCom::ApplyDefaultMix(int nOutput, int nCode) {
  if (nOutput < 0 || nOutput >= KTV_OUT_COUNT || !m_pData)
    return;
  BYTE byLevels[MIX_SOURCE_COUNT];
  DefaultMixLevels(nCode, byLevels);
  const BOOL bCurrent = nOutput == g_nCurOut;
  for (int k = 1; k <= MIX_REMEMBERED_LOW; ++k)
    m_nSourceLevel[k - 1][nOutput] = byLevels[k - 1];
  if (bCurrent) {
    for (int k = MIX_REMEMBERED_LOW + 1; k <= MIX_SOURCE_COUNT; ++k)
      m_nSourceLevelHi[k - MIX_REMEMBERED_LOW - 1] = byLevels[k - 1];
  }
  CKTV_OutData *pOut = m_pData->GetOutput(nOutput);
  for (int k = 1; k <= MIX_SOURCE_COUNT; ++k) {
    if (bCurrent)
      ShowLevel(k, byLevels[k - 1]);
    if (pOut)
      pOut->SetMixLevel(k, byLevels[k - 1]);
    SetImageLevel(nOutput, k, byLevels[k - 1]);
  }
}
