// What the drivers of the real program share with scripts/e2e-program.sh: the folder it
// shares with them, its control of the simulator, and the frames the simulator logged.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/app/EditorProcess.h"

namespace e2e {

// Waits for the program's start and its reads: a busy 2-core machine starts Wine
// programs many times slower than an idle one.
const DWORD kStartMs = 60000;
const DWORD kReadMs = 60000;

// The folder the script shares with the driver (a Unix path), or empty outside the script.
std::string ShareDir();
// Asks the script to do something with the simulator and waits until it is done.
bool SimControl(const std::string &command);
// The keys of the frames the simulator received, the idle status reads only when asked.
std::vector<std::string> SimKeys(bool bWithStatus = false);
bool WaitFor(const std::function<bool()> &pred, DWORD dwMs);
std::string TextOf(HWND h);
// The program's full read has reached the last output block.
bool ReadCompleted();

// A driver's test: the program, started by the test, ends with it, and the simulator
// with its settings.
class ProgramTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  EditorProcess m_Editor;
};

}  // namespace e2e
