// The view with the firmware update dialog run as command 727 does, driven from a
// thread of the test with real input (UpgradeDriver.h); the messages it shows are
// recorded, questions answered Yes.
#pragma once
#include "tests/usbe2e/UsbViewFixture.h"

#include <tlhelp32.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>

#include "tests/controls/WindowFinder.h"
#include "tests/controls/XServer.h"
#include "tests/sim/SimFirmwareFiles.h"
#include "tests/usbe2e/UpgradeDriver.h"

namespace drv = upgrade_driver;

// Waits for what must come stand far above what a starved machine takes: they cost
// nothing when it comes at once.
static const DWORD kWaitMs = 60000;
static const DWORD kDialogMs = kWaitMs;
static const DWORD kUpdateMs = 600000;  // a full DSP part is about 6000 transactions, on a busy machine
// A short pause after HEXApply; the processor's coming back and the removal notice are
// given as long as a slow machine needs (a test of a processor that never comes back sets
// its own short limit).
static const USB_UPGRADE_LIMITS kTestLimits = {1000, 200, 60000, 1000, 2000, 10000};
// What Quit asks while a transfer runs.
static const char *const kQuitQuestion =
    "Update is not completed, will be forced to exit the damaged equipment, whether to exit?";

inline int ThreadCount() {
  HANDLE h = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  THREADENTRY32 te = {};
  te.dwSize = sizeof(te);
  int n = 0;
  for (BOOL b = Thread32First(h, &te); b; b = Thread32Next(h, &te)) n += te.th32OwnerProcessID == GetCurrentProcessId();
  CloseHandle(h);
  return n;
}

// Holds the I/O thread once the DSP data are all out (after DSP_END's write) until the
// update is cancelled: a test's clicks then come during the transfer however fast it runs.
class TransferEndGate {
public:
  std::function<void(int)> Hook() {
    return [this](int nCommand) {
      if (nCommand != KTV_FW_DSP_END) return;
      m_bHolding = true;
      for (const DWORD dwStart = GetTickCount();
           g_bUpgradeMode && !g_bUpgradeCancel && GetTickCount() - dwStart < kUpdateMs;)
        Sleep(10);
      m_bHolding = false;
    };
  }
  bool Holding() const { return m_bHolding; }

private:
  std::atomic<bool> m_bHolding{false};
};

class UpgradeTest : public UsbViewTest {
protected:
  void SetUp() override {
    UsbViewTest::SetUp();
    CTestHooks::SetMessageBoxAnswer([this](const CString &text, UINT nType) {
      if (text == "Update successfully" && m_bBarDrawnFullAtDone != 0) m_bBarDrawnFullAtDone = BarDrawnFull() ? 1 : 0;
      std::lock_guard<std::mutex> lock(m_Lock);
      m_Boxes.push_back(text.GetString());
      return (nType & 0xF) == MB_YESNO ? m_nYesNo.load() : IDOK;
    });
  }
  void TearDown() override {
    g_bChinese = 0;
    UsbViewTest::TearDown();
  }

  // Opens the view (which connects to the first stand-in) with short waits for the tests.
  void OpenReadyView() {
    OpenView();
    ASSERT_TRUE(WaitOnline(30000));
    m_pView->m_UsbUpgrade.SetLimits(kTestLimits);
  }

  std::string ImageFile(const SimBytes &bytes, const char *pszName = "tk57_fw.bin") {
    const std::string strPath = testing::TempDir() + pszName;
    EXPECT_TRUE(WriteFirmwareFile(strPath, bytes));
    return strPath;
  }

