// CKTVEQ: one channel's equaliser: its bands, then one high-pass and one low-pass
// filter, all owned CFilter elements; sums their responses into the channel curve and
// moves one band to and from the 8-byte band record of the device image.
#pragma once

#include "framework/ObArray.h"
#include "framework/Point.h"
#include "framework/Rect.h"
#include "framework/WinTypes.h"
#include "model/DataDefine.h"
#include "model/EqResponse.h"

#include <vector>

class CArchive;
class CFilter;

class CKTVEQ : public CObArray {
  DECLARE_SERIAL(CKTVEQ)

public:
  CKTVEQ();
  ~CKTVEQ() override;
  void Serialize(CArchive &ar) override;

  void BuildMicBands(int nLastBand, int nFilterItem, int nLowPassFreq);
  void BuildMusicBands(int nLastBand, int nFilterItem, int nLowPassFreq);
  void BuildEffectBands(int nLastBand, int nFilterItem, int nLowPassFreq);
  void BuildOutputBands(int nLastBand, int nFilterItem, int nHighPassRule, int nHighPassFreq,
                        int nLowPassFreq);
  void DeleteBands();

  int GetCount() const { return static_cast<int>(GetSize()); }
  CFilter *GetFilter(int i) const;
  int GetHPF() const;
  int GetLPF() const;
  // The elements before the two filters.
  int GetEQBandCount() const { return GetCount() - 2; }
  CFilter *GetHighPass() const { return GetFilter(GetHPF()); }
  CFilter *GetLowPass() const { return GetFilter(GetLPF()); }
  BYTE GetBandIndexByte(int i) const;
  int GetSpare() const { return m_nSpare; }

  void SetGraphRect(const CRect &rect);
  int GetGraphWidth() const { return m_nGraphWidth; }
  int GetGraphHeight() const { return m_nGraphHeight; }
  void CalcCurve();
  void CalcCurveF();
  void CalcCurveInt();
  void CalcBandCurve(int nElement);
  const CPoint *GetCurve() const { return m_ptCurve; }
  const EQ_POINTF *GetCurveF() const { return m_ptfCurve; }

  void CopyFrom(const CKTVEQ *pOther);

  // Operations the channels share. nElements counts from element 0: some channels include
  // the filters, the music inputs stop at the bands.
  void StepAllTowardTarget(BOOL b);
  void GiveUpStepping();
  // The frequencies last sent (or stepping), element by element, and put back.
  std::vector<int> GetStepFreqs() const;
  void SetStepFreqs(const std::vector<int> &steps);
  BOOL TakeFilterChange();
  void SetFreqLock(int n);
  void SetAllBypass(BOOL b, int nElements);
  BOOL IsAllOff(int nElements) const;

  // The band record as the device takes it. PackBand carries the stepped frequency the
  // scanner sends; PackBandTarget the frequency the user sees, for whole-block exports.
  const EQ_BAND_ITEM *PackBand(int nElement);
  const EQ_BAND_ITEM *PackBandTarget(int nElement);
  void UnpackBand(const EQ_BAND_ITEM *pItem, int nElement);
  // Every band of a block's band array; the filters travel in the XOVER_ITEM record.
  void UnpackBands(const EQ_BAND_ITEM *pItems);
  void PackBandTargets(EQ_BAND_ITEM *pItems);

  // The high-pass and low-pass pair of the XOVER_ITEM record. ClampXover brings device or
  // file values into range: 20..20000 Hz, family 0..2, slope 0..8.
  static XOVER_ITEM ClampXover(const XOVER_ITEM *pXover);
  // Sets both filters as loaded data (not user edits) and leaves them unmarked.
  void LoadFilters(const XOVER_ITEM *pXover);
  // The stepped frequencies the scanner sends, or the targets for whole-block exports.
  void SaveFilters(XOVER_ITEM *pXover, BOOL bTarget) const;

private:
  CFilter *AppendBand(int nFreq, int nIndex);
  CFilter *AppendFilter(int nKind, int nIndex);
  void AddSlopeSetOneFilters(int nFilterItem, int nLowPassFreq, int nFamily);
  void SumResponses(double *pdDb) const;
  const EQ_BAND_ITEM *Pack(int nElement, int nFreq);

  CPoint m_ptCurve[EQ_GRID_POINTS];
  EQ_POINTF m_ptfCurve[EQ_GRID_POINTS];
  int m_nGraphHeight;
  int m_nGraphWidth;
  int m_nSpare;
  EQ_BAND_ITEM m_BandItem;
};
