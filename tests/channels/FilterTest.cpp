// Equaliser elements: frequency stepping, off states, codes, the band record and the archive.
#include "ChannelTestUtil.h"

#include "model/EqResponse.h"
#include "model/Filter.h"
#include "model/KTVEQ.h"

#include <cmath>

namespace {

// Checks one filter element and the equaliser list that holds it. Each element keeps a target
// frequency and the frequency last sent; edits move the target, and stepping walks the sent value
// after it. Most tests drive a bare CFilter, while the record tests go through CKTVEQ, which packs
// and unpacks its elements by position. The global g_bDevOnline decides whether an edit marks an
// element as changed, so tests prepare starting values first and raise it before the edit under
// test.
class FilterTest : public ModelStateTest {};

// Sets layout mode 0 before the kind, the same order the archive test uses. The result is the
// caller's own element, so a setter can be chained onto the call; nothing is allocated.
CFilter *CutFilter(CFilter &f, int kind) {
  f.SetLayoutMode(0);
  f.SetKind(kind);
  return &f;
}

// Records the sent frequency after each step, including the last one that only clears the mark, so
// a completed walk ends with the target twice. The limit of 40 keeps a band that stays marked from
// hanging the test; 20 Hz to 20 kHz needs just 11 steps.
std::vector<int> StepUntilClean(CFilter &f) {
  std::vector<int> sent;
  for (int guard = 0; guard < 40 && f.IsDirty(); guard++) {
    f.StepFreqTowardTarget(FALSE);
    sent.push_back(f.GetStepFreq());
  }
  return sent;
}

TEST_F(FilterTest, SentFrequencyMovesAtMostOneOctavePerStep) {
  CFilter band;
  band.SetFreq(1000, FALSE);
  // The start value is set before this, so target and sent frequency both begin at 1000; only the
  // following edit is left pending.
  g_bDevOnline = 1;
  band.SetFreq(100, TRUE);
  EXPECT_EQ(band.GetFreq(), 100);
  EXPECT_EQ(band.GetStepFreq(), 1000);
  EXPECT_TRUE(band.IsDirty());
  // Each step leaves the band marked; the step that finds it in place clears the mark.
  EXPECT_EQ(StepUntilClean(band), (std::vector<int>{500, 250, 125, 100, 100}));

  CFilter up;
  up.SetFreq(20, FALSE);
  up.SetFreq(20000, TRUE);
  // The sent value doubles from 20 until 10240, whose double, 20480, would pass the target, so
  // that step lands on 20000 itself.
  EXPECT_EQ(StepUntilClean(up),
            (std::vector<int>{40, 80, 160, 320, 640, 1280, 2560, 5120, 10240, 20000, 20000}));
}

TEST_F(FilterTest, WithinAnOctaveTheSentFrequencyFollowsAtOnce) {
  g_bDevOnline = 1;
  CFilter band;
  band.SetFreq(1000, FALSE);
  band.SetFreq(600, TRUE);  // ratio 0.6
  EXPECT_EQ(band.GetStepFreq(), 600);
  // 1100 / 600 is about 1.83, still less than a doubling, so no step is left over.
  band.SetFreq(1100, TRUE);
  EXPECT_EQ(band.GetStepFreq(), 1100);

  // A cut filter leaves any move downward to the stepping.
  CFilter lp;
  CutFilter(lp, EQ_KIND_LOW_PASS)->SetFreq(1000, FALSE);
  lp.SetFreq(600, TRUE);
  EXPECT_EQ(lp.GetStepFreq(), 1000);
  // One step may go from 1000 down to 500, so 600 is reached in a single call.
  lp.StepFreqTowardTarget(FALSE);
  EXPECT_EQ(lp.GetStepFreq(), 600);
}

TEST_F(FilterTest, EditsWhileTheDeviceIsNotReadyAreNeverMarked) {
  CFilter band;
  band.SetFreq(1000, FALSE);
  // Marked by hand first, so the test shows that an offline edit removes a mark and does not
  // merely fail to set one.
  band.SetDirty(TRUE);
  // Online, 1000 to 100 would take several steps. Offline the sent frequency jumps with the
  // target, so no move is left to resume later.
  band.SetFreq(100, TRUE);
  EXPECT_EQ(band.GetStepFreq(), 100);
  EXPECT_FALSE(band.IsDirty());
  band.SetGainCode(260);
  band.SetBandwidthStep(10);
  band.SetSlope(1, TRUE);
  EXPECT_FALSE(band.IsDirty());
  g_bDevOnline = 1;
  band.SetGainCode(250);
  EXPECT_TRUE(band.IsDirty());
}

TEST_F(FilterTest, LowPassKindStartsSendingAtTwentyKilohertz) {
  CFilter f;
  f.SetFreq(500, FALSE);
  // Choosing the low-pass kind keeps the target at 500 but moves the sent value to the open end,
  // so stepping comes down from the top of the range.
  f.SetKind(EQ_KIND_LOW_PASS);
  EXPECT_EQ(f.GetFreq(), 500);
  EXPECT_EQ(f.GetStepFreq(), 20000);
}

TEST_F(FilterTest, GainAndBandwidthCodes) {
  // The code counts tenths of a dB from -20 dB: (6.0 + 20) * 10 = 260. 6.05 dB gives 260.5 and
  // must end at 261, not be cut to 260.
  struct {
    double gain;
    int code;
  } gains[] = {{-20.0, 0}, {20.0, 400}, {6.0, 260}, {6.05, 261}, {-12.0, 80}, {0.5, 205}};
  for (auto &g : gains) {
    CFilter f;
    // A flat band reports code 200 whatever it stores, which would hide the gain being tested.
    f.SetGainCode(1);  // not flat
    f.SetGain(g.gain);
    EXPECT_EQ(f.GetGainCode(), g.code) << g.gain;
  }
  CFilter f;
  // Bandwidth is 0.05 octave plus a hundredth per step: 3.00 gives step 295 and step 42 gives
  // 0.47. The Q follows as 2^(bw/2) / (2^bw - 1), for 0.47 about 1.177 / 0.385 = 3.056.
  f.SetBandwidth(3.00);
  EXPECT_EQ(f.GetBandwidthStep(), 295);
  f.SetBandwidth(0.05);
  EXPECT_EQ(f.GetBandwidthStep(), 0);
  f.SetBandwidthStep(42);
  EXPECT_DOUBLE_EQ(f.GetBandwidth(), 0.47);
  EXPECT_EQ(f.FormatQText(), "3.056");
  f.SetBandwidthStep(0);
  EXPECT_EQ(f.FormatQText(), "28.85");
}

TEST_F(FilterTest, FlatAndBypassRules) {
  CFilter f;
  f.SetGainCode(200);
  EXPECT_TRUE(f.IsFlat());
  f.SetFlat(FALSE);  // a band at 0 dB cannot be switched on
  EXPECT_TRUE(f.IsFlat());

  f.SetGainCode(260);
  // Moving the gain code away from 200 has already ended the flat state; no SetFlat call was
  // needed.
  EXPECT_FALSE(f.IsOff());
  f.SetFlat(TRUE);
  EXPECT_TRUE(f.IsOff());
  EXPECT_EQ(f.GetGainCode(), 200);  // a flat band reports 0 dB whatever it stores
  // The stored gain survives while the band is flat, which is why switching it back on below
  // returns code 260.
  EXPECT_DOUBLE_EQ(f.GetGain(), 6.0);
  EXPECT_EQ(f.FormatGainText(), "0.0dB");
  f.SetFlat(FALSE);
  EXPECT_EQ(f.GetGainCode(), 260);

  // The channel-wide bypass saves and restores the band's own bypass.
  f.SetAllBypass(TRUE);
  EXPECT_TRUE(f.IsOff());
  f.SetAllBypass(FALSE);
  EXPECT_FALSE(f.IsOff());
  // Switching a bypassed band back on clears the bypass.
  f.SetAllBypass(TRUE);
  f.SetFlat(FALSE);
  EXPECT_FALSE(f.IsBypassed());
  EXPECT_FALSE(f.IsOff());
}

TEST_F(FilterTest, BandRecordPacksAndUnpacks) {
  CKTVEQ eq;
  eq.BuildOutputBands(30, 32, 12, 20, 20000);
  CFilter *band = eq.GetFilter(4);
  band->SetGainCode(80);  // -12 dB
  band->SetBandwidthStep(95);
  const EQ_BAND_ITEM *rec = eq.PackBand(4);
  const BYTE *raw = reinterpret_cast<const BYTE *>(rec);
  // Words are stored low byte first. The gain word is the gain code plus 400, so code 80 becomes
  // 480, or 0x01E0, and a flat band becomes 200 + 400 = 600.
  const BYTE expected[8] = {50, 0, 0xE0, 0x01, 95, 0, 2, 0};  // 50 Hz, 480, step 95, slope 2, peaking
  EXPECT_EQ(std::vector<BYTE>(raw, raw + 8), std::vector<BYTE>(expected, expected + 8));
  band->SetGainCode(320);
  EXPECT_EQ(eq.PackBand(4)->wGain, 720);
  band->SetFlat(TRUE);
  EXPECT_EQ(eq.PackBand(4)->wGain, 600);

  // A band still stepping packs its sent frequency for the scanner, its target for exports.
  g_bDevOnline = 1;
  // 50 to 400 Hz is three octaves, so the sent frequency stays at 50 until a step is taken.
  band->SetFreq(400, TRUE);
  EXPECT_EQ(eq.PackBand(4)->wFreq, 50);
  EXPECT_EQ(eq.PackBandTarget(4)->wFreq, 400);

  EQ_BAND_ITEM in = {1000, 600, 42, 2, 0};
  // Loading sets target and sent frequency together and leaves no mark even while online, so
  // loaded values are not queued for sending.
  eq.UnpackBand(&in, 7);
  CFilter *loaded = eq.GetFilter(7);
  EXPECT_EQ(loaded->GetFreq(), 1000);
  EXPECT_EQ(loaded->GetStepFreq(), 1000);
  EXPECT_TRUE(loaded->IsFlat());
  EXPECT_EQ(loaded->GetKind(), EQ_KIND_PEAKING);
  EXPECT_EQ(loaded->GetSlope(), 2);
  EXPECT_DOUBLE_EQ(loaded->GetBandwidth(), 0.47);
  EXPECT_FALSE(loaded->IsDirty());
}

TEST_F(FilterTest, UnpackClampsDeviceValuesIntoRange) {
  CKTVEQ eq;
  eq.BuildOutputBands(30, 32, 12, 20, 20000);
  eq.SetGraphRect(CRect(0, 0, 600, 300));
  // Words count as signed: 0xFFFF is -1 and clamps to the bottom (20 Hz, step 0), while bandwidth
  // 0x7FFF stays positive and clamps to step 295. Gain loses its 400 first, so 2000 becomes 1600
  // and clamps to 400, and 0 becomes -400 and clamps to 0.
  struct {
    WORD freq, gain, bw;
    BYTE slope, kind;
    int wantFreq, wantCode, wantStep, wantSlope;
  } cases[] = {
      {0, 600, 500, 0, 0, 20, 200, 295, 0},          // frequency 0, bandwidth past the Q table
      {0xFFFF, 2000, 0xFFFF, 200, 1, 20, 400, 0, 8}, // sign-extended -1; gain beyond +20 dB
      {30000, 0, 42, 1, 2, 20000, 0, 42, 1},         // gain field below -20 dB
      {1000, 0x8000, 0x7FFF, 0, 0, 1000, 0, 295, 0},
  };
  for (auto &c : cases) {
    EQ_BAND_ITEM in = {c.freq, c.gain, c.bw, c.slope, c.kind};
    eq.UnpackBand(&in, 3);
    CFilter *f = eq.GetFilter(3);
    EXPECT_EQ(f->GetFreq(), c.wantFreq);
    EXPECT_EQ(f->GetStepFreq(), c.wantFreq);
    EXPECT_EQ(f->IsFlat() ? 200 : f->GetGainCode(), c.wantCode);
    EXPECT_EQ(f->GetBandwidthStep(), c.wantStep);
    EXPECT_EQ(f->GetSlope(), c.wantSlope);
    EXPECT_FALSE(f->FormatQText().IsEmpty());
    for (int i = 0; i < EQ_GRID_POINTS; i++)
      ASSERT_TRUE(std::isfinite(f->GetResponse()[i]));
  }

  // Here each bad corner falls to the open end of its filter: 0 becomes 20 for the high-pass, and
  // 0xFFFF becomes 20000 for the low-pass, unlike a band, where it gives 20. Family 9 clamps to 2
  // and slope 77 to 8.
  XOVER_ITEM x = {0, 9, 77, 0xFFFF, 200, 8};
  eq.LoadFilters(&x);
  CFilter *hp = eq.GetFilter(eq.GetHPF()), *lp = eq.GetFilter(eq.GetLPF());
  EXPECT_EQ(hp->GetFreq(), 20);
  EXPECT_EQ(hp->GetFamily(), 2);
  EXPECT_EQ(hp->GetSlope(), 8);
  EXPECT_EQ(lp->GetFreq(), 20000);
  EXPECT_FALSE(hp->IsDirty());
  EXPECT_FALSE(lp->IsDirty());
}

// A load sets an element's fields one by one and computes its curve once, at the end: the
// curve after a load must be the one of the loaded values, whatever the element held before.
TEST_F(FilterTest, LoadedRecordsDrawTheCurveOfTheirOwnValues) {
  const CRect graph(0, 0, 600, 300);
  CKTVEQ loaded, reference;
  for (CKTVEQ *eq : {&loaded, &reference}) {
    eq->BuildOutputBands(30, 32, 12, 20, 20000);
    eq->SetGraphRect(graph);
  }
  // The polygon has one extra point ahead of the grid, hence i + 1. A failed ASSERT leaves only
  // this lambda, so the calling loop still goes on to the next record.
  auto expectSameCurve = [](const CFilter *a, const CFilter *b, const char *what) {
    for (int i = 0; i < EQ_GRID_POINTS; i++) {
      ASSERT_DOUBLE_EQ(a->GetResponse()[i], b->GetResponse()[i]) << what << " at point " << i;
      ASSERT_EQ(a->GetPolygon()[i + 1].y, b->GetPolygon()[i + 1].y) << what << " at point " << i;
    }
  };
  const EQ_BAND_ITEM bands[] = {
      {1000, 720, 42, 2, EQ_KIND_PEAKING},    // +12 dB
      {120, 480, 95, 1, EQ_KIND_LOW_SHELF},   // -12 dB
      {8000, 680, 10, 0, EQ_KIND_HIGH_SHELF}, // +8 dB
      {250, 600, 42, 2, EQ_KIND_PEAKING},     // flat: no curve
  };
  // Every record goes into the same position 7, so values left by the previous one would show up
  // as a wrong curve.
  for (const EQ_BAND_ITEM &b : bands) {
    loaded.UnpackBand(&b, 7);
    CFilter *f = reference.GetFilter(7);
    f->SetKind(b.byKind);
    f->SetSlope(b.bySlope, FALSE);
    f->SetGainCode(b.wGain - 400);
    f->SetBandwidthStep(b.wBandwidth);
    f->SetFreq(b.wFreq, FALSE);
    expectSameCurve(loaded.GetFilter(7), f, "band");
  }

  // The second pair differs from the first in all six fields, so any field not reloaded keeps a
  // visibly different value.
  const XOVER_ITEM pairs[] = {{80, 1, 3, 12000, 0, 2}, {200, 2, 5, 20000, 1, 8}};
  for (const XOVER_ITEM &x : pairs) {
    loaded.LoadFilters(&x);
    CFilter *hp = reference.GetFilter(reference.GetHPF()), *lp = reference.GetFilter(reference.GetLPF());
    hp->SetFamily(x.byHpfFamily, FALSE);
    hp->SetSlope(x.byHpfSlope, FALSE);
    hp->SetFreq(x.wHpfFreq, FALSE);
    lp->SetFamily(x.byLpfFamily, FALSE);
    lp->SetSlope(x.byLpfSlope, FALSE);
    lp->SetFreq(x.wLpfFreq, FALSE);
    expectSameCurve(loaded.GetFilter(loaded.GetHPF()), hp, "high-pass");
    expectSameCurve(loaded.GetFilter(loaded.GetLPF()), lp, "low-pass");
  }
}

TEST_F(FilterTest, ArchiveRecordIsTheTenFieldsAndReloads) {
  CFilter f;
  f.SetLayoutMode(0);
  f.SetKind(EQ_KIND_HIGH_PASS);
  f.SetFreq(250, FALSE);
  // A sent value different from the target tells the two frequency fields apart and shows that a
  // half-finished move is stored.
  f.SetStepFreq(125);
  f.SetGainCode(230);
  f.SetBandwidthStep(95);
  f.SetFamily(1, FALSE);
  f.SetSlope(5, FALSE);
  f.SetIndex(32);
  std::vector<BYTE> rec = StoreObject(f);
  ASSERT_EQ(rec.size(), 48u);
  const BYTE head[12] = {3, 0, 0, 0, 250, 0, 0, 0, 125, 0, 0, 0};
  EXPECT_EQ(std::vector<BYTE>(rec.begin(), rec.begin() + 12), std::vector<BYTE>(head, head + 12));
  double gain;
  // Offset 12 follows three 4-byte integers and is not a multiple of 8, so the double is copied
  // out instead of being read in place.
  std::memcpy(&gain, rec.data() + 12, 8);
  EXPECT_DOUBLE_EQ(gain, 3.0);
  EXPECT_EQ(rec[44], 32);  // index last

  // Online, an edit would leave a mark, so the later IsDirty check proves that loading does not
  // count as an edit.
  g_bDevOnline = 1;
  CFilter g;
  g.SetLayoutMode(0);
  LoadObject(g, rec);
  EXPECT_EQ(g.GetKind(), EQ_KIND_HIGH_PASS);
  EXPECT_EQ(g.GetFreq(), 250);
  EXPECT_EQ(g.GetStepFreq(), 125);
  EXPECT_DOUBLE_EQ(g.GetGain(), 3.0);
  EXPECT_EQ(g.GetBandwidthStep(), 95);
  EXPECT_EQ(g.GetFamily(), 1);
  EXPECT_EQ(g.GetSlope(), 5);
  EXPECT_EQ(g.GetIndex(), 32);
  EXPECT_FALSE(g.IsDirty());
  for (int i = 0; i < EQ_GRID_POINTS; i++)
    EXPECT_EQ(g.GetResponse()[i], f.GetResponse()[i]);
  EXPECT_EQ(StoreObject(g), rec);
}

TEST_F(FilterTest, HandleLabels) {
  CFilter band;
  band.SetFreq(1000, FALSE);
  band.SetGainCode(260);
  EXPECT_EQ(band.FormatHandleLabel(), "1000Hz 3.056Q 6.0dB");
  // With the frequency locked, the label drops both frequency and Q and keeps the gain.
  band.SetFreqLock(TRUE);
  EXPECT_EQ(band.FormatHandleLabel(), "6.0dB");

  CFilter shelf;
  shelf.SetKind(EQ_KIND_LOW_SHELF);
  shelf.SetSlope(0, FALSE);
  shelf.SetFreq(100, FALSE);
  shelf.SetGainCode(170);
  EXPECT_EQ(shelf.FormatHandleLabel(), "Lo 100Hz 6dB/Oct -3.0dB");

  CFilter hp;
  CutFilter(hp, EQ_KIND_HIGH_PASS)->SetFreq(80, FALSE);
  EXPECT_EQ(hp.FormatHandleLabel(), "80Hz ");
  hp.SetSlope(EQ_SLOPE_OFF, FALSE);
  EXPECT_EQ(hp.FormatHandleLabel(), "OFF");
  g_bChinese = 1;
  EXPECT_EQ(hp.FormatHandleLabel(), "关闭");
  EXPECT_EQ(hp.FormatFamilyText(), "宁克-锐");
}

}  // namespace
