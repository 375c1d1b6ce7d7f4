// What a new child frame needs to build its view: the document and the view's maker.
// (Shell-local until the window layer carries the document/view classes.)
#pragma once

class CDocument;
class CMultiDocTemplate;
struct CRuntimeClass;

struct CCreateContext {
  const CRuntimeClass *m_pNewViewClass = nullptr;  // a form view
  CDocument *m_pCurrentDoc = nullptr;
  CMultiDocTemplate *m_pNewDocTemplate = nullptr;
};
