/*
 * Holds one output's settings and turns edits into change marks, link-group copies, filter
 * defaults, curves, archive data and display texts. A limiter edit, or an edit of the left, right
 * or third input, is stored first, then offered to the other outputs with the same g_nOutLinkGroup
 * entry, and then marked. The peers take it through setters that do not sync again, so one edit
 * makes one pass and cannot run in circles between linked outputs. Bands and filters live in m_EQ,
 * and the speaker code chooses the defaults loaded into its high-pass and low-pass.
 */
#include "model/KTV_OutData.h"

#include "framework/Archive.h"
#include "model/KTVAddress.h"
#include "model/ChannelTexts.h"
#include "model/Conversions.h"
#include "model/Filter.h"
#include "model/Globals.h"
#include "model/SpeakerAssign.h"

#include <algorithm>

IMPLEMENT_SERIAL(CKTV_OutData, CObject, 1)

namespace {

// Channel kinds for the high-pass filter: 11 for codes that IsTweeterCode accepts, 12 for the
// others.
const int kHighPassRule = 12;
const int kTweeterHighPassRule = 11;

// Default filter pair by speaker code: high-pass Hz, family, slope, then low-pass.
struct CROSSOVER_DEFAULT {
  int nHpFreq, nHpFamily, nHpSlope, nLpFreq, nLpFamily, nLpSlope;
};
const CROSSOVER_DEFAULT kTweeter = {2200, 1, 7, 20000, 1, 7};
const CROSSOVER_DEFAULT kMidrange = {600, 1, 7, 1500, 1, 7};
const CROSSOVER_DEFAULT kWoofer = {20, 1, 7, 500, 1, 7};
const CROSSOVER_DEFAULT kMidTweeter = {600, 1, 7, 20000, 1, 7};
const CROSSOVER_DEFAULT kMidWoofer = {20, 1, 7, 1600, 1, 7};
const CROSSOVER_DEFAULT kSubwoofer = {20, 0, 3, 150, 0, 3};
const CROSSOVER_DEFAULT kFullRange = {20, 0, 3, 20000, 0, 3};
// Indexed by speaker code, so the order of the entries matters. Several codes share a row: code 4
// gives kMidTweeter, a 600 Hz high-pass with a 20000 Hz low-pass, and codes 22 to 24 give
// kSubwoofer, 20 Hz and 150 Hz.
const CROSSOVER_DEFAULT *const kCrossoverByCode[KTV_SPK_CODE_MAX + 1] = {
    &kFullRange,  &kTweeter,  &kMidrange,  &kWoofer,   &kMidTweeter, &kMidWoofer, &kFullRange,
    &kTweeter,    &kMidrange, &kWoofer,    &kMidTweeter, &kMidWoofer, &kFullRange, &kTweeter,
    &kWoofer,     &kFullRange, &kTweeter,  &kWoofer,   &kFullRange,  &kTweeter,   &kWoofer,
    &kFullRange,  &kSubwoofer, &kSubwoofer, &kSubwoofer,
};

}  // namespace

// A new output is on, at level 600 (0.0dB), with its left and right inputs off until SetChannel
// opens one. The four flags declared in this class start clear, so those groups have nothing
// pending.
CKTV_OutData::CKTV_OutData()
    : CEqChannel(KTV_CAT_OUTPUT, KTV_OUT_ITEM_XOVER), m_byNameItem(KTV_OUT_ITEM_NAME), m_byPhase(0), m_byOn(1), m_nLevel(600), m_bMuted(FALSE),
      m_nDelay(0), m_byEqLock(0), m_bySpeakerCode(0), m_byLevelItem(KTV_OUT_ITEM_LEVEL),
      m_nLimThreshold(420), m_nLimAttack(20), m_nLimRelease(20), m_byLimitItem(KTV_OUT_ITEM_LIMIT),
      m_bySpare1(0), m_bySpareBytes(), m_byMixRow2Item(KTV_OUT_ITEM_MIX2), m_byInLeft(50),
      m_byInRight(50), m_byIn4(50), m_byIn5(40), m_bySpare2(0), m_byIn3(80), m_byInRatio(50),
      m_byInRouting(16), m_byMixRow1Item(KTV_OUT_ITEM_MIX1), m_bInLeftOff(TRUE), m_bInRightOff(TRUE),
      m_bIn4Off(FALSE), m_bIn5Off(FALSE), m_bIn3Off(FALSE), m_bInputChanged(FALSE),
      m_bLimitChanged(FALSE), m_bMixRow2Changed(FALSE), m_bMixRow1Changed(FALSE), m_nSpareWord(0) {
  std::fill(m_byMix, m_byMix + 2 * KTV_MIX_ROW, 100);
}

