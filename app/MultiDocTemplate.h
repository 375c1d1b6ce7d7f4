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

class CMultiDocTemplate {
public:
  typedef CDocument *(*DocMaker)();
  typedef CMDIChildWnd *(*FrameMaker)();
  typedef CFormView *(*ViewMaker)();

  CMultiDocTemplate(UINT nIDResource, DocMaker pfnDoc, FrameMaker pfnFrame, ViewMaker pfnView);
  ~CMultiDocTemplate();

  // A new empty document in a new child frame of pMainFrame; runs the view's initial
  // update. Null when a part could not be made. The path is not used.
  CDocument *OpenDocumentFile(CMDIFrameWnd *pMainFrame, const char *pszPath, BOOL bMakeVisible = TRUE);
  // Destroys the frames and deletes the documents.
  void CloseAllDocuments();

private:
  struct Open {
    CDocument *pDoc;
    HWND hFrame;  // the frame deletes itself with its window
  };
  UINT m_nIDResource;
  DocMaker m_pfnDoc;
  FrameMaker m_pfnFrame;
  ViewMaker m_pfnView;
  std::vector<Open> m_open;
};

// Makers for the template: `&NewObjectAs<CMVR512Doc, CDocument>` and so on.
template <class T, class Base>
Base *NewObjectAs() {
  return new T;
}
