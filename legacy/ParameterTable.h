// The parameter-value list's table: row labels in both languages and the value texts of
// every channel, one column per channel. Portable (it reads only the channel objects).
#pragma once
#include "framework/String.h"
#include "framework/StringArray.h"

#include <functional>

class CKTV_Data;

namespace ParameterTable {
const int ROW_COUNT = 174;
// Parameter column, then mic, four music inputs, effect, outputs 1 to 3. The channels
// after them (outputs 4 to 12) have no column and are not written.
const int COLUMN_COUNT = 10;
const int CHANNEL_COUNT = 18;  // mic, 4 music, effect, 12 outputs

// The 174 row labels of a language.
void LabelSource(BOOL bChinese, CStringArray &labels);
// Heading and width of column c (0..COLUMN_COUNT-1).
CString Heading(BOOL bChinese, int nColumn);
int ColumnWidth(int nColumn);
// Calls put(row, column, text) for every value of every channel that has a column.
typedef std::function<void(int nRow, int nColumn, const CString &strText)> CellSink;
void FillValues(CKTV_Data &data, const CellSink &put);
}  // namespace ParameterTable
