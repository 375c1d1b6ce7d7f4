// The DDV_ routines: range checks of values that a data exchange has just read.
#pragma once
#include "framework/win/DataExchange.h"

// On saving: a value outside minVal..maxVal shows the range message and fails the exchange.
void DDV_MinMaxInt(CDataExchange *pDX, int value, int minVal, int maxVal);
