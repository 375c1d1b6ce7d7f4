// Templates and controls of the window-layer tests.
#pragma once

// Plain numeric constants shared by code that loads dialogs and finds controls: IDD values run
// from 9500 to 9502, IDC values from 1100 to 1107 and from 1110 to 1115.
#define IDD_FW_FORM 9500
#define IDD_FW_FONT 9501
#define IDC_FW_NAME 1100
#define IDC_FW_COUNT 1101
#define IDC_FW_RADIO1 1102
#define IDC_FW_RADIO2 1103
#define IDC_FW_RADIO3 1104
#define IDC_FW_CHECK 1105
#define IDC_FW_LABEL 1106
#define IDC_FW_AFTER 1107
#define IDD_FW_SPINS 9502
#define IDC_FW_SPIN_EDIT 1110
#define IDC_FW_SPIN_WAITING 1111
#define IDC_FW_SPIN_EDIT2 1112
#define IDC_FW_SPIN_WAITING2 1113
#define IDC_FW_SPIN_SHOWN 1114
#define IDC_FW_SPIN_WRITES 1115
