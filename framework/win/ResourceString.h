// Texts of the program's string table.
#pragma once
#include "framework/String.h"
#include "framework/WinTypes.h"

// A string-table text in UTF-8; empty when there is none.
CString LoadResourceString(UINT nID);
