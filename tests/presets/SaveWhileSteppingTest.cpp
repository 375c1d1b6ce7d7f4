// Saving a preset file while a band still steps toward a far frequency, in the main view
// against the simulator: the frequency is typed into the output page's field through the
// X server, the file saved through the preset menu's command, and only then may the link
// send. The file holds the target; the processor still hears the move an octave at a time.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MVR512App.h"
#include "app/MVR512View.h"
#include "framework/SingleLock.h"
#include "framework/win/TestHooks.h"
#include "model/Filter.h"
#include "model/Globals.h"
#include "presets/JsonFile.h"
#include "tests/controls/XServer.h"
#include "tests/pages/OutputViewFixture.h"

CMVR512App theApp;

namespace {

const int kBand = 5;
const int kFrom = 100, kTo = 16000;  // more than seven octaves apart
const char kBandWrite[] = "A1 00 04 00 05";  // output 0, band 5
const char kFile[] = "save_while_stepping.jssh";

class SaveWhileSteppingTest : public OutputViewFixture {
protected:
  SaveWhileSteppingTest() : OutputViewFixture("TK57EditorSaveSteppingTest") {}

  void SeedDevice() override {
    OutputViewFixture::SeedDevice();
    DeviceImage().out[0].band[kBand].wFreq = kFrom;
  }
  CFilter *Band() { return Out(0)->GetBand(kBand); }
};

TEST_F(SaveWhileSteppingTest, TheFileHoldsTheTargetAndTheSendsStillStepAnOctaveAtATime) {
  ASSERT_EQ(kFrom, Band()->GetFreq());
  DeleteFileA(kFile);
  const size_t nMark = Mark();
  {
    // The link sends nothing until the file is written: the save meets the band mid-step.
    CSingleLock hold(&g_csSend, TRUE);
    CNumEdit &edit = Page().m_BandFreqEdit[kBand];
    std::string why;
    ASSERT_TRUE(xserver::ClickOn(edit.GetSafeHwnd(), xserver::CentreOf(edit.GetSafeHwnd()), &why)) << why;
    ASSERT_TRUE(PumpUntil([&] { return CWnd::GetFocus() == &edit; })) << "the field never took the focus";
    edit.SetSel(0, -1);
    ASSERT_TRUE(xserver::Xdo("type --delay 40 " + std::to_string(kTo)));
    ASSERT_TRUE(xserver::Key("Tab"));
    ASSERT_TRUE(PumpUntil([&] { return Band()->GetFreq() == kTo; })) << "the field never took " << kTo;
    ASSERT_EQ(kFrom, Band()->GetStepFreq()) << "the move is still to be sent";
    CTestHooks::AnswerFileDialog(kFile);
    m_pView->SendMessage(WM_COMMAND, 725, 0);
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(kFile)) << "the file was not written";
  }
  ASSERT_TRUE(WaitQuiet());

  std::vector<int> freqs;
  const std::vector<std::string> lines = Lines();
  for (size_t i = nMark; i < lines.size(); ++i)
    if (FrameKey(lines[i]) == kBandWrite)
      freqs.push_back(FramePayloadWord(lines[i], 0));
  ASSERT_FALSE(freqs.empty()) << "the move never reached the simulator";
  EXPECT_EQ(kTo, freqs.back());
  int nLast = kFrom;
  for (int f : freqs) {
    EXPECT_LE(f, nLast * 2) << "more than an octave in one send, from " << nLast;
    nLast = f;
  }
  ExpectImagesEqual();

  // What the file holds (read last: a read replaces the program's data).
  ASSERT_EQ(1, CJsonFile().ReadSingleFile(g_szDevVersion, nullptr, kFile));
  EXPECT_EQ(kTo, g_CurImage.out[0].band[kBand].wFreq);
  m_bShare = false;  // the next start reads afresh
}

}  // namespace
