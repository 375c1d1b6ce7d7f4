// CFormView: a view whose controls come from a dialog template, created as a
// borderless child of its frame. Enter and Esc do not end it.
// (Shell-local until the window layer carries the document/view classes.)
#pragma once
#include "framework/win/Afx.h"

class CDocument;

class CFormView : public CDialog {
  DECLARE_DYNAMIC(CFormView)
  DECLARE_MESSAGE_MAP()
public:
  explicit CFormView(UINT nIDTemplate) : CDialog(nIDTemplate, nullptr) {}

  // Creates the form's window inside the frame.
  BOOL CreateView(CWnd *pFrame, CDocument *pDoc);
  virtual void OnInitialUpdate() {}
  CDocument *GetDocument() const { return m_pDocument; }
  // Makes the frame as small as the form where it is larger (bShrinkOnly).
  void ResizeParentToFit(BOOL bShrinkOnly = TRUE);

protected:
  void OnOK() override {}
  void OnCancel() override {}
  void PostNcDestroy() override { delete this; }

  CDocument *m_pDocument = nullptr;
};
