// Process-wide state shared by the windows, the data model and the device link: language,
// link and transfer flags, the request lock, texts, curve colours and buffers. Window
// pointers live with the windows that set them; the fonts, the dialog brush and the
// speaker menu need GDI and live with the window code.
#pragma once
#include <atomic>

#include "framework/WinTypes.h"
#include "framework/String.h"
#include "framework/CriticalSection.h"
#include "framework/StringArray.h"
#include "model/LinkState.h"

class CKTVCommand;

#define KTV_LCID_CHINESE 0x804

// Curve colours are 0xAARRGGBB values, as GDI+ takes them.
#define KTV_ARGB(a, r, g, b) \
  ((DWORD)(((DWORD)(BYTE)(a) << 24) | ((DWORD)(BYTE)(r) << 16) | ((DWORD)(BYTE)(g) << 8) | (BYTE)(b)))

// The link's type, open flags and update flags are in model/LinkState.h.

// ---- Texts (the language flag picks the Chinese or the English one where it is used) ----
extern CString g_strMachineType;
extern CString g_strSoftVerCn, g_strSoftVerEn;
extern CString g_strDevAddr;
extern CString g_strWifi;
extern CString g_strUsbFailCn, g_strUsbFailEn;
extern CString g_strWifiFailCn, g_strWifiFailEn;
extern CString g_strRestoreEqCn, g_strRestoreEqEn;
extern CString g_strBypassEqCn, g_strBypassEqEn;
extern CString g_strResetEqCn, g_strResetEqEn;
extern CString g_strPeqToGeqCn, g_strPeqToGeqEn;
extern CString g_strGeqToPeqCn, g_strGeqToPeqEn;
extern CString g_strNotConnCn, g_strNotConnEn;
extern CString g_strConnCn, g_strConnEn;
extern CString g_strPromptCn, g_strPromptEn;
extern CString g_strWarnCn, g_strWarnEn;
extern CString g_strWifiResetOkCn, g_strWifiResetOkEn;
extern CString g_strWifiResetFailCn, g_strWifiResetFailEn;
extern CString g_strSingleExt, g_strSingleFilter;
extern CString g_strAllExt, g_strAllFilter;
extern CString g_strMapExt, g_strMapFilter;
extern CString g_strFwExt, g_strFwFilter;
extern CString g_strSetDlgTitle;
extern CString g_strSetPassword;
extern CString g_strLockPassword;
extern CString g_strUnlockInput;
extern CString g_strLanguage;
extern CString g_strCloudUser;
extern CString g_strHidPath;
extern CString g_strFwPath;
extern CString g_strAllFilePath;

// ---- Curve colours -------------------------------------------------------------------------
extern const DWORD g_clrOut1, g_clrOut2, g_clrOut3, g_clrOut4, g_clrOut5, g_clrOut6;
extern const DWORD g_clrOut7, g_clrOut8, g_clrOut9, g_clrOut10, g_clrOut11, g_clrOut12;
extern const DWORD g_clrMusic1, g_clrMusic2, g_clrMusic3, g_clrMusic4;
extern const DWORD g_clrMusic5, g_clrMusic6, g_clrMusic7;
extern const DWORD g_clrMic1, g_clrMic2;
extern const DWORD g_clrEffect;
extern const DWORD g_clrGraphOrange, g_clrGraphGrey;
extern const DWORD g_clrOutput[12];  // the twelve output colours in output order

// ---- Lists and the lock ---------------------------------------------------------------------
extern CStringArray g_arrHidPaths;   // matching USB device paths of the last scan
extern CStringArray g_arrUsbItems;   // USB entries of the connection popups
extern CCriticalSection g_csSend;            // guards building and queueing requests

// ---- Plain variables ------------------------------------------------------------------------
extern int g_bChinese;
extern DWORD g_nSystemLcid;
extern LARGE_INTEGER g_liPerfFreq;
extern LARGE_INTEGER g_liTxStart;
// Written by one thread and read by another (the user-interface, device I/O, update poll
// and network watchdog threads): atomic, so that no read is hoisted out of a loop or torn.
extern std::atomic<int> g_bBusy;
extern std::atomic<int> g_bAwaitHello;
extern std::atomic<int> g_bDeviceNeedsUpdate;
extern int g_bLinkTypeSame;
extern std::atomic<int> g_nReconnectTries;
extern BYTE g_nCommStatus[14];               // receive status of the links
extern BYTE g_byHidOutReport[65], g_byHidInReport[65];
extern BYTE g_byNetRxBuf[400];
extern HANDLE g_hIoEvent, g_hSerialReplyEvent;
extern HANDLE g_hSerialEvents[4];            // shutdown, write, I/O, resume
extern CKTVCommand* g_pCmdEngine;
extern int g_bSendGroupName, g_bCheckGroupName, g_bSendSystemData, g_bSendSourceSet;
extern int g_nScanOrder;
extern int g_nLoadedPreset;
extern int g_bDataLocked;
extern int g_bUnlockPending;
extern int g_bLockRequest;
extern int g_nPage;
extern int g_nSubMode;
extern int g_nCurOut;
extern int g_nCurSource;
extern int g_bCurveShow[12];
extern int g_bPresetSlotDlg;
extern int g_bSourceIsMode;
extern int g_bLoggedIn;
extern int g_bOutAllUnassigned;              // the output page's all-unassigned flag
extern int g_nNetLinkState[2];
extern int g_nUsbLinkState[3];

// Record state of the firmware-file reader.
struct HEX_RECORD_STATE {
  BYTE byLength;
  WORD wAddress;
  BYTE byType;
  WORD wExtAddress;
};
extern HEX_RECORD_STATE g_HexRecord;

// ---- Messages of the model ------------------------------------------------------------------
// The model shows no windows; the application installs the handler that shows its
// messages (the text is already in the language in force).
typedef void (*MODEL_MESSAGE_HANDLER)(const char* pszText);
extern MODEL_MESSAGE_HANDLER g_pfnModelMessage;
void ReportModelMessage(const char* pszText);

// ---- Operations ----------------------------------------------------------------------------
CString FormatIntText(int nValue, int nRadix);
CString FormatCounterSeconds(const LARGE_INTEGER* pCounter);
void ClearRxFlags();
// Chinese texts for locale 0x804, else English.
void SetLanguageFromLocale(DWORD nLcid);
