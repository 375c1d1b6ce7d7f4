/*
 * Turns the input page's selections into control ids, slots and device bytes, and steps the
 * keyboard focus through its edit rows. The functions work from their arguments and fixed tables,
 * except KeepMixSourceAllowed, which changes g_InputModes and the outgoing source block. The
 * keyboard functions share RowOf, which splits a control id into row and band and relies on
 * consecutive ids within a row.
 */
#include "pages/input/InputPageRules.h"

#include "model/DataDefine.h"
#include "model/InputModes.h"
#include "res/resource.h"

int MusicInputOfSource(int nSource) {
  if (nSource < 0)
    return 0;
  return nSource > 3 ? 3 : nSource;
}

// Clamping leaves 0..3 as they are, so just those pass; source 4 becomes 3 and fails the
// comparison.
bool SourceOwnsEq(int nSource) { return nSource >= 0 && nSource == MusicInputOfSource(nSource); }

int AuxModeSource(int nMode, int nSource) {
  if (nMode == 1 && (nSource == 5 || nSource == 6))
    return 3;
  if (nMode == 2 && nSource >= 4 && nSource <= 6)
    return 3;
  return nSource;
}

unsigned char MixSourceByte(int nMixSource) {
  return nMixSource >= 6 || nMixSource < 0 ? 0xFF : static_cast<unsigned char>(nMixSource);
}

bool KeepMixSourceAllowed(int nSource, int nMode) {
  if (g_InputModes.SelectMode(nSource, nMode))
    return true;
  // Read after SelectMode, so the byte carries the mix source which that call left in
  // g_InputModes.
  g_SysBlock.pc_source_set[4] = MixSourceByte(g_InputModes.nMode);
  return false;
}

int ModeBarButton(int nSource, int nSubMode) {
  static const int kFixed[3] = {IDC_MODE_SPDIF, IDC_MODE_HILEVEL, IDC_MODE_PHONE};
  // Rows are sub-modes, columns sources 3..5. A repeated id means two sources share a button:
  // source 5 in sub-mode 1 gives IDC_MODE_AUX1_M1.
  static const int kAux[3][3] = {{IDC_MODE_AUX1_M0, IDC_MODE_AUX2_M0, IDC_MODE_AUX3_M0},
                                 {IDC_MODE_AUX1_M1, IDC_MODE_AUX2_M1, IDC_MODE_AUX1_M1},
                                 {IDC_MODE_AUX1_M2, IDC_MODE_AUX1_M2, 0}};
  if (nSource >= 0 && nSource < 3)
    return kFixed[nSource];
  if (nSource >= 3 && nSource <= 5 && nSubMode >= 0 && nSubMode <= 2)
    return kAux[nSubMode][nSource - 3];
  return 0;
}

bool InputButtonSlots(int nInputSet, int nSlot[INPUT_SOURCE_COUNT]) {
  static const int kSlots[4][INPUT_SOURCE_COUNT] = {
      {-1, 0, -1, 1, 2, 3},
      {-1, 0, 1, 2, 3, 4},
      {0, 1, -1, 2, 3, 4},
      {0, 1, 2, 3, 4, 5},
  };
  if (nInputSet < 0 || nInputSet > 3)
    return false;
  for (int i = 0; i < INPUT_SOURCE_COUNT; ++i)
    nSlot[i] = kSlots[nInputSet][i];
  return true;
}

namespace {

const int kRows[3] = {IDC_IN_FREQ_EDIT, IDC_IN_Q_EDIT, IDC_IN_GAIN_EDIT};

// Row 0..2 and band of an edit of bands 0..14, or row -1.
int RowOf(int nId, int *pBand) {
  for (int r = 0; r < 3; ++r) {
    if (nId >= kRows[r] && nId < kRows[r] + INPUT_BANDS_SHOWN) {
      *pBand = nId - kRows[r];
      return r;
    }
  }
  return -1;
}

}  // namespace

int InputEditBand(int nId) {
  int nBand = -1;
  return RowOf(nId, &nBand) < 0 ? -1 : nBand;
}

int InputNavNext(int nId, bool bGeq) {
  int nBand = 0;
  const int nRow = RowOf(nId, &nBand);
  if (nRow < 0 || (bGeq && nRow != 2))
    return 0;
  if (nBand < INPUT_BANDS_SHOWN - 1)
    return nId + 1;
  return bGeq ? kRows[2] : kRows[(nRow + 1) % 3];
}

int InputNavPrevious(int nId, bool bGeq) {
  int nBand = 0;
  const int nRow = RowOf(nId, &nBand);
  if (nRow < 0 || (bGeq && nRow != 2))
    return 0;
  if (nBand > 0)
    return nId - 1;
  // Adding 2 steps back one row without a negative remainder: from row 0, band 0, (0 + 2) % 3
  // picks row 2, and the offset lands on its band 14.
  return (bGeq ? kRows[2] : kRows[(nRow + 2) % 3]) + INPUT_BANDS_SHOWN - 1;
}

int InputCommitNext(int nId) {
  int nBand = 0;
  const int nRow = RowOf(nId, &nBand);
  if (nRow < 0)
    return 0;
  if (nRow < 2)
    return kRows[nRow + 1] + nBand;
  return kRows[0] + (nBand + 1) % INPUT_BANDS_SHOWN;
}
