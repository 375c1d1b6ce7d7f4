// CMIC_InData: the processor's microphone input, mirroring the MIC_BLOCK of the current
// image. Loaded from the image, written back with every whole export and drawn; no page
// edits it and the change scanner does not visit it.
#pragma once

#include "framework/String.h"
#include "framework/WinTypes.h"
#include "model/DataDefine.h"
#include "model/InputChannel.h"

// Declares the microphone input on top of the shared channel template, adding a name held in a
// fixed char array, the mic level and one byte of item 9. Volume and the item-12 values are the
// template's level and parameter values under other names, so their accessors here just forward to
// it or read its members. Loading takes raw bytes, either a whole block or a single item.
class CArchive;
class CSendData;

#define KTV_MIC_NAME_SIZE 8

class CMIC_InData : public CInputChannel<MIC_BLOCK> {
  DECLARE_SERIAL(CMIC_InData)

public:
  CMIC_InData();
  ~CMIC_InData() override;
  void Serialize(CArchive &ar) override;

  void InitEQ(int nLastBand, int nFilterItem, int nUnused = 0);

  void SetName(const char *pszName);
  CString GetName() const;
  // Hands out the member array itself: a write through it skips SetName, must stay within
  // KTV_MIC_NAME_SIZE (8) bytes, and the pointer is good only while the object lives.
  char *GetNameBuffer() { return m_szName; }
  void SetChannel(BYTE by) { m_nChannel = by; }
  BYTE GetChannel() const { return static_cast<BYTE>(m_nChannel); }
  void SetNameItem(int n) { m_nNameItem = n; }
  int GetNameItem() const { return m_nNameItem; }
  // Only the low byte of an item number is kept, here and in the gate and item-12 setters: 300
  // becomes 44. SetNameItem stores its number unmasked.
  void SetLevelItem(int n) { m_nLevelItem = n & 0xFF; }
  void SetGateItem(int n) { m_nGateItem = n & 0xFF; }
  int GetGateItem() const { return m_nGateItem; }
  void SetItem12Item(int n) { m_nParamItem = n & 0xFF; }
  int GetItem12Item() const { return m_nParamItem; }

  void SetMicLevel(int n);
  void SetVolume(int n) { SetLevelValue(n); }
  void SetMuted(BOOL b);
  void SetItem9Byte2(int n);
  void SetItem12Word(short n) { SetParamWord(n); }
  void SetItem12Byte2(int n) { SetParamByte2(n); }
  void SetItem12Byte3(int n) { SetParamByte3(n); }
  int GetMicLevel() const { return m_nMicLevel; }
  int GetItem9Byte2() const { return m_nItem9Byte2; }
  int GetVolume() const { return LevelValue(); }
  // The cast reads the low 16 bits as signed, matching the short that SetItem12Word takes, so
  // 0xFFFF comes back as -1.
  short GetItem12Word() const { return static_cast<short>(m_nParamWord); }
  int GetItem12Byte2() const { return m_nParamByte2; }
  int GetItem12Byte3() const { return m_nParamByte3; }

  BOOL IsItem12Changed() const { return m_bParamChanged; }
  void SetItem12Changed(BOOL b) { m_bParamChanged = b; }

  int GetBandCount() const { return m_EQ.GetCount(); }
  int GetEQWord() const { return m_EQ.GetSpare(); }

  void LoadFromImage(const BYTE *pBlock);
  void LoadLevelItem(const BYTE *pItem);
  void LoadItem12(const BYTE *pItem) { LoadParamItem(pItem); }
  CSendData *SaveLevelToImage(BOOL bSend);
  CSendData *SaveItem12ToImage(BOOL bSend) { return SaveParamToImage(bSend); }
  CSendData *SendName(BOOL bSend);
  void SaveToImage();
  CSendData *SendAll(int nPreset);

  void CopyFrom(const CMIC_InData *pSource);

  CString FormatMicLevelText() const;
  CString FormatVolumeText() const;
  CString FormatItem12WordText() const;

private:
  void LoadFilterPair(const XOVER_ITEM *pXover);

  char m_szName[KTV_MIC_NAME_SIZE];
  int m_nNameItem;
  int m_nMicLevel;
  int m_nItem9Byte2;
};
