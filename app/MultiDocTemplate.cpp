/*
 * Builds a document, its frame and its view through three maker functions, and remembers each
 * document beside its frame's window handle so that closing can end both.
 */
#include "app/MultiDocTemplate.h"

#include "app/CreateContext.h"
#include "app/Document.h"
#include "app/FormView.h"
#include "app/MDIChildWnd.h"
#include "app/MDIFrameWnd.h"

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, DocMaker pfnDoc, FrameMaker pfnFrame, ViewMaker pfnView)
    : m_nIDResource(nIDResource), m_pfnDoc(pfnDoc), m_pfnFrame(pfnFrame), m_pfnView(pfnView) {}

CMultiDocTemplate::~CMultiDocTemplate() {
  CloseAllDocuments();
}

CDocument *CMultiDocTemplate::OpenDocumentFile(CMDIFrameWnd *pMainFrame, const char * /*pszPath*/,
                                               BOOL bMakeVisible) {
  CDocument *pDoc = m_pfnDoc();
  // The document is set up before any window exists, so a refusal has only the document to delete.
  if (!pDoc->OnNewDocument()) {
    delete pDoc;
    return nullptr;
  }
  CCreateContext context;
  context.m_pCurrentDoc = pDoc;
  context.m_pNewDocTemplate = this;
  context.m_pfnNewView = m_pfnView;
  CMDIChildWnd *pFrame = m_pfnFrame();
  if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW, pMainFrame, &context)) {
    delete pDoc;
    return nullptr;  // a frame whose window failed has deleted itself
  }
  m_open.push_back(Open{pDoc, pFrame->GetSafeHwnd()});
  if (CFormView *pView = pFrame->GetActiveView())
    pView->OnInitialUpdate();
  if (bMakeVisible)
    pFrame->ShowWindow(SW_SHOW);
  return pDoc;
}

void CMultiDocTemplate::CloseAllDocuments() {
  std::vector<Open> open;
  // The list is emptied before any window is destroyed, so code run by the destruction finds no
  // open entries.
  open.swap(m_open);
  for (Open &o : open) {
    // A frame closed earlier has no window left, but its document is still deleted here.
    if (::IsWindow(o.hFrame))
      ::DestroyWindow(o.hFrame);  // the frame and its view delete themselves
    delete o.pDoc;
  }
}
