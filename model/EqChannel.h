// CEqChannel: what the output, music and microphone channels keep over CChannelData: the
// block they mirror in the current image (its category, channel number and filter item),
// the band and filter records moved to and from it, the response curve they draw, their
// level and name change flags.
#pragma once

#include "framework/Point.h"
#include "framework/Rect.h"
#include "framework/WinTypes.h"
#include "model/ChangeFlag.h"
#include "model/ChannelData.h"
#include "model/DataDefine.h"
#include "model/EqResponse.h"

class CSendData;

class CEqChannel : public CChannelData {
public:
  ~CEqChannel() override;

  BOOL IsLevelChanged() const { return m_bLevelChanged; }
  void SetLevelChanged(BOOL b) { m_bLevelChanged = b; }
  BOOL IsNameChanged() const { return m_bNameChanged; }
  void SetNameChanged(BOOL b) { m_bNameChanged = b; }

  void LoadFiltersFromImage(const XOVER_ITEM *pXover);
  CSendData *SaveFiltersToImage(BOOL bSend);
  CSendData *SendBand(int nBand, int nItem);

  void SetGraphRect(const CRect &rect);
  // The summed response: the display points' rows follow the equaliser's, the smooth
  // curve takes its float rows.
  virtual void UpdateCurves();
  void UpdateCurveOffset();
  virtual void UpdateBandCurve(int nBand);
  int GetCurveOffset() const { return m_nCurveOffset; }
  const CPoint *GetDisplayPoints() const { return m_ptDisplay; }
  const EQ_POINTF *GetDisplayCurve() const { return m_ptfDisplay; }

protected:
  CEqChannel(int nCategory, int nFilterItem);

  // The channel's band array and filter record in the current image.
  virtual EQ_BAND_ITEM *ImageBands() const = 0;
  virtual XOVER_ITEM *ImageXover() const = 0;

  // A signed 16-bit value of an item, and one brought into 0..nMax.
  static short ItemShort(const BYTE *p);
  static int ClampedItem(const BYTE *p, int nMax);

  // A request for one item of this channel's block; none when bSend is 0.
  CSendData *ItemRequest(BOOL bSend, int nItem) const;
  CSendData *BlockRequest(int nPreset) const;
  // Whole-block exports carry the band and filter targets the user sees, not the
  // frequencies still stepping toward them.
  void WriteBandTargets();
  void WriteFilterTargets();

  // The smooth curve's rows from the equaliser's float curve.
  void TakeCurveRows();
  // The display points' rows from the equaliser's integer curve, moved to the curve offset.
  void TakeCurvePoints();
  // The smooth curve's columns for the graph's width.
  void LayOutCurveColumns();

  int m_nChannel;
  CChangeFlag m_bLevelChanged;
  CChangeFlag m_bNameChanged;

private:
  int m_nCategory;
  int m_nFilterItem;
  CPoint m_ptDisplay[EQ_GRID_POINTS];
  EQ_POINTF m_ptfDisplay[EQ_GRID_POINTS];
  int m_nCurveOffset;
  int m_nGraphHeight;
  int m_nGraphWidth;
};
