// Saving the grid to a comma-separated text file and loading one.
#include "grid/GridCsv.h"
#include "grid/GridModel.h"

#include "framework/File.h"

#ifdef _WIN32
// Writes the whole grid, fixed cells included, to a file as CSV text and rebuilds the grid from
// such text. Both ways pass through a list of records that CGridCsv formats or parses. On loading,
// the first record becomes the column headings and the later ones become rows. Files are opened in
// binary mode, so this line end reaches the file as it stands.
static const char kLineEnd[] = "\r\n";
#else
static const char kLineEnd[] = "\n";
#endif

BOOL CGridModel::SaveCsv(const char *path) {
  CFile file;
  if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) {
    ReportFileError(path);
    return FALSE;
  }
  std::vector<CGridCsv::Record> records(m_rowCount);
  for (int r = 0; r < m_rowCount; ++r)
    for (int c = 0; c < m_columnCount; ++c) records[r].push_back(GetItemText(r, c));
  const CString text = CGridCsv::Format(records, kLineEnd);
  try {
    file.Write(text.GetString(), static_cast<UINT>(text.GetLength()));
    file.Close();
  } catch (const CFileException &) {
    file.Abort();
    return FALSE;
  }
  return TRUE;
}

BOOL CGridModel::LoadCsv(const char *path) {
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::typeBinary)) {
    ReportFileError(path);
    return FALSE;
  }
  CString text;
  try {
    const UINT length = static_cast<UINT>(file.GetLength());
    const UINT got = file.Read(text.GetBufferSetLength(static_cast<int>(length)), length);
    text.ReleaseBuffer(static_cast<int>(got));
  } catch (const CFileException &) {
    return FALSE;
  }
  const std::vector<CGridCsv::Record> records = CGridCsv::Parse(text);
  // Reading comes before deleting: a failed open or read returns earlier and leaves the old grid
  // in place.
  DeleteAllItems();
  for (size_t i = 0; i < records.size(); ++i) {
    const CGridCsv::Record &record = records[i];
    if (i == 0) {
      for (const CString &heading : record)
        InsertColumn(heading, GridText::Center | GridText::VCenter | GridText::SingleLine, -1);
      continue;
    }
    const int row = InsertRow(record[0], -1);
    // InsertRow has already taken field 0, so the remaining fields start at column 1.
    for (size_t c = 1; c < record.size(); ++c) SetItemText(row, static_cast<int>(c), record[c]);
  }
  AutoSizeColumns();
  return TRUE;
}
