// Ids of the grid test dialog.
#pragma once

#define IDD_GRID_TEST 9201
#define IDC_GRID_PRESET 2724
#define IDC_GRID_EDIT 2725
