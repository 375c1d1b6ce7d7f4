// Saving a file while a band steps toward a far frequency: the file's image holds the
// target, and what the scanner sends next goes on stepping, each send within an octave.
#include "ChannelTestUtil.h"

#include "model/Filter.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/MIC_InData.h"
#include "model/Music_InData.h"

namespace {

class SaveSteppingTest : public ModelStateTest {
protected:
  void SetUp() override {
    ModelStateTest::SetUp();
    StringToFixed(g_CurImage.szName, KTV_NAME_SIZE, "Custom");  // no name write between
    CKTV_Data::SetGroupName("Custom");
    g_bDevOnline = 1;
  }
  // The frequencies of the band sends until the scanner falls idle.
  std::vector<int> SentFreqs(int nCategory, int nChannel, int nItem) {
    std::vector<int> freqs;
    for (int i = 0; i < 40; i++) {
      const Frame f = Decode(m_Set.SendNextChange());
      if (f.nType == 0xA2)
        break;  // the idle status read
      EXPECT_EQ(nCategory, f.nCategory);
      EXPECT_EQ(nChannel, f.nChannel);
      EXPECT_EQ(nItem, f.nItem);
      freqs.push_back(PayloadWord(f, 0));
    }
    return freqs;
  }
  CKTV_Data m_Set;
};

TEST_F(SaveSteppingTest, AFileSavedMidStepHoldsTheTargetAndTheSendsGoOnStepping) {
  struct Case {
    const char *pszWhat;
    CFilter *pBand;
    const EQ_BAND_ITEM *pImage;
    int nCategory, nChannel, nItem;
  };
  const Case cases[] = {
      {"output 7 band 17", m_Set.GetOutput(7)->GetBand(17), &g_CurImage.out[7].band[17], 4, 7, 17},
      {"music 2 band 4", m_Set.GetMusic(2)->GetBand(4), &g_CurImage.music[2].band[4], 3, 2, 4},
  };
  for (const Case &c : cases) {
    c.pBand->SetFreq(100, FALSE);
    c.pBand->SetFreq(16000, TRUE);  // seven octaves up: marked, nothing sent yet
    const int nSent = c.pBand->GetStepFreq();
    m_Set.SaveTargetsToImage();
    EXPECT_EQ(16000, c.pImage->wFreq) << c.pszWhat;
    EXPECT_EQ(16000, c.pBand->GetFreq());
    const std::vector<int> freqs = SentFreqs(c.nCategory, c.nChannel, c.nItem);
    ASSERT_FALSE(freqs.empty()) << c.pszWhat << ": the save dropped the pending move";
    EXPECT_EQ(16000, freqs.back()) << c.pszWhat;
    int nLast = nSent;
    for (int f : freqs) {
      EXPECT_LE(f, nLast * 2) << c.pszWhat << ": more than an octave in one send, from " << nLast;
      nLast = f;
    }
  }
}

}  // namespace
