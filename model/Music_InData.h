// CMusic_InData: one of the processor's four music inputs, mirroring one MUSIC_BLOCK of
// the current image; built like the output channel, with a gate and the item-34 values
// in place of the mix rows and the limiter.
#pragma once

#include "framework/String.h"
#include "framework/WinTypes.h"
#include "model/DataDefine.h"
#include "model/InputChannel.h"

class CArchive;
class CSendData;

class CMusic_InData : public CInputChannel<MUSIC_BLOCK> {
  DECLARE_SERIAL(CMusic_InData)

public:
  CMusic_InData();
  ~CMusic_InData() override;
  void Serialize(CArchive &ar) override;

  void InitEQ(int nLastBand, int nFilterItem, int nUnused = 0);

  void SetChannel(int n) { m_nChannel = n; }
  int GetChannel() const { return m_nChannel; }
  void SetName(const CString &strName);
  CString GetName() const { return m_strName; }
  void SetNameItem(BYTE b) { m_byNameItem = b; }
  BYTE GetNameItem() const { return m_byNameItem; }
  int GetItem34Item() const { return m_nParamItem; }

  void SetLevel(int n) { SetLevelValue(n); }
  void SetFreqLock(int n);
  void SetItem34Word(int n) { SetParamWord(n); }
  void SetItem34Byte2(int n) { SetParamByte2(n); }
  void SetItem34Byte3(int n) { SetParamByte3(n); }
  int GetLevel() const { return LevelValue(); }
  int GetFreqLock() const { return m_nEqLock; }
  int GetItem34Word() const { return m_nParamWord; }
  int GetItem34Byte2() const { return m_nParamByte2; }
  int GetItem34Byte3() const { return m_nParamByte3; }

  BOOL IsItem34Changed() const { return m_bParamChanged; }
  void SetItem34Changed(BOOL b) { m_bParamChanged = b; }

  int GetEQBandCount() const { return m_EQ.GetCount() - 2; }

  void LoadFromImage(const BYTE *pBlock);
  void LoadLevelItem(const BYTE *pItem);
  void LoadItem34(const BYTE *pItem) { LoadParamItem(pItem); }
  CSendData *SaveLevelToImage(BOOL bSend);
  CSendData *SaveItem34ToImage(BOOL bSend) { return SaveParamToImage(bSend); }
  CSendData *SendName();
  void SaveToImage();
  CSendData *SendAll(int nPreset);

  // The smooth curve's columns are laid out again with each update.
  void UpdateCurves() override;

  void CopyFrom(const CMusic_InData *pSource);

  CString FormatLevelText() const;
  CString FormatItem34WordText() const;

private:
  // Bypass and all-off stop at the bands: the filters keep their own.
  int GetBypassCount() const override;
  void ApplyFreqLock(int n);
  void WriteName(MUSIC_BLOCK *pBlock) const;

  CString m_strName;
  BYTE m_byNameItem;
  int m_nEqLock;
};