CKTV_OutData::~CKTV_OutData() {}

void CKTV_OutData::InitEQ(int nLastBand, int nFilterItem, int nHighPassRule, int nHighPassFreq,
                          int nLowPassFreq) {
  m_EQ.BuildOutputBands(nLastBand, nFilterItem, nHighPassRule, nHighPassFreq, nLowPassFreq);
}

// ---- Identity ---------------------------------------------------------------------------------

void CKTV_OutData::SetChannel(BYTE byChannel) {
  m_nChannel = byChannel;
  // The first six outputs take their left or right input by default.
  if (byChannel <= 5 && byChannel % 2 == 0) {
    // Outputs 0, 2 and 4 open the left input, outputs 1, 3 and 5 the right, and higher numbers
    // keep both off. The fields are written directly, so these defaults mark nothing and reach no
    // linked output.
    m_bInLeftOff = FALSE;
    m_byInLeft = 1;
  } else if (byChannel <= 5) {
    m_bInRightOff = FALSE;
    m_byInRight = 1;
  }
}

void CKTV_OutData::SetName(const CString &strName) { SetMarked(m_strName, strName, m_bNameChanged); }

// ---- Level group ------------------------------------------------------------------------------

void CKTV_OutData::SetOn(BYTE byOn) { SetMarked(m_byOn, byOn, m_bLevelChanged); }

void CKTV_OutData::SetPhase(BYTE byPhase) { SetMarked(m_byPhase, byPhase, m_bLevelChanged); }

void CKTV_OutData::SetLevel(short nLevel) {
  // Level 0 doubles as mute, so moving the level away from 0 also unmutes.
  m_bMuted = nLevel == 0;
  SetMarked(m_nLevel, nLevel, m_bLevelChanged);
}

// Muting leaves m_nLevel alone, so the earlier level is back as soon as the mute is lifted.
void CKTV_OutData::SetMuted(BOOL bMuted) { SetMarked(m_bMuted, bMuted, m_bLevelChanged); }

void CKTV_OutData::SetDelay(short nDelay) { SetMarked(m_nDelay, nDelay, m_bLevelChanged); }

// Keeps the stored lock and the equaliser's lock in step. It sets no mark, because copying also
// uses it; callers that need the lock sent mark the level group themselves.
void CKTV_OutData::ApplyFreqLock(BYTE byLock) {
  m_byEqLock = byLock;
  m_EQ.SetFreqLock(byLock);
}

void CKTV_OutData::SetFreqLock(BYTE byLock) {
  ApplyFreqLock(byLock);
  m_bLevelChanged = g_bDevOnline;
}

// ---- Speaker code -----------------------------------------------------------------------------

void CKTV_OutData::SetSpeakerCode(BYTE byCode) {
  // Only the high-pass channel kind follows the code here; this method sets no frequency, family
  // or slope.
  m_bySpeakerCode = byCode;
  GetHPF()->SetChannelKind(IsTweeterCode(byCode) ? kTweeterHighPassRule : kHighPassRule);
}

void CKTV_OutData::SetSpeakerCodeAndCrossover(BYTE byCode) {
  m_bySpeakerCode = byCode;
  ApplyDefaultCrossover(byCode);
}

// The channel kind is set before the range check, so it is updated even for a code without
// defaults. For code 1 the high-pass then becomes 2200 Hz, family 1, slope 7, and the low-pass
// 20000 Hz with the same family and slope.
void CKTV_OutData::ApplyDefaultCrossover(int nCode) {
  CFilter *pHigh = GetHPF(), *pLow = GetLPF();
  pHigh->SetChannelKind(IsTweeterCode(nCode) ? kTweeterHighPassRule : kHighPassRule);
  // A code without defaults leaves the filters as they are.
  if (nCode < 0 || nCode > KTV_SPK_CODE_MAX)
    return;
  const CROSSOVER_DEFAULT &d = *kCrossoverByCode[nCode];
  pHigh->SetFreq(d.nHpFreq, TRUE);
  pHigh->SetFamily(d.nHpFamily, TRUE);
  pHigh->SetSlope(d.nHpSlope, TRUE);
  pLow->SetFreq(d.nLpFreq, TRUE);
  pLow->SetFamily(d.nLpFamily, TRUE);
  pLow->SetSlope(d.nLpSlope, TRUE);
}

