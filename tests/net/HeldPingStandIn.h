// The test's side of held_ping.exe (tests/net/HeldPing.cpp): the events that tell when
// the stand-in has started and let it answer. The program lies beside the test program,
// where a command line without a path finds it first.
#pragma once
#include <windows.h>

#include <cstdio>
#include <string>

class HeldPingStandIn {
public:
  HeldPingStandIn() {
    static LONG s_nCount = 0;
    char sz[32];
    snprintf(sz, sizeof(sz), "%lu-%ld", GetCurrentProcessId(), InterlockedIncrement(&s_nCount));
    m_strKey = sz;
    m_hStarted = CreateEventA(nullptr, TRUE, FALSE, ("tk57hp." + m_strKey + ".started").c_str());
    m_hGo = CreateEventA(nullptr, TRUE, FALSE, ("tk57hp." + m_strKey + ".go").c_str());
  }
  ~HeldPingStandIn() {
    Release();  // one left waiting ends now
    if (m_hStarted) CloseHandle(m_hStarted);
    if (m_hGo) CloseHandle(m_hGo);
  }
  // The probe's command line; pszMode "quiet" or "talks".
  std::string Command(const char *pszMode) const { return "held_ping.exe " + m_strKey + " " + pszMode + " %s"; }
  bool WaitStarted(DWORD dwMs) const { return m_hStarted && WaitForSingleObject(m_hStarted, dwMs) == WAIT_OBJECT_0; }
  void Release() {
    if (m_hGo) SetEvent(m_hGo);
  }

private:
  std::string m_strKey;
  HANDLE m_hStarted = nullptr;
  HANDLE m_hGo = nullptr;
};
