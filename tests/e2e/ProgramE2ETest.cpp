// The real program against the simulator at the Wi-Fi module's address: run from
// scripts/e2e-program.sh, which puts the host simulator into the project's network
// namespace and controls it on request (start with a version and faults, stop, take the
// module's subnet away and back). The program is watched from outside, as a user would:
// its windows and their texts, its process, and the frames the simulator logged.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/app/EditorProcess.h"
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

struct Boxes {
  DWORD pid;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectBox(HWND h, LPARAM lp) {
  Boxes *b = reinterpret_cast<Boxes *>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  wchar_t cls[32] = {};
  GetClassNameW(h, cls, 32);
  if (pid == b->pid && IsWindowVisible(h) && wcscmp(cls, L"#32770") == 0 && GetDlgItem(h, IDOK))
    b->found.push_back(h);
  return TRUE;
}

BOOL CALLBACK AppendChildText(HWND h, LPARAM lp) {
  *reinterpret_cast<std::string *>(lp) += TextOf(h) + "|";
  return TRUE;
}

// The texts of the program's visible message boxes; each is closed when bClose is set.
std::vector<std::string> MessageBoxes(const EditorProcess &editor, bool bClose) {
  Boxes b{editor.ProcessId(), {}};
  EnumWindows(&CollectBox, reinterpret_cast<LPARAM>(&b));
  std::vector<std::string> texts;
  for (HWND h : b.found) {
    std::string text;
    EnumChildWindows(h, &AppendChildText, reinterpret_cast<LPARAM>(&text));
    texts.push_back(text);
    if (bClose)
      PostMessageW(h, WM_COMMAND, IDOK, 0);
  }
  return texts;
}

bool WaitForBox(const EditorProcess &editor, const char *pszPart, DWORD dwMs) {
  return WaitFor([&] {
    for (const std::string &t : MessageBoxes(editor, false))
      if (t.find(pszPart) != std::string::npos) {
        MessageBoxes(editor, true);
        return true;
      }
    return false;
  }, dwMs);
}

std::string LinkText(const EditorProcess &editor) {
  HWND h = editor.FindControl(2776);
  return h ? TextOf(h) : "<none>";
}

// Hello, version, then the full read: six stored names, six system items, sixteen blocks.
std::vector<std::string> HandshakeAndFullRead() {
  std::vector<std::string> v = {"A2 00 09 CC 00", "A2 00 09 04 00"};
  char sz[32];
  for (int p = 1; p <= 6; ++p) {
    snprintf(sz, sizeof(sz), "A2 %02X 09 00 00", p);
    v.push_back(sz);
  }
  for (int item : {0, 0x34, 2, 5, 6, 7}) {
    snprintf(sz, sizeof(sz), "A2 00 09 %02X 00", item);
    v.push_back(sz);
  }
  for (int ch = 0; ch < 16; ++ch) {
    snprintf(sz, sizeof(sz), "A2 00 %02X %02X 77", ch < 4 ? 3 : 4, ch < 4 ? ch : ch - 4);
    v.push_back(sz);
  }
  return v;
}

// The idle status reads the simulator logged from its nFirst-th frame on.
size_t StatusReadsFrom(size_t nFirst) {
  const std::vector<std::string> k = SimKeys(true);
  if (nFirst >= k.size())
    return 0;
  return static_cast<size_t>(std::count_if(k.begin() + static_cast<std::ptrdiff_t>(nFirst), k.end(), IsStatusRead));
}

class ProgramE2E : public e2e::ProgramTest {};

TEST_F(ProgramE2E, FindsTheModuleReadsItAndFindsItAgainAfterItWasAway) {
  ASSERT_TRUE(SimControl("start VOZO-ZI1.05"));
  ASSERT_TRUE(m_Editor.Start());
  ASSERT_NE(nullptr, m_Editor.WaitForMainWindow(kStartMs));
  ASSERT_TRUE(WaitFor(&ReadCompleted, kReadMs)) << SimKeys().size() << " frames at the simulator";
  std::vector<std::string> got = SimKeys();
  got.resize(HandshakeAndFullRead().size());
  EXPECT_EQ(HandshakeAndFullRead(), got);
  EXPECT_TRUE(WaitFor([&] { return LinkText(m_Editor) == "Connected device"; }, 30000)) << LinkText(m_Editor);
  // The progress dialog closes by itself once the read has ended; no box is left.
  EXPECT_TRUE(WaitFor([&] { return MessageBoxes(m_Editor, false).empty(); }, 30000));

  // Idle and connected: the status is read in every cycle with nothing else to send. The
  // read's repairs are queued before its progress dialog hides with its end text; a status
  // read may still have been on its way then, so the second one after that is past them.
  ASSERT_TRUE(WaitFor([&] { return m_Editor.TransferShownEnded(); }, 60000))
      << "the read's progress dialog did not end";
  const size_t nAtEnd = SimKeys(true).size();
  ASSERT_TRUE(WaitFor([&] { return StatusReadsFrom(nAtEnd) >= 2; }, 60000))
      << StatusReadsFrom(nAtEnd) << " status reads after the read's end";
  const size_t nSent = SimKeys().size();
  const size_t nBefore = SimKeys(true).size();
  const DWORD dwIdleStart = GetTickCount();
  ASSERT_TRUE(WaitFor([&] { return SimKeys(true).size() - nBefore >= 100; }, 60000))
      << SimKeys(true).size() - nBefore << " status reads in 60 s";
  printf("idle and connected: 100 status reads in %.2f s\n", (GetTickCount() - dwIdleStart) / 1000.0);
  const std::vector<std::string> after = SimKeys();
  EXPECT_EQ(nSent, after.size()) << "idle: nothing but status reads; also sent: "
                                 << ::testing::PrintToString(std::vector<std::string>(
                                        after.begin() + static_cast<std::ptrdiff_t>(std::min(nSent, after.size())), after.end()));

  // The module goes away (its subnet with it): the link ends and says so...
  ASSERT_TRUE(SimControl("away"));
  EXPECT_TRUE(WaitForBox(m_Editor, "Connection failure!", 60000));
  EXPECT_TRUE(WaitFor([&] { return LinkText(m_Editor) == "Not connected devices"; }, 30000)) << LinkText(m_Editor);
  // ...and when it is back, the watchdog finds it and the program reads it again.
  Sleep(3000);  // the watchdog's ticks see the subnet gone
  ASSERT_TRUE(SimControl("back VOZO-ZI1.05"));
  ASSERT_TRUE(WaitFor(&ReadCompleted, kReadMs)) << SimKeys().size() << " frames at the new simulator";
  got = SimKeys();
  got.resize(HandshakeAndFullRead().size());
  EXPECT_EQ(HandshakeAndFullRead(), got);
  EXPECT_TRUE(WaitFor([&] { return LinkText(m_Editor) == "Connected device"; }, 30000));

  // The close button ends the program while it is connected, at once.
  HWND hView = m_Editor.FindOwnerOfControl(2773);
  ASSERT_NE(nullptr, hView);
  PostMessageW(hView, WM_COMMAND, MAKEWPARAM(2773, BN_CLICKED), reinterpret_cast<LPARAM>(m_Editor.FindControl(2773)));
  EXPECT_EQ(0, m_Editor.WaitForExit(30000));
}

TEST_F(ProgramE2E, AWrongVersionIsRefusedWithTheAcceptedRange) {
  ASSERT_TRUE(SimControl("start VOZO-ZI2.00"));
  ASSERT_TRUE(m_Editor.Start());
  ASSERT_NE(nullptr, m_Editor.WaitForMainWindow(kStartMs));
  EXPECT_TRUE(WaitForBox(m_Editor, "only the software at version, PPGT-MV2.01 to PPGT-MV2.99", kReadMs));
  EXPECT_EQ("Not connected devices", LinkText(m_Editor));
  // Hello and version, nothing after them.
  EXPECT_EQ(std::vector<std::string>({"A2 00 09 CC 00", "A2 00 09 04 00"}), SimKeys());
}

TEST_F(ProgramE2E, ASilentModuleEndsTheLinkAfterTwoSends) {
  ASSERT_TRUE(SimControl("start VOZO-ZI1.05 silence:1000"));
  ASSERT_TRUE(m_Editor.Start());
  ASSERT_NE(nullptr, m_Editor.WaitForMainWindow(kStartMs));
  EXPECT_TRUE(WaitForBox(m_Editor, "Connection failure!", kReadMs));
  EXPECT_TRUE(WaitFor([&] { return LinkText(m_Editor) == "Not connected devices"; }, 30000));
  // The hello twice, then the program gives up; the module, found once, is not connected
  // again by itself. (The run has the namespace to itself.)
  EXPECT_EQ(std::vector<std::string>(2, "A2 00 09 CC 00"), SimKeys(true));
}

}  // namespace