// Takes the filter pair from the given item instead of the default table, and leaves the high-pass
// channel kind as it was.
void CKTV_OutData::SetSpeakerCodeAndFilters(BYTE byCode, const XOVER_ITEM *pXover) {
  m_bySpeakerCode = byCode;
  CFilter *pHigh = GetHPF(), *pLow = GetLPF();
  pHigh->SetFreq(pXover->wHpfFreq, TRUE);
  pHigh->SetFamily(pXover->byHpfFamily, TRUE);
  pHigh->SetSlope(pXover->byHpfSlope, TRUE);
  pLow->SetFreq(pXover->wLpfFreq, TRUE);
  pLow->SetFamily(pXover->byLpfFamily, TRUE);
  pLow->SetSlope(pXover->byLpfSlope, TRUE);
}

void CKTV_OutData::SetSpeakerCodeMarked(BYTE byCode) {
  m_bySpeakerCode = byCode;
  // Set to TRUE rather than to g_bDevOnline, so the new code is marked even while no device is
  // ready.
  m_bLevelChanged = TRUE;
}

// ---- Link group -------------------------------------------------------------------------------

template <typename F> void CKTV_OutData::ForLinkGroup(F f) {
  if (m_nChannel >= KTV_OUT_COUNT)
    return;  // not one of the twelve outputs: no group
  for (int i = 0; i < KTV_OUT_COUNT; i++) {
    // Skips this output itself and empty slots of the output table.
    if (i == m_nChannel || !g_pOutData[i])
      continue;
    // Equal numbers alone make a group; no number stands for unlinked. With entries 1, 1, 2, 1 for
    // outputs 0 to 3, an edit on output 0 reaches outputs 1 and 3.
    if (g_nOutLinkGroup[i] == g_nOutLinkGroup[m_nChannel])
      f(g_pOutData[i]);
  }
}

// ---- Limiter ----------------------------------------------------------------------------------

// A new limiter value is stored, given to the link group, then marked.
void CKTV_OutData::SetLimitValue(short &nField, short nValue) {
  // An unchanged value ends here, so it neither overwrites the linked outputs nor touches the
  // mark.
  if (nValue == nField)
    return;
  // Must come before the sync, which reads the limiter fields rather than nValue.
  nField = nValue;
  SyncLinkedLimit();
  m_bLimitChanged = g_bDevOnline;
}

void CKTV_OutData::SetLimitThreshold(short nValue) { SetLimitValue(m_nLimThreshold, nValue); }

void CKTV_OutData::SetLimitAttack(short nValue) { SetLimitValue(m_nLimAttack, nValue); }

void CKTV_OutData::SetLimitRelease(short nValue) { SetLimitValue(m_nLimRelease, nValue); }

// The receiving end of a limiter link. It marks this output but does not sync, which is what stops
// two linked outputs from calling each other without end.
void CKTV_OutData::SetLimit(short nThreshold, short nAttack, short nRelease) {
  m_nLimThreshold = nThreshold;
  m_nLimAttack = nAttack;
  m_nLimRelease = nRelease;
  m_bLimitChanged = g_bDevOnline;
}

void CKTV_OutData::SyncLinkedLimit() {
  // All three values are passed on even when one changed, so the linked limiters end up equal.
  ForLinkGroup([this](CKTV_OutData *p) { p->SetLimit(m_nLimThreshold, m_nLimAttack, m_nLimRelease); });
}

void CKTV_OutData::GetLimit(short &nThreshold, short &nAttack, short &nRelease) const {
  nThreshold = m_nLimThreshold;
  nAttack = m_nLimAttack;
  nRelease = m_nLimRelease;
}

// ---- Mix levels -------------------------------------------------------------------------------

