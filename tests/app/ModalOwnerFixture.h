// The fixture of the tests that a modal window keeps the rest of the program out of reach:
// the real view against the simulator (ModalViewFixture), the left presses the UI thread
// takes from its queue counted by window, and the clicks the drivers share.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/app/ModalViewFixture.h"
#include "tests/controls/WindowFinder.h"
#include "tests/controls/XServer.h"

namespace modal_owner {

// Driver thread: a click through the display on a control, refused when another window is
// shown there.
inline void ClickControl(HWND h, const char *pszWhat) {
  std::string strWhy;
  EXPECT_TRUE(xserver::ClickOn(h, xserver::CentreOf(h), &strWhy)) << pszWhat << ": " << strWhy;
}

// A visible dialog of the thread other than hExcept (the file dialog over the update dialog).
inline HWND OtherDialogOf(DWORD dwThread, HWND hExcept) { return finder::ShownDialog(finder::OfThread(dwThread), hExcept); }

}  // namespace modal_owner

class ModalOwnerFixture : public ModalViewFixture {
protected:
  explicit ModalOwnerFixture(const char *pszRegistryKey) : ModalViewFixture(pszRegistryKey) {}

  void SetUp() override {
    ModalViewFixture::SetUp();
    ASSERT_TRUE(m_presses.Installed());
  }

  int PressesOn(HWND h) const { return m_presses.Presses(h); }
  // The presses taken by hRoot or any window inside it.
  int PressesWithin(HWND hRoot) const { return m_presses.PressesWithin(hRoot); }

  finder::PressCounter m_presses;  // the left presses the UI thread took, by window
};
