// The real program against the simulator as scripts/run.sh starts it (the program's
// factory data, its default version): the input source a user picks in the top bar, with
// clicks through the X server, stays picked while the program keeps reading the
// processor's status, as it does with a processor. Run from scripts/e2e-program.sh.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/app/EditorProcess.h"
#include "tests/controls/XServer.h"
#include "tests/e2e/E2EShare.h"
#include "tests/e2e/FrameKeys.h"

namespace {

using e2e::ReadCompleted;
using e2e::SimControl;
using e2e::SimKeys;
using e2e::TextOf;
using e2e::WaitFor;
using e2e::kReadMs;
using e2e::kStartMs;

const int kSourceBox = 4705;    // the top bar's input source
const int kMixerButton = 2823;  // shown with the Hi.Level source only
const int kDropListId = 1825;   // the list inside a box's popup
const int kAuxEntry = 2;
const char kSourceWrite[] = "A1 00 09 02 00";
// Status reads after the pick that the source must outlive: the program sets the box to
// what a differing report says within a few of them.
const size_t kStatusReadsAfter = 40;

HWND ShownPopup(DWORD dwPid, const wchar_t *pszClass) {
  HWND h = nullptr;
  while ((h = FindWindowExW(nullptr, h, pszClass, nullptr)) != nullptr) {
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    if (pid == dwPid && IsWindowVisible(h))
      return h;
  }
  return nullptr;
}

// Status reads logged after the last source write, or -1 before there is one.
int StatusReadsAfterSourceWrite() {
  const std::vector<std::string> k = SimKeys(true);
  auto it = std::find(k.rbegin(), k.rend(), kSourceWrite);
  if (it == k.rend())
    return -1;
  return static_cast<int>(std::count_if(k.rbegin(), it, [](const std::string &s) { return IsStatusRead(s); }));
}

class ProgramSourceE2E : public e2e::ProgramTest {};

TEST_F(ProgramSourceE2E, APickedSourceStaysWhileTheProgramReadsTheStatus) {
  ASSERT_TRUE(SimControl("start-as-run"));
  ASSERT_TRUE(m_Editor.Start());
  ASSERT_NE(nullptr, m_Editor.WaitForMainWindow(kStartMs));
  ASSERT_TRUE(WaitFor(&ReadCompleted, kReadMs)) << SimKeys().size() << " frames at the simulator";
  const HWND hBox = m_Editor.FindControl(kSourceBox), hMixer = m_Editor.FindControl(kMixerButton);
  ASSERT_NE(nullptr, hBox);
  ASSERT_NE(nullptr, hMixer);
  ASSERT_TRUE(WaitFor([&] { return TextOf(hBox) == "Hi.Level"; }, 5000)) << TextOf(hBox);
  // The read's progress dialog has gone: the display shows the box itself.
  std::string why;
  ASSERT_TRUE(xserver::WaitShownOnTopAt(hBox, xserver::CentreOf(hBox), &why))
      << why << "; " << m_Editor.WindowsShown();
  const auto sourceWrites = [] {
    const std::vector<std::string> k = SimKeys();
    return std::count(k.begin(), k.end(), kSourceWrite);
  };
  const auto nWritesBefore = sourceWrites();

  // Source > AUX, where the display shows the box and its list.
  ASSERT_TRUE(xserver::ClickOn(hBox, xserver::CentreOf(hBox), &why)) << "the box: " << why;
  HWND hPopup = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (hPopup = ShownPopup(m_Editor.ProcessId(), L"TkDropWnd")) != nullptr; }, 30000))
      << "no list opened";
  const HWND hList = GetDlgItem(hPopup, kDropListId);
  RECT rc{};
  ASSERT_NE(LB_ERR, SendMessageW(hList, LB_GETITEMRECT, kAuxEntry, reinterpret_cast<LPARAM>(&rc)));
  MapWindowPoints(hList, nullptr, reinterpret_cast<POINT *>(&rc), 2);
  const POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  ASSERT_TRUE(xserver::ClickOn(hPopup, pt, &why)) << "the list: " << why;  // once the display shows it there

  ASSERT_TRUE(WaitFor([] { return StatusReadsAfterSourceWrite() >= 0; }, 30000)) << "no source written";
  EXPECT_TRUE(WaitFor([] { return StatusReadsAfterSourceWrite() >= static_cast<int>(kStatusReadsAfter); }, 60000));
  EXPECT_EQ("AUX", TextOf(hBox));
  EXPECT_FALSE(IsWindowVisible(hMixer)) << "the Mixer button is Hi.Level's";
  EXPECT_EQ(nWritesBefore + 1, sourceWrites()) << "the program sent a source again";
}

}  // namespace
