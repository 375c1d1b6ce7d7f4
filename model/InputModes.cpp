/*
 * Decides whether the current input mode is allowed under a chosen input. Init copies the constant
 * tables into the object and has to run before SelectMode, which copies one row into nModeRow and
 * tests nMode against it.
 */
#include "model/InputModes.h"

#include <cstring>

CInputModes g_InputModes;

namespace {

// A row is an input choice, a column a mode, 1 meaning allowed. The last column is 1 in every row
// of the three tables, so mode none is never refused.
const int kTable0[6][KTV_INPUT_MODES] = {
    {0, 1, 1, 1, 1, 1, 1}, {1, 0, 1, 1, 0, 0, 1}, {1, 1, 0, 0, 1, 1, 1},
    {1, 1, 0, 0, 1, 1, 1}, {1, 0, 1, 1, 0, 1, 1}, {1, 0, 1, 1, 1, 0, 1},
};
const int kTable1[5][KTV_INPUT_MODES] = {
    {0, 1, 1, 1, 1, 0, 1}, {1, 0, 1, 0, 0, 0, 1}, {1, 1, 0, 0, 1, 0, 1},
    {1, 0, 0, 0, 1, 0, 1}, {1, 0, 1, 1, 0, 0, 1},
};
const int kTable2[4][KTV_INPUT_MODES] = {
    {0, 1, 1, 1, 0, 0, 1}, {1, 0, 1, 0, 0, 0, 1}, {1, 1, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 0, 1},
};

}  // namespace

void CInputModes::Init() {
  nMode = KTV_INPUT_MODE_NONE;
  InitTable0();
  InitTable1();
  InitTable2();
  memcpy(nModeRow, nTable0[0], sizeof(nModeRow));
}

void CInputModes::InitTable0() { memcpy(nTable0, kTable0, sizeof(nTable0)); }

void CInputModes::InitTable1() { memcpy(nTable1, kTable1, sizeof(nTable1)); }

void CInputModes::InitTable2() { memcpy(nTable2, kTable2, sizeof(nTable2)); }

BOOL CInputModes::SelectMode(int nRow, int nTable) {
  const int* pRow = nullptr;
  if (nTable == 0 && nRow >= 0 && nRow < 6)
    pRow = nTable0[nRow];
  else if (nTable == 1 && nRow >= 0 && nRow < 5)
    pRow = nTable1[nRow];
  else if (nTable == 2 && nRow >= 0 && nRow < 4)
    pRow = nTable2[nRow];
  if (!pRow)
    return FALSE;
  memcpy(nModeRow, pRow, sizeof(nModeRow));
  // A mode read from the device may be anything: outside 0..6 it is not available.
  if (nMode < 0 || nMode >= KTV_INPUT_MODES || !nModeRow[nMode]) {
    // For example, row 1 of table 0 holds 0 for mode 4, so that mode ends here.
    nMode = KTV_INPUT_MODE_NONE;
    return FALSE;
  }
  return TRUE;
}
