/*
 * Defines the process-wide variables with their starting values and a few helpers that work on
 * them. SetLanguageFromLocale turns a locale into the language flag that users of the paired Cn
 * and En texts test. ReportModelMessage passes model messages to an installed handler, and
 * FormatCounterSeconds scales a tick count by the shared counter frequency, so both depend on
 * start-up code having filled those globals first. FormatIntText turns integers into upper-case
 * digits, and ClearRxFlags resets the receive status.
 */
#include "model/Globals.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// ---- Texts ------------------------------------------------------------------------------------
CString g_strMachineType("TK57");
CString g_strSoftVerCn("软件版本 ZOVI-DI1.00");
CString g_strSoftVerEn("Software version ZOVI-DI1.00");
// The Wi-Fi module's factory address.
CString g_strDevAddr("10.10.100.254");
CString g_strWifi("WIFI");
// The Chinese text also asks the user to check the USB cable and says another program may already
// hold the device; the English one reports only the failure.
CString g_strUsbFailCn("连接失败  请检查USB线缆是否插好或\n该设备已经连接上了另一软件!");
CString g_strUsbFailEn("Connection failure!");
CString g_strWifiFailCn("连接失败  请检查WIFI是否已连接到设备或\n该设备已经连接上了另一软件!");
CString g_strWifiFailEn("Connection failure!");
CString g_strRestoreEqCn("是否恢复所有均衡?");
CString g_strRestoreEqEn("Whether Restore All EQ?");
CString g_strBypassEqCn("是否直通所有均衡?");
CString g_strBypassEqEn("Whether ByPass All EQ?");
CString g_strResetEqCn("是否重置所有均衡?");
CString g_strResetEqEn("Whether the reset All EQ?");
CString g_strPeqToGeqCn("是否把参量均衡模式转换为图示均衡模式?");
CString g_strPeqToGeqEn("Whether the P.EQ Mode convert to G.EQ Mode?");
CString g_strGeqToPeqCn("是否把图示均衡模式转换为参量均衡模式?");
CString g_strGeqToPeqEn("Whether the G.EQ Mode convert to P.EQ Mode?");
CString g_strNotConnCn("未连接设备");
CString g_strNotConnEn("Not connected devices");
CString g_strConnCn("已连接设备");
CString g_strConnEn("Connected device");
CString g_strPromptCn("提示");
CString g_strPromptEn("Prompting");
CString g_strWarnCn("警告");
CString g_strWarnEn("Warning");
CString g_strWifiResetOkCn("恢复WIFI出厂设置成功");
CString g_strWifiResetOkEn("Load WIFI factory default success");
CString g_strWifiResetFailCn("恢复WIFI出厂设置失败");
CString g_strWifiResetFailEn("Load WIFI factory default failure");
CString g_strSingleExt("jssh");
// MFC file dialog format: a description, a bar, its pattern, and a double bar that ends the list.
// The pattern must stay in step with the extension above.
CString g_strSingleFilter(".jssh|*.jssh||");
CString g_strAllExt("jsah");
CString g_strAllFilter(".jsah|*.jsah||");
// Same extension as the single files, so a file name alone cannot tell the two kinds apart.
CString g_strMapExt("jssh");
CString g_strMapFilter(".jssh|*.jssh||");
CString g_strFwExt("bin");
CString g_strFwFilter(".bin|*.bin||");
CString g_strSetDlgTitle("TK57 V1.00");
CString g_strSetPassword("rq3507");
CString g_strLockPassword;
CString g_strUnlockInput("000000");
CString g_strLanguage;
CString g_strCloudUser;
CString g_strHidPath;
CString g_strFwPath;
CString g_strAllFilePath;

