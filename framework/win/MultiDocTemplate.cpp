/*
 * Builds a document, its child frame and its view from runtime classes, and takes them down again.
 * OpenDocumentFile hands the document and view class to the frame through a create context and
 * records the pair in m_open. CloseAllDocuments, also run by the destructor, works from that list.
 */
#include "framework/win/MultiDocTemplate.h"

#include "framework/win/CreateContext.h"
#include "framework/win/Document.h"
#include "framework/win/FormView.h"
#include "framework/win/MDIChildWnd.h"
#include "framework/win/MDIFrameWnd.h"
#include "framework/RuntimeClass.h"

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, const CRuntimeClass *pDocClass,
                                     const CRuntimeClass *pFrameClass, const CRuntimeClass *pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass) {}

CMultiDocTemplate::~CMultiDocTemplate() {
  CloseAllDocuments();
}

CDocument *CMultiDocTemplate::OpenDocumentFile(CMDIFrameWnd *pMainFrame, const char * /*pszPath*/,
                                               BOOL bMakeVisible, const CRuntimeClass *pViewClass) {
  auto *pDoc = dynamic_cast<CDocument *>(m_pDocClass->CreateObject());
  auto *pFrame = dynamic_cast<CMDIChildWnd *>(m_pFrameClass->CreateObject());
  if (!pDoc || !pFrame || !pDoc->OnNewDocument()) {
    delete pFrame;
    delete pDoc;
    return nullptr;
  }
  CCreateContext context;
  context.m_pCurrentDoc = pDoc;
  context.m_pNewDocTemplate = this;
  // The view class only travels in the context here; the view is fetched from the frame after
  // LoadFrame.
  context.m_pNewViewClass = pViewClass ? pViewClass : m_pViewClass;
  if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW, pMainFrame, &context)) {
    delete pFrame;  // a window that failed to be made leaves its object to us
    delete pDoc;
    return nullptr;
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
  // Emptying m_open first means a nested or later call finds nothing to close twice.
  open.swap(m_open);
  for (Open &o : open) {
    if (::IsWindow(o.hFrame))
      ::DestroyWindow(o.hFrame);  // the frame and its view delete themselves
    // Deleted after its window, so the document still exists while frame and view are destroyed.
    delete o.pDoc;
  }
}
