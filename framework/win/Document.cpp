/*
 * Starting anew empties the contents before clearing the modified flag; Serialize stores nothing
 * by default.
 */
#include "framework/win/Document.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
END_MESSAGE_MAP()

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_bModified = FALSE;
  return TRUE;
}

void CDocument::Serialize(CArchive &) {}
