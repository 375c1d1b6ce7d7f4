/*
 * Picks the source of the program's HID devices and can answer enumeration from a list held in an
 * environment variable. CreateHidDeviceEnum reads the variable and Parse fills the list.
 * ListInterfaces and GetIdentity then read that list, while HandleAnswers asks the open handle
 * itself.
 */
#include "app/StandInHidEnum.h"

#include <cstdio>

#include "framework/TextConv.h"
#include "link/win/SetupApiHidEnum.h"
#include "link/win/UsbHidLink.h"

const char *const g_pszHidStandInVar = "TK57_HID_STANDIN";

namespace {

std::string Trim(const std::string &s) {
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos)
    return std::string();
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// "VVVV:PPPP:RRRR" in hexadecimal.
bool ParseIdentity(const std::string &s, HID_IDENTITY &id) {
  unsigned v = 0, p = 0, r = 0;
  char extra = 0;
  // The final %c catches leftover text: "1:2:3" converts three fields and passes, "1:2:3x"
  // converts four and fails.
  if (std::sscanf(s.c_str(), "%x:%x:%x%c", &v, &p, &r, &extra) != 3 || v > 0xFFFF || p > 0xFFFF || r > 0xFFFF)
    return false;
  id = {static_cast<WORD>(v), static_cast<WORD>(p), static_cast<WORD>(r)};
  return true;
}

}  // namespace

BOOL CStandInHidEnum::Parse(const char *pszList) {
  m_Devices.clear();
  const std::string list = pszList ? pszList : "";
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(';', start);
    if (end == std::string::npos)
      end = list.size();
    std::string entry = Trim(list.substr(start, end - start));
    start = end + 1;
    if (entry.empty())
      continue;
    Device d{entry, {KTV_USB_VENDOR_ID, KTV_USB_PRODUCT_ID, KTV_USB_VERSION}};
    // Splitting at the last '=' lets a path contain one. If no valid identity follows, the whole
    // entry stays the path with the default identity.
    const size_t eq = entry.rfind('=');
    if (eq != std::string::npos && ParseIdentity(entry.substr(eq + 1), d.id))
      d.strPath = Trim(entry.substr(0, eq));
    if (!d.strPath.empty())
      m_Devices.push_back(d);
  }
  return m_Devices.empty() ? FALSE : TRUE;
}

BOOL CStandInHidEnum::ListInterfaces(CStringArray &arrPaths) {
  arrPaths.RemoveAll();
  for (const Device &d : m_Devices)
    arrPaths.Add(d.strPath.c_str());
  return TRUE;
}

// Device paths compare without regard to case, as the system's do.
BOOL CStandInHidEnum::GetIdentity(const char *pszPath, HID_IDENTITY &identity) {
  for (const Device &d : m_Devices) {
    if (CString(d.strPath.c_str()).CompareNoCase(pszPath) == 0) {
      identity = d.id;
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CStandInHidEnum::HandleAnswers(HANDLE hDevice) {
  // Peeking removes nothing, so waiting reports stay for the reader.
  return PeekNamedPipe(hDevice, nullptr, 0, nullptr, nullptr, nullptr);
}

std::unique_ptr<CHidDeviceEnum> CreateHidDeviceEnum() {
  wchar_t szValue[4096];
  const DWORD n = GetEnvironmentVariableW(Utf8ToWide(g_pszHidStandInVar).c_str(), szValue, 4096);
  // The call returns 0 for an unset variable and the needed size for one too long, so both lead to
  // the system's enumeration.
  if (n > 0 && n < 4096) {
    std::unique_ptr<CStandInHidEnum> pStandIn(new CStandInHidEnum);
    if (pStandIn->Parse(WideToUtf8(szValue)))
      return pStandIn;
  }
  return std::unique_ptr<CHidDeviceEnum>(new CSetupApiHidEnum);
}
