/*
 * Applies changes to one equaliser element and converts its values to and from device codes, texts
 * and the archive. Most setters follow one path: store the value, move the handles that fit the
 * layout mode, rebuild the response, then set the change mark from the online state. The frequency
 * is held twice: m_nFreq is the target, and m_nStepFreq approaches it by at most an octave for
 * each StepFreqTowardTarget call. Gain is held apart from the flat and bypass flags, so an element
 * can be switched off and on again without losing it.
 */
#include "model/Filter.h"

#include "framework/Archive.h"
#include "model/Conversions.h"
#include "model/DataDefine.h"
#include "model/Globals.h"
#include "model/LinkedSlider.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CFilter, CObject, 1)

namespace {

const int kShelfSplitFreq = 2000;  // low shelves stay below, high shelves above

// A null entry is a code without a text in that slope set; FormatSlopeText answers an empty string
// for it.
const char *const kSlopeTexts[2][9] = {
    {"6dB/Oct", "12dB/Oct", "18dB/Oct", "24dB/Oct", "30dB/Oct", "36dB/Oct", "42dB/Oct", "48dB/Oct", "OFF"},
    {nullptr, "12dB/Oct", "24dB/Oct", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
};
const char *const kFamilyTexts[2][3] = {
    {"Link-Ril", "Bessel", "Butter-W"},
    {"宁克-锐", "贝塞尔", "巴特沃斯"},
};
const char *const kKindTexts[2][3] = {
    {"PEQ", "Lo_Shf", "Hi_Shf"},
    {"参量均衡", "低架", "高架"},
};

}  // namespace

CFilter::CFilter()
    : m_dResponse(), m_nPressFreq(1000), m_dPressGain(0.0), m_bPressFlat(TRUE), m_bPressBypass(FALSE),
      m_dPressBandwidth(0.47), m_nLeftGrab(0),
      m_nRightGrab(0), m_bHandleHot(FALSE), m_bLeftHot(FALSE), m_bRightHot(FALSE), m_bHandleDragged(FALSE),
      m_bLeftDragged(FALSE), m_bRightDragged(FALSE),
      m_pSlider(nullptr), m_nKind(EQ_KIND_PEAKING), m_nFreq(1000), m_nStepFreq(20), m_nChannelKind(0),
      m_dGain(0.0), m_bFlat(TRUE), m_bBypass(FALSE), m_bSavedBypass(FALSE), m_dBandwidth(0.47),
      m_nFamily(EQ_FAMILY_LINKWITZ_RILEY), m_nSlope(2), m_nIndex(0), m_nGraphWidth(0),
      m_nGraphHeight(0), m_nLayoutMode(1), m_bDirty(FALSE), m_nTag(-1), m_nSlopeSet(0),
      m_bFreqLock(FALSE) {}

CFilter::~CFilter() {}

// Takes over the online state instead of setting TRUE, so a change made offline assigns FALSE and
// is not queued for sending.
void CFilter::MarkFromUser() { m_bDirty = g_bDevOnline; }

void CFilter::Relayout() {
  if (m_nLayoutMode == 1)
    LayoutBandHandle();
  else
    LayoutCutoffHandle();
}

// ---- Setters ----------------------------------------------------------------------------------

void CFilter::SetFreq(int nFreq, BOOL bFromUser) {
  // A value that doesn't come from the user sets both frequencies, which leaves nothing to step.
  if (!bFromUser) {
    m_nFreq = m_nStepFreq = nFreq;
  } else {
    m_nFreq = nFreq;
    if (m_nLayoutMode == 1) {
      if (!g_bDevOnline)
        m_nStepFreq = nFreq;
      // m_nStepFreq is the divisor below, so zero or less must be replaced first.
      if (m_nStepFreq <= 0)
        m_nStepFreq = EQ_MIN_FREQ;
      // Follow at once only within an octave; further jumps are left to the stepping.
      if (m_nFreq >= m_nStepFreq) {
        // Integer division: from 1000, a target of 1900 gives 1 and is followed at once, while
        // 2500 gives 2 and leaves the step at 1000.
        if (m_nFreq / m_nStepFreq < 2)
          m_nStepFreq = m_nFreq;
      } else if (static_cast<double>(m_nFreq) / m_nStepFreq >= 0.5) {
        m_nStepFreq = m_nFreq;
      }
    } else {
      if (m_pSlider)
        m_pSlider->SetFrequency(nFreq);
      if (m_nStepFreq <= 0)
        m_nStepFreq = EQ_MIN_FREQ;
      // In this mode only upward moves are followed at once. Going online from 1000 to 900 leaves
      // the step at 1000, and the next StepFreqTowardTarget call closes the gap.
      if (m_nFreq >= m_nStepFreq && m_nFreq / m_nStepFreq < 2)
        m_nStepFreq = m_nFreq;
      if (!g_bDevOnline)
        m_nStepFreq = m_nFreq;
    }
  }
  Relayout();
  UpdateResponse();
  if (bFromUser)
    MarkFromUser();
}

// Code 200 gives exactly 0.0 and makes the band flat; any other code also lifts a bypass, so the
// new gain takes effect.
void CFilter::SetGainCode(int nCode) {
  m_dGain = GainFromCode(nCode);
  if (m_dGain == 0.0) {
    m_bFlat = TRUE;
  } else {
    m_bFlat = FALSE;
    m_bBypass = FALSE;
  }
  if (m_nLayoutMode == 1)
    LayoutBandHandle();
  UpdateResponse();
  MarkFromUser();
}

// Unlike SetGainCode, this leaves the flat and bypass flags alone, so IsOff can stay true with a
// gain other than 0.
void CFilter::SetGain(double dGain) {
  m_dGain = dGain;
  if (m_nLayoutMode == 1)
    LayoutBandHandle();
  UpdateResponse();
  MarkFromUser();
}

void CFilter::SetBandwidth(double dBandwidth) {
  m_dBandwidth = dBandwidth;
  if (m_nLayoutMode == 1)
    LayoutWidthHandles();
  UpdateResponse();
  MarkFromUser();
}

// Inverse of BandwidthStepOf: step 42 is 0.47 octaves and step 295 is 3.0.
void CFilter::SetBandwidthStep(int nStep) { SetBandwidth(nStep * 0.01 + 0.05); }

void CFilter::SetSlope(int nSlope, BOOL bFromUser) {
  m_nSlope = nSlope;
  UpdateResponse();
  if (bFromUser)
    MarkFromUser();
}

void CFilter::SetFamily(int nFamily, BOOL bFromUser) {
  m_nFamily = nFamily;
  UpdateResponse();
  if (bFromUser)
    MarkFromUser();
}

void CFilter::SetKind(int nKind) {
  m_nKind = nKind;
  // The stepping then starts from the top of the range: with a target of 1000 it passes 10000,
  // 5000, 2500 and 1250 before arriving.
  if (nKind == EQ_KIND_LOW_PASS)
    m_nStepFreq = EQ_MAX_FREQ;
  UpdateResponse();
  MarkFromUser();
}

// Types 1 and 2 are the low shelf with slope 0 and 1, types 3 and 4 the high shelf: type 4 gives
// (4 - 1) % 2 = 1. Zero or less is a peaking band and keeps the old slope.
void CFilter::SetBandType(int nType) {
  if (nType <= 0) {
    m_nKind = EQ_KIND_PEAKING;
  } else {
    m_nKind = nType <= 2 ? EQ_KIND_LOW_SHELF : EQ_KIND_HIGH_SHELF;
    m_nSlope = (nType - 1) % 2;
  }
  // Only the target moves, and the step frequency catches up later: a low shelf brought from 5000
  // to 2000 steps through 2500.
  if (m_nKind == EQ_KIND_LOW_SHELF && m_nFreq > kShelfSplitFreq)
    m_nFreq = kShelfSplitFreq;
  if (m_nKind == EQ_KIND_HIGH_SHELF && m_nFreq < kShelfSplitFreq)
    m_nFreq = kShelfSplitFreq;
  LayoutBandHandle();
  UpdateResponse();
  MarkFromUser();
}

void CFilter::SetFlat(BOOL bFlat) {
  // A bypassed band leaves bypass whichever value is passed. With a gain of 0 the work ends there,
  // because the gain code is 200 before and after.
  if (m_bBypass) {
    m_bBypass = FALSE;
    if (m_dGain == 0.0)
      return;
  } else if (m_bFlat == bFlat || m_dGain == 0.0) {
    return;
  }
  m_bFlat = bFlat;
  if (!bFlat)
    m_bBypass = FALSE;
  Relayout();
  UpdateResponse();
  MarkFromUser();
}

// Keeps the band's own bypass while all are bypassed and puts it back on release. Calls with TRUE
// and FALSE must alternate, since a second TRUE would save the general bypass as the band's own.
void CFilter::SetAllBypass(BOOL bBypass) {
  if (bBypass) {
    m_bSavedBypass = m_bBypass;
    m_bBypass = bBypass;
  } else {
    m_bBypass = m_bSavedBypass;
  }
  // A flat band has no effect in either state, so its response needs no rebuilding.
  if (!m_bFlat) {
    Relayout();
    UpdateResponse();
  }
}

// Kind, slope, bypass and the change mark are left as they are, so a caller that wants them reset
// or the band sent must see to it.
void CFilter::ResetBand(int nFreq) {
  m_nFreq = m_nStepFreq = nFreq;
  m_dBandwidth = 0.47;
  m_dGain = 0.0;
  m_bFlat = TRUE;
  LayoutWidthHandles();
  LayoutBandHandle();
  UpdateResponse();
}

void CFilter::SetFreqLock(BOOL bLock) {
  m_bFreqLock = bLock;
  LayoutBandHandle();
}

// From 1000 to 5000 the calls give 2000, 4000 and 5000. The call that arrives still marks the
// element, so the last value is not lost; the next one finds both equal and sets the mark to
// bFlag.
void CFilter::StepFreqTowardTarget(BOOL bFlag) {
  if (m_nFreq == m_nStepFreq) {
    m_bDirty = bFlag;
    return;
  }
  if (m_nStepFreq <= 0)
    m_nStepFreq = EQ_MIN_FREQ;
  // At most one octave per call; the element stays marked until the target is reached.
  if (m_nFreq / m_nStepFreq >= 2)
    m_nStepFreq *= 2;
  else if (static_cast<double>(m_nFreq) / m_nStepFreq <= 0.5)
    m_nStepFreq /= 2;
  else
    m_nStepFreq = m_nFreq;
  m_bDirty = TRUE;
}

void CFilter::GiveUpStepping() {
  m_nStepFreq = m_nFreq;
  m_bDirty = FALSE;
}

// Index, slope set, layout mode, slider link and tag stay with this element. The copy is not
// marked as changed, whereas CopyGainFrom does so through MarkFromUser.
void CFilter::CopyFrom(const CFilter *pOther) {
  m_nKind = pOther->m_nKind;
  m_nFreq = m_nStepFreq = pOther->m_nFreq;
  m_dGain = pOther->m_dGain;
  m_bFlat = pOther->m_bFlat;
  m_bBypass = pOther->m_bBypass;
  m_dBandwidth = pOther->m_dBandwidth;
  m_nFamily = pOther->m_nFamily;
  m_nSlope = pOther->m_nSlope;
  Relayout();
  UpdateResponse();
}

void CFilter::CopyGainFrom(const CFilter *pOther) {
  m_dGain = pOther->m_dGain;
  m_bFlat = pOther->m_bFlat;
  m_bBypass = pOther->m_bBypass;
  Relayout();
  UpdateResponse();
  MarkFromUser();
}

// ---- Getters ----------------------------------------------------------------------------------

// Codes are computed from values kept inside their ranges, so a stray value set
// without a check can never give a code outside the record's field.
int CFilter::GetGainCode() const {
  // Tenths of a dB counted from -20: 3.5 dB is code 235, and the ends of the range are 0 and 400.
  if (IsOff())
    return 200;
  double gain = std::isfinite(m_dGain) ? std::min(EQ_MAX_GAIN_DB, std::max(EQ_MIN_GAIN_DB, m_dGain)) : 0.0;
  // Half a step rounds up; the small margin keeps that so where the maths run in
  // extended precision (the 32-bit x87 unit) as well as in plain doubles.
  return static_cast<int>((gain + 20) * 10 + 0.5 + 1e-7);
}

// Exact for code 200, so 0 dB is always recognised as flat.
double CFilter::GainFromCode(int nCode) { return (nCode - 200) / 10.0; }

int CFilter::GetBandwidthStep() const { return BandwidthStepOf(m_dBandwidth); }

int CFilter::BandwidthStepOf(double dBandwidth) {
  double bw = std::isfinite(dBandwidth) ? std::min(EQ_MAX_BANDWIDTH, std::max(EQ_MIN_BANDWIDTH, dBandwidth)) : 0.47;
  // Truncates to the step below. The added 0.05 is a twentieth of a step, which keeps 0.47 at 42
  // should the division come out just under it.
  return static_cast<int>((bw - 0.05) / 0.01 + 0.05);
}

double CFilter::GetQ() const {
  int step = std::min(EQ_MAX_BANDWIDTH_STEP, std::max(0, GetBandwidthStep()));
  return g_dQTable[step];
}

// Inverse of SetBandType for slopes 0 and 1; a high shelf with slope 1 answers 4. The cut filters
// answer 0, as a peaking band does.
int CFilter::GetBandType() const {
  if (m_nKind == EQ_KIND_LOW_SHELF)
    return 1 + m_nSlope;
  if (m_nKind == EQ_KIND_HIGH_SHELF)
    return 3 + m_nSlope;
  return 0;
}

// ---- Texts ------------------------------------------------------------------------------------

CString CFilter::FormatFreqText() const {
  CString s;
  s.Format("%dHz", m_nFreq);
  return s;
}

CString CFilter::FormatGainText() const {
  if (IsOff())
    return CString("0.0dB");
  CString s;
  s.Format("%0.1fdB", m_dGain);
  return s;
}

CString CFilter::FormatBandwidthText() const {
  CString s;
  s.Format("%0.2fOct", m_dBandwidth);
  return s;
}

CString CFilter::FormatQText() const {
  double q = GetQ();
  CString s;
  // One decimal fewer above 10: 12.5 is shown as 12.50, and 9.5 as 9.500.
  s.Format(q > 10 ? "%0.2f" : "%0.3f", q);
  return s;
}

CString CFilter::FormatFamilyText() const {
  if (m_nFamily < 0 || m_nFamily > EQ_MAX_FAMILY)
    return CString();
  return CString(kFamilyTexts[g_bChinese ? 1 : 0][m_nFamily]);
}

CString CFilter::FormatShelfSlopeText() const {
  if (m_nSlope == 0 || m_nSlope == 1)
    return CString(kSlopeTexts[0][m_nSlope]);
  return CString();
}

CString CFilter::FormatSlopeText() const {
  // Any slope set other than 1 uses the first row of texts.
  int set = m_nSlopeSet == 1 ? 1 : 0;
  if (m_nSlope < 0 || m_nSlope > EQ_SLOPE_OFF || !kSlopeTexts[set][m_nSlope])
    return CString();
  return CString(kSlopeTexts[set][m_nSlope]);
}

CString CFilter::FormatKindText() const {
  // Only the three band kinds have texts; high-pass and low-pass give an empty string.
  if (m_nKind < 0 || m_nKind > EQ_KIND_HIGH_SHELF)
    return CString();
  return CString(kKindTexts[g_bChinese ? 1 : 0][m_nKind]);
}

// ---- Archive ----------------------------------------------------------------------------------

void CFilter::Serialize(CArchive &ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    // The order of these fields is the file format, so the loading branch has to match it exactly.
    ar << m_nKind << m_nFreq << m_nStepFreq << m_dGain << m_bBypass << m_bFlat << m_dBandwidth
       << m_nFamily << m_nSlope << m_nIndex;
  } else {
    ar >> m_nKind >> m_nFreq >> m_nStepFreq >> m_dGain >> m_bBypass >> m_bFlat >> m_dBandwidth >>
        m_nFamily >> m_nSlope >> m_nIndex;
    // A file is outside input: keep every value inside the ranges the maths expect.
    m_nFreq = std::min(EQ_MAX_FREQ, std::max(EQ_MIN_FREQ, m_nFreq));
    m_nStepFreq = std::min(EQ_MAX_FREQ, std::max(EQ_MIN_FREQ, m_nStepFreq));
    m_dGain = std::isfinite(m_dGain) ? std::min(EQ_MAX_GAIN_DB, std::max(EQ_MIN_GAIN_DB, m_dGain)) : 0.0;
    // Infinity and NaN are replaced before the clamp, which would otherwise turn them into an end
    // of the range.
    m_dBandwidth = std::isfinite(m_dBandwidth)
                       ? std::min(EQ_MAX_BANDWIDTH, std::max(EQ_MIN_BANDWIDTH, m_dBandwidth))
                       : 0.47;
  }
  // Handles and response are not archived and are rebuilt from the loaded values. The layout mode
  // isn't archived either, so it must be set before loading.
  Relayout();
  if (m_nLayoutMode == 1)
    LayoutWidthHandles();
  UpdateResponse();
}
