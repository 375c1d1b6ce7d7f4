// CMultiDocTemplate: makes a document with its child frame and view. The program has
// one template and opens one document through it.
// (Shell-local until the window layer carries the document/view classes.)
#pragma once
#include "framework/WinTypes.h"

#include <vector>

class CDocument;
class CFormView;
class CMDIChildWnd;
class CMDIFrameWnd;
struct CRuntimeClass;

class CMultiDocTemplate {
public:
  // The three classes must be creatable: a document, a child frame and a form view.
  CMultiDocTemplate(UINT nIDResource, const CRuntimeClass *pDocClass, const CRuntimeClass *pFrameClass,
                    const CRuntimeClass *pViewClass);
  ~CMultiDocTemplate();

  // A new empty document in a new child frame of pMainFrame; runs the view's initial
  // update. Null when a part could not be made. The path is not used. A view class given
  // takes the place of the template's own in this frame.
  CDocument *OpenDocumentFile(CMDIFrameWnd *pMainFrame, const char *pszPath, BOOL bMakeVisible = TRUE,
                              const CRuntimeClass *pViewClass = nullptr);
  // Destroys the frames and deletes the documents.
  void CloseAllDocuments();

private:
  struct Open {
    CDocument *pDoc;
    HWND hFrame;  // the frame deletes itself with its window
  };
  UINT m_nIDResource;
  const CRuntimeClass *m_pDocClass;
  const CRuntimeClass *m_pFrameClass;
  const CRuntimeClass *m_pViewClass;
  std::vector<Open> m_open;
};
