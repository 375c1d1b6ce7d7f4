// Controls found by id: binding a dialog's controls walks its children once instead of
// having the system list them for each control, and every lookup still answers what the
// window itself answers as its children go, come back, share an id or move away.
#include "framework/win/Afx.h"
#include "tests/win/FrameworkIds.h"
#include "tests/win/ImportPatch.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Two tests drive a dialog that binds four controls, a text and a radio group through its data
// exchange. The first replaces the program's import of GetDlgItem with a counter and expects
// creation, a data exchange and a lookup to leave the count at zero. The second applies a list of
// changes to one dialog and, after each, compares FindDlgItem with the system's answer for ten
// ids, both there and on a second, untouched dialog. The changes add up, so the order of the steps
// matters.
class CBoundDlg : public CDialog {
 public:
  CBoundDlg() : CDialog(IDD_FW_FORM) {}
  CEdit m_name, m_count;
  CButton m_check;
  CStatic m_label;
  CString m_strName;
  int m_nChoice = 1;

 protected:
  void DoDataExchange(CDataExchange *pDX) override {
    DDX_Control(pDX, IDC_FW_NAME, m_name);
    DDX_Control(pDX, IDC_FW_COUNT, m_count);
    DDX_Control(pDX, IDC_FW_CHECK, m_check);
    DDX_Control(pDX, IDC_FW_LABEL, m_label);
    DDX_Text(pDX, IDC_FW_NAME, m_strName);
    DDX_Radio(pDX, IDC_FW_RADIO1, m_nChoice);
  }
};

using GetDlgItemFn = HWND(WINAPI *)(HWND, int);
GetDlgItemFn g_pRealGetDlgItem = nullptr;
int g_nSystemLookups = 0;

// Called through the import slot in place of the real function, so signature and calling
// convention must match. It forwards through the saved pointer because a call by name would go
// through the patched slot and come back here.
HWND WINAPI CountingGetDlgItem(HWND hDlg, int nID) {
  ++g_nSystemLookups;
  return g_pRealGetDlgItem(hDlg, nID);
}

TEST(DlgItems, BindingAndFindingControlsAsksTheSystemForNoneById) {
  CImportPatch patch("user32.dll", "GetDlgItem", reinterpret_cast<void *>(&CountingGetDlgItem));
  ASSERT_TRUE(patch.Patched());
  // Must be set before the dialog is created: from then on any lookup by the program jumps through
  // this pointer.
  g_pRealGetDlgItem = reinterpret_cast<GetDlgItemFn>(patch.Original());
  g_nSystemLookups = 0;
  CBoundDlg dlg;
  ASSERT_TRUE(dlg.Create(IDD_FW_FORM));
  ASSERT_NE(dlg.m_label.m_hWnd, nullptr);
  EXPECT_TRUE(dlg.UpdateData(TRUE));
  EXPECT_EQ(dlg.m_nChoice, 1);
  EXPECT_EQ(dlg.GetDlgItem(IDC_FW_CHECK), &dlg.m_check);
  // Only calls through this program's own import are counted; lookups made inside system DLLs do
  // not pass through it.
  EXPECT_EQ(g_nSystemLookups, 0);
  dlg.DestroyWindow();
}

// Each step changes the children of a bound dialog as the program or the system may;
// after each, every id must find what ::GetDlgItem finds.
struct Step {
  const char *pszWhat;
  // Gets the dialog and the list that keeps added window objects alive after the step has
  // returned.
  std::function<void(CBoundDlg &, std::vector<std::unique_ptr<CWnd>> &)> change;
};

HWND MakeEdit(HWND hParent, int nID) {
  // A bare system window with no CWnd. For a child window the menu argument carries the control
  // id.
  return ::CreateWindowExW(0, L"Edit", L"", WS_CHILD | WS_VISIBLE, 0, 0, 40, 12, hParent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(nID)), nullptr, nullptr);
}

// The object is owned by the list, and the returned pointer stays valid when the list grows
// because each object has its own heap block.
CWnd *MakeStatic(CWnd &parent, int nID, std::vector<std::unique_ptr<CWnd>> &made) {
  made.push_back(std::make_unique<CStatic>());
  CRect rc(0, 0, 40, 12);
  made.back()->Create("Static", "", WS_VISIBLE, rc, &parent, static_cast<UINT>(nID));
  return made.back().get();
}

TEST(DlgItems, LookupsAnswerWhatTheWindowAnswersAsItsChildrenChange) {
  const int ids[] = {IDC_FW_NAME,  IDC_FW_COUNT, IDC_FW_RADIO1, IDC_FW_RADIO2, IDC_FW_RADIO3,
                     IDC_FW_CHECK, IDC_FW_LABEL, IDC_FW_AFTER,  IDOK,          IDCANCEL};
  const Step steps[] = {
      {"as bound", [](CBoundDlg &, auto &) {}},
      {"a control destroyed", [](CBoundDlg &d, auto &) { ::DestroyWindow(::GetDlgItem(d, IDC_FW_RADIO2)); }},
      {"made again by the framework", [](CBoundDlg &d, auto &made) { MakeStatic(d, IDC_FW_RADIO2, made); }},
      {"a new id made by the system", [](CBoundDlg &d, auto &) { MakeEdit(d, IDC_FW_AFTER); }},
      {"a bound id made again above the bound control",
       [](CBoundDlg &d, auto &made) {
         ::SetWindowPos(*MakeStatic(d, IDC_FW_COUNT, made), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
       }},
      {"the bound control raised again",
       [](CBoundDlg &d, auto &) { ::SetWindowPos(d.m_count, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }},
      {"a control moved to another parent",
       [](CBoundDlg &d, auto &made) {
         // Attached before the move, while the id still finds the control under the dialog.
         made.push_back(std::make_unique<CWnd>());
         made.back()->Attach(::GetDlgItem(d, IDC_FW_RADIO3));
         ::SetParent(*made.back(), nullptr);
       }},
      {"the dialog made again",
       [](CBoundDlg &d, auto &made) {
         // The added objects go while their parent still exists. The same dialog object then gets
         // a new window, so nothing remembered about the old one may answer.
         made.clear();
         d.DestroyWindow();
         d.Create(IDD_FW_FORM);
       }},
  };
  CBoundDlg dlg, other;  // the same ids under another parent
  ASSERT_TRUE(dlg.Create(IDD_FW_FORM));
  ASSERT_TRUE(other.Create(IDD_FW_FORM));
  std::vector<std::unique_ptr<CWnd>> made;
  for (const Step &step : steps) {
    step.change(dlg, made);
    ASSERT_NE(dlg.m_hWnd, nullptr) << step.pszWhat;
    for (int id : ids) {
      // Equality covers absence too: after RADIO2 is destroyed, both sides must be null.
      EXPECT_EQ(dlg.FindDlgItem(id), ::GetDlgItem(dlg, id)) << step.pszWhat << ", id " << id;
      EXPECT_EQ(other.FindDlgItem(id), ::GetDlgItem(other, id)) << step.pszWhat << ", id " << id;
    }
  }
  EXPECT_EQ(dlg.FindDlgItem(IDC_FW_NAME), dlg.m_name.m_hWnd);
  dlg.DestroyWindow();
  other.DestroyWindow();
}

}  // namespace
