#include "app/MVR512Doc.h"

IMPLEMENT_DYNCREATE(CMVR512Doc, CDocument)

BEGIN_MESSAGE_MAP(CMVR512Doc, CDocument)
END_MESSAGE_MAP()

BOOL CMVR512Doc::OnNewDocument() {
  if (!CDocument::OnNewDocument())
    return FALSE;
  SetTitle("");
  return TRUE;
}

// The device data travel in the preset files and the archives, not in document files.
void CMVR512Doc::Serialize(CArchive &) {}
