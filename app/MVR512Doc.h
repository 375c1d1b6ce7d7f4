// The one document: it holds the whole channel set. Its own file operations read and
// write nothing; the device data travel in the preset files.
#pragma once
#include "framework/win/Document.h"

#include "model/KTV_Data.h"

class CMVR512Doc : public CDocument {
  DECLARE_DYNCREATE(CMVR512Doc)
  DECLARE_MESSAGE_MAP()
public:
  CMVR512Doc() = default;
  ~CMVR512Doc() override = default;

  BOOL OnNewDocument() override;
  void Serialize(CArchive &ar) override;
  CKTV_Data *GetKtvData() { return &m_KtvData; }

  // The binary archive files; the archive's direction picks writing or reading. FALSE for
  // a wrong marker (or a mode number outside 0..3); a short file throws the archive's
  // end-of-file exception with nothing applied.
  BOOL ArchiveAllPresets(CArchive &ar);
  BOOL ArchiveSinglePreset(CArchive &ar);
  BOOL ArchiveModeFile(CArchive &ar);
  BOOL ArchiveOutputMap(CArchive &ar);

private:
  CKTV_Data m_KtvData;
};
