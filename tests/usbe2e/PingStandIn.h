// ping.exe's stand-in for the view's network watchdog: a batch file that answers while
// a mark file "on" exists; while "hang" exists it writes "hung" and then waits for input
// that never comes (until the program ends it). Each run adds a line to "calls".
#pragma once
#include <windows.h>

#include <cstdio>
#include <string>

class PingStandIn {
public:
  PingStandIn() {
    char sz[32];
    snprintf(sz, sizeof(sz), "C:\\tk57p%lu", GetCurrentProcessId());
    m_strBase = sz;
    Set("hang", false);
    Set("hung", false);
    Set("on", false);
    Set("calls", false);
    FILE *f = fopen((m_strBase + ".bat").c_str(), "w");
    if (f) {
      fprintf(f, "@echo.>>%s.calls\r\n", m_strBase.c_str());
      fprintf(f, "@if exist %s.hang (type nul>%s.hung& pause)\r\n", m_strBase.c_str(), m_strBase.c_str());
      fprintf(f, "@if exist %s.on echo Reply from %%1: bytes=32 time=1ms TTL=64\r\n", m_strBase.c_str());
      fclose(f);
    }
  }
  ~PingStandIn() {
    for (const char *psz : {"hang", "hung", "on", "calls", "bat"}) Set(psz, false);
  }
  std::string Command() const { return "cmd.exe /c " + m_strBase + ".bat %s"; }
  void Set(const char *pszMark, bool bOn) {
    const std::string strPath = m_strBase + "." + pszMark;
    if (bOn) {
      FILE *f = fopen(strPath.c_str(), "w");
      if (f) fclose(f);
    } else {
      remove(strPath.c_str());
    }
  }
  int Calls() const {
    int n = 0;
    if (FILE *f = fopen((m_strBase + ".calls").c_str(), "r")) {
      for (int c; (c = fgetc(f)) != EOF;) n += c == '\n';
      fclose(f);
    }
    return n;
  }
  bool Has(const char *pszMark) const {
    return GetFileAttributesA((m_strBase + "." + pszMark).c_str()) != INVALID_FILE_ATTRIBUTES;
  }

private:
  std::string m_strBase;
};
