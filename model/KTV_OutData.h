// CKTV_OutData: one of the processor's twelve outputs as the PC keeps it, mirroring one
// OUT_BLOCK of the current image. Setters store a value, then copy the device-ready flag
// into their group's change flag; the change scanner later writes the group into the
// image and builds its request.
#pragma once

#include "framework/String.h"
#include "framework/WinTypes.h"
#include "model/ChangeFlag.h"
#include "model/DataDefine.h"
#include "model/EqChannel.h"

class CArchive;
class CSendData;

// Levels in one mix row. Both rows lie back to back in m_byMix, so levels 1 to 8 form row 1 and 9
// to 16 form row 2.
#define KTV_MIX_ROW 8

// Values are grouped the way they are sent, with one change flag for a whole group, so several
// edits within a group share one mark. Edits should go through the setters: they keep the flags,
// the mute state and the linked outputs in step with the values.
class CKTV_OutData : public CEqChannel {
  DECLARE_SERIAL(CKTV_OutData)

public:
  CKTV_OutData();
  ~CKTV_OutData() override;
  void Serialize(CArchive &ar) override;

  // Gives m_EQ its bands and its two filters. Run it before the speaker code setters that load
  // filters, since those work on what it builds.
  void InitEQ(int nLastBand, int nFilterItem, int nHighPassRule, int nHighPassFreq, int nLowPassFreq);

  // Identity.
  void SetChannel(BYTE byChannel);
  // Narrows the inherited channel number to a byte, the width SetChannel takes.
  BYTE GetChannel() const { return static_cast<BYTE>(m_nChannel); }
  void SetName(const CString &strName);
  CString GetName() const { return m_strName; }

  // Level group (item 31).
  void SetOn(BYTE byOn);
  void SetPhase(BYTE byPhase);
  // nLevel is in tenths of a decibel above -60 dB, and 0 also mutes.
  void SetLevel(short nLevel);
  void SetMuted(BOOL bMuted);
  void SetDelay(short nDelay);
  // Marks the level group, because the lock has no flag of its own.
  void SetFreqLock(BYTE byLock);
  BYTE GetOn() const { return m_byOn; }
  BYTE GetPhase() const { return m_byPhase; }
  // Reads 0 while muted although m_nLevel keeps its value: a muted output at 600 gives 0 here, and
  // 600 again after SetMuted(FALSE).
  short GetLevel() const { return m_bMuted ? 0 : m_nLevel; }
  BOOL IsMuted() const { return m_bMuted; }
  short GetDelay() const { return m_nDelay; }
  BYTE GetFreqLock() const { return m_byEqLock; }
  BYTE GetSpeakerCode() const { return m_bySpeakerCode; }

  // Speaker code.
  void SetSpeakerCode(BYTE byCode);
  // Loads the default filter pair as well. A code beyond the table changes only the code and the
  // high-pass channel kind.
  void SetSpeakerCodeAndCrossover(BYTE byCode);
  // Takes an int, so a negative code can arrive; it is handled as a code without defaults. The
  // stored speaker code is not changed.
  void ApplyDefaultCrossover(int nCode);
  // pXover must not be null; its values are read during the call and the pointer is not kept.
  void SetSpeakerCodeAndFilters(BYTE byCode, const XOVER_ITEM *pXover);
  // Changes the code alone, leaving both filters and the channel kind untouched.
  void SetSpeakerCodeMarked(BYTE byCode);

  // Limiter (item 35).
  void SetLimitThreshold(short nValue);
  void SetLimitAttack(short nValue);
  void SetLimitRelease(short nValue);
  // Does not reach the link group. Use the single-value setters, or call SyncLinkedLimit
  // afterwards, when the linked outputs should follow.
  void SetLimit(short nThreshold, short nAttack, short nRelease);
  void SyncLinkedLimit();
  short GetLimitThreshold() const { return m_nLimThreshold; }
  short GetLimitAttack() const { return m_nLimAttack; }
  short GetLimitRelease() const { return m_nLimRelease; }
  // Fills all three references with the stored steps, not with milliseconds or dBu.
  void GetLimit(short &nThreshold, short &nAttack, short &nRelease) const;

  // The compressor has no storage in this device; the controls that show it get 0.
  void SetCompThreshold(short) {}
  void SetCompAttack(short) {}
  void SetCompRelease(short) {}
  void SetCompRatio(short) {}
  void SetCompSpare(short) {}
  short GetCompThreshold() const { return 0; }
  short GetCompAttack() const { return 0; }
  short GetCompRelease() const { return 0; }

