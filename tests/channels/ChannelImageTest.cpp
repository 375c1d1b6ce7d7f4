// Each channel class against the device image: an export writes exactly the bytes the
// class owns, an import of those bytes gives them back, and the archive records.
#include "ChannelTestUtil.h"

#include "model/Conversions.h"
#include "model/Effect_Data.h"
#include "model/Filter.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/MIC_InData.h"
#include "model/Music_InData.h"

#include <utility>

namespace {

typedef std::vector<std::pair<int, int>> Ranges;  // [first, last] block offsets

// Both ends of a range are included, and the last offset must lie below nSize because the indexing
// is unchecked. Offsets in no range stay false and count as bytes the channel must leave alone.
std::vector<bool> Mask(size_t nSize, const Ranges &ranges) {
  std::vector<bool> m(nSize, false);
  for (auto &r : ranges)
    for (int i = r.first; i <= r.second; i++)
      m[i] = true;
  return m;
}

BYTE *ImageBytes() { return reinterpret_cast<BYTE *>(&g_CurImage); }

class ChannelImageTest : public ModelStateTest {
protected:
  // Exports over a patterned image: nothing outside the owned bytes may change. Then a
  // fresh object imports the export and exports it again over another pattern: the owned
  // bytes come out the same. Answers the first export.
  template <typename T, typename Make>
  std::vector<BYTE> CheckRoundTrip(T &obj, Make makeFresh, size_t nOffset, size_t nSize, const Ranges &owned) {
    // The mask is relative to the channel's block, while the comparison below walks the whole
    // image; nOffset converts between the two.
    std::vector<bool> mask = Mask(nSize, owned);
    FillPattern(&g_CurImage, sizeof(g_CurImage), 11);
    std::vector<BYTE> before(ImageBytes(), ImageBytes() + sizeof(g_CurImage));
    obj.SaveToImage();
    for (size_t i = 0; i < sizeof(g_CurImage); i++) {
      // The bounds come before the mask lookup, as i - nOffset is a valid index only inside the
      // block. Bytes of neighbouring blocks therefore count as foreign.
      bool mine = i >= nOffset && i < nOffset + nSize && mask[i - nOffset];
      if (!mine) {
        EXPECT_EQ(ImageBytes()[i], before[i]) << "image byte " << i << " is not the channel's";
      }
    }
    // Copied out now, because the image is overwritten with the second pattern before the
    // comparison.
    std::vector<BYTE> exported(ImageBytes() + nOffset, ImageBytes() + nOffset + nSize);

    // makeFresh hands over a new object, which is owned here. It must be set to the same channel
    // as obj, or its export would land at another offset.
    std::unique_ptr<T> fresh(makeFresh());
    fresh->LoadFromImage(exported.data());
    // A different seed is what exposes an owned byte that no export writes: it would hold the
    // first pattern in the exported copy and the second one here.
    FillPattern(&g_CurImage, sizeof(g_CurImage), 12);
    fresh->SaveToImage();
    // Bytes outside the mask are skipped, since they rightly hold two different patterns.
    for (size_t i = 0; i < nSize; i++) {
      if (mask[i]) {
        EXPECT_EQ(ImageBytes()[nOffset + i], exported[i]) << "block byte " << i << " after the round trip";
      }
    }
    return exported;
  }
};

// Values that differ from every default, a band still stepping and a filter still stepping.
void EditOutput(CKTV_OutData &o) {
  // Non-default values matter here: a setting that the import dropped would otherwise come out
  // right by chance.
  o.SetOn(0);
  o.SetPhase(1);
  o.SetLevel(345);
  o.SetDelay(480);
  o.SetFreqLock(1);
  o.SetSpeakerCode(14);
  o.SetLimit(300, 7, 3);
  for (int n = 1; n <= 16; n++)
    o.SetMixLevel(n, static_cast<BYTE>(n * 5));
  for (int k = 0; k < 31; k++) {
    o.GetBand(k)->SetGainCode(150 + k);
    o.GetBand(k)->SetBandwidthStep(10 + k);
  }
  o.GetHPF()->SetFamily(1, TRUE);
  o.GetHPF()->SetSlope(5, TRUE);
  o.GetLPF()->SetFreq(8000, TRUE);
  // The flag is up just for the two frequency changes that must be left stepping, and down again
  // before the caller exports.
  g_bDevOnline = 1;
  o.GetBand(17)->SetFreq(100, TRUE);  // 1000 Hz -> 100 Hz: the sent frequency lags
  o.GetHPF()->SetFreq(400, TRUE);
  g_bDevOnline = 0;
}

TEST_F(ChannelImageTest, OutputExportsItsItemsButNotTheNameOrSpareBytes) {
  CKTV_OutData o;
  o.InitEQ(30, 32, 12, 20, 20000);
  o.SetChannel(5);
  EditOutput(o);
  const size_t offset = KTV_IMG_OUT + 5 * sizeof(OUT_BLOCK);
  // Channel and equaliser layout must match the object above; the edited values are left out, so
  // they can reach the copy only through the import.
  auto make = [] {
    CKTV_OutData *p = new CKTV_OutData;
    p->InitEQ(30, 32, 12, 20, 20000);
    p->SetChannel(5);
    return p;
  };
  // The bytes from 286 to the end of the block must keep the pattern.
  std::vector<BYTE> b = CheckRoundTrip(o, make, offset, sizeof(OUT_BLOCK), {{0, 285}});
  const OUT_BLOCK *blk = reinterpret_cast<const OUT_BLOCK *>(b.data());
  EXPECT_EQ(blk->band[17].wFreq, 100);  // the target, not the lagging 1000
  EXPECT_EQ(blk->xover.wHpfFreq, 400);
  // The image stores the gain code plus 400, so band 0's code 150 appears as 550.
  EXPECT_EQ(blk->band[0].wGain, 150 + 400);
  EXPECT_EQ(blk->wLevel, 345);
  EXPECT_EQ(blk->wDelay, 480);
  EXPECT_EQ(blk->bySpkCode, 14);
  // Mix levels are numbered from 1 in the setter and from 0 in the image: number 16, set to 16 * 5
  // = 80, is entry 15.
  EXPECT_EQ(blk->byMix[15], 80);
  EXPECT_EQ(blk->wLimAttack, 7);
  // The device now holds the targets: the scanner's writers send no older step again.
  EXPECT_EQ(100, o.GetBand(17)->GetStepFreq());
  o.SaveFiltersToImage(FALSE);
  EXPECT_EQ(g_CurImage.out[5].xover.wHpfFreq, 400);
}

TEST_F(ChannelImageTest, MutedOutputExportsLevelZeroAndKeepsItsLevel) {
  CKTV_OutData o;
  o.InitEQ(30, 32, 12, 20, 20000);
  // Level 0 by itself makes the output report that it is muted.
  o.SetLevel(0);
  EXPECT_TRUE(o.IsMuted());
  o.SetMuted(FALSE);
  // Set before muting, so there is a level to keep: the image must get 0 while the object still
  // answers 320 once unmuted.
  o.SetLevel(320);
  o.SetMuted(TRUE);
  o.SaveLevelToImage(FALSE);
  EXPECT_EQ(g_CurImage.out[0].wLevel, 0);
  o.SetMuted(FALSE);
  EXPECT_EQ(o.GetLevel(), 320);
}

TEST_F(ChannelImageTest, OutputImportClampsTheLevelGroup) {
  CKTV_OutData o;
  o.InitEQ(30, 32, 12, 20, 20000);
  // Starts from the default block, so the fields spoilt below are the only ones out of range.
  OUT_BLOCK b = g_DefOutBlock[0];
  // Taken as a signed 16-bit value, so it ends at the bottom of the range, 0, and not at the top.
  b.wLevel = 0xFFFF;   // -1
  b.wDelay = 5000;
  // An unknown speaker code falls back to 0, unlike the delay and the mix level, which stop at
  // their upper limits of 960 and 100.
  b.bySpkCode = 200;
  // Entry 3 is mix level 4, as the getters count from 1.
  b.byMix[3] = 250;
  o.LoadFromImage(reinterpret_cast<const BYTE *>(&b));
  EXPECT_EQ(o.GetLevel(), 0);
  EXPECT_EQ(o.GetDelay(), 960);
  EXPECT_EQ(o.GetSpeakerCode(), 0);
  EXPECT_EQ(o.GetMixLevel4(), 100);
  EXPECT_EQ(o.GetName(), "");  // output 0's lock record read as text: blanks trimmed
}

TEST_F(ChannelImageTest, ImportsRangeCheckTheKindAndTheMusicLevel) {
  OUT_BLOCK b = g_DefOutBlock[0];
  // Pairs of stored kind and expected kind. Kind 4 is still accepted; 5 and above become 0 and are
  // not cut down to 4.
  const BYTE kKinds[][2] = {{0, 0}, {1, 1}, {2, 2}, {4, 4}, {5, 0}, {200, 0}, {255, 0}};
  for (const auto &k : kKinds) {
    // A new object per case, so that a kind imported earlier cannot pass for the result of this
    // one.
    CKTV_OutData o;
    o.InitEQ(30, 32, 12, 20, 20000);
    b.band[7].byKind = k[0];
    o.LoadFromImage(reinterpret_cast<const BYTE *>(&b));
    EXPECT_EQ(k[1], o.GetEQ()->GetFilter(7)->GetKind()) << int(k[0]);
  }
  MUSIC_BLOCK m = {};
  // 601 is the first value above the limit of 600, and 32767 the largest a signed 16-bit level can
  // hold.
  for (int nLevel : {601, 900, 32767}) {
    CMusic_InData music;
    music.InitEQ(30, 32);
    m.wLevel = static_cast<WORD>(nLevel);
    music.LoadFromImage(reinterpret_cast<const BYTE *>(&m));
    EXPECT_EQ(600, music.GetLevel()) << nLevel;
  }
}

TEST_F(ChannelImageTest, AnOutputOutsideTheTwelveHasNoLinkGroup) {
  CKTV_OutData o;
  o.InitEQ(30, 32, 12, 20, 20000);
  o.SetChannel(KTV_OUT_COUNT);  // g_nOutLinkGroup has no entry for it
  // The limiter settings must be stored all the same, without a group to pass them on to.
  o.SetLimit(100, 5, 6);
  EXPECT_EQ(100, o.GetLimitThreshold());
}

TEST_F(ChannelImageTest, MusicInputExportsItsItemsAndName) {
  CMusic_InData m;
  m.SetChannel(3);
  m.InitEQ(30, 32);
  m.SetName("Guitar");
  m.SetOn(0);
  m.SetPhase(1);
  m.SetLevel(300);
  m.SetDelay(77);
  m.SetFreqLock(0);
  m.SetGateThreshold(55);
  m.SetItem34Word(612);
  m.SetItem34Byte2(9);
  m.SetItem34Byte3(4);
  for (int k = 0; k < 31; k++)
    m.GetBand(k)->SetGainCode(300 - k);
  auto make = [] {
    CMusic_InData *p = new CMusic_InData;
    p->SetChannel(3);
    p->InitEQ(30, 32);
    p->SetName("Guitar");  // the import never reads the name
    return p;
  };
  const size_t offset = KTV_IMG_MUSIC + 3 * sizeof(MUSIC_BLOCK);
  // The gaps at 248, 265 to 271 and 276 to 279, and whatever follows 287, belong to no item and
  // must survive the export. The last range is the name's eight bytes.
  std::vector<BYTE> b = CheckRoundTrip(m, make, offset, sizeof(MUSIC_BLOCK),
                                       {{0, 247}, {249, 255}, {256, 263}, {264, 264}, {272, 275}, {280, 287}});
  const MUSIC_BLOCK *blk = reinterpret_cast<const MUSIC_BLOCK *>(b.data());
  EXPECT_EQ(blk->wLevel, 300);
  EXPECT_EQ(blk->byOn, 0);
  EXPECT_EQ(blk->byGateThreshold, 55);
  EXPECT_EQ(blk->wParam, 612);
  // The explicit length of 7 brings the terminator into the comparison; a plain C string compare
  // would stop before it.
  EXPECT_EQ(std::string(blk->szName, 7), std::string("Guitar\0", 7));
}

TEST_F(ChannelImageTest, MicrophoneExportsItsItemsButNotItsName) {
  CMIC_InData mic;
  mic.InitEQ(8, 10);
  mic.SetName("Vocal1");
  mic.SetMicLevel(3);
  mic.SetPhase(1);
  mic.SetItem9Byte2(0);
  mic.SetOn(0);
  mic.SetDelay(12);
  mic.SetVolume(233);
  mic.SetGateThreshold(61);
  // A negative value, so the round trip covers the sign as well.
  mic.SetItem12Word(-5);
  mic.SetItem12Byte2(8);
  mic.SetItem12Byte3(9);
  for (int k = 0; k < 9; k++)
    mic.GetBand(k)->SetGainCode(190 + k);
  mic.GetHPF()->SetFreq(150, FALSE);
  auto make = [] {
    // No name is given here: the microphone's name is not exported, so it cannot make the two
    // exports differ.
    CMIC_InData *p = new CMIC_InData;
    p->InitEQ(8, 10);
    return p;
  };
  std::vector<BYTE> b = CheckRoundTrip(mic, make, KTV_IMG_MIC, sizeof(MIC_BLOCK),
                                       {{0, 71}, {72, 79}, {80, 87}, {88, 88}, {96, 99}});
  const MIC_BLOCK *blk = reinterpret_cast<const MIC_BLOCK *>(b.data());
  EXPECT_EQ(blk->byParam2, 9);  // byte 3 of item 12 at 99
  EXPECT_EQ(blk->byParam1, 8);
  EXPECT_EQ(blk->wVolume, 233);
  EXPECT_EQ(blk->xover.wHpfFreq, 150);
  // An eight-character name is kept whole, without a terminator.
  mic.SetName("ABCDEFGH");
  EXPECT_EQ(mic.GetName(), "ABCDEFGH");
  // The per cent sign must come back as plain text and not be taken for a format specifier.
  mic.SetName("50%");
  EXPECT_EQ(mic.GetName(), "50%");
}

TEST_F(ChannelImageTest, EffectExportsOnlyItsBytes) {
  CEffect_Data e;
  e.SetName("Hall");
  // A0 is 101 so that its text is formatted as well: less 100 it reads L_1%.
  const int a[5] = {101, 30, 40, 50, 7}, b6[6] = {25, 61, 2, 33, 44, 90};
  for (int i = 0; i < 5; i++)
    e.SetA(i, a[i]);
  for (int i = 0; i < 6; i++)
    e.SetB(i, b6[i]);
  for (int k = 0; k < 3; k++)
    e.GetBand(k)->SetGainCode(250 + k);
  auto make = [] { return new CEffect_Data; };
  std::vector<BYTE> b = CheckRoundTrip(e, make, KTV_IMG_EFFECT, sizeof(EFFECT_BLOCK),
                                       {{0, 23}, {120, 127}, {128, 131}, {134, 134}, {136, 140}, {143, 151}});
  const EFFECT_BLOCK *blk = reinterpret_cast<const EFFECT_BLOCK *>(b.data());
  // Item number and image index part company at the last item of each group. A4 sits at entry 6
  // (block byte 134) and B5 at entry 7 (byte 143); the bytes skipped before them are not the
  // channel's.
  EXPECT_EQ(blk->byParamA[6], 7);
  EXPECT_EQ(blk->byParamB[7], 90);
  EXPECT_EQ(e.FormatA0Text(), "L_1%");
}

TEST_F(ChannelImageTest, ChannelSetExportsEveryChannelAndLoadsTheEffectOnlyForItsPresets) {
  CKTV_Data set;
  set.GetOutput(0)->SetLevel(111);
  set.GetMusic(2)->SetGateThreshold(66);
  set.GetEffect()->SetA0(55);
  set.SaveToImage();
  EXPECT_EQ(g_CurImage.out[0].wLevel, 111);
  EXPECT_EQ(g_CurImage.music[2].byGateThreshold, 66);
  EXPECT_EQ(g_CurImage.effect.byParamA[0], 55);
  EXPECT_EQ(g_CurImage.out[0].lock.byMarker, ' ');  // output 0's lock record survives

  // The image now differs from the set in two places, so one import shows both what is loaded and
  // what is held back. With preset 3 the output takes 222 and the effect stays at 55; with preset
  // 6 the effect takes 77.
  g_CurImage.effect.byParamA[0] = 77;
  g_CurImage.out[0].wLevel = 222;
  set.LoadFromImage(ImageBytes(), 3);
  EXPECT_EQ(set.GetEffect()->GetA0(), 55);
  EXPECT_EQ(set.GetOutput(0)->GetLevel(), 222);
  set.LoadFromImage(ImageBytes(), 6);
  EXPECT_EQ(set.GetEffect()->GetA0(), 77);
}

// ---- Archive records --------------------------------------------------------------------------

TEST_F(ChannelImageTest, OutputArchiveRecordByteForByte) {
  CKTV_Data set;
  std::vector<BYTE> rec = StoreObject(*set.GetOutput(0));
  // Name (length byte and two letters), 21 bytes of settings, then 33 equaliser elements of 48
  // bytes: 1608 in all.
  ASSERT_EQ(rec.size(), 3u + 21u + 33u * 48u);
  // Words are stored low byte first: 0x58, 0x02 is 600 and 0xA4, 0x01 is 420.
  const BYTE head[24] = {2, 'F', 'L', 1, 0, 0x58, 0x02, 0, 0, 3, 1, 50, 80, 50,
                         0x14, 0, 0xA4, 0x01, 0x14, 0, 0, 0, 0, 0};
  EXPECT_EQ(std::vector<BYTE>(rec.begin(), rec.begin() + 24), std::vector<BYTE>(head, head + 24));
  // First element: peaking band 0 at 20 Hz.
  const BYTE band0[12] = {0, 0, 0, 0, 20, 0, 0, 0, 20, 0, 0, 0};
  EXPECT_EQ(std::vector<BYTE>(rec.begin() + 24, rec.begin() + 36), std::vector<BYTE>(band0, band0 + 12));

  // Output 1 is muted and locked beforehand, so the load has something to overwrite. The record is
  // output 0's, which is why the name turns into FL.
  set.GetOutput(1)->SetLevel(0);
  set.GetOutput(1)->SetFreqLock(1);
  LoadObject(*set.GetOutput(1), rec);
  EXPECT_EQ(set.GetOutput(1)->GetName(), "FL");
  EXPECT_FALSE(set.GetOutput(1)->IsMuted());
  EXPECT_FALSE(set.GetOutput(1)->IsInLeftOff());
  EXPECT_EQ(set.GetOutput(1)->GetFreqLock(), 1);  // not archived
}

// Spells out each value as the archive stores an int, low byte first: 450 becomes C2 01 00 00.
std::vector<BYTE> Le32(std::initializer_list<int> values) {
  std::vector<BYTE> out;
  for (int v : values)
    for (int b = 0; b < 4; b++)
      out.push_back(static_cast<BYTE>(v >> (8 * b)));
  return out;
}

// The first argument is taken by value, so the caller's vector stays as it was and calls can be
// nested.
std::vector<BYTE> Cat(std::vector<BYTE> a, const std::vector<BYTE> &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Cut to the record's size, so a record that is too short fails the comparison instead of being
// read past its end.
std::vector<BYTE> Head(const std::vector<BYTE> &rec, size_t n) {
  return std::vector<BYTE>(rec.begin(), rec.begin() + std::min(n, rec.size()));
}

TEST_F(ChannelImageTest, InputAndEffectArchiveRecordsByteForByte) {
  CKTV_Data set;
  // The settings in front of the elements: 8 bytes of name and 8 ints make 40.
  std::vector<BYTE> music = Cat({7, 'M', 'u', 's', 'i', 'c', ' ', '1'}, Le32({1, 0, 450, 0, 40, 500, 0, 0}));
  EXPECT_EQ(Head(StoreObject(*set.GetMusic(0)), music.size()), music);

  // Built in pieces because one value, 500 (0xF4, 0x01), takes two bytes amid the four-byte ones.
  std::vector<BYTE> mic = Cat(Cat({5, 'M', 'i', 'c', ' ', '1'}, Le32({0, 1, 0, 1, 400, 0, 40})),
                              Cat({0xF4, 0x01}, Le32({0, 0, 0})));
  EXPECT_EQ(Head(StoreObject(*set.GetMic(0)), mic.size()), mic);

  // B4 is left out of the effect's record.
  std::vector<BYTE> effect =
      Cat({6, 'E', 'f', 'f', 'e', 'c', 't'}, Le32({20, 84, 50, 68, 0, 18, 50, 0, 40, 0, 0}));
  EXPECT_EQ(Head(StoreObject(*set.GetEffect()), effect.size()), effect);
}

TEST_F(ChannelImageTest, EveryChannelRecordReloadsToTheSameBytes) {
  CKTV_Data set;
  set.GetMusic(1)->SetItem34Byte3(5);
  set.GetMic(0)->SetItem12Word(-3);
  set.GetEffect()->SetB5(9);
  // Lives in the set alone. As the record leaves B4 out, the two records below can be equal
  // although the objects differ here.
  set.GetEffect()->SetB4(66);
  set.GetOutput(9)->SetInRatio(30);
  std::vector<BYTE> rec = StoreObject(set);
  // In order: effect, microphone, four music inputs, twelve outputs without their names, and 29
  // bytes for those names with their length bytes. A music record, for example, is 40 + 33 * 48 =
  // 1624.
  EXPECT_EQ(rec.size(), 291u + 576u + 4u * 1624u + 12u * 1605u + 29u);
  EXPECT_EQ(StoreObject(*set.GetMic(0)).size(), 576u);
  EXPECT_EQ(StoreObject(*set.GetEffect()).size(), 291u);

  CKTV_Data other;
  LoadObject(other, rec);
  EXPECT_EQ(StoreObject(other), rec);
  EXPECT_EQ(other.GetMic(0)->GetItem12Word(), -3);
  EXPECT_EQ(other.GetEffect()->GetB5(), 9);
  EXPECT_EQ(other.GetEffect()->GetB4(), 50);  // B4 is not archived
}

}  // namespace
