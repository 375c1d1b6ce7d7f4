// The output strips, the output page's per-output controls and the view's handlers of
// what they report, in the main view against the simulator over loopback: the view is
// built as at start-up, connects and reads the simulator's data; the strips and the page
// are driven with real input where a user has it, and with the messages they post where
// the control is hidden. The simulator's frame log shows what went out.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <atomic>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/DisplayDlg.h"
#include "app/MVR512App.h"
#include "app/MVR512View.h"
#include "app/ShellResources.h"
#include "framework/win/TestHooks.h"
#include "link/LinkGlobals.h"
#include "link/win/Ping_Net_Thread.h"
#include "model/Conversions.h"
#include "model/DataDefine.h"
#include "tests/controls/Screenshot.h"
#include "tests/controls/XServer.h"
#include "tests/app/ViewDriver.h"
#include "res/resource.h"
#include "model/Filter.h"
#include "model/Globals.h"
#include "model/SpeakerAssign.h"
#include "model/SpeakerGroups.h"
#include "model/PrivateMessages.h"
#include "pages/input/MixSources.h"
#include "pages/output/OutputLinkGlobals.h"
#include "pages/output/OutputPageTexts.h"
#include "tests/pages/OutputViewFixture.h"

inline std::string Text(CWnd &wnd) {
  CString s = wnd.GetWindowText();
  return std::string(s.GetString());
}

class OutputStripsTest : public OutputViewFixture {
protected:
  OutputStripsTest() : OutputViewFixture("TK57EditorStripsTest") {}

  void SetUp() override {
    OutputViewFixture::SetUp();
    if (m_pBoxes)
      m_pBoxes->LeaveAlone(IDC_JODE_OPERABLE);  // the channel link dialog has drivers of its own
  }

  // Each speaker caption's line, centred in its button as the button draws it, keeps 2
  // pixels between itself and the face's edges: Chinese glyphs reach the line's bottom.
  void ExpectCaptionRoom(const char *pszLanguage) {
    for (int i = 0; i < KTV_OUT_COUNT; ++i) {
      CBitButton &b = m_pView->m_OutStrips[i].m_btnSpeaker;
      RECT rc;
      ::GetClientRect(b.GetSafeHwnd(), &rc);
      HDC hdc = ::GetDC(b.GetSafeHwnd());
      HGDIOBJ hOld = ::SelectObject(hdc, g_fontArial14.GetSafeHandle());
      const std::wstring text = Utf8ToWide(b.GetWindowText());
      SIZE extent = {};
      ::GetTextExtentPoint32W(hdc, text.c_str(), static_cast<int>(text.size()), &extent);
      ::SelectObject(hdc, hOld);
      ::ReleaseDC(b.GetSafeHwnd(), hdc);
      const int nTop = (rc.bottom - extent.cy) / 2;  // DT_VCENTER
      const int nRoomBelow = (rc.bottom - 1) - (nTop + extent.cy);  // rows between the line and the bottom edge
      const int nRoomAbove = nTop - 1;
      if (i == 0)
        printf("%s: speaker caption line %ld px high in a face %ld x %ld: %d px above, %d px below\n", pszLanguage,
               extent.cy, rc.right, rc.bottom, nRoomAbove, nRoomBelow);
      EXPECT_GE(nRoomBelow, 2) << pszLanguage << " strip " << i << " \"" << Text(b) << "\"";
      EXPECT_GE(nRoomAbove, 2) << pszLanguage << " strip " << i;
      EXPECT_LE(extent.cx, rc.right - 4) << pszLanguage << " strip " << i << " \"" << Text(b) << "\"";
    }
  }
};

inline std::string SpeakerCaption(int nCode) { return std::string(LoadResourceString(GetSpeakerCaptionId(nCode)).GetString()); }

inline int Count(const std::vector<std::string> &keys, const std::string &k) {
  return static_cast<int>(std::count(keys.begin(), keys.end(), k));
}

inline std::string OutKey(int nOut, int nItem) {
  char sz[32];
  snprintf(sz, sizeof(sz), "A1 00 04 %02X %02X", nOut, nItem);
  return sz;
}

const int kItemOn = 0x1F;     // item 31: on, phase, level, delay
const int kItemLimit = 0x23;  // item 35: the limiter words and the link-group byte
