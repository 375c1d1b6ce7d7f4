#include "model/OutputRanges.h"

#include "model/EqResponse.h"

namespace {

const int kFreqMin = 20, kFreqMax = 20000;
// Band gains are stored 400 above the codes the page shows (80..320, +-12 dB).
const int kGainMin = 480, kGainMax = 720;

// The nearest code within [nMin, nMax]; bChanged is set when that is not v.
int Fix(int v, int nMin, int nMax, BOOL &bChanged) {
  const int next = v < nMin ? nMin : v > nMax ? nMax : v;
  if (next != v)
    bChanged = TRUE;
  return next;
}
WORD FixWord(WORD w, int nMin, int nMax, BOOL &bChanged) { return static_cast<WORD>(Fix(w, nMin, nMax, bChanged)); }
WORD FixSigned(WORD w, int nMin, int nMax, BOOL &bChanged) {
  return static_cast<WORD>(Fix(static_cast<short>(w), nMin, nMax, bChanged));
}

}  // namespace

BOOL COutputRanges::IsOutOfRange(const OUT_BLOCK &out) {
  OUT_BLOCK copy = out;
  return Clamp(copy);
}

// The block is packed: its fields are read and written by value.
BOOL COutputRanges::Clamp(OUT_BLOCK &out) {
  BOOL bChanged = FALSE;
  for (int b = 0; b < KTV_OUT_BANDS; ++b) {
    out.band[b].wFreq = FixWord(out.band[b].wFreq, kFreqMin, kFreqMax, bChanged);
    out.band[b].wGain = FixSigned(out.band[b].wGain, kGainMin, kGainMax, bChanged);
    out.band[b].wBandwidth = FixWord(out.band[b].wBandwidth, 0, 295, bChanged);
    // Slope and kind as the band objects take them: a kind they do not know is peaking.
    out.band[b].bySlope = static_cast<BYTE>(Fix(out.band[b].bySlope, 0, EQ_SLOPE_OFF, bChanged));
    if (out.band[b].byKind > EQ_KIND_LOW_PASS) {
      out.band[b].byKind = EQ_KIND_PEAKING;
      bChanged = TRUE;
    }
  }
  out.xover.wHpfFreq = FixWord(out.xover.wHpfFreq, kFreqMin, kFreqMax, bChanged);
  out.xover.wLpfFreq = FixWord(out.xover.wLpfFreq, kFreqMin, kFreqMax, bChanged);
  // The filter pair's families and slopes as the filter objects take them.
  out.xover.byHpfFamily = static_cast<BYTE>(Fix(out.xover.byHpfFamily, 0, EQ_MAX_FAMILY, bChanged));
  out.xover.byLpfFamily = static_cast<BYTE>(Fix(out.xover.byLpfFamily, 0, EQ_MAX_FAMILY, bChanged));
  out.xover.byHpfSlope = static_cast<BYTE>(Fix(out.xover.byHpfSlope, 0, EQ_SLOPE_OFF, bChanged));
  out.xover.byLpfSlope = static_cast<BYTE>(Fix(out.xover.byLpfSlope, 0, EQ_SLOPE_OFF, bChanged));
  out.wLevel = FixSigned(out.wLevel, 0, 600, bChanged);
  out.wDelay = FixSigned(out.wDelay, 0, 960, bChanged);
  out.wLimAttack = FixSigned(out.wLimAttack, 20, 200, bChanged);
  out.wLimRelease = FixSigned(out.wLimRelease, kFreqMin, kFreqMax, bChanged);
  for (int k = 0; k < 16; ++k)
    out.byMix[k] = static_cast<BYTE>(Fix(out.byMix[k], 0, 100, bChanged));
  return bChanged;
}
