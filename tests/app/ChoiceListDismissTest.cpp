// An open choice list closes when the user turns elsewhere, and nothing is picked: Esc, a
// click outside it (on the equaliser graph) with no move over its button since it opened,
// or a dialog that comes up after it. Each choice box of the top bar and of the output page
// is opened with a click through the X server and the pointer rests on another entry (the
// list follows it); then the display must no longer show the list (xwininfo), the box
// keeps its value and caption, and nothing reaches the simulator.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MVR512App.h"
#include "app/MVR512View.h"
#include "controls/ComBoxBtn.h"
#include "controls/DropListBox.h"
#include "pages/output/OutputDlg.h"
#include "res/resource.h"
#include "tests/app/ChoiceBoxes.h"
#include "tests/app/ModalViewFixture.h"
#include "tests/app/ViewDriver.h"
#include "tests/controls/XServer.h"

CMVR512App theApp;

namespace {

using namespace view_driver;

const UINT kFirmwareUpdate = 727;  // the System menu's item, whose dialog comes up over the list

enum class Away { Escape, ClickOnGraph, DialogOpens };

const char *NameOf(Away way) {
  switch (way) {
    case Away::Escape: return "Esc";
    case Away::ClickOnGraph: return "a click on the graph";
    default: return "the firmware dialog opening";
  }
}

RECT RectOf(HWND h) {
  RECT rc{};
  GetWindowRect(h, &rc);
  return rc;
}

class ChoiceListDismissTest : public ModalViewFixture {
protected:
  ChoiceListDismissTest() : ModalViewFixture("TK57EditorListDismissTest") {}

  // Driver thread: the box's list opened with a click at the box's centre, shown on top on
  // the display, with the pointer resting on entry nHover. Null (a failure) otherwise.
  HWND OpenList(HWND hBox, int nHover) {
    std::string why;
    EXPECT_TRUE(xserver::ClickOn(hBox, xserver::CentreOf(hBox), &why)) << "the box's button: " << why;
    HWND hPopup = nullptr;
    if (!Poll([&] { return (hPopup = ShownPopupOfClass(L"TkDropWnd")) != nullptr; })) {
      ADD_FAILURE() << "no list opened";
      return nullptr;
    }
    WaitHandled(m_hFrame);
    HWND hList = GetDlgItem(hPopup, static_cast<int>(DROPLIST_ID));
    RECT rc{};
    SendMessageW(hList, LB_GETITEMRECT, static_cast<WPARAM>(nHover), reinterpret_cast<LPARAM>(&rc));
    MapWindowPoints(hList, nullptr, reinterpret_cast<POINT *>(&rc), 2);
    const POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    // The query moves the pointer there.
    EXPECT_TRUE(xserver::WaitShownOnTopAt(hPopup, pt, &why)) << "the list: " << why;
    EXPECT_TRUE(Poll([&] { return SendMessageW(hList, LB_GETCURSEL, 0, 0) == nHover; })) << "the list did not follow";
    return hPopup;
  }

  // Driver thread: a point of the graph where the display shows the main window, away from
  // the list.
  POINT GraphPointBeside(HWND hPopup) {
    const RECT rcGraph = RectOf(Graph()), rcList = RectOf(hPopup);
    const int w = rcGraph.right - rcGraph.left, h = rcGraph.bottom - rcGraph.top;
    for (int fx : {1, 3, 2})
      for (int fy : {1, 3, 2}) {
        const POINT pt{rcGraph.left + w * fx / 4, rcGraph.top + h * fy / 4};
        if (!PtInRect(&rcList, pt) && xserver::TopLevelShownAt(pt) == m_hFrame)
          return pt;
      }
    ADD_FAILURE() << "no point of the graph is shown beside the list";
    return POINT{rcGraph.left + 2, rcGraph.top + 2};
  }

  HWND Graph() {
    COutputDlg &page = m_pView->m_OutputPage;
    return (page.m_pGraph ? page.m_pGraph : &page.m_EqGraph)->GetSafeHwnd();
  }

  // Driver thread: the user turns away from the open list.
  void TurnAway(Away way, HWND hPopup) {
    switch (way) {
      case Away::Escape:
        EXPECT_TRUE(xserver::Key("Escape"));
        break;
      case Away::ClickOnGraph:
        // Straight from the list to the graph: the pointer never crosses the box's button.
        EXPECT_TRUE(xserver::Click(GraphPointBeside(hPopup)));
        break;
      case Away::DialogOpens: {
        m_pView->PostMessage(WM_COMMAND, kFirmwareUpdate, 0);
        HWND hDlg = Dialog(IDC_UPGRADE_BROWSE);
        ASSERT_NE(nullptr, hDlg) << "no firmware dialog";
        ExpectGone(hPopup);
        std::string why;
        const RECT rc = RectOf(hPopup);
        const POINT ptList{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        if (xserver::TopLevelShownAt(ptList) == hPopup)
          ADD_FAILURE() << "the list lies over the firmware dialog";
        EXPECT_TRUE(xserver::WaitShownOnTopAt(hDlg, xserver::CentreOf(hDlg), &why)) << why;
        HWND hQuit = GetDlgItem(hDlg, IDC_UPGRADE_CANCEL);
        EXPECT_TRUE(xserver::ClickOn(hQuit, xserver::CentreOf(hQuit), &why)) << "Quit: " << why;
        EXPECT_TRUE(Poll([&] { return !IsWindow(hDlg) || !IsWindowVisible(hDlg); })) << "the firmware dialog stays";
        break;
      }
    }
  }

  // Driver thread: the list has gone, for the system and from the display.
  static void ExpectGone(HWND hPopup) {
    EXPECT_TRUE(Poll([&] { return !IsWindowVisible(hPopup); })) << "the list stays open";
    std::string state;
    EXPECT_TRUE(Poll([&] { return !xserver::Viewable(hPopup, &state) && !state.empty(); }))
        << "the display's map state of the list: " << (state.empty() ? "(no answer)" : state);
  }
};

TEST_F(ChoiceListDismissTest, EveryChoiceListClosesWithNothingPickedWhenTheUserTurnsAway) {
  ASSERT_TRUE(IsWindowVisible(Graph()));
  for (const ChoiceBox &b : ChoiceBoxes()) {
    for (Away way : {Away::Escape, Away::ClickOnGraph, Away::DialogOpens}) {
      SCOPED_TRACE(std::string(b.pszName) + ", closed by " + NameOf(way));
      CComBoxBtn &box = b.box(*m_pView);
      ASSERT_TRUE(box.IsWindowVisible());
      ASSERT_GT(box.GetCount(), 1);
      const int nBefore = box.GetCurSel();
      const std::string strBefore = box.GetWindowText().GetString();
      const int nHover = (nBefore + 1) % box.GetCount();
      // Two clicks on one box within the double-click time would be a double click.
      PumpFor(GetDoubleClickTime() + 100);
      const HWND hBox = box.GetSafeHwnd();
      const std::vector<std::string> keys = Drive(0, [&] {
        HWND hPopup = OpenList(hBox, nHover);
        if (!hPopup)
          return;
        TurnAway(way, hPopup);
        ExpectGone(hPopup);
        if (IsWindowVisible(hPopup))  // the test has failed: its button closes it
          xserver::Click(xserver::CentreOf(hBox));
      });
      EXPECT_EQ(nBefore, box.GetCurSel());
      EXPECT_EQ(strBefore, std::string(box.GetWindowText().GetString()));
      EXPECT_TRUE(keys.empty()) << ::testing::PrintToString(keys);
      if (HasFailure())
        return;
    }
  }
}

}  // namespace