  // Input-mix levels (items 33 and 34); n is 1..16.
  void SetMixLevel(int n, BYTE byLevel);
  BYTE GetMixLevel(int n) const;
  // The numbered setters all go through SetMixLevel, so they share its check for an unchanged
  // level and its marking: 1 to 8 mark row 1, and 9 to 16 mark row 2.
  void SetMixLevel1(BYTE b) { SetMixLevel(1, b); }
  void SetMixLevel2(BYTE b) { SetMixLevel(2, b); }
  void SetMixLevel3(BYTE b) { SetMixLevel(3, b); }
  void SetMixLevel4(BYTE b) { SetMixLevel(4, b); }
  void SetMixLevel5(BYTE b) { SetMixLevel(5, b); }
  void SetMixLevel6(BYTE b) { SetMixLevel(6, b); }
  void SetMixLevel7(BYTE b) { SetMixLevel(7, b); }
  void SetMixLevel8(BYTE b) { SetMixLevel(8, b); }
  void SetMixLevel9(BYTE b) { SetMixLevel(9, b); }
  void SetMixLevel10(BYTE b) { SetMixLevel(10, b); }
  void SetMixLevel11(BYTE b) { SetMixLevel(11, b); }
  void SetMixLevel12(BYTE b) { SetMixLevel(12, b); }
  void SetMixLevel13(BYTE b) { SetMixLevel(13, b); }
  void SetMixLevel14(BYTE b) { SetMixLevel(14, b); }
  void SetMixLevel15(BYTE b) { SetMixLevel(15, b); }
  void SetMixLevel16(BYTE b) { SetMixLevel(16, b); }
  BYTE GetMixLevel1() const { return GetMixLevel(1); }
  BYTE GetMixLevel2() const { return GetMixLevel(2); }
  BYTE GetMixLevel3() const { return GetMixLevel(3); }
  BYTE GetMixLevel4() const { return GetMixLevel(4); }
  BYTE GetMixLevel5() const { return GetMixLevel(5); }
  BYTE GetMixLevel6() const { return GetMixLevel(6); }
  BYTE GetMixLevel7() const { return GetMixLevel(7); }
  BYTE GetMixLevel8() const { return GetMixLevel(8); }
  BYTE GetMixLevel9() const { return GetMixLevel(9); }
  BYTE GetMixLevel10() const { return GetMixLevel(10); }
  BYTE GetMixLevel11() const { return GetMixLevel(11); }
  BYTE GetMixLevel12() const { return GetMixLevel(12); }
  BYTE GetMixLevel13() const { return GetMixLevel(13); }
  BYTE GetMixLevel14() const { return GetMixLevel(14); }
  BYTE GetMixLevel15() const { return GetMixLevel(15); }
  BYTE GetMixLevel16() const { return GetMixLevel(16); }
  // pOut must have room for KTV_MIX_ROW bytes; the same holds for GetMixRow2, and SetMixRow2 reads
  // that many from pIn.
  void GetMixRow1(BYTE *pOut) const;
  void GetMixRow2(BYTE *pOut) const;
  void SetMixRow2(const BYTE *pIn);

  // Change flags (name and level: CEqChannel).
  BOOL IsLimitChanged() const { return m_bLimitChanged; }
  void SetLimitChanged(BOOL b) { m_bLimitChanged = b; }
  BOOL IsMixRow1Changed() const { return m_bMixRow1Changed; }
  void SetMixRow1Changed(BOOL b) { m_bMixRow1Changed = b; }
  BOOL IsMixRow2Changed() const { return m_bMixRow2Changed; }
  void SetMixRow2Changed(BOOL b) { m_bMixRow2Changed = b; }
  BOOL IsInputChanged() const { return m_bInputChanged; }
  void SetInputChanged(BOOL b) { m_bInputChanged = b; }

  // Equaliser.
  int GetBandCount() const { return m_EQ.GetCount(); }
  int GetHPFIndex() const;
  int GetLPFIndex() const;
  BYTE GetFilterItem() const;

