/*
 * Keeps the effect channel as plain members and moves them to and from the effect block of
 * g_CurImage, and also supplies request objects, curve points and display texts. Setters change
 * only members and their change flag; the image sees a new value when a Save or Send method packs
 * it. A Send method writes its part into the image first and builds the request afterwards. Band
 * and filter work goes to m_EQ, whose curve is copied into arrays held here. Loading does not
 * refresh those arrays, so UpdateCurves has to follow before drawing.
 */
#include "model/Effect_Data.h"

#include "framework/Archive.h"
#include "model/KTVAddress.h"
#include "model/ModelRequests.h"
#include "model/ChannelCurve.h"
#include "model/Conversions.h"
#include "model/Filter.h"
#include "model/Globals.h"


IMPLEMENT_SERIAL(CEffect_Data, CObject, 1)

namespace {

// Byte of each block value inside its 8-byte parameter item.
const int kPosA[5] = {0, 1, 2, 3, 6};
// The gaps matter: A4 sits in byte 6 and B5 in byte 7. Bytes 4, 5 and 7 of item A and bytes 5 and
// 6 of item B have no member, so writing a block leaves them as the image holds them.
const int kPosB[6] = {0, 1, 2, 3, 4, 7};

CString PercentText(int n) {
  CString s;
  s.Format("%d%%", n);
  return s;
}

CString MsText(int n) {
  CString s;
  s.Format("%dms", n);
  return s;
}

CString NumberText(int n) {
  CString s;
  s.Format("%d", n);
  return s;
}

}  // namespace

CEffect_Data::CEffect_Data()
    : m_strName("Effect"), m_nNameItem(KTV_EFFECT_SEND_ITEM_NAME), m_nA{20, 84, 50, 68, 0},
      m_nBlockAItem(KTV_EFFECT_SEND_ITEM_A), m_nB{18, 50, 0, 40, 50, 0},
      m_nBlockBItem(KTV_EFFECT_SEND_ITEM_B), m_ptDisplay(), m_ptfDisplay(), m_nSpareWord(0),
      m_nGraphHeight(0), m_nGraphWidth(0), m_nChannel(0), m_bNameChanged(FALSE), m_bBlockAChanged(FALSE),
      m_bBlockBChanged(FALSE) {
  SetColor(255);
  SetCurveColor(g_clrEffect);
  m_EQ.BuildEffectBands(2, KTV_EFFECT_SEND_ITEM_XOVER, EQ_MAX_FREQ);
}

CEffect_Data::~CEffect_Data() {}

void CEffect_Data::SetName(const CString &strName) { SetMarked(m_strName, strName, m_bNameChanged); }

// An index outside 0..4 is ignored and leaves the flag alone. The value is kept as a full int;
// narrowing happens later in WriteBlockA.
void CEffect_Data::SetA(int n, int nValue) {
  if (n < 0 || n >= 5)
    return;
  SetMarked(m_nA[n], nValue, m_bBlockAChanged);
}

void CEffect_Data::SetB(int n, int nValue) {
  if (n < 0 || n >= 6)
    return;
  SetMarked(m_nB[n], nValue, m_bBlockBChanged);
}

// An index out of range reads as 0, which a caller cannot tell from a stored 0.
int CEffect_Data::GetA(int n) const { return n >= 0 && n < 5 ? m_nA[n] : 0; }

int CEffect_Data::GetB(int n) const { return n >= 0 && n < 6 ? m_nB[n] : 0; }

void CEffect_Data::SetGroupsChanged(BOOL b) { m_bNameChanged = m_bBlockAChanged = m_bBlockBChanged = b; }

// ---- Image ------------------------------------------------------------------------------------

// Whatever the channel number, the effect lives in the one effect block.
EFFECT_BLOCK *CEffect_Data::Block() const { return &g_CurImage.effect; }

