// CFilter: one element of a channel's equaliser (a peaking band, a shelf, or the
// channel's high-pass or low-pass filter): its parameters as display values, the
// device codes of the band record, the change flag that makes the scanner send it,
// the stepped frequency that keeps every jump on the wire within one octave, its
// 241-point response and its handles on the response graph.
#pragma once

#include "framework/Object.h"
#include "framework/Point.h"
#include "framework/Rect.h"
#include "framework/String.h"
#include "framework/WinTypes.h"
#include "model/ChangeFlag.h"
#include "model/EqResponse.h"

class CArchive;
class CLinkedSlider;

#define EQ_POLYGON_POINTS (EQ_GRID_POINTS + 2)

class CFilter : public CObject {
  DECLARE_SERIAL(CFilter)

public:
  CFilter();
  ~CFilter() override;
  void Serialize(CArchive &ar) override;

  // Setters.
  void SetFreq(int nFreq, BOOL bFromUser);
  void SetStepFreq(int nFreq) { m_nStepFreq = nFreq; }
  void SetGainCode(int nCode);
  void SetGain(double dGain);
  void SetBandwidthStep(int nStep);
  void ApplyBandwidthStep(int nStep) { SetBandwidthStep(nStep); }
  void SetBandwidth(double dBandwidth);
  void SetSlope(int nSlope, BOOL bFromUser);
  void SetFamily(int nFamily, BOOL bFromUser);
  void SetKind(int nKind);
  void SetBandType(int nType);
  void SetLowShelfSlope(int nCode) { SetBandType(1 + nCode); }
  void SetHighShelfSlope(int nCode) { SetBandType(3 + nCode); }
  void SetFlat(BOOL bFlat);
  void SetAllBypass(BOOL bBypass);
  void ResetBand(int nFreq);
  void SetFreqLock(BOOL bLock);
  void StepFreqTowardTarget(BOOL bFlag);
  void GiveUpStepping();  // the target counts as sent; unmarked
  void CopyFrom(const CFilter *pOther);
  // The other band's gain as it keeps it, with its flat and bypass flags: a band without
  // effect passes on its real gain, not the 0 dB it reports.
  void CopyGainFrom(const CFilter *pOther);
  void SetLayoutMode(int nMode) { m_nLayoutMode = nMode; }
  void SetSlopeSet(int nSet) { m_nSlopeSet = nSet; }
  void SetIndex(int nIndex) { m_nIndex = nIndex; }
  void SetChannelKind(int nCode) { m_nChannelKind = nCode; }
  void SetLinkedCtrl(CLinkedSlider *pSlider) { m_pSlider = pSlider; }
  void SetTag(int nTag) { m_nTag = nTag; }
  void SetDirty(BOOL bDirty) { m_bDirty = bDirty; }

  // Getters.
  int GetFreq() const { return m_nFreq; }
  int GetFrequency() const { return m_nFreq; }
  int GetStepFreq() const { return m_nStepFreq; }
  int GetGainCode() const;
  static double GainFromCode(int nCode);
  double GetGain() const { return m_dGain; }
  int GetBandwidthStep() const;
  double GetBandwidth() const { return m_dBandwidth; }
  double GetQ() const;
  int GetFamily() const { return m_nFamily; }
  int GetSlope() const { return m_nSlope; }
  int GetShelfSlope() const { return m_nSlope; }
  int GetSlopeSet() const { return m_nSlopeSet; }
  int GetKind() const { return m_nKind; }
  int GetIndex() const { return m_nIndex; }
  int GetLayoutMode() const { return m_nLayoutMode; }
  int GetChannelKind() const { return m_nChannelKind; }
  int GetTag() const { return m_nTag; }
  BOOL IsFreqLocked() const { return m_bFreqLock; }
  BOOL IsDirty() const { return m_bDirty; }
  BOOL IsFlat() const { return m_bFlat; }
  BOOL IsBypassed() const { return m_bBypass; }
  BOOL IsOff() const { return m_bBypass ? m_bBypass : m_bFlat; }
  int GetBandType() const;
  BYTE GetSlopeByte() const { return static_cast<BYTE>(m_nSlope); }
  BYTE GetFamilyByte() const { return static_cast<BYTE>(m_nFamily); }
  BYTE GetKindByte() const { return static_cast<BYTE>(m_nKind); }
  BYTE GetIndexByte() const { return static_cast<BYTE>(m_nIndex); }
  CLinkedSlider *GetLinkedCtrl() const { return m_pSlider; }

  // Texts.
  CString FormatFreqText() const;
  CString FormatGainText() const;
  CString FormatBandwidthText() const;
  CString FormatQText() const;
  CString FormatFamilyText() const;
  CString FormatShelfSlopeText() const;
  CString FormatSlopeText() const;
  CString FormatKindText() const;
  CString FormatHandleLabel();

  // Response (dB at the 241 grid frequencies) and the curve polygon.
  void UpdateResponse();
  // A record loaded field by field computes the response once, when the hold ends.
  void HoldResponse() { m_bResponseHeld = TRUE; }
  void ReleaseResponse() {
    m_bResponseHeld = FALSE;
    UpdateResponse();
  }
  const double *GetResponse() const { return m_dResponse; }
  const CPoint *GetPolygon() const { return m_ptPolygon; }

