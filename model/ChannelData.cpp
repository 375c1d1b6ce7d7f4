/*
 * Passes a channel's filter work on to its equaliser and adds what belongs to the channel: its
 * group flags and how many elements bypass covers.
 */
#include "model/ChannelData.h"

CChannelData::CChannelData() : m_bAllOff(FALSE), m_clrColor(0), m_clrCurve(0xFF000000), m_nSpareFlag(1) {}

CChannelData::~CChannelData() {}

void CChannelData::SetAllChanged(BOOL b) {
  SetGroupsChanged(b);
  m_EQ.StepAllTowardTarget(b);
}

BOOL CChannelData::TakeFilterChange() { return m_EQ.TakeFilterChange(); }

CFilter *CChannelData::GetBand(int i) const { return m_EQ.GetFilter(i); }

CFilter *CChannelData::GetHPF() const { return m_EQ.GetHighPass(); }

CFilter *CChannelData::GetLPF() const { return m_EQ.GetLowPass(); }

int CChannelData::GetBypassCount() const { return m_EQ.GetCount(); }

void CChannelData::SetAllBypass(BOOL b) { m_EQ.SetAllBypass(b, GetBypassCount()); }

BOOL CChannelData::UpdateAllOff() {
  // The virtual count lets a derived channel leave trailing elements out of both bypass and this
  // test.
  m_bAllOff = m_EQ.IsAllOff(GetBypassCount());
  return m_bAllOff;
}
