// CNumEdit: the edit in which every numeric parameter is shown and typed. It holds one
// device code with its range and shows it through a display type (NumEditTypes.h);
// typed text becomes a code again when the edit loses the focus or when its owner asks,
// and the edit then shows that code.
#pragma once
#include "controls/logic/NumEditTypes.h"
#include "controls/SpinBtn.h"
#include "framework/win/Edit.h"
#include "framework/win/Brush.h"

class CBitmapSlider;
class CNumSpin;

class CNumEdit : public CEdit {
  DECLARE_MESSAGE_MAP()

 public:
  CNumEdit();
  ~CNumEdit() override;

  void SetRange(int nMin, int nMax);
  void SetValue(int nValue);
  int GetValue();
  int GetDelayValue();
  BOOL IsModified() const { return m_bModified; }
  void SetModified(BOOL bModified) { m_bModified = bModified; }
  void SetDisplayType(int nType, const char *pszUnit);
  int GetDisplayType() const { return m_nType; }
  void SetScale(double dScale) { m_dScale = dScale; }
  void SetOffset(double dOffset) { m_dOffset = dOffset; }
  void SetTemperature(int nTemperature);
  void StepBy(int nDelta);
  void SetHighlight(BOOL bOn);
  BOOL GetHighlight() const { return m_bHighlight; }
  void SetLinkedSlider(CBitmapSlider *pSlider) { m_pLinkedSlider = pSlider; }
  void UpdateLanguage();
  void CreateStepButton(int nID);
  void SetStepSpin(int nNumber, CNumSpin *pSpin);
  CSpinBtn *GetStepButton() { return m_bStepButton ? &m_StepButton : nullptr; }

  // Asks the edit's own procedure, past the subclass the spin puts on its buddy: under
  // Wine that subclass costs a wineserver round trip or two per message, and every load
  // reads every field.
  CString GetWindowText() const;
  void GetWindowText(CString &rString) const { rString = GetWindowText(); }

  virtual void UpdateText();
  virtual BOOL ShowWindow(int nCmdShow);
  virtual BOOL EnableWindow(BOOL bEnable = TRUE);
  virtual BOOL SetReadOnly(BOOL bReadOnly = TRUE);

  BOOL PreTranslateMessage(MSG *pMsg) override;

  static double RoundDecimal(double x, int n) { return NumRoundDecimal(x, n); }

  // The owner notification: WM_COMMAND with the control id and the low word of the handle.
  static void NotifyOwner(CWnd *pCtrl);

 protected:
  void OnUpdate();
  void OnSetFocusReflect();
  HBRUSH CtlColor(CDC *pDC, UINT nCtlColor);
  void OnKillFocus(CWnd *pNewWnd);
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnLButtonDblClk(UINT nFlags, CPoint point);
  void OnMouseMove(UINT nFlags, CPoint point);

 private:
  NumEditValue Snapshot() const;
  void Store(const NumEditValue &v);
  NumCommitResult TakeText();
  void CommitText();
  void RepaintParentUnder();
  void SetActiveLook(BOOL bActive);
  BOOL IsReadOnlyStyle() const;

  CBitmapSlider *m_pLinkedSlider = nullptr;
  CSpinBtn m_StepButton;
  BOOL m_bStepButton = FALSE;
  int m_nValue = 0;
  int m_nType = 0;
  int m_nMax = 0;
  int m_nMin = 0;
  BOOL m_bModified = FALSE;
  double m_dScale = 0.0;
  double m_dOffset = 0.0;
  int m_nTemperature = NUMEDIT_DEFAULT_TEMPERATURE;
  CString m_strUnit;
  CBrush m_brHighlight;
  COLORREF m_crHighlight;
  BOOL m_bHighlight = FALSE;
  BOOL m_bShown = TRUE;
};