// ---- Curve colours ------------------------------------------------------------------------------
const DWORD g_clrOut1 = KTV_ARGB(255, 255, 0, 0);
// A namespace-scope const is local to its source file by default; the extern declarations in the
// included header are what let other files link to these colours.
const DWORD g_clrOut2 = KTV_ARGB(255, 0, 192, 0);
const DWORD g_clrOut3 = KTV_ARGB(255, 128, 128, 192);
const DWORD g_clrOut4 = KTV_ARGB(255, 255, 64, 255);
const DWORD g_clrOut5 = KTV_ARGB(255, 0, 192, 192);
const DWORD g_clrOut6 = KTV_ARGB(255, 192, 168, 0);
const DWORD g_clrOut7 = KTV_ARGB(255, 125, 128, 0);
const DWORD g_clrOut8 = KTV_ARGB(255, 0, 0, 255);
const DWORD g_clrOut9 = KTV_ARGB(255, 125, 128, 0);
const DWORD g_clrOut10 = KTV_ARGB(255, 0, 0, 255);
// Alpha below 255 makes this curve and the next translucent.
const DWORD g_clrOut11 = KTV_ARGB(150, 50, 0, 255);
const DWORD g_clrOut12 = KTV_ARGB(100, 0, 50, 255);
const DWORD g_clrMusic1 = KTV_ARGB(255, 0, 255, 255);
const DWORD g_clrMusic2 = KTV_ARGB(255, 223, 18, 123);
const DWORD g_clrMusic3 = KTV_ARGB(255, 2, 123, 192);
const DWORD g_clrMusic4 = KTV_ARGB(255, 255, 255, 0);
const DWORD g_clrMusic5 = KTV_ARGB(255, 255, 102, 102);
const DWORD g_clrMusic6 = KTV_ARGB(255, 153, 0, 153);
const DWORD g_clrMusic7 = KTV_ARGB(255, 153, 255, 0);
const DWORD g_clrMic1 = KTV_ARGB(255, 255, 128, 51);
const DWORD g_clrMic2 = KTV_ARGB(255, 204, 153, 51);
const DWORD g_clrEffect = KTV_ARGB(220, 255, 0, 0);
const DWORD g_clrGraphOrange = KTV_ARGB(255, 234, 120, 0);
const DWORD g_clrGraphGrey = KTV_ARGB(255, 100, 100, 100);
// Index 0 holds output 1. Entries 8 and 9 repeat the colours of entries 6 and 7.
const DWORD g_clrOutput[12] = {g_clrOut1, g_clrOut2, g_clrOut3,  g_clrOut4,  g_clrOut5,  g_clrOut6,
                               g_clrOut7, g_clrOut8, g_clrOut9, g_clrOut10, g_clrOut11, g_clrOut12};

// ---- Lists and the lock ---------------------------------------------------------------------
CStringArray g_arrHidPaths;
CStringArray g_arrUsbItems;
CCriticalSection g_csSend;

// ---- Plain variables ------------------------------------------------------------------------
int g_bChinese = 0;
DWORD g_nSystemLcid = 0;
// Zero means the frequency has not been set; FormatCounterSeconds then gives 0 instead of dividing
// by it.
LARGE_INTEGER g_liPerfFreq = {};
LARGE_INTEGER g_liTxStart = {};
std::atomic<int> g_bBusy{0};
std::atomic<int> g_bAwaitHello{0};
std::atomic<int> g_bDeviceNeedsUpdate{0};
int g_bLinkTypeSame = 0;
std::atomic<int> g_nReconnectTries{0};
BYTE g_nCommStatus[14] = {};
BYTE g_byHidOutReport[65] = {};
BYTE g_byHidInReport[65] = {};
BYTE g_byNetRxBuf[400] = {};
HANDLE g_hIoEvent = nullptr;
HANDLE g_hSerialReplyEvent = nullptr;
HANDLE g_hSerialEvents[4] = {};
CKTVCommand* g_pCmdEngine = nullptr;
int g_bSendGroupName = 0;
int g_bCheckGroupName = 0;
int g_bSendSystemData = 0;
int g_bSendSourceSet = 0;
int g_nScanOrder = 0;
int g_nLoadedPreset = 0;
int g_bDataLocked = 0;
int g_bUnlockPending = 0;
int g_bLockRequest = 0;
int g_nPage = 0;
int g_nSubMode = 0;
int g_nCurOut = 0;
int g_nCurSource = 0;
int g_bCurveShow[12] = {};
int g_bPresetSlotDlg = 0;
int g_bSourceIsMode = 0;
int g_bLoggedIn = 0;
int g_bOutAllUnassigned = 0;
int g_nNetLinkState[2] = {};
int g_nUsbLinkState[3] = {};
HEX_RECORD_STATE g_HexRecord = {};

