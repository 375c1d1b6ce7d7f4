// System > Restore factory settings in the real view against the simulator, worked through
// the X server: the menu's item and the question's OK clicked where the display shows
// them. A processor that takes the reset is read again at once, with the progress window
// of a connect: the edited band's field and the graph show what it holds now, and a preset
// file saved then holds it too. A processor that refuses the reset or does not answer
// leaves the screen as it was, and a message says so; an edit not sent yet when the reset
// was asked for still goes out then. "R" is a demand to send again, as for any request.
//
// The simulator's factory contents are the tests' pattern, and the processor holds them
// from the start: after a reset the page must look exactly as before the edit.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/DisplayDlg.h"
#include "app/MVR512App.h"
#include "app/MVR512View.h"
#include "framework/SingleLock.h"
#include "framework/win/TestHooks.h"
#include "model/Filter.h"
#include "model/KTVEQ.h"
#include "link/SendData.h"
#include "presets/JsonFile.h"
#include "tests/app/XDrive.h"
#include "tests/controls/Screenshot.h"
#include "tests/pages/OutputViewFixture.h"

CMVR512App theApp;

namespace {

const int kBand = 5;
const int kResetItem = 5;  // "Restore factory settings", the last item of the System menu
const int kSaveFileItem = 1;  // "Save As PC Presets File" in the File menu
const char kResetKey[] = "A1 00 09 60 00";
const int kStoredGainOffset = 400;

class FactoryResetViewTest : public OutputViewFixture {
protected:
  FactoryResetViewTest() : OutputViewFixture("TK57EditorFactoryResetTest") {}

  void SeedDevice() override {}  // the processor holds its factory contents

