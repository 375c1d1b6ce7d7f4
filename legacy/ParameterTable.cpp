/*
 * Lays out the parameter table by fixed row numbers and reports each value to a callback, so it
 * holds no list control itself. Rows 0 to 53 are nine band blocks of six rows, and the rows from
 * 58 on are single parameters named in kTail. LabelSource writes the names, and FillValues walks
 * the channel objects and writes the values. The two meet only through the row numbers, so a row
 * moved in one must be moved in the other.
 */
#include "legacy/ParameterTable.h"

#include "model/Effect_Data.h"
#include "model/Filter.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/MIC_InData.h"
#include "model/Music_InData.h"

namespace ParameterTable {
namespace {

// The rows after the band blocks that carry a value, with their labels.
struct TailRow {
  int nRow;
  const char *pszEn, *pszCn;
};
// Row numbers missing here, such as 61, 65 or 87, are gaps and keep an empty label. The numbers
// must stay below ROW_COUNT, since LabelSource writes straight to them.
const TailRow kTail[] = {
    {58, "HPF_Type", "低切类型"}, {59, "HPF_Freq", "低切频率"}, {60, "HPF_Oct", "低切斜率"},
    {62, "LPF_Type", "高切类型"}, {63, "LPF_Freq", "高切频率"}, {64, "LPF_Oct", "高切斜率"},
    {66, "POL", "相  位"},        {67, "Delay", "延  时"},      {68, "Gain", "增益"},
    {70, "IN L", "输入左"},       {71, "IN R", "输入右"},       {72, "IN 3", "输入3"},
    {73, "Mute", "静  音"},       {74, "Mic Level", "话筒级别"}, {76, "Threshold", "限幅电平"},
    {77, "Attach", "响应时间"},   {78, "Release", "释放时间"},  {79, "Gate", "噪声门"},
    {82, "Effect A2", "效果A2"},  {83, "Effect A1", "效果A1"},  {84, "Effect A0", "效果A0"},
    {85, "Effect A3", "效果A3"},  {86, "Effect A4", "效果A4"},  {88, "Effect B1", "效果B1"},
    {89, "Effect B0", "效果B0"},  {90, "Effect B5", "效果B5"},  {91, "Effect B2", "效果B2"},
};

CString Numbered(const char *pszFormat, int n) {
  CString s;
  s.Format(pszFormat, n);
  return s;
}

void BandLabels(BOOL bChinese, CStringArray &labels) {
  static const char *const kEn[BAND_ROWS] = {"EQ%d Type", "EQ%d Gain", "EQ%d Freq", "EQ%d Width", "EQ%d Q", ""};
  static const char *const kCn[BAND_ROWS] = {"均衡%d类型", "均衡%d增益", "均衡%d频率", "均衡%d宽度", "均衡%dQ值", ""};
  // Block b starts at row 6 * b, so the frequency of the third band (b = 2, k = 2) is row 14,
  // labelled "EQ3 Freq". The empty format of the sixth row yields the blank gap.
  for (int b = 0; b < BAND_BLOCKS; ++b)
    for (int k = 0; k < BAND_ROWS; ++k) labels.SetAt(BAND_ROWS * b + k, Numbered((bChinese ? kCn : kEn)[k], b + 1));
}

// Writes into one channel's column.
struct Column {
  // Holds a reference to the caller's sink, so a Column must not outlive the FillValues call that
  // made it.
  const CellSink &put;
  int nColumn;
  void operator()(int nRow, const CString &s) const { put(nRow, nColumn, s); }
};

// A band that is null is skipped and its rows get no call. With bTestKind set, a band whose kind
// is not 0 puts its shelf slope in the width row and sends nothing for Q.
void Bands(const Column &col, const std::function<CFilter *(int)> &band, int nBands, bool bTestKind) {
  for (int b = 0; b < nBands; ++b) {
    const CFilter *f = band(b);
    if (!f) continue;
    col(BAND_ROWS * b, f->FormatKindText());
    col(BAND_ROWS * b + 1, f->FormatGainText());
    col(BAND_ROWS * b + 2, f->FormatFreqText());
    if (!bTestKind || f->GetKind() == 0) {
      col(BAND_ROWS * b + 3, f->FormatBandwidthText());
      col(BAND_ROWS * b + 4, f->FormatQText());
    } else {
      col(BAND_ROWS * b + 3, f->FormatShelfSlopeText());
    }
  }
}

// Takes three consecutive rows: type, frequency and slope. Without bSlope the third row is not
// sent, which is how the effect channel uses it.
void PassFilter(const Column &col, int nFirstRow, const CFilter *f, bool bSlope) {
  if (!f) return;
  col(nFirstRow, f->FormatFamilyText());
  col(nFirstRow + 1, f->FormatFreqText());
  if (bSlope) col(nFirstRow + 2, f->FormatSlopeText());
}

// The objects passed to this and the other channel writers are used directly, so they must exist;
// only bands and pass filters may be null.
void Mic(const Column &col, CMIC_InData *p) {
  Bands(col, [p](int b) { return p->GetBand(b); }, 9, true);
  PassFilter(col, 58, p->GetHPF(), true);
  PassFilter(col, 62, p->GetLPF(), true);
  col(68, p->FormatVolumeText());
  col(73, p->FormatOnText());
  col(74, p->FormatMicLevelText());
  col(79, p->FormatGateText());
}

void Music(const Column &col, CMusic_InData *p) {
  Bands(col, [p](int b) { return p->GetBand(b); }, 7, true);
  col(68, p->FormatLevelText());
  col(73, p->FormatOnText());
  col(79, p->FormatGateText());
}

void Effect(const Column &col, CEffect_Data *p) {
  Bands(col, [p](int b) { return p->GetBand(b); }, 3, false);
  PassFilter(col, 58, p->GetHPF(), false);
  PassFilter(col, 62, p->GetLPF(), false);
  col(68, p->FormatB3Text());
  // The order of both arrays follows the labels in kTail, not the numbers in the names: A2 goes to
  // row 82, A1 to 83, A0 to 84, and B1 to row 88. Reordering one side alone would put values
  // beside the wrong names.
  const CString a[5] = {p->FormatA2Text(), p->FormatA1Text(), p->FormatA0Text(), p->FormatA3Text(), p->FormatA4Text()};
  for (int i = 0; i < 5; ++i) col(82 + i, a[i]);
  const CString b[4] = {p->FormatB1Text(), p->FormatB0Text(), p->FormatB5Text(), p->FormatB2Text()};
  for (int i = 0; i < 4; ++i) col(88 + i, b[i]);
}

// nOutput 0..11 (output nOutput + 1).
void Output(const Column &col, CKTV_OutData *p, int nOutput) {
  // The first two outputs list six bands and the others three.
  Bands(col, [p](int b) { return p->GetBand(b); }, nOutput < 2 ? 6 : 3, true);
  // Only index 5, shown as OUT6, has its low-pass filter listed. Its two extra texts go to rows 55
  // and 56, between the band blocks and the first row of kTail, where no label stands.
  const bool bSixth = nOutput == 5;
  if (bSixth) {
    col(55, p->FormatBlankText1());
    col(56, p->FormatBlankText2());
    PassFilter(col, 62, p->GetLPF(), true);
  }
  PassFilter(col, 58, p->GetHPF(), true);
  col(66, p->FormatPhaseText());
  col(67, p->FormatDelayText());
  col(68, p->FormatLevelText());
  col(70, p->FormatInLeftText());
  col(71, p->FormatInRightText());
  col(72, p->FormatIn3Text());
  col(73, p->FormatOnText());
  col(76, p->FormatLimitThresholdText());
  col(77, p->FormatLimitAttackText());
  col(78, p->FormatLimitReleaseText());
}

}  // namespace

void LabelSource(BOOL bChinese, CStringArray &labels) {
  labels.RemoveAll();
  // The array needs its full size before SetAt can write by index, and rows that no one writes
  // stay empty.
  labels.SetSize(ROW_COUNT);
  BandLabels(bChinese, labels);
  for (const TailRow &r : kTail) labels.SetAt(r.nRow, bChinese ? r.pszCn : r.pszEn);
}

CString Heading(BOOL bChinese, int nColumn) {
  if (nColumn == 0) return bChinese ? "参数" : "Args";
  if (nColumn >= 1 && nColumn <= 6) return Numbered("CH%d", nColumn);
  // Output headings restart at 1 after the six CH columns: column 7 is "OUT1" and column 18 is
  // "OUT12".
  if (nColumn > 6 && nColumn < COLUMN_COUNT) return Numbered("OUT%d", nColumn - 6);
  return CString();
}

int ColumnWidth(int nColumn) { return nColumn == 0 ? 110 : (nColumn <= 2 ? 90 : 80); }

// The column numbers here must agree with Heading: mic 1, music 2 to 5, effect 6, outputs 7 to 18.
// Rows a channel does not have get no call, so the caller should start from empty cells.
void FillValues(CKTV_Data &data, const CellSink &put) {
  Mic(Column{put, 1}, data.GetMic(0));
  for (int i = 0; i < 4; ++i) Music(Column{put, 2 + i}, data.GetMusic(i));
  Effect(Column{put, 6}, data.GetEffect());
  for (int i = 0; i < 12; ++i) Output(Column{put, 7 + i}, data.GetOutput(i), i);
}

}  // namespace ParameterTable
