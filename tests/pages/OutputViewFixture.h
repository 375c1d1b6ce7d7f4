// The output page and the output strips in the main view against the simulator: every
// output of the simulator differs from the others and from the defaults in what the page
// shows, the boxes of the read are answered, and the page is driven with real input
// (pointer, buttons, keys).
#pragma once
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "pages/output/OutputDlg.h"
#include "tests/app/BoxAnswerer.h"
#include "tests/app/SimViewFixture.h"
#include "tests/controls/GuiInput.h"
#include "tests/controls/Screenshot.h"
#include "tests/pages/EditsNotYetTaken.h"

class OutputViewFixture : public SimViewFixture {
protected:
  explicit OutputViewFixture(const char *pszRegistryKey) : m_pszRegistryKey(pszRegistryKey) {}

  // The boxes of the read are met as the case asks; the window of the case before
  // reads this case's seed again (SimViewFixture).
  void SetUp() override {
    StartProgram(m_pszRegistryKey);
    g_nCurOut = 0;
    SeedDevice();
    m_pBoxes.reset(new BoxAnswerer(GetCurrentThreadId()));
    ASSERT_NO_FATAL_FAILURE(OpenOrReconnect([&] {
      if (m_bCloseOnBox)
        m_pBoxes->CloseInstead(m_hFrame);
      else
        m_pBoxes->AnswerYes(m_bAnswerYes);
    }));
    if (m_bCloseOnBox)
      return;
    const ::testing::AssertionResult online = WaitOnline();
    m_ReadBoxes = m_pBoxes->Texts();
    for (const std::string &t : m_ReadBoxes)
      printf("box: %s\n", t.c_str());
    ASSERT_TRUE(online);
    m_bShare = true;
    m_pBoxes->AnswerYes(true);
    m_pBoxes->Clear();
    ::SetWindowPos(m_hFrame, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE);
    PumpOnce();
  }

  // The boxes are answered until the window is closed or handed on.
  void TearDown() override {
    SimViewFixture::TearDown();
    m_pBoxes.reset();
  }

  // Every output differs from the others and from the defaults in what the page shows.
  virtual void SeedDevice() {
    SeedFromProgram();
    for (int i = 0; i < KTV_OUT_COUNT; ++i) {
      OUT_BLOCK &o = DeviceImage().out[i];
      o.band[3].wFreq = static_cast<WORD>(500 + 37 * i);
      o.band[5].wGain = static_cast<WORD>(620 + i);   // +2.0 dB and up
      o.band[8].wGain = static_cast<WORD>(580 - i);   // -2.0 dB and down
      o.band[12].wBandwidth = static_cast<WORD>(40 + i);
      o.wLevel = static_cast<WORD>(500 + i);
      o.byPhase = static_cast<BYTE>(i & 1);
    }
  }

  // The simulator's output blocks are the program's, once the writes have gone.
  void ExpectImagesEqual() {
    EXPECT_TRUE(WaitFor([&] { return ImagesEqual(); }, 30000, "the simulator's output blocks equal the program's"));
    m_Server.WithDevice([&](CSimDevice &d) {
      for (int i = 0; i < KTV_OUT_COUNT; ++i)
        EXPECT_EQ(0, memcmp(d.Block(0, KTV_CAT_OUTPUT, i), &g_CurImage.out[i], sizeof(OUT_BLOCK))) << "output " << i;
    });
  }

  bool ImagesEqual() {
    bool bEqual = true;
    m_Server.WithDevice([&](CSimDevice &d) {
      for (int i = 0; i < KTV_OUT_COUNT; ++i)
        bEqual = bEqual && memcmp(d.Block(0, KTV_CAT_OUTPUT, i), &g_CurImage.out[i], sizeof(OUT_BLOCK)) == 0;
    });
    return bEqual;
  }
  int DevicePhase(int nOut) {
    int nPhase = -1;
    m_Server.WithDevice(
        [&](CSimDevice &d) { nPhase = reinterpret_cast<const OUT_BLOCK *>(d.Block(0, KTV_CAT_OUTPUT, nOut))->byPhase; });
    return nPhase;
  }

  bool HasPendingChanges() override { return EditsNotYetTaken(m_pView->m_pKtvData); }

  COutputDlg &Page() { return m_pView->m_OutputPage; }
  CKTV_OutData *Out(int i) { return m_pView->m_pKtvData->GetOutput(i); }
  int Edited(int i) { return theApp.m_nLinkTable1[i]; }

  // Input sent in this process is queued at once, and what it makes the page post runs
  // within the same pump: nothing below waits for a time.
  // Two clicks on one control within the double-click time are a double click: a click
  // comes at least that long after the last one on the same control.
  void Click(CWnd &wnd) {
    if (wnd.GetSafeHwnd() == m_hLastClicked) {
      const DWORD dwApart = ::GetDoubleClickTime() + 100;
      PumpFor(std::max<LONG>(0, static_cast<LONG>(dwApart - (::GetTickCount() - m_dwLastClick))));
    }
    MoveToCentre(wnd);
    LeftDown();
    PumpOnce();
    LeftUp();
    m_hLastClicked = wnd.GetSafeHwnd();
    m_dwLastClick = ::GetTickCount();
    PumpOnce();
  }
  // A press at a, a move to b, a release.
  void Drag(CWnd &wnd, POINT a, POINT b) {
    MoveTo(wnd, a.x, a.y);
    LeftDown();
    PumpOnce();
    DragPath(wnd, a, b, 4);
    LeftUp();
    PumpOnce();
  }
  // The graph reports a release on its 200 ms tick; the page takes the report and clears
  // the mark (and has sent what the drag changed, to the queue).
  ::testing::AssertionResult WaitGraphReported(CFStatic &graph) {
    return WaitFor([&] { return !graph.m_bMouseReleased; }, 30000, "the graph's report of the release taken by the page");
  }
  // Types a value into an edit and leaves it with Tab, as a user does.
  void Type(CNumEdit &edit, const char *pszText) {
    Click(edit);
    edit.SetSel(0, -1);
    for (const char *p = pszText; *p; ++p) {
      const SHORT vk = VkKeyScanA(*p);
      KeyPress(static_cast<WORD>(vk & 0xFF));
    }
    PumpOnce();
    Page().m_pView->HostWnd()->SetFocus();  // the edit reports the value when it loses the focus
    PumpOnce();
  }
  // A picture, painted now (the verdict is only that the file was written).
  void SaveShot(const char *pszName) {
    PumpOnce();
    m_pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpOnce();
    EXPECT_TRUE(SaveWindowPng(m_hFrame, ScreenshotPath(pszName).c_str())) << pszName;
  }

  HWND m_hLastClicked = nullptr;
  DWORD m_dwLastClick = 0;
  std::unique_ptr<BoxAnswerer> m_pBoxes;
  // How the boxes of the first read are met, and what they said.
  bool m_bAnswerYes = true;
  bool m_bCloseOnBox = false;
  std::vector<std::string> m_ReadBoxes;

private:
  const char *m_pszRegistryKey;
};
