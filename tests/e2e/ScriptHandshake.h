// The test side of the end-to-end scripts' command folder: a command written to DIR\cmd
// (through DIR\cmd.tmp, so the script never reads half of it), done when the script
// leaves DIR\ack.
#pragma once
#include <windows.h>

#include <cstdio>
#include <string>

namespace e2e {

// Gives the script in folder dir (a Windows path) one command and waits up to dwWaitMs,
// polling every dwPollMs, until it says it is done.
inline bool AskScript(const std::wstring &dir, const std::string &command, DWORD dwWaitMs, DWORD dwPollMs) {
  const std::wstring tmp = dir + L"\\cmd.tmp", cmd = dir + L"\\cmd", ack = dir + L"\\ack";
  DeleteFileW(ack.c_str());
  FILE *f = _wfopen(tmp.c_str(), L"wb");
  if (!f)
    return false;
  fprintf(f, "%s\n", command.c_str());
  fclose(f);
  if (!MoveFileW(tmp.c_str(), cmd.c_str()))
    return false;
  for (DWORD waited = 0; waited < dwWaitMs; waited += dwPollMs) {
    if (GetFileAttributesW(ack.c_str()) != INVALID_FILE_ATTRIBUTES) {
      DeleteFileW(ack.c_str());
      return true;
    }
    Sleep(dwPollMs);
  }
  return false;
}

}  // namespace e2e
