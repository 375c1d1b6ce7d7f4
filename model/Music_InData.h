// CMusic_InData: one of the processor's four music inputs, mirroring one MUSIC_BLOCK of
// the current image; built like the output channel, with a gate and the item-34 values
// in place of the mix rows and the limiter.
#pragma once

#include "framework/Point.h"
#include "framework/Rect.h"
#include "framework/String.h"
#include "framework/WinTypes.h"
#include "model/ChangeFlag.h"
#include "model/ChannelData.h"
#include "model/DataDefine.h"
#include "model/KTVEQ.h"

class CArchive;
class CSendData;

class CMusic_InData : public CChannelData {
  DECLARE_SERIAL(CMusic_InData)

public:
  CMusic_InData();
  ~CMusic_InData() override;
  void Serialize(CArchive &ar) override;

  void InitEQ(int nLastBand, int nFilterItem, int nUnused = 0);

  void SetChannel(int n) { m_nChannel = n; }
  int GetChannel() const { return m_nChannel; }
  void SetColor(COLORREF clr) { m_clrColor = clr; }
  COLORREF GetColor() const { return m_clrColor; }
  void SetCurveColor(DWORD clrArgb) { m_clrCurve = clrArgb; }
  DWORD GetCurveColor() const { return m_clrCurve; }
  void SetSpareFlag(int n) { m_nSpareFlag = n; }
  int GetSpareFlag() const { return m_nSpareFlag; }
  void SetName(const CString &strName);
  CString GetName() const { return m_strName; }
  void SetNameItem(BYTE b) { m_byNameItem = b; }
  BYTE GetNameItem() const { return m_byNameItem; }
  int GetLevelItem() const { return m_nLevelItem; }
  int GetItem34Item() const { return m_nItem34Item; }

  void SetOn(int n);
  void SetPhase(int n);
  void SetLevel(int n);
  void SetDelay(int n);
  void SetFreqLock(int n);
  void SetGateThreshold(int n);
  void SetItem34Word(int n);
  void SetItem34Byte2(int n);
  void SetItem34Byte3(int n);
  int GetOn() const { return m_nOn; }
  int GetPhase() const { return m_nPhase; }
  int GetLevel() const { return m_bMuted ? 0 : m_nLevel; }
  BOOL IsMuted() const { return m_bMuted; }
  int GetDelay() const { return m_nDelay; }
  int GetFreqLock() const { return m_nEqLock; }
  int GetGateThreshold() const { return m_nGateThreshold; }
  int GetItem34Word() const { return m_nItem34Word; }
  int GetItem34Byte2() const { return m_nItem34Byte2; }
  int GetItem34Byte3() const { return m_nItem34Byte3; }

  BOOL IsLevelChanged() const { return m_bLevelChanged; }
  void SetLevelChanged(BOOL b) { m_bLevelChanged = b; }
  BOOL IsNameChanged() const { return m_bNameChanged; }
  void SetNameChanged(BOOL b) { m_bNameChanged = b; }
  BOOL IsGateChanged() const { return m_bGateChanged; }
  void SetGateChanged(BOOL b) { m_bGateChanged = b; }
  BOOL IsItem34Changed() const { return m_bItem34Changed; }
  void SetItem34Changed(BOOL b) { m_bItem34Changed = b; }

  int GetEQBandCount() const { return m_EQ.GetCount() - 2; }

  void LoadFromImage(const BYTE *pBlock);
  void LoadLevelItem(const BYTE *pItem);
  void LoadFiltersFromImage(const XOVER_ITEM *pXover);
  void LoadGateItem(const BYTE *pItem);
  void LoadItem34(const BYTE *pItem);
  CSendData *SaveLevelToImage(BOOL bSend);
  CSendData *SaveFiltersToImage(BOOL bSend);
  CSendData *SaveGateToImage(BOOL bSend);
  CSendData *SaveItem34ToImage(BOOL bSend);
  CSendData *SendBand(int nBand, int nItem);
  CSendData *SendName();
  void SaveToImage();
  CSendData *SendAll(int nPreset);

  void SetGraphRect(const CRect &rect);
  void UpdateCurves();
  void UpdateCurveOffset();
  void UpdateBandCurve(int nBand);
  int GetCurveOffset() const { return m_nCurveOffset; }
  const CPoint *GetDisplayPoints() const { return m_ptDisplay; }
  const EQ_POINTF *GetDisplayCurve() const { return m_ptfDisplay; }

  void CopyFrom(const CMusic_InData *pSource);

  CString FormatLevelText() const;
  CString FormatPhaseText() const;
  CString FormatOnText() const;
  CString FormatDelayText() const;
  CString FormatItem34WordText() const;
  CString FormatGateText() const;

private:
  // Bypass and all-off stop at the bands: the filters keep their own.
  int GetBypassCount() const override;
  void SetGroupsChanged(BOOL b) override;
  MUSIC_BLOCK *Block() const;
  CSendData *ItemRequest(BOOL bSend, int nItem) const;
  void ApplyFreqLock(int n);
  void WriteName(MUSIC_BLOCK *pBlock) const;

  CPoint m_ptDisplay[EQ_GRID_POINTS];
  EQ_POINTF m_ptfDisplay[EQ_GRID_POINTS];
  int m_nCurveOffset;
  int m_nGraphHeight;
  int m_nGraphWidth;
  CString m_strName;
  BYTE m_byNameItem;
  int m_nOn;
  int m_nPhase;
  int m_nLevel;
  int m_nEqLock;
  BOOL m_bMuted;
  int m_nDelay;
  int m_nLevelItem;
  int m_nGateThreshold;
  int m_nGateItem;
  int m_nItem34Word;
  int m_nItem34Byte2;
  int m_nItem34Byte3;
  int m_nItem34Item;
  CChangeFlag m_bLevelChanged;
  CChangeFlag m_bNameChanged;
  CChangeFlag m_bGateChanged;
  CChangeFlag m_bItem34Changed;
  int m_nChannel;
  COLORREF m_clrColor;
  DWORD m_clrCurve;
  int m_nSpareFlag;
};