void CKTV_OutData::SetMixLevel(int n, BYTE byLevel) {
  // n runs from 1 across both rows: 3 is m_byMix[2] in row 1, and 9 is m_byMix[8], the first of
  // row 2. A number outside 1 to 16, or a level already stored, changes nothing and leaves the
  // marks alone.
  if (n < 1 || n > 2 * KTV_MIX_ROW || m_byMix[n - 1] == byLevel)
    return;
  m_byMix[n - 1] = byLevel;
  if (n <= KTV_MIX_ROW)
    m_bMixRow1Changed = g_bDevOnline;
  else
    m_bMixRow2Changed = g_bDevOnline;
}

BYTE CKTV_OutData::GetMixLevel(int n) const {
  // A number out of range reads as 0, which a caller cannot tell from a stored level of 0.
  return n >= 1 && n <= 2 * KTV_MIX_ROW ? m_byMix[n - 1] : 0;
}

void CKTV_OutData::GetMixRow1(BYTE *pOut) const { std::copy(m_byMix, m_byMix + KTV_MIX_ROW, pOut); }

void CKTV_OutData::GetMixRow2(BYTE *pOut) const {
  std::copy(m_byMix + KTV_MIX_ROW, m_byMix + 2 * KTV_MIX_ROW, pOut);
}

// Replaces the upper half of m_byMix and sets no mark.
void CKTV_OutData::SetMixRow2(const BYTE *pIn) { std::copy(pIn, pIn + KTV_MIX_ROW, m_byMix + KTV_MIX_ROW); }

// ---- Change flags -----------------------------------------------------------------------------

// The name is left as it is.
void CKTV_OutData::SetGroupsChanged(BOOL b) {
  m_bInputChanged = m_bLevelChanged = m_bLimitChanged = b;
  m_bMixRow2Changed = m_bMixRow1Changed = b;
}

// ---- Equaliser --------------------------------------------------------------------------------

int CKTV_OutData::GetHPFIndex() const { return m_EQ.GetHPF(); }

int CKTV_OutData::GetLPFIndex() const { return m_EQ.GetLPF(); }

BYTE CKTV_OutData::GetFilterItem() const { return GetHPF()->GetIndexByte(); }

// ---- Input bytes ------------------------------------------------------------------------------

// An input edit reaches the link group, then marks the inputs.
void CKTV_OutData::InputOffChanged() {
  SyncLinkedInputOff();
  m_bInputChanged = g_bDevOnline;
}

void CKTV_OutData::InputChanged() {
  SyncLinkedInputs();
  m_bInputChanged = g_bDevOnline;
}

void CKTV_OutData::SetInLeftOff(BOOL b) {
  m_bInLeftOff = b;
  // The byte follows the switch, 1 for on and 0 for off, so a percentage stored earlier by
  // SetInLeft is replaced.
  m_byInLeft = b == 0 ? 1 : 0;
  InputOffChanged();
}

void CKTV_OutData::SetInRightOff(BOOL b) {
  m_bInRightOff = b;
  m_byInRight = b == 0 ? 1 : 0;
  InputOffChanged();
}

void CKTV_OutData::SetIn3Off(BOOL b) {
  // Unlike the left and right switches this keeps the byte, so the earlier percentage shows again
  // when the input is switched on.
  m_bIn3Off = b;
  InputOffChanged();
}

void CKTV_OutData::SetIn4Off(BOOL b) { SetMarked(m_bIn4Off, b, m_bInputChanged); }

void CKTV_OutData::SetIn5Off(BOOL b) { SetMarked(m_bIn5Off, b, m_bInputChanged); }

void CKTV_OutData::SetInLeft(BYTE b) {
  m_byInLeft = b;
  InputChanged();
}

void CKTV_OutData::SetInRight(BYTE b) {
  m_byInRight = b;
  InputChanged();
}

void CKTV_OutData::SetIn3(BYTE b) {
  m_byIn3 = b;
  InputChanged();
}

void CKTV_OutData::SetIn4(BYTE b) {
  m_byIn4 = b;
  // Value 0 counts as off, and any other value switches the input on again.
  m_bIn4Off = b == 0;
  InputChanged();
}

void CKTV_OutData::SetIn5(BYTE b) {
  m_byIn5 = b;
  m_bIn5Off = b == 0;
  InputChanged();
}

void CKTV_OutData::SetInRatio(BYTE b) { SetMarked(m_byInRatio, b, m_bInputChanged); }

void CKTV_OutData::SetInRouting(BYTE b) { SetMarked(m_byInRouting, b, m_bInputChanged); }

