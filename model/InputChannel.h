// CInputChannel: what the music inputs and the microphone share, over a block laid out
// alike after its bands: the level item (phase, on, delay, level or volume), the filter
// pair, the gate item and a parameter item of a word and two bytes. BLOCK is the
// channel's block type, MUSIC_BLOCK or MIC_BLOCK; the two instances are built in
// InputChannel.cpp.
#pragma once

#include "framework/String.h"
#include "framework/WinTypes.h"
#include "model/ChangeFlag.h"
#include "model/DataDefine.h"
#include "model/EqChannel.h"

class CSendData;

template <class BLOCK> class CInputChannel : public CEqChannel {
public:
  ~CInputChannel() override;

  void SetOn(int n);
  int GetOn() const { return m_nOn; }
  void SetPhase(int n);
  int GetPhase() const { return m_nPhase; }
  void SetDelay(int n);
  int GetDelay() const { return m_nDelay; }
  void SetGateThreshold(int n);
  int GetGateThreshold() const { return m_nGateThreshold; }
  BOOL IsMuted() const { return m_bMuted; }
  int GetLevelItem() const { return m_nLevelItem; }

  BOOL IsGateChanged() const { return m_bGateChanged; }
  void SetGateChanged(BOOL b) { m_bGateChanged = b; }

  void LoadGateItem(const BYTE *pItem);
  CSendData *SaveGateToImage(BOOL bSend);

  CString FormatPhaseText() const;
  CString FormatOnText() const;
  CString FormatDelayText() const;
  CString FormatGateText() const;

protected:
  explicit CInputChannel(int nLevel);

  BLOCK *Block() const;
  EQ_BAND_ITEM *ImageBands() const override;
  XOVER_ITEM *ImageXover() const override;
  void SetGroupsChanged(BOOL b) override;

  // The level (the music input's) or volume (the microphone's): 0 mutes.
  void SetLevelValue(int n);
  int LevelValue() const { return m_bMuted ? 0 : m_nLevel; }
  void SetParamWord(int n);
  void SetParamByte2(int n);
  void SetParamByte3(int n);

  // Phase, on, delay and level of the level item; the other two bytes are the channel's.
  void LoadLevelValues(const BYTE *pItem);
  void WriteLevelValues(BLOCK *pBlock) const;
  void LoadParamItem(const BYTE *pItem);
  CSendData *SaveParamToImage(BOOL bSend);

  int m_nOn;
  int m_nPhase;
  int m_nLevel;
  BOOL m_bMuted;
  int m_nDelay;
  int m_nLevelItem;
  int m_nGateThreshold;
  int m_nGateItem;
  int m_nParamWord;
  int m_nParamByte2;
  int m_nParamByte3;
  int m_nParamItem;
  CChangeFlag m_bGateChanged;
  CChangeFlag m_bParamChanged;
};
