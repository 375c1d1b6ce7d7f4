// CEffect_Data: the processor's effect channel, mirroring the EFFECT_BLOCK of the current
// image: a name, parameter blocks A (five values) and B (six), and a three-band equaliser
// with a high-pass and a low-pass filter. Loaded, exported with the whole image and drawn;
// nothing edits it and the change scanner does not visit it.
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

// The effect's own item numbers; they name the block offsets of the device's older layout.
#define KTV_EFFECT_SEND_ITEM_XOVER 8
// Each of these numbers is 7 below the item's place in EFFECT_BLOCK, which has seven spare items
// (8..14) after the bands: 9 here is item 16 there, and 11 is item 18. Do not use them to compute
// offsets in the image.
#define KTV_EFFECT_SEND_ITEM_A 9
#define KTV_EFFECT_SEND_ITEM_B 10
#define KTV_EFFECT_SEND_ITEM_NAME 11

// The members are a working copy, separate from the image: a load overwrites them, and edits stay
// here until a Save or Send method runs. Colours, m_EQ and m_bAllOff are not declared here but
// come with the base class.
class CEffect_Data : public CChannelData {
  DECLARE_SERIAL(CEffect_Data)

public:
  CEffect_Data();
  ~CEffect_Data() override;
  void Serialize(CArchive &ar) override;

  void SetName(const CString &strName);
  CString GetName() const { return m_strName; }
  // Changes only the item number that SendName puts into its request; the name is still written to
  // szName of the effect block. The setters for blocks A and B work the same way.
  void SetNameItem(int n) { m_nNameItem = n; }
  int GetNameItem() const { return m_nNameItem; }
  void SetBlockAItem(int n) { m_nBlockAItem = n; }
  int GetBlockAItem() const { return m_nBlockAItem; }
  void SetBlockBItem(int n) { m_nBlockBItem = n; }
  int GetBlockBItem() const { return m_nBlockBItem; }
  // Only the low byte is kept, so 256 becomes 0. The number goes into the requests and does not
  // select a different block of the image.
  void SetChannel(int n) { m_nChannel = n & 0xFF; }
  int GetChannel() const { return m_nChannel; }
  int GetSpareWord() const { return m_nSpareWord; }

  // Block A values 0..4 and block B values 0..5.
  void SetA(int n, int nValue);
  void SetB(int n, int nValue);
  int GetA(int n) const;
  int GetB(int n) const;
  void SetA0(int v) { SetA(0, v); }
  void SetA1(int v) { SetA(1, v); }
  void SetA2(int v) { SetA(2, v); }
  void SetA3(int v) { SetA(3, v); }
  void SetA4(int v) { SetA(4, v); }
  void SetB0(int v) { SetB(0, v); }
  void SetB1(int v) { SetB(1, v); }
  void SetB2(int v) { SetB(2, v); }
  void SetB3(int v) { SetB(3, v); }
  void SetB4(int v) { SetB(4, v); }
  void SetB5(int v) { SetB(5, v); }
  int GetA0() const { return GetA(0); }
  int GetA1() const { return GetA(1); }
  int GetA2() const { return GetA(2); }
  int GetA3() const { return GetA(3); }
  int GetA4() const { return GetA(4); }
  int GetB0() const { return GetB(0); }
  int GetB1() const { return GetB(1); }
  int GetB2() const { return GetB(2); }
  int GetB3() const { return GetB(3); }
  int GetB4() const { return GetB(4); }
  int GetB5() const { return GetB(5); }

  // The Send methods do not clear this flag or the two below; whoever acts on a change has to
  // reset them.
  BOOL IsNameChanged() const { return m_bNameChanged; }
  void SetNameChanged(BOOL b) { m_bNameChanged = b; }
  BOOL IsBlockAChanged() const { return m_bBlockAChanged; }
  void SetBlockAChanged(BOOL b) { m_bBlockAChanged = b; }
  BOOL IsBlockBChanged() const { return m_bBlockBChanged; }
  void SetBlockBChanged(BOOL b) { m_bBlockBChanged = b; }

  int GetBandCount() const { return m_EQ.GetCount(); }

  void LoadFromImage(const BYTE *pBlock);
  // Takes the filter pair alone, leaving the name, both parameter blocks and the bands as they
  // are.
  void LoadFiltersFromImage(const XOVER_ITEM *pXover);
  void SaveToImage();
  CSendData *SaveFiltersToImage(BOOL bSend);
  CSendData *SendName();
  CSendData *SendBlockA();
  CSendData *SendBlockB();
  CSendData *SendBand(int nBand, int nItem);
  CSendData *SendAll(int nPreset);

  void SetGraphRect(const CRect &rect);
  void UpdateCurves();
  // Points into this object, with EQ_GRID_POINTS entries, so it must not outlive the object. The
  // next UpdateCurves changes the contents in place.
  const CPoint *GetDisplayPoints() const { return m_ptDisplay; }
  const EQ_POINTF *GetDisplayCurve() const { return m_ptfDisplay; }

  CString FormatA0Text() const;
  CString FormatA1Text() const;
  CString FormatA2Text() const;
  CString FormatA3Text() const;
  CString FormatA4Text() const;
  CString FormatB0Text() const;
  CString FormatB1Text() const;
  CString FormatB2Text() const;
  CString FormatB3Text() const;
  CString FormatB4Text() const;
  CString FormatB5Text() const;

private:
  // Sets the three flags below together when called through the base class. A new change flag in
  // this class has to be added there too.
  void SetGroupsChanged(BOOL b) override;
  // Const because it returns the address of a global and not of a member; the block behind the
  // pointer is still writable.
  EFFECT_BLOCK *Block() const;
  void WriteName(EFFECT_BLOCK *b) const;
  void WriteBlockA(EFFECT_BLOCK *b) const;
  void WriteBlockB(EFFECT_BLOCK *b) const;
  void WriteBands(EFFECT_BLOCK *b);

  CString m_strName;
  // This and the two other item numbers are not archived, so an object keeps its own when it is
  // loaded.
  int m_nNameItem;
  int m_nA[5];
  int m_nBlockAItem;
  int m_nB[6];
  int m_nBlockBItem;
  CPoint m_ptDisplay[EQ_GRID_POINTS];
  EQ_POINTF m_ptfDisplay[EQ_GRID_POINTS];
  int m_nSpareWord;
  int m_nGraphHeight;
  int m_nGraphWidth;
  int m_nChannel;
  CChangeFlag m_bNameChanged;
  CChangeFlag m_bBlockAChanged;
  CChangeFlag m_bBlockBChanged;
};