// The receiving end of an input link: it stores and marks without syncing further, and leaves the
// off flags as they are.
void CKTV_OutData::SetInputs(BYTE byLeft, BYTE byRight, BYTE byThird) {
  m_byInLeft = byLeft;
  m_byInRight = byRight;
  m_byIn3 = byThird;
  m_bInputChanged = g_bDevOnline;
}

void CKTV_OutData::SyncLinkedInputOff() {
  ForLinkGroup([this](CKTV_OutData *p) { p->SetInputOff(m_bInLeftOff, m_bInRightOff, m_bIn3Off); });
}

void CKTV_OutData::SyncLinkedInputs() {
  ForLinkGroup([this](CKTV_OutData *p) { p->SetInputs(m_byInLeft, m_byInRight, m_byIn3); });
}

// ---- Spare fields and level link --------------------------------------------------------------

void CKTV_OutData::SetSpareBytes(const BYTE *pBytes) {
  std::copy(pBytes, pBytes + 8, m_bySpareBytes);
  // The spare bytes have no flag of their own and share the limiter's.
  m_bLimitChanged = g_bDevOnline;
}

void CKTV_OutData::SyncLinkedSpare() {
  ForLinkGroup([this](CKTV_OutData *p) { p->SetSpareBytes(m_bySpareBytes); });
}

void CKTV_OutData::SyncLinkedLevel() {
  ForLinkGroup([this](CKTV_OutData *p) {
    p->SetLinkedLevel(m_byOn, m_byPhase, m_nLevel, m_nDelay, m_byEqLock, m_bySpeakerCode);
  });
}

// Takes only the level and the lock from the linked output. The unnamed parameters are ignored, so
// on state, phase, delay and speaker code stay individual to each output.
void CKTV_OutData::SetLinkedLevel(BYTE, BYTE, short nLevel, short, BYTE byLock, BYTE) {
  m_nLevel = nLevel;
  // Mute is derived from the received level, as in SetLevel.
  m_bMuted = nLevel == 0;
  // An equal lock is not applied again, so the equaliser is left alone.
  if (byLock != m_byEqLock)
    ApplyFreqLock(byLock);
  m_bLevelChanged = g_bDevOnline;
}

// ---- Response curve ---------------------------------------------------------------------------

// The curve offset equals the zero row, so the smooth curve is the equaliser's own.
void CKTV_OutData::UpdateCurves() {
  UpdateCurveOffset();
  m_EQ.CalcCurveF();
  // Comes last, so that the rows are taken after the curve has been recalculated; UpdateBandCurve
  // keeps the same order.
  TakeCurveRows();
}

void CKTV_OutData::UpdateBandCurve(int nBand) {
  CEqChannel::UpdateBandCurve(nBand);
  TakeCurveRows();
}

// ---- Copying ----------------------------------------------------------------------------------

void CKTV_OutData::CopyEQFrom(const CKTV_OutData *pSource) {
  m_EQ.CopyFrom(&pSource->m_EQ);
  // The level is not copied, so mute is worked out again from this output's own level.
  m_bMuted = m_nLevel == 0;
  // Applied after the bands are copied, so the equaliser ends with the same lock value as
  // m_byEqLock.
  ApplyFreqLock(pSource->m_byEqLock);
  UpdateCurves();
}

void CKTV_OutData::CopyFrom(const CKTV_OutData *pSource) {
  // The fields are assigned directly, past the setters, so these assignments mark nothing and do
  // not spread to linked outputs. The channel number and the item numbers are not assigned here,
  // so the output keeps its own place in the device.
  m_strName = pSource->m_strName;
  m_byOn = pSource->m_byOn;
  m_byPhase = pSource->m_byPhase;
  m_nLevel = pSource->m_nLevel;
  m_bMuted = pSource->m_bMuted;
  m_nDelay = pSource->m_nDelay;
  m_bySpeakerCode = pSource->m_bySpeakerCode;
  m_nLimThreshold = pSource->m_nLimThreshold;
  m_nLimAttack = pSource->m_nLimAttack;
  m_nLimRelease = pSource->m_nLimRelease;
  m_bySpare1 = pSource->m_bySpare1;
  m_byInLeft = pSource->m_byInLeft;
  m_bInLeftOff = pSource->m_bInLeftOff;
  m_byInRight = pSource->m_byInRight;
  m_bInRightOff = pSource->m_bInRightOff;
  m_byIn3 = pSource->m_byIn3;
  m_bIn3Off = pSource->m_bIn3Off;
  m_byInRatio = pSource->m_byInRatio;
  m_EQ.CopyFrom(&pSource->m_EQ);
  std::copy(pSource->m_byMix, pSource->m_byMix + 6, m_byMix);
}

