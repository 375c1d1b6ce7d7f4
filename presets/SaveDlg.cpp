/*
 * Prompts for the name of one numbered preset slot, starting from the name the slot holds now. The
 * caller sets m_nPreset before the run; OnInitDialog fills the controls from it, and OnOK copies
 * the edited text back to m_strName.
 */
#include "presets/SaveDlg.h"

#include "framework/win/DataExchange.h"
#include "model/Conversions.h"
#include "model/DataDefine.h"
#include "model/Globals.h"
#include "presets/MachinePresetName.h"
#include "res/resource.h"

CSaveDlg::CSaveDlg(CWnd *pParent) : CDialog(IDD, pParent) {}

CSaveDlg::~CSaveDlg() = default;

void CSaveDlg::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDOK, m_btnOK);
  DDX_Control(pDX, IDCANCEL, m_btnCancel);
  DDX_Control(pDX, IDC_SAVE_NAME, m_editName);
  DDX_Control(pDX, IDC_SAVE_NUMBER, m_staticNumber);
}

BOOL CSaveDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_editName.LimitText(CMachinePresetName::MAX_BYTES);
  m_editName.EnableDbcsAlign(TRUE);
  // Slots count from 1 and the image array from 0, so slot 6 reads element 5. A number out of
  // range keeps the caller's m_strName as the starting text.
  if (m_nPreset >= 1 && m_nPreset <= KTV_PRESET_COUNT)
    m_strName = FixedToString(g_PresetImage[m_nPreset - 1].szName, KTV_NAME_SIZE);
  m_editName.SetWindowText(m_strName);
  m_editName.SetFocus();
  m_strNumber.Format(g_bChinese ? "序号:%d" : "No.%d", m_nPreset);
  m_staticNumber.SetWindowText(m_strNumber);
  m_btnOK.SetWindowText(g_bChinese ? "确定" : "OK");
  m_btnCancel.SetWindowText(g_bChinese ? "取消" : "Cancel");
  SetWindowText(g_bChinese ? "请输入场景名" : "Please enter the preset name");
  return TRUE;
}

void CSaveDlg::OnOK() {
  m_editName.GetWindowText(m_strName);
  EndDialog(IDOK);
}

void CSaveDlg::OnCancel() { EndDialog(IDCANCEL); }