  // Runs the dialog as command 727 does while the script drives it; the script ends with
  // the dialog closed.
  void RunDialog(const std::function<void(HWND)> &script) {
    std::thread driver([&] {
      HWND hDlg = drv::WaitDialog(kDialogMs);
      ASSERT_NE(nullptr, hDlg);
      Sleep(300);  // shown and active before the first click
      script(hDlg);
      // A failed expectation left it open. A dialog already hidden is on its way out: a
      // click now would land on the view, or on the next dialog at the same place.
      if (IsWindow(hDlg) && IsWindowVisible(hDlg)) {
        drv::Click(hDlg, 1891);
        if (!drv::WaitGone(hDlg, kWaitMs)) {
          // Its modal loop would hold this test until the run's time-out: fail now.
          ADD_FAILURE() << "the dialog did not close; the program ends here";
          fflush(stdout);
          TerminateProcess(GetCurrentProcess(), 1);
        }
      }
    });
    m_pView->SendMessage(WM_COMMAND, 727, 0);
    driver.join();
  }

  std::string Boxes() {
    std::lock_guard<std::mutex> lock(m_Lock);
    std::string s;
    for (const std::string &b : m_Boxes) s += "[" + b + "]";
    return s;
  }
  void ClearBoxes() {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Boxes.clear();
  }
  bool BoxShown(const std::string &strText) {
    std::lock_guard<std::mutex> lock(m_Lock);
    return std::find(m_Boxes.begin(), m_Boxes.end(), strText) != m_Boxes.end();
  }
  bool WaitBox(const std::string &strText, DWORD dwMs) {
    return drv::WaitUntil([&] { return BoxShown(strText); }, dwMs);
  }
  bool Idle() { return !g_bUpgradeMode && !g_bUpgradePolling && !m_pView->m_bConnected; }

  // The update's end state: no link, no I/O thread, the device closed.
  void ExpectCleanEnd() {
    EXPECT_FALSE(m_pView->IsIoThreadAlive());
    EXPECT_FALSE(m_pView->m_UsbLink.IsHandleOpen());
    EXPECT_EQ(KTV_LINK_NONE, g_nLinkType);
    EXPECT_EQ(0, g_bUpgradeMode);
  }

  // Update with the file, until the processor's loader saw HEXEnd and the view closed.
  void UpdateAndWait(HWND hDlg, UsbStandIn &proc, const std::string &strFile, bool bLong = false) {
    proc.pipe.WithDevice([](CSimDevice &d) { d.Firmware().Clear(); });
    drv::SetText(hDlg, 1882, strFile);
    drv::Click(hDlg, 1881);
    bool bProgramming = false;
    bool bDone = false;
    bool bFailed = false;  // a failed update ends the wait at once: its message says why
    EXPECT_TRUE(drv::WaitUntil([&] {
      const std::string strStatus = drv::GetText(hDlg, 1886);
      bProgramming = bProgramming || strStatus.find("Programming") != std::string::npos;
      bFailed = strStatus.find("failed") != std::string::npos;
      proc.pipe.WithDevice([&](CSimDevice &d) { bDone = d.Firmware().Finished(); });
      return bFailed || (bDone && Idle());
    }, kUpdateMs) && !bFailed) << "the update's status \"" << drv::GetText(hDlg, 1886) << "\", its last command "
                   << m_pView->m_UsbUpgrade.GetCommand() << ", the loader " << (bDone ? "saw" : "did not see")
                   << " HEXEnd, the processor restarted " << proc.pipe.Restarts() << " times, served "
                   << (proc.pipe.HasClient() ? "a client" : "no client") << ", update mode " << g_bUpgradeMode
                   << ", polling " << g_bUpgradePolling << ", connected " << m_pView->m_bConnected << " "
                   << Boxes();
    EXPECT_TRUE(bProgramming || !bLong);  // a few MCU chunks may pass between two looks
    EXPECT_TRUE(drv::WaitUntil([&] { return drv::GetText(hDlg, 1886) == "Update successfully"; }, kWaitMs));
  }

  // The quit question shows as the user meets it; every other box is answered OK.
  void ShowQuitQuestion() {
    CTestHooks::SetMessageBoxAnswer([this](const CString &text, UINT) {
      std::lock_guard<std::mutex> lock(m_Lock);
      m_Boxes.push_back(text.GetString());
      return text == kQuitQuestion ? 0 : IDOK;
    });
  }