  void SetUp() override {
    OutputViewFixture::SetUp();
    if (HasFatalFailure())
      return;
    m_pBoxes->LeaveAlone(2884);  // the reset's question is clicked by the test
    CreateDirectoryA("factory_reset_files", nullptr);
    SetForegroundWindow(m_hFrame);
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == m_hFrame; }, 30000, "the main window in front"));
  }

  CNumEdit &GainEdit() { return Page().m_BandGainEdit[kBand]; }
  std::string GainText() { return GainEdit().GetWindowText().str(); }
  int DeviceGain() {
    int n = 0;
    m_Server.WithDevice([&](CSimDevice &d) {
      n = reinterpret_cast<const OUT_BLOCK *>(d.Block(0, KTV_CAT_OUTPUT, 0))->band[kBand].wGain;
    });
    return n;
  }
  // The band's gain in the program, as the image keeps it (the code plus 400).
  int ModelGain() { return Out(0)->GetEQ()->GetFilter(kBand)->GetGainCode() + kStoredGainOffset; }
  std::vector<DWORD> GraphPixels() {
    m_pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpOnce();
    int w = 0, h = 0;
    return ClientPixels(Page().m_EqGraph.GetSafeHwnd(), &w, &h);
  }

  // A gain typed into the band's field through the display, Enter, and (bSent) the
  // processor has it.
  void TypeGain(const char *pszGain, bool bSent = true) {
    const HWND hEdit = GainEdit().GetSafeHwnd();
    std::string why;
    ASSERT_TRUE(xserver::ClickOn(hEdit, xserver::CentreOf(hEdit), &why)) << why;
    ASSERT_TRUE(WaitFor([&] { return ::GetFocus() == hEdit; }, 30000, "the gain field focused"));
    ASSERT_TRUE(xserver::Key("Home shift+End"));
    ASSERT_TRUE(xserver::Xdo(std::string("type --delay 60 ") + pszGain));
    ASSERT_TRUE(WaitFor([&] { return GainText() == pszGain; }, 30000, "the typed gain in the field"));
    ASSERT_TRUE(xserver::Key("Return"));
    ASSERT_TRUE(WaitFor([&] { return ModelGain() != m_nGainBefore; }, 30000,
                        "the typed gain taken"));
    if (bSent) {
      ASSERT_TRUE(WaitQuiet());
    }
  }

  // System > Restore factory settings, and OK in its question, all through the display.
  // bHoldAnswers: the processor's answers are held from the question's OK on (see
  // AnswerUntilTheReset).
  void RestoreFactorySettings(bool bHoldAnswers = false) {
    const HWND hFrame = m_hFrame, hButton = m_pView->GetDlgItem(IDC_VIEW_SYSTEM_MENU)->GetSafeHwnd();
    const DWORD dwUi = GetCurrentThreadId();
    std::string text;
    xdrive::Drive([&] {
      xdrive::PickFromMenu(hFrame, hButton, kResetItem, &text);
      HWND hDlg = nullptr;
      ASSERT_TRUE(view_driver::Poll([&] { return (hDlg = view_driver::FindDialogWith(dwUi, 2884)) != nullptr; }))
          << "no question";
      xdrive::WaitHandled(hFrame);
      std::string why;
      const HWND hOk = GetDlgItem(hDlg, IDOK);
      if (bHoldAnswers)
        m_Server.AnswersLeft = 0;
      EXPECT_TRUE(xdrive::CheckShownAndClick(hOk, xserver::CentreOf(hOk), &why)) << "the question's OK: " << why;
      EXPECT_TRUE(view_driver::Poll([&] { return !IsWindow(hDlg) || !IsWindowVisible(hDlg); })) << "the question stayed";
    });
    EXPECT_EQ("Restore factory settings", text);
  }

  // The processor's outputs, and the first nMusicBytes of its music inputs, are the
  // image's. Output 0's name field is the lock record, which the program keeps as its own;
  // the pattern's music inputs hold codes the channel objects do not keep, so a file
  // written from them is compared by its outputs.
  void ExpectHoldsDevice(const DEVICE_IMAGE &image, size_t nMusicBytes, const char *pszWhat) {
    m_Server.WithDevice([&](CSimDevice &d) {
      for (int i = 0; i < KTV_OUT_COUNT; ++i) {
        const size_t n = i == 0 ? offsetof(OUT_BLOCK, lock) : sizeof(OUT_BLOCK);
        EXPECT_EQ(0, memcmp(d.Block(0, KTV_CAT_OUTPUT, i), &image.out[i], n)) << pszWhat << ": output " << i;
      }
      for (int i = 0; i < KTV_MUSIC_COUNT; ++i)
        EXPECT_EQ(0, memcmp(d.Block(0, KTV_CAT_MUSIC, i), &image.music[i], nMusicBytes))
            << pszWhat << ": music input " << i;
    });
  }

  // The band edited away from what the processor holds, then the reset asked for.
  // bSent FALSE: the processor's answers are held from before the edit, so the edit is
  // still waiting to go out when the reset is asked for (let go with LetGo).
  // bHoldAnswers: the processor's answers are held from the question's OK on.
  void EditThenReset(std::vector<DWORD> *pBefore, bool bSent = true, bool bHoldAnswers = false) {
    ASSERT_TRUE(WaitIdle());
    m_nGainBefore = DeviceGain();
    m_strTextBefore = GainText();
    *pBefore = GraphPixels();
    ASSERT_EQ(m_nGainBefore, ModelGain());
    if (!bSent) {
      NET_TIME_LIMITS limits = g_NetTimeLimits;  // the held request is waited for
      limits.nTransactionSec = 1200;
      limits.nRecvStepMs = 600000;
      m_pView->m_NetLink.SetTimeLimits(limits);
      m_Server.AnswersLeft = 0;
      ASSERT_TRUE(WaitFor([&] { return m_Server.Holding.load(); }, 30000, "a request held at the processor"));
    }
    ASSERT_NO_FATAL_FAILURE(TypeGain(m_nGainBefore > 600 ? "0.5" : "7.5", bSent));
    m_nGainEdited = bSent ? DeviceGain() : ModelGain();
    m_strTextEdited = GainText();
    ASSERT_NE(m_nGainBefore, m_nGainEdited);
    ASSERT_NE(*pBefore, GraphPixels()) << "the graph shows the edit";
    m_Mark = Mark();
    RestoreFactorySettings(bHoldAnswers);
  }

  // With the answers held: the requests are answered one at a time until the reset is,
  // and the next one (the read's) waits until the answers are let go.
  ::testing::AssertionResult AnswerUntilTheReset() {
    for (int n = 0; n < 100; ++n) {
      const size_t nSeen = Keys(true).size();
      m_Server.AnswersLeft = 1;
      ::testing::AssertionResult r = WaitFor([&] { return Keys(true).size() > nSeen; }, 60000, "a request answered");
      if (!r)
        return r;
      if (Keys(true)[nSeen] == kResetKey)
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "no reset among the first 100 requests";
  }

public:
  // The held answers let go, with the link's usual room.
  void LetGo() {
    m_Server.AnswersLeft = -1;
    GiveLinkRoom(m_pView->m_NetLink);
  }

protected:
  static bool Saw(const char *pszText) {
    const std::vector<CString> &texts = CTestHooks::MessageBoxTexts();
    return std::find(texts.begin(), texts.end(), CString(pszText)) != texts.end();
  }

  int m_nGainBefore = 0, m_nGainEdited = 0;
  std::string m_strTextBefore, m_strTextEdited;
  size_t m_Mark = 0;
};

