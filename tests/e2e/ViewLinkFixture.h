// The fixture of the main view's device link inside a test process, against the simulator
// over real TCP on loopback: the view is built as at start-up, its watchdog finds the
// simulator (the adapter list and the ping probe are stood in for, so loopback counts as
// the module's subnet), and everything after that is the view's own. The simulator's frame
// log is what the tests compare.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/DisplayDlg.h"
#include "app/MVR512App.h"
#include "app/MVR512View.h"
#include "model/PrivateMessages.h"
#include "app/ShellResources.h"
#include "framework/SingleLock.h"
#include "link/LinkGlobals.h"
#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/Globals.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/SpeakerAssign.h"
#include "tests/app/BoxAnswerer.h"
#include "tests/app/SimViewFixture.h"
#include "tests/bench/BenchLine.h"
#include "tests/controls/GuiInput.h"
#include "link/win/Ping_Net_Thread.h"

namespace {

class ViewLinkTest : public SimViewFixture {
protected:
  // The link keeps the program's own time limits: they are what these tests are about.
  void SetUp() override {
    StartProgram("TK57EditorLinkTest");
    SeedDevice();
    ASSERT_NO_FATAL_FAILURE(StartSimulator());
    ASSERT_NO_FATAL_FAILURE(OpenView(false));
    m_pCloser.reset(new BoxAnswerer(GetCurrentThreadId()));
  }

  void TearDown() override {
    CloseView();
    m_pCloser.reset();
    SimViewFixture::TearDown();
  }

  // The processor holds the program's factory data with its own changes, so that a read
  // has something to carry.
  void SeedDevice() {
    SeedFromProgram();
    DEVICE_IMAGE *pCur = &DeviceImage();
    strcpy(pCur->szName, "ON THE DEVICE");
    for (int i = 0; i < KTV_OUT_COUNT; ++i) {
      pCur->out[i].band[3].wFreq = static_cast<WORD>(500 + 37 * i);
      pCur->out[i].band[5].wGain = static_cast<WORD>(620 + i);
      pCur->out[i].wLevel = static_cast<WORD>(500 + i);
      pCur->out[i].byMix[i] = static_cast<BYTE>(40 + i);
    }
    for (int i = 0; i < KTV_MUSIC_COUNT; ++i)
      pCur->music[i].band[7].wGain = static_cast<WORD>(590 - i);
    for (int p = 1; p <= KTV_PRESET_COUNT; ++p) {
      memcpy(m_Device.Image(p), &g_CurImage, sizeof(DEVICE_IMAGE));
      DEVICE_IMAGE *pStored = reinterpret_cast<DEVICE_IMAGE *>(m_Device.Image(p));
      snprintf(pStored->szName, 14, "STORED %d", p);
      pStored->out[p].wLevel = static_cast<WORD>(450 + p);
      pStored->out[p].band[9].wFreq = static_cast<WORD>(2000 + p);
    }
  }

  // When the box with this text comes up, the module goes, and the box stays up until the
  // program has seen the link end.
  void StopTheModuleWhenAsked(const char *pszText) {
    m_pCloser->BeforeAnswering(pszText, [this] {
      m_Server.Stop();
      const DWORD dwStart = GetTickCount();
      while (m_pView->m_bConnected && GetTickCount() - dwStart < 60000)
        Sleep(10);
    });
  }

  std::unique_ptr<BoxAnswerer> m_pCloser;
};

inline std::vector<std::string> Expect(std::initializer_list<const char *> keys) {
  return std::vector<std::string>(keys.begin(), keys.end());
}

// A run of keys "type preset category channel item" for channel blocks.
inline void AddBlocks(std::vector<std::string> &v, const char *pszType, int nPreset, int nItem) {
  char sz[40];
  for (int cat : {KTV_CAT_MUSIC, KTV_CAT_OUTPUT})
    for (int ch = 0; ch < (cat == KTV_CAT_MUSIC ? 4 : 12); ++ch) {
      snprintf(sz, sizeof(sz), "%s %02X %02X %02X %02X", pszType, nPreset, cat, ch, nItem);
      v.push_back(sz);
    }
}

// The change scanner renames edited data "Custom" and sends the name (more than once
// while the view has not yet taken the rename in); those writes are not the operation's.
inline std::vector<std::string> WithoutNameWrites(std::vector<std::string> v) {
  v.erase(std::remove(v.begin(), v.end(), std::string("A1 00 09 00 00")), v.end());
  return v;
}
inline std::vector<std::string> WithoutTrailingNameWrites(std::vector<std::string> v) {
  while (!v.empty() && v.back() == "A1 00 09 00 00")
    v.pop_back();
  return v;
}

inline std::string Key(const char *pszType, int nPreset, int nCat, int nCh, int nItem) {
  char sz[40];
  snprintf(sz, sizeof(sz), "%s %02X %02X %02X %02X", pszType, nPreset, nCat, nCh, nItem);
  return sz;
}
inline std::string Sys(const char *pszType, int nPreset, int nItem) { return Key(pszType, nPreset, 9, nItem, 0); }

// The view without a device: the status report and the watchdog's timer.
class ViewWithoutDeviceTest : public ViewLinkTest {
protected:
  void SetUp() override {
    ViewLinkTest::SetUp();
    FakeAdapters::Set({});
    m_Server.Stop();
    // The automatic connection has run and the watchdog looks for the module.
    ASSERT_TRUE(WaitFor(
        [&] {
          CPing_Net_Thread *pWatchdog = m_pView->m_NetSocket.GetWatchdog();
          return pWatchdog && pWatchdog->GetTimerId() != 0 && !m_pView->m_bConnected;
        },
        30000, "the watchdog's timer on with no link"));
  }
};

}  // namespace
