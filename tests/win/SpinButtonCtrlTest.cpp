// The hidden spins of a dialog template wait without a window until their edit hears an
// arrow key or the wheel; then they work as if the template had made them.
#include "framework/win/Afx.h"
#include "tests/win/FrameworkIds.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class CRecordingSpin : public CSpinButtonCtrl {
  DECLARE_MESSAGE_MAP()

 public:
  std::vector<int> m_deltas;

 protected:
  void OnDeltaPos(NMHDR *pNMHDR, LRESULT *pResult) {
    m_deltas.push_back(reinterpret_cast<NMUPDOWN *>(pNMHDR)->iDelta);
    *pResult = 0;
  }
};

BEGIN_MESSAGE_MAP(CRecordingSpin, CSpinButtonCtrl)
ON_NOTIFY_REFLECT(UDN_DELTAPOS, OnDeltaPos)
END_MESSAGE_MAP()

class CSpinsDlg : public CDialog {
 public:
  CSpinsDlg() : CDialog(IDD_FW_SPINS) {}
  CEdit m_edit, m_edit2;
  std::unique_ptr<CRecordingSpin> m_pWaiting = std::make_unique<CRecordingSpin>();
  CRecordingSpin m_waiting2, m_shown, m_writes;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    m_pWaiting->SetBuddy(&m_edit);
    m_pWaiting->SetRange32(-5, 40);
    m_waiting2.SetBuddy(&m_edit2);
    m_waiting2.SetRange32(0, 10);
    return TRUE;
  }
  void DoDataExchange(CDataExchange *pDX) override {
    DDX_Control(pDX, IDC_FW_SPIN_EDIT, m_edit);
    DDX_Control(pDX, IDC_FW_SPIN_WAITING, *m_pWaiting);
    DDX_Control(pDX, IDC_FW_SPIN_EDIT2, m_edit2);
    DDX_Control(pDX, IDC_FW_SPIN_WAITING2, m_waiting2);
    DDX_Control(pDX, IDC_FW_SPIN_SHOWN, m_shown);
    DDX_Control(pDX, IDC_FW_SPIN_WRITES, m_writes);
  }
};

std::vector<int> Deltas(std::initializer_list<int> l) { return l; }

TEST(SpinButtonCtrl, AHiddenSpinIsMadeWhenItsEditFirstHearsAnArrowKeyOrTheWheel) {
  CSpinsDlg dlg;
  ASSERT_TRUE(dlg.Create(IDD_FW_SPINS));
  CRecordingSpin &spin = *dlg.m_pWaiting;
  // Only the two that leave their edit alone wait; the shown one and the one that writes
  // its edit's text are made with the dialog, and so is everything after them.
  EXPECT_EQ(nullptr, dlg.GetDlgItem(IDC_FW_SPIN_WAITING));
  EXPECT_EQ(nullptr, dlg.GetDlgItem(IDC_FW_SPIN_WAITING2));
  EXPECT_NE(nullptr, dlg.m_shown.m_hWnd);
  EXPECT_NE(nullptr, dlg.m_writes.m_hWnd);
  EXPECT_NE(nullptr, dlg.GetDlgItem(IDC_FW_AFTER));
  EXPECT_TRUE(dlg.UpdateData(FALSE));
  EXPECT_EQ(nullptr, spin.m_hWnd);
  int lo = 0, hi = 0;
  spin.GetRange32(lo, hi);
  EXPECT_EQ(-5, lo);
  EXPECT_EQ(40, hi);
  EXPECT_EQ(&dlg.m_edit, spin.GetBuddy());

  EXPECT_EQ(0, dlg.m_edit.SendMessage(WM_KEYDOWN, VK_UP, 0));
  ASSERT_NE(nullptr, spin.m_hWnd);
  EXPECT_EQ(spin.m_hWnd, dlg.GetDlgItem(IDC_FW_SPIN_WAITING)->m_hWnd);
  EXPECT_FALSE(::IsWindowVisible(spin.m_hWnd));
  EXPECT_EQ(Deltas({1}), spin.m_deltas);
  dlg.m_edit.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(Deltas({1, -1}), spin.m_deltas);
  spin.GetRange32(lo, hi);  // now the control's own
  EXPECT_EQ(-5, lo);
  EXPECT_EQ(40, hi);
  EXPECT_EQ(&dlg.m_edit, spin.GetBuddy());
  dlg.m_edit.SendMessage(WM_KEYDOWN, VK_LEFT, 0);  // other keys are the edit's
  EXPECT_EQ(Deltas({1, -1}), spin.m_deltas);

  EXPECT_EQ(nullptr, dlg.m_waiting2.m_hWnd);
  dlg.m_edit2.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
  EXPECT_NE(nullptr, dlg.m_waiting2.m_hWnd);
  EXPECT_EQ(Deltas({1}), dlg.m_waiting2.m_deltas);
  dlg.DestroyWindow();
}

TEST(SpinButtonCtrl, AWaitingSpinOutlivedByItsEditOrItsDialogLeavesNothingBehind) {
  {
    CSpinsDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_FW_SPINS));
    dlg.m_pWaiting.reset();  // the spin goes first: its edit's keys are the edit's again
    dlg.m_edit.SendMessage(WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(nullptr, dlg.GetDlgItem(IDC_FW_SPIN_WAITING));
    dlg.m_edit2.DestroyWindow();  // the edit goes while its spin waits
    EXPECT_EQ(nullptr, dlg.m_waiting2.GetBuddy());
    dlg.DestroyWindow();
    EXPECT_FALSE(dlg.m_waiting2.EnsureWindow());  // no dialog to make it in
  }
  // A dialog made again binds its spins again.
  CSpinsDlg dlg;
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(dlg.Create(IDD_FW_SPINS));
    EXPECT_EQ(nullptr, dlg.m_waiting2.m_hWnd) << round;
    dlg.m_edit2.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_NE(nullptr, dlg.m_waiting2.m_hWnd) << round;
    dlg.DestroyWindow();
  }
  EXPECT_EQ(Deltas({-1, -1}), dlg.m_waiting2.m_deltas);
}

}  // namespace