// pBlock must point at a whole packed EFFECT_BLOCK; it need not be the one Block() returns. Name
// and parameters are assigned directly instead of through the setters, so loading does not raise
// their change flags.
void CEffect_Data::LoadFromImage(const BYTE *pBlock) {
  const EFFECT_BLOCK *b = reinterpret_cast<const EFFECT_BLOCK *>(pBlock);
  m_strName = FixedToString(b->szName, sizeof(b->szName));
  for (int i = 0; i < 5; i++)
    m_nA[i] = b->byParamA[kPosA[i]];
  for (int i = 0; i < 6; i++)
    m_nB[i] = b->byParamB[kPosB[i]];
  LoadFiltersFromImage(&b->xover);
  m_EQ.UnpackBands(b->band);
}

void CEffect_Data::LoadFiltersFromImage(const XOVER_ITEM *pXover) { m_EQ.LoadFilters(pXover); }

void CEffect_Data::WriteName(EFFECT_BLOCK *b) const { StringToFixed(b->szName, sizeof(b->szName), m_strName); }

// Only the low byte of each value reaches the image: 195 fits, while 300 would be stored as 44.
void CEffect_Data::WriteBlockA(EFFECT_BLOCK *b) const {
  for (int i = 0; i < 5; i++)
    b->byParamA[kPosA[i]] = static_cast<BYTE>(m_nA[i]);
}

void CEffect_Data::WriteBlockB(EFFECT_BLOCK *b) const {
  for (int i = 0; i < 6; i++)
    b->byParamB[kPosB[i]] = static_cast<BYTE>(m_nB[i]);
}

// Whole-block exports carry the band targets the user sees.
void CEffect_Data::WriteBands(EFFECT_BLOCK *b) {
  m_EQ.PackBandTargets(b->band);
}

void CEffect_Data::SaveToImage() {
  EFFECT_BLOCK *b = Block();
  WriteName(b);
  WriteBlockA(b);
  WriteBlockB(b);
  WriteBands(b);
  m_EQ.SaveFilters(&b->xover, TRUE);
}

// The image is updated whatever bSend says; with FALSE the caller gets nullptr instead of a
// request.
CSendData *CEffect_Data::SaveFiltersToImage(BOOL bSend) {
  m_EQ.SaveFilters(&Block()->xover, FALSE);
  return bSend ? ModelItemRequest(KTV_CAT_EFFECT, m_nChannel, KTV_EFFECT_SEND_ITEM_XOVER) : nullptr;
}

// The name has to be in the image before the request is made, because ModelItemRequest receives
// only category, channel and item number, not the text.
CSendData *CEffect_Data::SendName() {
  WriteName(Block());
  return ModelItemRequest(KTV_CAT_EFFECT, m_nChannel, m_nNameItem);
}

CSendData *CEffect_Data::SendBlockA() {
  WriteBlockA(Block());
  return ModelItemRequest(KTV_CAT_EFFECT, m_nChannel, m_nBlockAItem);
}

CSendData *CEffect_Data::SendBlockB() {
  WriteBlockB(Block());
  return ModelItemRequest(KTV_CAT_EFFECT, m_nChannel, m_nBlockBItem);
}

// nBand indexes the block directly, so it must lie in 0..7 and be a band that m_EQ holds. nItem is
// not derived from it; the caller must keep the two matching.
CSendData *CEffect_Data::SendBand(int nBand, int nItem) {
  Block()->band[nBand] = *m_EQ.PackBand(nBand);
  return ModelItemRequest(KTV_CAT_EFFECT, m_nChannel, nItem);
}

// nPreset goes only into the request. The data are written to the effect block of the current
// image even when the number names a stored preset.
CSendData *CEffect_Data::SendAll(int nPreset) {
  EFFECT_BLOCK *b = Block();
  WriteName(b);
  WriteBlockA(b);
  WriteBlockB(b);
  m_EQ.SaveFilters(&b->xover, TRUE);
  WriteBands(b);
  return ModelBlockRequest(nPreset, KTV_CAT_EFFECT, m_nChannel, TRUE, TRUE);
}