  // Input bytes (kept in the object and its archive only).
  void SetInLeftOff(BOOL b);
  void SetInRightOff(BOOL b);
  void SetIn3Off(BOOL b);
  // Marks this output only; the switches of inputs 4 and 5 are not offered to the link group.
  void SetIn4Off(BOOL b);
  void SetIn5Off(BOOL b);
  void SetInLeft(BYTE b);
  void SetInRight(BYTE b);
  void SetIn3(BYTE b);
  void SetIn4(BYTE b);
  void SetIn5(BYTE b);
  void SetInRatio(BYTE b);
  void SetInRouting(BYTE b);
  // Carries the left, right and third values only, so inputs 4 and 5, the ratio and the routing
  // stay individual even within a link group.
  void SetInputs(BYTE byLeft, BYTE byRight, BYTE byThird);
  // Stores nothing, so the off switches of a linked output stay as they are when another output's
  // switch is changed.
  void SetInputOff(BOOL, BOOL, BOOL) {}
  void SyncLinkedInputOff();
  void SyncLinkedInputs();
  BYTE GetInLeft() const { return m_byInLeft; }
  BYTE GetInRight() const { return m_byInRight; }
  BYTE GetIn3() const { return m_byIn3; }
  BYTE GetIn4() const { return m_byIn4; }
  BYTE GetIn5() const { return m_byIn5; }
  BYTE GetInRatio() const { return m_byInRatio; }
  BYTE GetInRouting() const { return m_byInRouting; }
  BOOL IsInLeftOff() const { return m_bInLeftOff; }
  BOOL IsInRightOff() const { return m_bInRightOff; }
  BOOL IsIn3Off() const { return m_bIn3Off; }
  BOOL IsIn4Off() const { return m_bIn4Off; }
  BOOL IsIn5Off() const { return m_bIn5Off; }

  // Plain accessors.
  void SetNameItem(BYTE b) { m_byNameItem = b; }
  BYTE GetNameItem() const { return m_byNameItem; }
  void SetLevelItem(BYTE b) { m_byLevelItem = b; }
  BYTE GetLevelItem() const { return m_byLevelItem; }
  void SetLimitItem(BYTE b) { m_byLimitItem = b; }
  BYTE GetLimitItem() const { return m_byLimitItem; }
  void SetMixRow1Item(BYTE b) { m_byMixRow1Item = b; }
  BYTE GetMixRow1Item() const { return m_byMixRow1Item; }
  // The one item number here without a setter; the constructor gives it KTV_OUT_ITEM_MIX2.
  BYTE GetMixRow2Item() const { return m_byMixRow2Item; }
  // Stored without a mark, as is the spare word below; SetSpareBytes is the one of the three that
  // marks a group.
  void SetSpareByte(BYTE b) { m_bySpare2 = b; }
  BYTE GetSpareByte() const { return m_bySpare2; }
  void SetSpareWord(int n) { m_nSpareWord = n; }
  int GetSpareWord() const { return m_nSpareWord; }
  void SetSpareBytes(const BYTE *pBytes);
  void SyncLinkedSpare();
  void SyncLinkedLevel();
  void SetLinkedLevel(BYTE byOn, BYTE byPhase, short nLevel, short nDelay, BYTE byLock, BYTE byCode);

  // Response curve: the output draws the smooth curve alone; its display points keep
  // their mid-height rows, but for a single band's curve.
  void UpdateCurves() override;
  void UpdateBandCurve(int nBand) override;

  // Copying.
  void CopyEQFrom(const CKTV_OutData *pSource);
  // Takes the settings and the bands but does not call UpdateCurves, whereas CopyEQFrom takes
  // bands and lock and does. Neither one calls for a send by itself.
  void CopyFrom(const CKTV_OutData *pSource);

  // Image transfer (whole block and per group) and send operations.
  void LoadFromImage(const BYTE *pBlock);
  void LoadLevelItem(const BYTE *pItem);
  void LoadLimitItem(const BYTE *pItem);
  void LoadMixRow1(const BYTE *pItem);
  void LoadMixRow2(const BYTE *pItem);
  void LoadInputs(const BYTE *pBytes);
  CSendData *SaveLevelToImage(BOOL bSend);
  CSendData *SaveMixRow1ToImage(BOOL bSend);
  CSendData *SaveMixRow2ToImage(BOOL bSend);
  CSendData *SaveLimitToImage(BOOL bSend);
  CSendData *SaveSpareToImage(BOOL bSend);
  CSendData *SendName();
  CSendData *SendFilters();
  void GetFilters(XOVER_ITEM *pOut) const;
  void SaveToImage();
  CSendData *SendAll(int nPreset);

