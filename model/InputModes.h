// The current input mode and the fixed tables of which modes each input choice allows.
#pragma once

#include "framework/WinTypes.h"

#define KTV_INPUT_MODES 7
#define KTV_INPUT_MODE_NONE 6

class CInputModes {
public:
  // Mode none, the three tables filled, the first row of table 0 in force.
  void Init();
  void InitTable0();
  void InitTable1();
  void InitTable2();
  // Puts row nRow of table nTable in force; when the current mode is not available in it
  // the mode becomes none and the answer is FALSE. A row or table that does not exist
  // changes nothing and answers FALSE.
  BOOL SelectMode(int nRow, int nTable);

  int nMode;
  int nModeRow[KTV_INPUT_MODES];
  int nTable0[6][KTV_INPUT_MODES];
  int nTable1[5][KTV_INPUT_MODES];
  int nTable2[4][KTV_INPUT_MODES];
};

extern CInputModes g_InputModes;