  // Handles on the response graph.
  void SetGraphRect(const CRect &rect);
  int GetGraphWidth() const { return m_nGraphWidth; }
  int GetGraphHeight() const { return m_nGraphHeight; }
  void LayoutBandHandle();
  void LayoutWidthHandles();
  void LayoutCutoffHandle();
  const CRect &GetHandleRect() const { return m_rcHandle; }
  const CRect &GetLeftWidthRect() const { return m_rcLeftWidth; }
  const CRect &GetRightWidthRect() const { return m_rcRightWidth; }
  const CRect &GetLabelRect() const { return m_rcLabel; }
  const CString &GetLabelText() const { return m_strLabel; }

  // Hover and drag state, set by the graph.
  void SetHandleHot(BOOL b) { m_bHandleHot = b; }
  void SetLeftHot(BOOL b) { m_bLeftHot = b; }
  void SetRightHot(BOOL b) { m_bRightHot = b; }
  void SetHandleDragged(BOOL b) { m_bHandleDragged = b; }
  void SetLeftDragged(BOOL b) { m_bLeftDragged = b; }
  void SetRightDragged(BOOL b) { m_bRightDragged = b; }
  BOOL IsHandleHot() const { return m_bHandleHot; }
  BOOL IsLeftHot() const { return m_bLeftHot; }
  BOOL IsRightHot() const { return m_bRightHot; }
  BOOL IsHandleDragged() const { return m_bHandleDragged; }
  BOOL IsLeftDragged() const { return m_bLeftDragged; }
  BOOL IsRightDragged() const { return m_bRightDragged; }

  // Drags. A drag moves a value only along the axis the pointer left the press on, by the
  // pointer's distance from the press: a grab alone, or a move along the other axis,
  // keeps the value exactly.
  void BeginDrag(CPoint point);
  void BeginBandwidthDrag(CPoint point);
  BOOL DragHandle(CPoint point);
  BOOL DragBandwidth(CPoint point);
  BOOL DragCutoff(CPoint point, int nLimit);
  BOOL DragCutoffClamped(CPoint point, int nLimit);
  BOOL DragCutoffNoFloor(CPoint point, int nLimit);
  BOOL DragCutoffTweeter(CPoint point, int nLimit);
  BOOL DragCutoffMax100(CPoint point, int nLimit);
  BOOL DragCutoffMax1000(CPoint point, int nLimit);

private:
  void CalcPeakingResponse();
  void CalcShelfResponse();
  void CalcHighPassResponse();
  void CalcLowPassResponse();
  void CalcCutResponse();
  void ClearResponse();
  void UpdatePolygonRows();
  void Relayout();
  void MarkFromUser();
  int GraphX(double dFreq) const;
  int DragX(CPoint point) const;
  int RestoreAtPress(CPoint point);
  void RememberPress(CPoint point);
  double ShiftFreq(double dFreq, int nDx) const;
  BOOL DragGain(int nDy);
  static int BandwidthStepOf(double dBandwidth);
  BOOL DragCutoffDefault(CPoint point, int nLimit);
  BOOL SetCutoffFromDrag(int nFreq, int nLimit, BOOL bTweeter);
  BOOL HasGraph() const { return m_nGraphWidth >= 3 && m_nGraphHeight > 0; }
  void LayoutBandLabel();
  CString FormatGainPart() const;

  double m_dResponse[EQ_GRID_POINTS];
  CPoint m_ptGrab;
  CPoint m_ptPress;       // where the drag's press was
  int m_nPressFreq;       // the values there
  double m_dPressGain;
  BOOL m_bPressFlat;
  BOOL m_bPressBypass;
  double m_dPressBandwidth;
  int m_nLeftGrab;
  int m_nRightGrab;
  CRect m_rcHandle;
  CRect m_rcLeftWidth;
  CRect m_rcRightWidth;
  BOOL m_bHandleHot;
  BOOL m_bLeftHot;
  BOOL m_bRightHot;
  BOOL m_bHandleDragged;
  BOOL m_bLeftDragged;
  BOOL m_bRightDragged;
  CLinkedSlider *m_pSlider;
  int m_nKind;
  int m_nFreq;
  int m_nStepFreq;
  int m_nChannelKind;
  double m_dGain;
  BOOL m_bFlat;
  BOOL m_bBypass;
  BOOL m_bSavedBypass;
  double m_dBandwidth;
  int m_nFamily;
  int m_nSlope;
  int m_nIndex;
  int m_nGraphWidth;
  int m_nGraphHeight;
  int m_nLayoutMode;
  CChangeFlag m_bDirty;
  BOOL m_bResponseHeld = FALSE;
  int m_nTag;
  int m_nSlopeSet;
  BOOL m_bFreqLock;
  CPoint m_ptPolygon[EQ_POLYGON_POINTS];
  CRect m_rcLabel;
  CString m_strLabel;
};