  // Texts.
  CString FormatLevelText() const;
  CString FormatPhaseText() const;
  CString FormatOnText() const;
  CString FormatDelayText() const;
  CString FormatLimitThresholdText() const;
  CString FormatLimitAttackText() const;
  CString FormatLimitReleaseText() const;
  // These wrappers cover bits 0 to 4 of the routing byte; the higher bits have no text.
  CString FormatRoutingBit0Text() const { return FormatRoutingBitText(0); }
  CString FormatRoutingBit1Text() const { return FormatRoutingBitText(1); }
  CString FormatRoutingBit2Text() const { return FormatRoutingBitText(2); }
  CString FormatRoutingBit3Text() const { return FormatRoutingBitText(3); }
  CString FormatRoutingBit4Text() const { return FormatRoutingBitText(4); }
  CString FormatInLeftText() const { return FormatInputText(m_byInLeft, m_bInLeftOff); }
  CString FormatInRightText() const { return FormatInputText(m_byInRight, m_bInRightOff); }
  CString FormatIn3Text() const { return FormatInputText(m_byIn3, m_bIn3Off); }
  // Passes FALSE for the off state, so the byte alone decides the text: 50 gives 50%. Input 5
  // works the same way.
  CString FormatIn4Text() const { return FormatInputText(m_byIn4, FALSE); }
  CString FormatIn5Text() const { return FormatInputText(m_byIn5, FALSE); }
  CString FormatInRatioText() const;
  // Reads the byte as a switch: any nonzero value, whether 1 or a percentage such as 50, gives ON.
  CString FormatInLeftOnText() const { return CString(m_byInLeft ? "ON" : "OFF"); }
  CString FormatInRightOnText() const { return CString(m_byInRight ? "ON" : "OFF"); }
  CString FormatBlankText1() const { return CString(); }
  CString FormatBlankText2() const { return CString(); }

private:
  void SetGroupsChanged(BOOL b) override;
  OUT_BLOCK *Block() const;
  EQ_BAND_ITEM *ImageBands() const override;
  XOVER_ITEM *ImageXover() const override;
  void ApplyFreqLock(BYTE byLock);
  // Defined in the .cpp file, so it can be used only there. f receives each linked output and must
  // not start another sync.
  template <typename F> void ForLinkGroup(F f);
  // nField must be one of this object's own limiter fields, since the sync that follows sends
  // those three.
  void SetLimitValue(short &nField, short nValue);
  void InputOffChanged();
  void InputChanged();
  void WriteLevel(OUT_BLOCK *pBlock) const;
  CString FormatRoutingBitText(int nBit) const;
  CString FormatInputText(BYTE byValue, BOOL bOff) const;

  CString m_strName;
  BYTE m_byNameItem;
  BYTE m_byPhase;
  BYTE m_byOn;
  // Survives muting; read it through GetLevel to get what is in effect.
  short m_nLevel;
  // Set by SetMuted or by a level of 0.
  BOOL m_bMuted;
  short m_nDelay;
  // A copy of the lock last handed to m_EQ by ApplyFreqLock, kept so that a linked change can be
  // compared with it.
  BYTE m_byEqLock;
  BYTE m_bySpeakerCode;
  BYTE m_byLevelItem;
  short m_nLimThreshold;
  // A step on a two-part scale, not milliseconds: 6 stands for 0.9 ms and 7 for 1 ms.
  short m_nLimAttack;
  // An index for a multiple of the attack time, where 0 shows as "Atk * 2".
  short m_nLimRelease;
  BYTE m_byLimitItem;
  BYTE m_bySpare1;
  BYTE m_bySpareBytes[8];
  BYTE m_byMixRow2Item;
  // Holds either a switch value, 0 or 1 from SetInLeftOff, or a percentage from SetInLeft; there
  // is a text method for each reading. The right input works alike.
  BYTE m_byInLeft;
  BYTE m_byInRight;
  BYTE m_byIn4;
  BYTE m_byIn5;
  BYTE m_bySpare2;
  BYTE m_byIn3;
  // The first share in percent; the second is 100 minus this and is not stored.
  BYTE m_byInRatio;
  BYTE m_byInRouting;
  // Level n is at index n - 1, row 1 first.
  BYTE m_byMix[2 * KTV_MIX_ROW];
  BYTE m_byMixRow1Item;
  BOOL m_bInLeftOff;
  BOOL m_bInRightOff;
  BOOL m_bIn4Off;
  BOOL m_bIn5Off;
  BOOL m_bIn3Off;
  // Setters for these groups assign g_bDevOnline rather than TRUE, so an edit made while no device
  // is ready is stored without becoming pending.
  CChangeFlag m_bInputChanged;
  CChangeFlag m_bLimitChanged;
  CChangeFlag m_bMixRow2Changed;
  CChangeFlag m_bMixRow1Changed;
  int m_nSpareWord;
};
