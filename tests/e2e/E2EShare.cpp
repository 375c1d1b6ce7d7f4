/*
 * Talks to the script and its simulator through files in one shared folder: commands go out
 * through AskScript, and each query reads sim.log afresh and reduces it to frame keys that tests
 * poll with WaitFor.
 */
#include "tests/e2e/E2EShare.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "tests/e2e/FrameKeys.h"
#include "tests/e2e/ScriptHandshake.h"

namespace e2e {

namespace {

// Wine's Z: drive is the Unix root, so "/tmp/x" becomes "Z:\tmp\x".
std::wstring Dos(const std::string &unix) {
  std::wstring w = L"Z:";
  for (char c : unix)
    w += c == '/' ? L'\\' : static_cast<wchar_t>(c);
  return w;
}

}  // namespace

std::string ShareDir() {
  const char *psz = getenv("TK57_E2E_DIR");
  return psz ? psz : "";
}

bool SimControl(const std::string &command) { return AskScript(Dos(ShareDir()), command, 60000, 100); }

std::vector<std::string> SimKeys(bool bWithStatus) {
  std::ifstream in(Dos(ShareDir() + "/sim.log").c_str());
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line))
    if (!line.empty())
      lines.push_back(line);
  return FrameKeys(lines, bWithStatus);
}

bool WaitFor(const std::function<bool()> &pred, DWORD dwMs) {
  const DWORD start = GetTickCount();
  while (!pred()) {
    // Unsigned subtraction keeps the elapsed time right when the tick count wraps.
    if (GetTickCount() - start > dwMs)
      return false;
    Sleep(50);
  }
  return true;
}

std::string TextOf(HWND h) {
  wchar_t w[1024] = {};
  GetWindowTextW(h, w, 1024);
  char a[2048] = {};
  WideCharToMultiByte(CP_UTF8, 0, w, -1, a, sizeof(a), nullptr, nullptr);
  return a;
}

bool ReadCompleted() {
  std::vector<std::string> k = SimKeys();
  // Channel 0B is 11, the last of the twelve output blocks 0 to 11.
  return std::find(k.begin(), k.end(), "A2 00 04 0B 77") != k.end();
}

void ProgramTest::SetUp() {
  ASSERT_FALSE(ShareDir().empty()) << "needs the namespace and the simulator: scripts/e2e-program.sh runs this";
  DeleteEditorKey();
}

void ProgramTest::TearDown() {
  // gtest calls TearDown even when SetUp failed; without a folder no script would answer the stop.
  if (!ShareDir().empty()) {
    m_Editor.Kill();
    SimControl("stop");
    DeleteEditorKey();
  }
}

}  // namespace e2e