// Taken: read again at once with the progress window; the field, the graph, the program's
// data and a file saved then hold the processor's factory data.
TEST_F(FactoryResetViewTest, ATakenResetIsReadAgainAndShownAndSaved) {
  // The read after the reset is held at its first request until its progress window has
  // been seen; the link waits that long without taking it for a lost processor.
  struct LetGo {
    CSimNetServer &server;
    CNetLink &link;
    ~LetGo() {
      server.AnswersLeft = -1;
      GiveLinkRoom(link);
    }
  } letGo{m_Server, m_pView->m_NetLink};
  NET_TIME_LIMITS limits = g_NetTimeLimits;
  limits.nTransactionSec = 1200;
  limits.nRecvStepMs = 600000;
  m_pView->m_NetLink.SetTimeLimits(limits);
  std::vector<DWORD> before;
  ASSERT_NO_FATAL_FAILURE(EditThenReset(&before, true, true));
  ASSERT_TRUE(AnswerUntilTheReset());
  ASSERT_TRUE(WaitFor(ProgressShown, 60000, "the progress window of the read after the reset"));
  m_Server.AnswersLeft = -1;
  ASSERT_TRUE(WaitFor([&] { return Online() && !ProgressShown(); }, 60000, "the read after the reset to end"));
  ASSERT_TRUE(WaitQuiet());
  EXPECT_EQ(m_nGainBefore, DeviceGain()) << "the processor is back at its factory data";
  EXPECT_EQ(m_strTextBefore, GainText());
  EXPECT_EQ(m_nGainBefore, ModelGain());
  EXPECT_EQ(before, GraphPixels()) << "the graph shows the processor's data again";
  view_driver::SaveWindowBmp(m_hFrame, view_driver::ShotPath("factory_reset_read_again.bmp"));
  ExpectHoldsDevice(g_CurImage, sizeof(MUSIC_BLOCK), "the program's image");
  const std::vector<std::string> keys = KeysSince(m_Mark);
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(kResetKey, keys.front());
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {
    char sz[24];
    snprintf(sz, sizeof sz, "A2 00 04 %02X 77", i);
    EXPECT_NE(keys.end(), std::find(keys.begin(), keys.end(), std::string(sz))) << "output " << i << " read again";
  }
  EXPECT_TRUE(m_pBoxes->Texts().empty()) << ::testing::PrintToString(m_pBoxes->Texts());

  // A preset file saved now holds what the processor holds.
  CTestHooks::AnswerFileDialog("factory_reset_files\\after_reset.jssh");
  const HWND hFrame = m_hFrame, hFile = m_pView->GetDlgItem(IDC_VIEW_PRESET_MENU)->GetSafeHwnd();
  std::string text;
  xdrive::Drive([&] { xdrive::PickFromMenu(hFrame, hFile, kSaveFileItem, &text); });
  EXPECT_EQ("Save As PC Presets File(&S)", text);
  std::vector<BYTE> bytes;
  ASSERT_TRUE(WaitFor(
      [&] {
        FILE *f = fopen("factory_reset_files\\after_reset.jssh", "rb");
        if (!f)
          return false;
        bytes.clear();
        for (int c; (c = fgetc(f)) != EOF;)
          bytes.push_back(static_cast<BYTE>(c));
        fclose(f);
        return !bytes.empty();
      },
      30000, "the saved file"));
  ASSERT_TRUE(WaitIdle());
  // The file read back into the program's image (kept aside and put back after).
  CSingleLock lock(&g_csSend, TRUE);
  const DEVICE_IMAGE kept = g_CurImage;
  memset(&g_CurImage, 0, sizeof g_CurImage);
  CJsonFile file;
  EXPECT_EQ(1, file.ReadFileBytes(bytes.data(), bytes.size(), FALSE));
  ExpectHoldsDevice(g_CurImage, 0, "the saved file");
  g_CurImage = kept;
}

