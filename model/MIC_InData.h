// CMIC_InData: the processor's microphone input, mirroring the MIC_BLOCK of the current
// image. Loaded from the image, written back with every whole export and drawn; no page
// edits it and the change scanner does not visit it.
#pragma once

#include "framework/Point.h"
#include "framework/Rect.h"
#include "framework/String.h"
#include "framework/WinTypes.h"
#include "model/ChannelData.h"
#include "model/DataDefine.h"
#include "model/KTVEQ.h"

class CArchive;
class CSendData;

#define KTV_MIC_NAME_SIZE 8

class CMIC_InData : public CChannelData {
  DECLARE_SERIAL(CMIC_InData)

public:
  CMIC_InData();
  ~CMIC_InData() override;
  void Serialize(CArchive &ar) override;

  void InitEQ(int nLastBand, int nFilterItem, int nUnused = 0);

  void SetName(const char *pszName);
  CString GetName() const;
  char *GetNameBuffer() { return m_szName; }
  void SetChannel(BYTE by) { m_byChannel = by; }
  BYTE GetChannel() const { return m_byChannel; }
  void SetColor(COLORREF clr) { m_clrColor = clr; }
  COLORREF GetColor() const { return m_clrColor; }
  void SetCurveColor(DWORD clrArgb) { m_clrCurve = clrArgb; }
  DWORD GetCurveColor() const { return m_clrCurve; }
  void SetSpareFlag(int n) { m_nSpareFlag = n; }
  int GetSpareFlag() const { return m_nSpareFlag; }
  void SetNameItem(int n) { m_nNameItem = n; }
  int GetNameItem() const { return m_nNameItem; }
  void SetLevelItem(int n) { m_nLevelItem = n & 0xFF; }
  int GetLevelItem() const { return m_nLevelItem; }
  void SetGateItem(int n) { m_nGateItem = n & 0xFF; }
  int GetGateItem() const { return m_nGateItem; }
  void SetItem12Item(int n) { m_nItem12Item = n & 0xFF; }
  int GetItem12Item() const { return m_nItem12Item; }

  void SetMicLevel(int n);
  void SetVolume(int n);
  void SetMuted(BOOL b);
  void SetDelay(int n);
  void SetOn(int n);
  void SetPhase(int n);
  void SetItem9Byte2(int n);
  void SetGateThreshold(int n);
  void SetItem12Word(short n);
  void SetItem12Byte2(int n);
  void SetItem12Byte3(int n);
  int GetMicLevel() const { return m_nMicLevel; }
  int GetOn() const { return m_nOn; }
  int GetPhase() const { return m_nPhase; }
  int GetItem9Byte2() const { return m_nItem9Byte2; }
  int GetDelay() const { return m_nDelay; }
  int GetVolume() const { return m_bMuted ? 0 : m_nVolume; }
  BOOL IsMuted() const { return m_bMuted; }
  int GetGateThreshold() const { return m_nGateThreshold; }
  short GetItem12Word() const { return m_nItem12Word; }
  int GetItem12Byte2() const { return m_nItem12Byte2; }
  int GetItem12Byte3() const { return m_nItem12Byte3; }

  BOOL IsLevelChanged() const { return m_bLevelChanged; }
  void SetLevelChanged(BOOL b) { m_bLevelChanged = b; }
  BOOL IsNameChanged() const { return m_bNameChanged; }
  void SetNameChanged(BOOL b) { m_bNameChanged = b; }
  BOOL IsGateChanged() const { return m_bGateChanged; }
  void SetGateChanged(BOOL b) { m_bGateChanged = b; }
  BOOL IsItem12Changed() const { return m_bItem12Changed; }
  void SetItem12Changed(BOOL b) { m_bItem12Changed = b; }

  int GetBandCount() const { return m_EQ.GetCount(); }
  int GetEQWord() const { return m_EQ.GetSpare(); }

  void LoadFromImage(const BYTE *pBlock);
  void LoadLevelItem(const BYTE *pItem);
  void LoadFiltersFromImage(const XOVER_ITEM *pXover);
  void LoadGateItem(const BYTE *pItem);
  void LoadItem12(const BYTE *pItem);
  CSendData *SaveLevelToImage(BOOL bSend);
  CSendData *SaveGateToImage(BOOL bSend);
  CSendData *SaveItem12ToImage(BOOL bSend);
  CSendData *SaveFiltersToImage(BOOL bSend);
  CSendData *SendName(BOOL bSend);
  CSendData *SendBand(int nBand, int nItem);
  void SaveToImage();
  CSendData *SendAll(int nPreset);

  void SetGraphRect(const CRect &rect);
  void UpdateCurves();
  void UpdateCurveOffset();
  void UpdateBandCurve(int nBand);
  int GetCurveOffset() const { return m_nCurveOffset; }
  const CPoint *GetDisplayPoints() const { return m_ptDisplay; }
  const EQ_POINTF *GetDisplayCurve() const { return m_ptfDisplay; }

  void CopyFrom(const CMIC_InData *pSource);

  CString FormatMicLevelText() const;
  CString FormatVolumeText() const;
  CString FormatPhaseText() const;
  CString FormatOnText() const;
  CString FormatDelayText() const;
  CString FormatItem12WordText() const;
  CString FormatGateText() const;

private:
  void SetGroupsChanged(BOOL b) override;
  MIC_BLOCK *Block() const;
  CSendData *ItemRequest(BOOL bSend, int nItem) const;
  void LoadFilterPair(const XOVER_ITEM *pXover);
  void WriteLevel(MIC_BLOCK *pBlock) const;

  CPoint m_ptDisplay[EQ_GRID_POINTS];
  EQ_POINTF m_ptfDisplay[EQ_GRID_POINTS];
  int m_nCurveOffset;
  int m_nGraphHeight;
  int m_nGraphWidth;
  char m_szName[KTV_MIC_NAME_SIZE];
  int m_nNameItem;
  int m_nMicLevel;
  int m_nOn;
  int m_nItem9Byte2;
  int m_nPhase;
  int m_nDelay;
  int m_nVolume;
  BOOL m_bMuted;
  int m_nLevelItem;
  int m_nGateThreshold;
  int m_nGateItem;
  short m_nItem12Word;
  int m_nItem12Byte2;
  int m_nItem12Byte3;
  int m_nItem12Item;
  BYTE m_byChannel;
  COLORREF m_clrColor;
  DWORD m_clrCurve;
  int m_nSpareFlag;
  CChangeFlag m_bLevelChanged;
  CChangeFlag m_bNameChanged;
  CChangeFlag m_bGateChanged;
  CChangeFlag m_bItem12Changed;
};