  // While the transfer runs at full speed (nPieces: the data pieces the processor took;
  // the gate holds it at its end), the user's own clicks through the display are taken:
  // Quit asks, No closes the question and the transfer goes on, Quit and Yes end it and
  // close the dialog.
  void QuitWithClicksDuringTransfer(HWND hDlg, const std::function<int()> &nPieces, const TransferEndGate &gate) {
    ASSERT_TRUE(drv::WaitUntil([&] { return nPieces() > 100; }, kWaitMs));
    const DWORD dwStart = GetTickCount();
    const int nStart = nPieces();
    Sleep(1000);  // a measure, not a wait for a condition
    printf("transfer: %d pieces/s\n", static_cast<int>((nPieces() - nStart) * 1000 / (GetTickCount() - dwStart)));
    for (int nAnswer : {IDCANCEL, IDOK}) {  // No, then Yes
      SCOPED_TRACE(nAnswer);
      const DWORD dwClick = GetTickCount();
      ClickShown(GetDlgItem(hDlg, 1891));
      HWND hBox = nullptr;
      EXPECT_TRUE(drv::WaitUntil([&] { return (hBox = QuestionOver(hDlg)) != nullptr; }, kWaitMs)) << Boxes();
      if (!hBox) break;
      printf("question on top %lu ms after the click on Quit\n", GetTickCount() - dwClick);
      EXPECT_EQ(1, g_bUpgradeMode);  // asked while the transfer runs
      const int nAsked = nPieces();
      const DWORD dwAnswer = GetTickCount();
      ClickShown(GetDlgItem(hBox, nAnswer));
      EXPECT_TRUE(drv::WaitUntil([&] { return !IsWindow(hBox); }, kWaitMs)) << "the question stays up";
      printf("question closed %lu ms after the click\n", GetTickCount() - dwAnswer);
      if (nAnswer == IDCANCEL) {
        // On, to the end of the data if it got there first.
        EXPECT_TRUE(drv::WaitUntil([&] { return nPieces() > nAsked + 100 || gate.Holding(); }, kWaitMs))
            << "the transfer stopped";
        EXPECT_EQ(0, g_bUpgradeCancel);
        EXPECT_TRUE(IsWindowVisible(hDlg));
        EXPECT_EQ(1, g_bUpgradeMode);
      }
    }
    EXPECT_TRUE(drv::WaitGone(hDlg, kWaitMs));
  }

  // The question box over the update dialog: a visible dialog of its thread with Yes (OK)
  // and No (Cancel) shown, or null.
  static HWND QuestionOver(HWND hDlg) {
    return finder::ShownQuestion(finder::OfThread(GetWindowThreadProcessId(hDlg, nullptr)), hDlg);
  }
  // A real click through the X server on a control, where the display shows its window.
  static void ClickShown(HWND hCtrl) {
    if (!IsWindow(hCtrl)) {  // gone: the display is not searched for it
      ADD_FAILURE() << "no such control to click";
      return;
    }
    std::string strWhy;
    EXPECT_TRUE(xserver::ClickOn(hCtrl, xserver::CentreOf(hCtrl), &strWhy)) << strWhy;
  }

  // On the dialog's thread, as a message shows: the bar has taken its end position and
  // has been painted since (no part of it waits to be drawn).
  static bool BarDrawnFull() {
    HWND hDlg = drv::WaitDialog(0);
    HWND hBar = hDlg ? GetDlgItem(hDlg, 1414) : nullptr;
    if (!hBar) return false;
    const LRESULT nUpper = SendMessageW(hBar, PBM_GETRANGE, FALSE, 0);
    return nUpper > 0 && SendMessageW(hBar, PBM_GETPOS, 0, 0) == nUpper && !GetUpdateRect(hBar, nullptr, FALSE);
  }

  std::mutex m_Lock;
  std::vector<std::string> m_Boxes;
  std::atomic<int> m_bBarDrawnFullAtDone{-1};  // -1: no "Update successfully" yet; 0: once not
  std::atomic<int> m_nYesNo{IDYES};  // the answer to questions
};

