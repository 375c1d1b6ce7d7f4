// The fixture of the dialogs that only the view's openers reach: the real view inside its
// frame, connected to the simulator over loopback, and a driver thread that finds the
// modal dialogs and works them with real input while the view runs their loops.
#pragma once
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/BuildPaths.h"
#include "tests/app/SimViewFixture.h"
#include "tests/app/ViewDriver.h"

class ModalViewFixture : public SimViewFixture {
protected:
  explicit ModalViewFixture(const char *pszRegistryKey) : m_pszRegistryKey(pszRegistryKey) {}

  static void SetUpTestSuite() {
    Gdiplus::GdiplusStartupInput in;
    Gdiplus::GdiplusStartup(&s_gdiplus, &in, nullptr);
    build_paths::ScreenshotDir();
  }
  static void TearDownTestSuite() {
    EndSharedView();
    Gdiplus::GdiplusShutdown(s_gdiplus);
  }

  void SetUp() override {
    StartProgram(m_pszRegistryKey);
    SeedDevice();
    ASSERT_NO_FATAL_FAILURE(ConnectView());
  }

  // Stored presets with names of the processor's own: slot 5 holds 15 bytes, more than a
  // slot label's line.
  void SeedDevice() {
    SeedFromProgram();
    SeedStoredPresets();
    const std::string long15 = view_driver::Gbk("a一二三四五六七");
    memcpy(m_Device.Image(5), long15.data(), long15.size());
  }

  std::string DeviceName(int p) {
    std::string s;
    m_Server.WithDevice([&](CSimDevice &d) { s = view_driver::FieldBytes(d.Image(p)); });
    return s;
  }

  // Runs a view command whose dialog is modal: the script drives it from its own thread
  // while this thread runs the dialog's loop; the frames it caused have gone out after.
  // Command 0: the script opens the dialog itself.
  std::vector<std::string> Drive(UINT nCommand, const std::function<void()> &script) {
    EXPECT_TRUE(WaitQuiet());
    const size_t nMark = Mark();
    std::atomic<bool> done{false};
    std::thread driver([&] {
      script();
      // What a failed step left open is closed, so that the run goes on.
      for (int i = 0; i < 50; ++i) {
        HWND h = view_driver::FindDialogWith(m_dwUi, 0);
        // A box the script's last step answered may still be closing on a busy machine.
        view_driver::Poll([&] { return (h = view_driver::FindDialogWith(m_dwUi, 0)) == nullptr; });
        if (!h)
          break;
        ADD_FAILURE() << "left open: " << view_driver::TextOf(h);
        PostMessageW(h, WM_COMMAND, IDCANCEL, 0);
        Sleep(200);
      }
      done = true;
    });
    if (nCommand)
      m_pView->PostMessage(WM_COMMAND, nCommand, 0);
    if (m_fnOpen) {
      std::function<void()> fnOpen = std::move(m_fnOpen);
      m_fnOpen = nullptr;
      fnOpen();
    }
    EXPECT_TRUE(WaitFor([&] { return done.load(); }, 90000)) << "the script did not end";
    driver.join();
    EXPECT_TRUE(WaitQuiet());
    return KeysSince(nMark);
  }

  // Runs an opener of the view on this thread (its dialog's loop) while the script
  // works the dialog from the driver thread; the frames it caused have gone out after.
  std::vector<std::string> DriveOpener(const std::function<void()> &fnOpen, const std::function<void()> &script) {
    m_fnOpen = fnOpen;
    return Drive(0, script);
  }
  std::function<void()> m_fnOpen;

  // Driver thread: the dialog with control nId, waited for.
  HWND Dialog(int nId) {
    HWND h = nullptr;
    view_driver::Poll([&] { return (h = view_driver::FindDialogWith(m_dwUi, nId)) != nullptr; });
    return h;
  }
  // Driver thread: the next message box; its text, answered with its first button (OK,
  // Yes) or its second (Cancel, No).
  std::string Answer(int nButton = 1) {
    HWND h = Dialog(1001);
    if (!h)
      return "(no message)";
    std::string text = view_driver::TextOf(GetDlgItem(h, 1001));
    view_driver::ClickItem(h, nButton);
    view_driver::Poll([&] { return !IsWindow(h) || !IsWindowVisible(h); });
    return text;
  }
  // Driver thread: the transfers the progress dialog has shown ended so far, counted before
  // an action that starts one.
  static int TransfersEnded() { return g_pDisplayDlg ? g_pDisplayDlg->EndsShown() : 0; }
  // Driver thread: the transfer an action started after nEndedBefore was counted has ended
  // on the display (the progress dialog showed its end and hid), and the window h that it
  // disabled takes input again. Before the transfer began the window looked the same.
  static void WaitEnabled(HWND h, int nEndedBefore) {
    if (view_driver::Poll([&] { return TransfersEnded() > nEndedBefore && IsWindowEnabled(h) && !g_bBusy; }, 30000))
      return;
    HWND hText = g_pDisplayDlg ? ::GetDlgItem(g_pDisplayDlg->GetSafeHwnd(), IDC_DISPLAY_TEXT) : nullptr;
    ADD_FAILURE() << "gave up after 30 s waiting for a transfer ended after " << nEndedBefore << ": "
                  << TransfersEnded() << " ended, the window " << (IsWindowEnabled(h) ? "enabled" : "disabled")
                  << ", the link " << (g_bBusy ? "busy" : "not busy") << ", the progress text \""
                  << (hText ? view_driver::TextOf(hText) : std::string("(none)")) << "\"";
  }

  static ULONG_PTR s_gdiplus;

private:
  const char *m_pszRegistryKey;
};

inline ULONG_PTR ModalViewFixture::s_gdiplus = 0;
