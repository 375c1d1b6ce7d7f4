// The parameter-value list's table: row labels in both languages and the value texts of
// every channel, one column per channel. Portable (it reads only the channel objects).
// Labels and values come from one row layout, so each value stands beside its own name.
#pragma once
#include "framework/String.h"
#include "framework/StringArray.h"

#include <functional>

class CKTV_Data;

namespace ParameterTable {
const int BAND_ROWS = 6;    // type, gain, frequency, width (or shelf slope), Q, a gap
const int BAND_BLOCKS = 9;  // the most bands a channel lists (the mic's)
const int ROW_COUNT = 92;   // the band blocks, then the channel rows up to the effect's last
const int CHANNEL_COUNT = 18;  // mic, 4 music, effect, 12 outputs
// The parameter column, then one column for each channel.
const int COLUMN_COUNT = 1 + CHANNEL_COUNT;

// The ROW_COUNT row labels of a language.
void LabelSource(BOOL bChinese, CStringArray &labels);
// Heading and width of column c (0..COLUMN_COUNT-1).
CString Heading(BOOL bChinese, int nColumn);
int ColumnWidth(int nColumn);
// Calls put(row, column, text) for every value of every channel.
typedef std::function<void(int nRow, int nColumn, const CString &strText)> CellSink;
void FillValues(CKTV_Data &data, const CellSink &put);
}  // namespace ParameterTable
