/*
 * Turns records into comma-separated text and back. Format quotes each field through FormatField,
 * and Parse undoes this in one pass over the bytes.
 */
#include "grid/GridCsv.h"

CString CGridCsv::FormatField(const CString &field) {
  if (field.FindOneOf(",\"\r\n") < 0) return field;
  CString quoted = field;
  // Inner quotes are doubled before the outer pair is added: a"b becomes "a""b".
  quoted.Replace("\"", "\"\"");
  return "\"" + quoted + "\"";
}

CString CGridCsv::Format(const std::vector<Record> &records, const char *lineEnd) {
  CString text;
  for (const Record &record : records) {
    for (size_t i = 0; i < record.size(); ++i) {
      if (i > 0) text += ',';
      text += FormatField(record[i]);
    }
    text += lineEnd;
  }
  return text;
}

std::vector<CGridCsv::Record> CGridCsv::Parse(const CString &text) {
  std::vector<Record> records;
  const std::string &s = text.str();
  size_t i = s.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  Record record;
  std::string field;
  bool quoted = false;
  bool lineStarted = false;
  for (; i < s.size(); ++i) {
    const char ch = s[i];
    lineStarted = true;
    if (quoted) {
      // Inside quotes a doubled quote stands for one, and a single quote ends the quoted part.
      if (ch != '"') field += ch;
      else if (i + 1 < s.size() && s[i + 1] == '"') field += s[++i];
      else quoted = false;
    } else if (ch == '"') {
      quoted = true;
    } else if (ch == ',') {
      record.push_back(CString(field));
      field.clear();
    } else if (ch == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
      continue;  // the "\n" ends the line
    } else if (ch == '\n') {
      record.push_back(CString(field));
      records.push_back(record);
      record.clear();
      field.clear();
      lineStarted = false;
    } else {
      field += ch;
    }
  }
  // The last line may lack its line end; text that ends in one adds no empty record.
  if (lineStarted) {
    record.push_back(CString(field));
    records.push_back(record);
  }
  return records;
}