// ---- Curves -----------------------------------------------------------------------------------

void CEffect_Data::SetGraphRect(const CRect &rect) {
  m_nGraphHeight = rect.Height();
  m_nGraphWidth = rect.Width();
  // UpdateCurves replaces only the y values, so the points have to be laid out here again for each
  // new size.
  LayOutCurve(m_nGraphWidth, m_nGraphHeight, m_ptDisplay);
  LayOutCurveX(m_nGraphWidth, m_ptfDisplay);
  m_EQ.SetGraphRect(rect);
  UpdateCurves();
}

// CalcCurve must run before the two curves are read, or the copies would show the state before the
// last band or filter change.
void CEffect_Data::UpdateCurves() {
  m_EQ.CalcCurve();
  const CPoint *eq = m_EQ.GetCurve();
  const EQ_POINTF *eqf = m_EQ.GetCurveF();
  for (int i = 0; i < EQ_GRID_POINTS; i++) {
    m_ptDisplay[i].y = eq[i].y;
    m_ptfDisplay[i].Y = eqf[i].Y;
  }
}

// ---- Archive ----------------------------------------------------------------------------------

void CEffect_Data::Serialize(CArchive &ar) {
  CObject::Serialize(ar);
  // B4 is not archived.
  if (ar.IsStoring()) {
    // The sequence is the file format: both branches must list the same fields in the same order.
    // After loading, m_nB[4] keeps the value it had, which is 50 in a new object.
    ar << m_strName << m_nA[0] << m_nA[1] << m_nA[2] << m_nA[3] << m_nA[4] << m_nB[0] << m_nB[1]
       << m_nB[2] << m_nB[3] << m_nB[5] << m_bAllOff;
  } else {
    ar >> m_strName >> m_nA[0] >> m_nA[1] >> m_nA[2] >> m_nA[3] >> m_nA[4] >> m_nB[0] >> m_nB[1] >>
        m_nB[2] >> m_nB[3] >> m_nB[5] >> m_bAllOff;
  }
  m_EQ.Serialize(ar);
}

// ---- Texts ------------------------------------------------------------------------------------

CString CEffect_Data::FormatA0Text() const {
  // 100 is the middle: 20 gives R_80% and 150 gives L_50%. The left side ends at 195, shown as
  // L_95%; a larger value leaves the text empty.
  CString s;
  int a0 = m_nA[0];
  if (a0 <= 99)
    s.Format("R_%d%%", 100 - a0);
  else if (a0 == 100)
    s = "OFF";
  else if (a0 <= 195)
    s.Format("L_%d%%", a0 - 100);
  return s;
}

// One step is 2 ms, so the default 84 gives 168ms.
CString CEffect_Data::FormatA1Text() const { return MsText(2 * m_nA[1]); }

CString CEffect_Data::FormatA2Text() const { return PercentText(m_nA[2]); }

CString CEffect_Data::FormatA3Text() const { return PercentText(m_nA[3]); }

CString CEffect_Data::FormatA4Text() const { return NumberText(m_nA[4]); }

// Steps are tenths of a second: the default 18 gives 1.8s.
CString CEffect_Data::FormatB0Text() const {
  CString s;
  s.Format("%0.1fs", m_nB[0] * 0.1);
  return s;
}

CString CEffect_Data::FormatB1Text() const { return PercentText(m_nB[1]); }

CString CEffect_Data::FormatB2Text() const { return NumberText(m_nB[2]); }

CString CEffect_Data::FormatB3Text() const { return PercentText(m_nB[3]); }

CString CEffect_Data::FormatB4Text() const { return PercentText(m_nB[4]); }

// Unlike A1 this value is not scaled, so one loaded from the image shows at most 255ms.
CString CEffect_Data::FormatB5Text() const { return MsText(m_nB[5]); }