// ---- Archive ----------------------------------------------------------------------------------

void CKTV_OutData::Serialize(CArchive &ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    // The stream carries no field names, so the writing and reading chains must list the same
    // fields in the same order; the equaliser follows them in both directions.
    ar << m_strName << m_byOn << m_byPhase << m_nLevel << m_nDelay << m_bySpeakerCode << m_byInLeft
       << m_byInRight << m_byIn3 << m_byInRatio << m_nLimAttack << m_nLimThreshold << m_nLimRelease
       << m_bAllOff;
  } else {
    ar >> m_strName >> m_byOn >> m_byPhase >> m_nLevel >> m_nDelay >> m_bySpeakerCode >> m_byInLeft >>
        m_byInRight >> m_byIn3 >> m_byInRatio >> m_nLimAttack >> m_nLimThreshold >> m_nLimRelease >>
        m_bAllOff;
    // These flags are not archived. They are rebuilt from the values just read, where 0 means
    // muted or off.
    m_bMuted = m_nLevel == 0;
    m_bInLeftOff = m_byInLeft == 0;
    m_bInRightOff = m_byInRight == 0;
    m_bIn3Off = m_byIn3 == 0;
  }
  m_EQ.Serialize(ar);
}

// ---- Texts ------------------------------------------------------------------------------------

CString CKTV_OutData::FormatLevelText() const {
  if (m_bMuted)
    return CString("-60.0dB");
  CString s;
  // The level counts tenths of a decibel up from -60 dB: 600 gives 0.0dB and 450 gives -15.0dB.
  s.Format("%0.1fdB", m_nLevel * 0.1 - 60);
  return s;
}

CString CKTV_OutData::FormatPhaseText() const { return ChannelPhaseText(m_byPhase); }

CString CKTV_OutData::FormatOnText() const { return ChannelOnText(m_byOn); }

CString CKTV_OutData::FormatDelayText() const { return ChannelDelayText(m_nDelay); }

CString CKTV_OutData::FormatLimitThresholdText() const {
  CString s;
  // Tenths of a dBu up from -30: the initial 420 gives 12.0dBu.
  s.Format("%0.1fdBu", m_nLimThreshold * 0.1 - 30);
  return s;
}

CString CKTV_OutData::FormatLimitAttackText() const {
  CString s;
  // The scale has two parts. Values 0 to 6 are tenths, 0.3ms to 0.9ms; from 7 on they are whole
  // milliseconds, so 7 gives 1ms and 20 gives 14ms.
  if (m_nLimAttack > 6)
    s.Format("%dms", m_nLimAttack - 6);
  else
    s.Format("%0.1fms", (m_nLimAttack + 3) * 0.1);
  return s;
}

CString CKTV_OutData::FormatLimitReleaseText() const {
  static const char *const kTexts[6] = {"Atk * 2", "Atk * 4", "Atk * 6", "Atk * 8", "Atk * 16", "Atk * 32"};
  // The value is an index into the texts, so 2 gives "Atk * 6"; anything outside 0 to 5 gives an
  // empty string instead of reading past the table.
  if (m_nLimRelease < 0 || m_nLimRelease > 5)
    return CString();
  return CString(kTexts[m_nLimRelease]);
}

CString CKTV_OutData::FormatRoutingBitText(int nBit) const {
  // Bits count from the lowest: the initial routing 16 has only bit 4 set, so bit 4 reads On and
  // bits 0 to 3 read OFF.
  return CString((m_byInRouting >> nBit) & 1 ? "On" : "OFF");
}

CString CKTV_OutData::FormatInputText(BYTE byValue, BOOL bOff) const {
  // The off switch wins over the stored percentage.
  if (bOff)
    return CString("0%");
  CString s;
  s.Format("%d%%", byValue);
  return s;
}

CString CKTV_OutData::FormatInRatioText() const {
  CString s;
  // The second share is the remainder: 30 gives 30%:70%.
  s.Format("%d%%:%d%%", m_byInRatio, 100 - m_byInRatio);
  return s;
}