MODEL_MESSAGE_HANDLER g_pfnModelMessage = nullptr;

// Without a handler the message is dropped silently, so the model also runs with no user
// interface.
void ReportModelMessage(const char* pszText) {
  if (g_pfnModelMessage)
    g_pfnModelMessage(pszText);
}

// Radix 10 keeps the sign, so -1 gives "-1", while radix 16 gives "FFFFFFFF".
CString FormatIntText(int nValue, int nRadix) {
  static CString s_strText;
  // The longest result is 32 binary digits plus the terminator, so 40 characters suffice.
  char szBuf[40];
  // Radix outside what the conversion supports gives decimal.
  if (nRadix < 2 || nRadix > 36)
    nRadix = 10;
  if (nRadix == 10) {
    snprintf(szBuf, sizeof(szBuf), "%d", nValue);
  } else {
    // Other radices print the value's bits unsigned, as the C library's conversion does.
    unsigned int u = static_cast<unsigned int>(nValue);
    char szRev[40];
    int n = 0;
    // The test comes last so that zero still yields one digit.
    do {
      unsigned int d = u % static_cast<unsigned int>(nRadix);
      szRev[n++] = static_cast<char>(d < 10 ? '0' + d : 'a' + d - 10);
      u /= static_cast<unsigned int>(nRadix);
    } while (u != 0);
    // Division delivers the lowest digit first: 26 in radix 16 gives 'a' then '1', reversed here
    // to "1a".
    for (int i = 0; i < n; ++i)
      szBuf[i] = szRev[n - 1 - i];
    szBuf[n] = '\0';
  }
  s_strText = szBuf;
  if (nRadix == 16) {
    // Indexed by the current length to pad hexadecimal to at least four digits: "1a" has length 2,
    // takes "00" and becomes "001a". Longer results stay as they are.
    static const char* const s_pszPad[] = {"", "000", "00", "0"};
    int nLen = s_strText.GetLength();
    if (nLen >= 1 && nLen <= 3)
      s_strText = CString(s_pszPad[nLen]) + s_strText;
  }
  s_strText.MakeUpper();
  return s_strText;
}

// Divides the count as it stands, so an elapsed time needs the difference of two readings. With a
// frequency of 10,000,000, a count of 5,000,000 prints 0.500000. A null pointer or an unset
// frequency prints zero.
CString FormatCounterSeconds(const LARGE_INTEGER* pCounter) {
  CString str;
  double dSeconds = 0.0;
  if (pCounter && g_liPerfFreq.QuadPart != 0)
    dSeconds = static_cast<double>(pCounter->QuadPart) / static_cast<double>(g_liPerfFreq.QuadPart);
  str.Format("延时(秒)=%f ", dSeconds);
  return str;
}

void ClearRxFlags() { memset(g_nCommStatus, 0, sizeof(g_nCommStatus)); }

// Only the exact identifier counts as Chinese; another Chinese locale such as 0x404 gets the
// English texts.
void SetLanguageFromLocale(DWORD nLcid) {
  g_nSystemLcid = nLcid;
  g_bChinese = (nLcid == KTV_LCID_CHINESE) ? 1 : 0;
}
