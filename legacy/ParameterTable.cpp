#include "legacy/ParameterTable.h"

#include "model/Effect_Data.h"
#include "model/Filter.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/MIC_InData.h"
#include "model/Music_InData.h"

namespace ParameterTable {
namespace {

const char *const kTailEn[19] = {"HPF_Type", "HPF_Freq", "HPF_Oct", "", "LPF_Type", "LPF_Freq", "LPF_Oct",
                                 "", "POL", "Delay", "Gain", "IN L", "IN R", "Mute", "", "Threshold",
                                 "Attach", "Release", ""};
const char *const kTailCn[19] = {"低切类型", "低切频率", "低切斜率", "", "高切类型", "高切频率", "高切斜率",
                                 "", "相  位", "延  时", "增益", "输入左", "输入右", "静  音", "", "限幅电平",
                                 "响应时间", "释放时间", ""};

CString Numbered(const char *pszFormat, int n) {
  CString s;
  s.Format(pszFormat, n);
  return s;
}

void EnglishLabels(CStringArray &labels) {
  for (int n = 1; n <= 31; ++n) {
    // Bands 15, 30 and 31 have always been spelt this way.
    const bool bOdd = n == 15 || n == 30 || n == 31;
    labels.Add(Numbered("EQ%d Type", n));
    labels.Add(Numbered(bOdd ? "EQ%dGain" : "EQ%d Gain", n));
    labels.Add(Numbered(bOdd ? "EQ%dreq" : "EQ%d Freq", n));
    labels.Add(Numbered(bOdd ? "EQ%dQ" : "EQ%d Q", n));
    labels.Add("");
  }
  for (const char *psz : kTailEn) labels.Add(psz);
}

void ChineseLabels(CStringArray &labels) {
  for (int n = 1; n <= 15; ++n) {
    labels.Add(Numbered("均衡%d类型", n));
    labels.Add(Numbered("均衡%d增益", n));
    labels.Add(Numbered("均衡%d频率", n));
    if (n == 3) labels.Add("均衡3宽度");
    labels.Add(Numbered("均衡%dQ值", n));
    labels.Add("");
  }
  for (const char *psz : kTailCn) labels.Add(psz);
  while (labels.GetSize() < ROW_COUNT) labels.Add("");
}

// Writes into one channel's column; channels without a column are dropped here.
struct Column {
  const CellSink &put;
  int nColumn;
  void operator()(int nRow, const CString &s) const {
    if (nColumn < COLUMN_COUNT) put(nRow, nColumn, s);
  }
};

void Bands(const Column &col, const std::function<CFilter *(int)> &band, int nBands, bool bTestKind) {
  for (int b = 0; b < nBands; ++b) {
    const CFilter *f = band(b);
    if (!f) continue;
    col(6 * b, f->FormatKindText());
    col(6 * b + 1, f->FormatGainText());
    col(6 * b + 2, f->FormatFreqText());
    if (!bTestKind || f->GetKind() == 0) {
      col(6 * b + 3, f->FormatBandwidthText());
      col(6 * b + 4, f->FormatQText());
    } else {
      col(6 * b + 3, f->FormatShelfSlopeText());
    }
  }
}

void PassFilter(const Column &col, int nFirstRow, const CFilter *f, bool bSlope) {
  if (!f) return;
  col(nFirstRow, f->FormatFamilyText());
  col(nFirstRow + 1, f->FormatFreqText());
  if (bSlope) col(nFirstRow + 2, f->FormatSlopeText());
}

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
  const CString a[5] = {p->FormatA2Text(), p->FormatA1Text(), p->FormatA0Text(), p->FormatA3Text(), p->FormatA4Text()};
  for (int i = 0; i < 5; ++i) col(82 + i, a[i]);
  const CString b[4] = {p->FormatB1Text(), p->FormatB0Text(), p->FormatB5Text(), p->FormatB2Text()};
  for (int i = 0; i < 4; ++i) col(88 + i, b[i]);
}

// nOutput 0..11 (output nOutput + 1).
void Output(const Column &col, CKTV_OutData *p, int nOutput) {
  Bands(col, [p](int b) { return p->GetBand(b); }, nOutput < 2 ? 6 : 3, true);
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
  if (bChinese)
    ChineseLabels(labels);
  else
    EnglishLabels(labels);
}

CString Heading(BOOL bChinese, int nColumn) {
  if (nColumn == 0) return bChinese ? "参数" : "Args";
  if (nColumn >= 1 && nColumn <= 6) return Numbered("CH%d", nColumn);
  return CString();
}

int ColumnWidth(int nColumn) { return nColumn == 0 ? 110 : (nColumn <= 2 ? 90 : 80); }

void FillValues(CKTV_Data &data, const CellSink &put) {
  Mic(Column{put, 1}, data.GetMic(0));
  for (int i = 0; i < 4; ++i) Music(Column{put, 2 + i}, data.GetMusic(i));
  Effect(Column{put, 6}, data.GetEffect());
  for (int i = 0; i < 12; ++i) Output(Column{put, 7 + i}, data.GetOutput(i), i);
}

}  // namespace ParameterTable
