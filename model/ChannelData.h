// CChannelData: what every channel with an equaliser keeps over it (music, microphone,
// effect and output): the equaliser, its all-off state, its colours, and the rule its
// setters follow: store the value, then mark the value's group for sending only while the
// PC is in step with the processor.
#pragma once

#include "framework/Object.h"
#include "framework/WinTypes.h"
#include "model/ChangeFlag.h"
#include "model/DataDefine.h"
#include "model/KTVEQ.h"

class CFilter;

class CChannelData : public CObject {
public:
  ~CChannelData() override;

  void SetAllChanged(BOOL b);
  BOOL TakeFilterChange();
  void GiveUpStepping() { m_EQ.GiveUpStepping(); }

  void SetColor(COLORREF clr) { m_clrColor = clr; }
  COLORREF GetColor() const { return m_clrColor; }
  void SetCurveColor(DWORD clrArgb) { m_clrCurve = clrArgb; }
  DWORD GetCurveColor() const { return m_clrCurve; }
  // A flag the route sets and nothing reads.
  void SetSpareFlag(int n) { m_nSpareFlag = n; }
  int GetSpareFlag() const { return m_nSpareFlag; }

  CKTVEQ *GetEQ() { return &m_EQ; }
  const CKTVEQ *GetEQ() const { return &m_EQ; }
  CFilter *GetBand(int i) const;
  CFilter *GetHPF() const;
  CFilter *GetLPF() const;
  void SetAllBypass(BOOL b);
  BOOL UpdateAllOff();

protected:
  CChannelData();

  // The elements, from the first, that bypass and all-off cover: all of them by default.
  virtual int GetBypassCount() const;
  // The channel's own group change flags, set together by SetAllChanged.
  virtual void SetGroupsChanged(BOOL b) = 0;

  template <typename T> static void SetMarked(T &field, const T &value, CChangeFlag &bChanged) {
    field = value;
    bChanged = g_bDevOnline;
  }

  CKTVEQ m_EQ;
  BOOL m_bAllOff;

private:
  COLORREF m_clrColor;
  DWORD m_clrCurve;
  int m_nSpareFlag;
};