// Refused ("R") or not answered at all: nothing is read, the screen keeps the edit, and a
// message says what happened.
TEST_F(FactoryResetViewTest, ARefusedOrUnansweredResetKeepsTheScreenAndSaysSo) {
  struct Case {
    SimResetAnswer answer;
    const char *pszMessage;
    bool bRefused;  // the link stays, and nothing else goes out
  } cases[] = {
      {SIM_RESET_REFUSED, "The processor refused to restore factory settings. Nothing was changed.", true},
      // The link gives up after its tries and closes; the watchdog may find the processor
      // again and read it, which holds the edit still.
      {SIM_RESET_SILENT, "Restore factory settings failed: the processor did not answer.", false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.pszMessage);
    if (!m_pView->m_bConnected) {
      ClickConnect();
      ASSERT_TRUE(WaitOnline());
    }
    m_Server.WithDevice([&](CSimDevice &d) { d.SetResetAnswer(c.answer); });
    CTestHooks::Reset();  // the messages are taken as they are asked for, in order
    CTestHooks::SetMessageBoxAnswer([](const CString &, UINT) { return IDOK; });
    std::vector<DWORD> before;
    ASSERT_NO_FATAL_FAILURE(EditThenReset(&before));
    const std::vector<DWORD> edited = GraphPixels();
    ASSERT_TRUE(WaitFor([&] { return Saw(c.pszMessage); }, 90000, "the message"));
    if (!c.bRefused) {
      ASSERT_TRUE(WaitFor([&] { return m_pView->m_bConnected == 0 || Online(); }, 60000, "the link closed or read"));
    }
    ASSERT_TRUE(WaitFor([&] { return !g_bBusy && !ProgressShown(); }, 60000, "no read under way"));
    if (c.bRefused) {
      ASSERT_TRUE(WaitQuiet());
      EXPECT_TRUE(m_pView->m_bConnected);
    }
    EXPECT_EQ(m_nGainEdited, DeviceGain()) << "the processor kept the edit";
    EXPECT_EQ(m_strTextEdited, GainText());
    EXPECT_EQ(m_nGainEdited, ModelGain());
    EXPECT_EQ(edited, GraphPixels());
    const std::vector<std::string> keys = KeysSince(m_Mark);
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(kResetKey, keys.front());
    if (c.bRefused) {
      EXPECT_EQ(std::vector<std::string>(CSendData::RESULT_MAX_SENDS, kResetKey), keys)
          << "nothing but the reset goes out, sent again after the first refusal";
    }
  }
}

// One "R" is a demand to send again: the reset goes out again, is taken, and the
// processor is read again.
TEST_F(FactoryResetViewTest, AResetAnsweredRetryOnceIsSentAgainAndTaken) {
  m_Server.WithDevice([](CSimDevice &d) { d.SetResetAnswer(SIM_RESET_RETRY_ONCE); });
  CTestHooks::Reset();
  CTestHooks::SetMessageBoxAnswer([](const CString &, UINT) { return IDOK; });
  std::vector<DWORD> before;
  ASSERT_NO_FATAL_FAILURE(EditThenReset(&before));
  ASSERT_TRUE(WaitFor([&] { return DeviceGain() == m_nGainBefore && ModelGain() == m_nGainBefore; }, 60000,
                      "the processor and the program back at the factory data"));
  ASSERT_TRUE(WaitFor([&] { return Online() && !ProgressShown(); }, 60000, "the read after the reset to end"));
  ASSERT_TRUE(WaitQuiet());
  EXPECT_EQ(m_strTextBefore, GainText());
  EXPECT_EQ(before, GraphPixels());
  const std::vector<std::string> keys = KeysSince(m_Mark);
  ASSERT_LE(2u, keys.size());
  EXPECT_EQ(kResetKey, keys[0]);
  EXPECT_EQ(kResetKey, keys[1]);
  EXPECT_EQ(2, std::count(keys.begin(), keys.end(), std::string(kResetKey)));
  EXPECT_TRUE(CTestHooks::MessageBoxTexts().empty());
}

// An edit still waiting to go out when the reset was asked for: the processor refuses the
// reset, so the edit goes out after it, and the screen and the processor agree.
TEST_F(FactoryResetViewTest, AnEditNotSentYetGoesOutWhenTheResetIsRefused) {
  struct Release {
    FactoryResetViewTest &t;
    ~Release() { t.LetGo(); }
  } release{*this};
  CTestHooks::Reset();
  CTestHooks::SetMessageBoxAnswer([](const CString &, UINT) { return IDOK; });
  std::vector<DWORD> before;
  ASSERT_NO_FATAL_FAILURE(EditThenReset(&before, false));
  ASSERT_EQ(m_nGainBefore, DeviceGain()) << "the edit has not gone out";
  m_Server.WithDevice([](CSimDevice &d) { d.SetResetAnswer(SIM_RESET_REFUSED); });
  LetGo();
  ASSERT_TRUE(WaitFor([&] { return Saw("The processor refused to restore factory settings. Nothing was changed."); },
                      90000, "the refusal's message"));
  ASSERT_TRUE(WaitFor([&] { return DeviceGain() == m_nGainEdited; }, 60000, "the edit at the processor"));
  ASSERT_TRUE(WaitQuiet());
  EXPECT_TRUE(m_pView->m_bConnected);
  EXPECT_EQ(m_strTextEdited, GainText());
  EXPECT_EQ(m_nGainEdited, ModelGain());
  const std::vector<std::string> keys = KeysSince(m_Mark);
  ASSERT_LE(3u, keys.size());
  EXPECT_EQ(kResetKey, keys[0]);
  EXPECT_EQ(kResetKey, keys[1]);
  EXPECT_NE(kResetKey, keys[2]) << "the edit after the refusal";
}

}  // namespace
