// CDocument: the data behind a view, with a title and a (de)serialisation hook.
// (Shell-local until the window layer carries the document/view classes.)
#pragma once
#include "framework/String.h"
#include "framework/win/CmdTarget.h"

class CArchive;

class CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)
  DECLARE_MESSAGE_MAP()
public:
  CDocument() = default;
  ~CDocument() override = default;

  virtual BOOL OnNewDocument();
  virtual void Serialize(CArchive &ar);
  virtual void DeleteContents() {}
  void SetTitle(const char *pszTitle) { m_strTitle = pszTitle; }
  const CString &GetTitle() const { return m_strTitle; }
  BOOL IsModified() const { return m_bModified; }
  void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

private:
  CString m_strTitle;
  BOOL m_bModified = FALSE;
};
