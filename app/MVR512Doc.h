// The one document: it holds the whole channel set. Its own file operations read and
// write nothing; the device data travel in the preset files.
#pragma once
#include "app/Document.h"

#if __has_include("model/KTV_Data.h")
#include "model/KTV_Data.h"
#define TK57_HAVE_CHANNELS 1
#else
class CKTV_Data {};  // hook: the channel set is not built yet
#define TK57_HAVE_CHANNELS 0
#endif

class CMVR512Doc : public CDocument {
  DECLARE_MESSAGE_MAP()
public:
  CMVR512Doc() = default;
  ~CMVR512Doc() override = default;

  BOOL OnNewDocument() override;
  void Serialize(CArchive &ar) override;
  CKTV_Data *GetKtvData() { return &m_KtvData; }

private:
  CKTV_Data m_KtvData;
};
