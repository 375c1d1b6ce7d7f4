// The view's preset-file commands and the data lock against the simulator over loopback:
// the commands arrive as menu commands, the file dialog's path comes from the framework's
// test hook, and the password dialog is driven with real keyboard and mouse input.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/MVR512App.h"
#include "app/MVR512View.h"
#include "app/ShellResources.h"
#include "app/UserSettings.h"
#include "framework/win/TestHooks.h"
#include "link/LinkGlobals.h"
#include "link/win/Net_Socket.h"
#include "model/DataDefine.h"
#include "model/Globals.h"
#include "model/Filter.h"
#include "model/KTVEQ.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LockRecord.h"
#include "model/Music_InData.h"
#include "model/SpeakerAssign.h"
#include "presets/UnEncryption.h"
#include "res/resource.h"
#include "tests/app/KeyLog.h"
#include "tests/app/SimViewFixture.h"
#include "tests/app/ViewDriver.h"
#include "tests/controls/WindowFinder.h"
#include "tests/controls/XServer.h"
#include "tests/presets/PresetFileGenerator.h"

CMVR512App theApp;

namespace {

using view_driver::ClickNow;
using view_driver::Key;
using view_driver::Type;

// A picture of the window as it shows on the screen, as a BMP file.
void SaveWindowShot(HWND hWnd, const char *pszName) { view_driver::SaveWindowBmp(hWnd, Utf8ToWide(pszName)); }

// A dialog that real input did not end is cancelled after a while, so that a lost key
// fails the test instead of leaving it waiting in the dialog.
void EndIfStillOpen(HWND hDlg) {
  for (const DWORD dwStart = GetTickCount(); IsWindow(hDlg) && IsWindowVisible(hDlg) && GetTickCount() - dwStart < 30000;)
    Sleep(10);
  if (IsWindow(hDlg) && IsWindowVisible(hDlg))
    PostMessageW(hDlg, WM_COMMAND, IDCANCEL, 0);
}

// Waits on another thread for the password dialog of the UI thread and answers it with
// real input: the password typed and Enter, a click on its second button, or Esc.
enum class Answer { TYPE, RESET, TYPE_THEN_ESCAPE };
class PasswordDialogDriver {
public:
  PasswordDialogDriver(DWORD dwUi, const std::string &strTyped, Answer answer, const char *pszShot = "")
      : m_strShot(pszShot), m_dwUi(dwUi), m_strTyped(strTyped), m_answer(answer), m_thread([this] {
          Run();
          m_bDone = true;
        }) {}
  ~PasswordDialogDriver() { Join(); }
  void Join() {
    if (m_thread.joinable())
      m_thread.join();
  }
  std::string ButtonTexts() const { return m_strButtons; }
  bool Done() const { return m_bDone; }

private:
  static std::string TextOf(HWND h) {
    wchar_t w[64] = {};
    GetWindowTextW(h, w, 64);
    char sz[256] = {};
    WideCharToMultiByte(CP_UTF8, 0, w, -1, sz, sizeof(sz), nullptr, nullptr);
    return sz;
  }
  static BOOL CALLBACK Find(HWND h, LPARAM lp) {
    if (IsWindowVisible(h) && GetDlgItem(h, 2818)) {
      *reinterpret_cast<HWND *>(lp) = h;
      return FALSE;
    }
    return TRUE;
  }
  void Run() {
    HWND hDlg = nullptr;
    for (const DWORD dwStart = GetTickCount(); !hDlg && GetTickCount() - dwStart < 30000;) {
      EnumThreadWindows(m_dwUi, &PasswordDialogDriver::Find, reinterpret_cast<LPARAM>(&hDlg));
      Sleep(10);
    }
    if (!hDlg)
      return;
    m_strButtons = TextOf(GetDlgItem(hDlg, 1)) + "|" + TextOf(GetDlgItem(hDlg, 3));
    SetForegroundWindow(hDlg);
    Sleep(100);
    if (m_answer == Answer::RESET) {
      ClickNow(GetDlgItem(hDlg, 3));
      EndIfStillOpen(hDlg);
      return;
    }
    ClickNow(GetDlgItem(hDlg, 2818));
    Sleep(50);
    Type(m_strTyped.c_str(), 5);
    if (!m_strShot.empty()) {
      Sleep(100);
      SaveWindowShot(hDlg, m_strShot.c_str());
    }
    Sleep(50);
    const HWND hEdit = GetDlgItem(hDlg, 2818);
    if (m_answer == Answer::TYPE_THEN_ESCAPE)  // the text is in before Enter, so its emptying is Enter's
      view_driver::Poll([&] { return GetWindowTextLengthW(hEdit) == static_cast<int>(m_strTyped.size()); });
    Key(VK_RETURN, 0);
    if (m_answer == Answer::TYPE_THEN_ESCAPE) {
      view_driver::Poll([&] { return GetWindowTextLengthW(hEdit) == 0 || !IsWindowVisible(hDlg); });
      char sz[16] = {};
      GetWindowTextA(GetDlgItem(hDlg, 2818), sz, sizeof(sz));
      m_strLeft = sz;
      m_bStillOpen = IsWindowVisible(hDlg) != FALSE;
      Key(VK_ESCAPE, 0);
    }
    EndIfStillOpen(hDlg);
  }

public:
  std::string m_strShot;    // a picture of the dialog with the text typed, when named
  std::string m_strLeft;    // the edit's text after Enter
  bool m_bStillOpen = false;

private:

  DWORD m_dwUi;
  std::string m_strTyped;
  Answer m_answer;
  std::string m_strButtons;
  std::atomic<bool> m_bDone{false};
  std::thread m_thread;
};

std::vector<uint8_t> Region(const uint8_t *p, int nFrom, int nTo) { return std::vector<uint8_t>(p + nFrom, p + nTo); }

class PresetViewTest : public SimViewFixture {
protected:
  void SetUp() override {
    StartProgram("TK57EditorPresetTest");
    SeedFromProgram();
    SeedStoredPresets();
    ASSERT_NO_FATAL_FAILURE(StartSimulator());
    CTestHooks::SetMessageBoxAnswer([](const CString &, UINT) { return IDOK; });
    ASSERT_NO_FATAL_FAILURE(OpenView());
    m_pView->m_JsonFile.SetUploadTime("2024-03-07 09:05:03");
    CreateDirectoryA("preset_view_files", nullptr);
  }

  void Command(UINT nId) { m_pView->SendMessage(WM_COMMAND, nId, 0); }
  void AnswerFile(const char *pszPath) { CTestHooks::AnswerFileDialog(pszPath); }
  std::vector<uint8_t> Device(int p, int nFrom, int nTo) {
    std::vector<uint8_t> v;
    m_Server.WithDevice([&](CSimDevice &d) { v = Region(d.Image(p), nFrom, nTo); });
    return v;
  }
  std::vector<uint8_t> Mine(const DEVICE_IMAGE &img, int nFrom, int nTo) {
    return Region(reinterpret_cast<const uint8_t *>(&img), nFrom, nTo);
  }
  void ClickLockButton(const std::string &strTyped, bool bReset, std::string *pButtons = nullptr) {
    SetForegroundWindow(m_hFrame);
    PumpFor(50);
    PasswordDialogDriver driver(GetCurrentThreadId(), strTyped, bReset ? Answer::RESET : Answer::TYPE);
    ClickNow(m_pView->GetDlgItem(1415)->GetSafeHwnd());
    // The dialog's loop runs inside the click; back here, the click's handler has ended.
    EXPECT_TRUE(WaitFor([&] { return driver.Done(); }, 90000, "the password dialog answered"));
    if (pButtons)
      *pButtons = driver.ButtonTexts();
  }
  bool Saw(const char *pszPart) {
    for (const CString &s : CTestHooks::MessageBoxTexts())
      if (strstr(s.GetString(), pszPart))
        return true;
    return false;
  }
  void Reconnect() {
    m_pView->OnConnectButton();  // closes the link
    ASSERT_TRUE(WaitFor([&] { return !m_pView->m_bConnected; }, 30000));
    Command(733);                // connect on the network
    ASSERT_TRUE(WaitIdle());
  }
};

const int kOut0 = KTV_IMG_OUT;
const int kEnd = KTV_IMAGE_SIZE;

TEST_F(PresetViewTest, SingleAndCompleteFilesThroughTheCommandsReachTheSimulator) {
  ASSERT_TRUE(WaitIdle());

  // Load a single file: the processor gets its outputs and music inputs.
  presetgen::FileRecipe recipe = presetgen::SampleRecipe(false, false);
  for (int i = 0; i < KTV_OUT_COUNT; ++i)  // values the channel objects keep as they are
    memcpy(&recipe.current[kOut0 + 296 * i], &g_CurImage.out[i], 296);
  memcpy(&recipe.system[offsetof(SYSTEM_BLOCK, system_spk_type)], g_SysBlock.system_spk_type, 16);
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {  // output levels
    recipe.current[kOut0 + 296 * i + 250] = static_cast<uint8_t>(100 + i);
    recipe.current[kOut0 + 296 * i + 251] = 0;
  }
  const std::vector<uint8_t> single = presetgen::MakeFile(recipe);
  FILE *f = fopen("preset_view_files\\in.jssh", "wb");
  ASSERT_NE(nullptr, f);
  fwrite(single.data(), 1, single.size(), f);
  fclose(f);
  AnswerFile("preset_view_files\\in.jssh");
  Command(723);
  ASSERT_TRUE(WaitIdle());
  EXPECT_TRUE(CTestHooks::MessageBoxTexts().empty());
  for (int i = 0; i < KTV_OUT_COUNT; ++i)
    EXPECT_EQ(100 + i, Device(0, kOut0 + 296 * i + 250, kOut0 + 296 * i + 251)[0]) << "output " << i;
  EXPECT_EQ(Mine(g_CurImage, kOut0, kEnd), Device(0, kOut0, kEnd));

  // Save it again under a name without extension: name.jssh, equal to what was loaded.
  AnswerFile("preset_view_files\\again");
  Command(725);
  std::vector<uint8_t> again;
  if (FILE *g = fopen("preset_view_files\\again.jssh", "rb")) {
    int c;
    while ((c = fgetc(g)) != EOF)
      again.push_back(static_cast<uint8_t>(c));
    fclose(g);
  }
  ASSERT_FALSE(again.empty());
  CJsonFile check;
  EXPECT_EQ(1, check.ReadFileBytes(again.data(), again.size(), FALSE));

  // "Save All Presets": the six stored presets are read, then the file is written.
  AnswerFile("preset_view_files\\all.jsah");
  Command(726);
  ASSERT_TRUE(WaitIdle());
  for (int p = 1; p <= KTV_PRESET_COUNT; ++p)
    EXPECT_EQ(Device(p, kOut0, kEnd), Mine(g_PresetImage[p - 1], kOut0, kEnd)) << "preset " << p;
  std::vector<uint8_t> allBytes;
  if (FILE *g = fopen("preset_view_files\\all.jsah", "rb")) {
    int c;
    while ((c = fgetc(g)) != EOF)
      allBytes.push_back(static_cast<uint8_t>(c));
    fclose(g);
  }
  presetgen::Scramble(allBytes);
  const std::string allText(allBytes.begin(), allBytes.end());
  for (int p = 1; p <= KTV_PRESET_COUNT; ++p) {
    std::string name = "\"group_name\":\t[83, 84, 79, 82, 69, 68, 32, " + std::to_string(48 + p) + ", 0";
    EXPECT_NE(std::string::npos, allText.find(name)) << "the file holds the preset read from the processor " << p;
  }

  // The extension is compared as it is written.
  AnswerFile("preset_view_files\\upper.JSSH");
  Command(725);
  f = fopen("preset_view_files\\upper.JSSH.jssh", "rb");
  EXPECT_NE(nullptr, f);
  if (f)
    fclose(f);

  // Load a complete file: current data and six stored presets go to the processor.
  presetgen::FileRecipe all = presetgen::SampleRecipe(true, false);
  for (int p = 0; p < KTV_PRESET_COUNT; ++p)
    snprintf(reinterpret_cast<char *>(all.presets[p].data()), 14, "FROM FILE %d", p + 1);
  all.current = recipe.current;
  const std::vector<uint8_t> complete = presetgen::MakeFile(all);
  f = fopen("preset_view_files\\in.jsah", "wb");
  fwrite(complete.data(), 1, complete.size(), f);
  fclose(f);
  AnswerFile("preset_view_files\\in.jsah");
  Command(724);
  ASSERT_TRUE(WaitIdle());
  for (int p = 1; p <= KTV_PRESET_COUNT; ++p) {
    EXPECT_EQ(Region(all.presets[p - 1].data(), kOut0, kEnd), Device(p, kOut0, kEnd)) << "preset " << p;
    EXPECT_EQ(Region(all.presets[p - 1].data(), 0, 13), Device(p, 0, 13)) << "preset name " << p;
  }

  // A damaged file: the read error, nothing sent.
  f = fopen("preset_view_files\\bad.jssh", "wb");
  fputs("not a preset file", f);
  fclose(f);
  AnswerFile("preset_view_files\\bad.jssh");
  Command(723);
  EXPECT_TRUE(Saw("Read presets file  error!"));
}

// A complete file holds only the first 112 bytes of each music block: loaded before any
// stored preset was read, the rest of each stored preset's music inputs goes out as the
// program starts them (on, at their starting levels, gates at -80 dB, filters open), not
// muted and off.
TEST_F(PresetViewTest, ACompleteFileLoadedAfterStartSendsTheStoredPresetsMusicInputsOn) {
  ASSERT_TRUE(WaitIdle());
  m_Server.WithDevice([](CSimDevice &d) {  // stored presets whose music inputs are off
    for (int p = 1; p <= KTV_PRESET_COUNT; ++p)
      for (int i = 0; i < KTV_MUSIC_COUNT; ++i)
        memset(d.Block(p, KTV_CAT_MUSIC, i) + 112, 0, sizeof(MUSIC_BLOCK) - 112);
  });
  const std::vector<uint8_t> complete = presetgen::MakeFile(presetgen::SampleRecipe(true, false));
  FILE *f = fopen("preset_view_files\\start.jsah", "wb");
  ASSERT_NE(nullptr, f);
  fwrite(complete.data(), 1, complete.size(), f);
  fclose(f);
  AnswerFile("preset_view_files\\start.jsah");
  Command(724);
  ASSERT_TRUE(WaitIdle());
  const int kStartLevel[KTV_MUSIC_COUNT] = {450, 600, 600, 600};
  for (int p = 1; p <= KTV_PRESET_COUNT; ++p) {
    for (int i = 0; i < KTV_MUSIC_COUNT; ++i) {
      MUSIC_BLOCK b;
      m_Server.WithDevice([&](CSimDevice &d) { memcpy(&b, d.Block(p, KTV_CAT_MUSIC, i), sizeof(b)); });
      const std::string what = "preset " + std::to_string(p) + ", music input " + std::to_string(i + 1);
      EXPECT_EQ(1, b.byOn) << what;
      EXPECT_EQ(kStartLevel[i], b.wLevel) << what;
      EXPECT_EQ(40, b.byGateThreshold) << what;
      EXPECT_EQ(EQ_MAX_FREQ, b.xover.wLpfFreq) << what;
    }
  }
}

// A file holding a level above its range (700 for output 3), a tweeter's high-pass off and
// level items whose codes are not their slots': the file gets a read's repairs before it
// is shown and sent, so that the page, the image and the processor hold the same. A
// number that is no byte (300) is refused with the read error, and nothing changes.
TEST_F(PresetViewTest, AFileGetsTheReadsRepairsBeforeItIsShownAndSent) {
  ASSERT_TRUE(WaitIdle());
  presetgen::FileRecipe recipe = presetgen::SampleRecipe(false, false);
  for (int i = 0; i < KTV_OUT_COUNT; ++i)
    memcpy(&recipe.current[kOut0 + 296 * i], &g_CurImage.out[i], 296);
  memcpy(&recipe.system[offsetof(SYSTEM_BLOCK, system_spk_type)], g_SysBlock.system_spk_type, 16);
  const int kLevel = kOut0 + 296 * 3 + 250, kTweeter = 4;
  recipe.current[kLevel] = 700 & 0xFF;
  recipe.current[kLevel + 1] = 700 >> 8;
  const BYTE *pSlots = &recipe.system[offsetof(SYSTEM_BLOCK, system_spk_type)];
  ASSERT_TRUE(IsTweeterCode(pSlots[kTweeter]));
  recipe.current[kOut0 + 296 * kTweeter + 259] = KTV_HPF_SLOPE_OFF;  // xover.byHpfSlope
  for (int i : {2, 6})
    recipe.current[kOut0 + 296 * i + 255] = static_cast<uint8_t>(pSlots[i] % KTV_SPK_CODE_MAX + 1);
  std::vector<uint8_t> bytes = presetgen::MakeFile(recipe);
  FILE *f = fopen("preset_view_files\\repairs.jssh", "wb");
  ASSERT_NE(nullptr, f);
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
  CTestHooks::AnswerMessageBox("Data exception", IDNO);
  AnswerFile("preset_view_files\\repairs.jssh");
  Command(723);
  ASSERT_TRUE(WaitIdle());
  EXPECT_TRUE(Saw("Data exception")) << "the range question of a read";
  EXPECT_EQ(600, m_pView->m_pKtvData->GetOutput(3)->GetLevel());
  EXPECT_EQ(600, g_CurImage.out[3].wLevel);
  EXPECT_NE(KTV_HPF_SLOPE_OFF, g_CurImage.out[kTweeter].xover.byHpfSlope);
  for (int i = 0; i < KTV_OUT_COUNT; ++i)
    EXPECT_EQ(pSlots[i], g_CurImage.out[i].bySpkCode) << "output " << i;
  EXPECT_EQ(Mine(g_CurImage, kOut0, kEnd), Device(0, kOut0, kEnd)) << "the processor got the repaired data";

  // 300 among an output's numbers.
  std::string text = presetgen::MakeText(recipe);
  const size_t at = text.find("\"output\":\t[[");
  ASSERT_NE(std::string::npos, at);
  text.insert(at + strlen("\"output\":\t[["), "300, ");
  bytes.assign(text.begin(), text.end());
  presetgen::Scramble(bytes);
  f = fopen("preset_view_files\\byte300.jssh", "wb");
  ASSERT_NE(nullptr, f);
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
  const DEVICE_IMAGE before = g_CurImage;
  const size_t nMark = Mark();
  AnswerFile("preset_view_files\\byte300.jssh");
  Command(723);
  ASSERT_TRUE(WaitIdle());
  EXPECT_TRUE(Saw("Read presets file  error!"));
  EXPECT_EQ(0, memcmp(&before, &g_CurImage, sizeof(before)));
  EXPECT_TRUE(KeysSince(nMark).empty()) << ::testing::PrintToString(KeysSince(nMark));
}

// A complete file whose stored presets hold fields out of range (a level of 700, a delay
// of 2000, a tweeter's high-pass slope of 200) while its current data are in range: one
// question for the file, and every stored preset reaches the processor in range, the
// tweeter with its high-pass, the rest of it as the file holds it.
TEST_F(PresetViewTest, ACompleteFilesStoredPresetsGoOutInRange) {
  ASSERT_TRUE(WaitIdle());
  presetgen::FileRecipe all = presetgen::SampleRecipe(true, false);
  memcpy(&all.system[offsetof(SYSTEM_BLOCK, system_spk_type)], g_SysBlock.system_spk_type, 16);
  for (int i = 0; i < KTV_OUT_COUNT; ++i) {  // in range everywhere to begin with
    memcpy(&all.current[kOut0 + 296 * i], &g_CurImage.out[i], 296);
    for (std::vector<uint8_t> &preset : all.presets)
      memcpy(&preset[kOut0 + 296 * i], &g_CurImage.out[i], 296);
  }
  const int kTweeter = 4;
  ASSERT_TRUE(IsTweeterCode(all.system[offsetof(SYSTEM_BLOCK, system_spk_type) + kTweeter]));
  ASSERT_NE(KTV_HPF_SLOPE_OFF, g_CurImage.out[kTweeter].xover.byHpfSlope);
  auto at = [](int nOutput, size_t nField) { return kOut0 + 296 * nOutput + static_cast<int>(nField); };
  const size_t kSlope = offsetof(OUT_BLOCK, xover) + offsetof(XOVER_ITEM, byHpfSlope);
  struct Damage {
    int nPreset, nOutput;
    size_t nField;
    WORD wFile, wSent;
  };
  const Damage damages[] = {
      {2, 5, offsetof(OUT_BLOCK, wLevel), 700, 600},
      {5, 0, offsetof(OUT_BLOCK, wDelay), 2000, 960},
      {3, kTweeter, kSlope, 200, 7},  // brought to "off", and a tweeter keeps its high-pass
  };
  std::vector<std::vector<uint8_t>> expected;
  for (const std::vector<uint8_t> &preset : all.presets)
    expected.push_back(preset);
  for (const Damage &d : damages) {
    const bool bByte = d.nField == kSlope;
    uint8_t *pFile = &all.presets[d.nPreset - 1][at(d.nOutput, d.nField)];
    uint8_t *pSent = &expected[d.nPreset - 1][at(d.nOutput, d.nField)];
    pFile[0] = static_cast<uint8_t>(d.wFile & 0xFF);
    pSent[0] = static_cast<uint8_t>(d.wSent & 0xFF);
    if (!bByte) {
      pFile[1] = static_cast<uint8_t>(d.wFile >> 8);
      pSent[1] = static_cast<uint8_t>(d.wSent >> 8);
    }
  }
  const std::vector<uint8_t> bytes = presetgen::MakeFile(all);
  FILE *f = fopen("preset_view_files\\stored_range.jsah", "wb");
  ASSERT_NE(nullptr, f);
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
  CTestHooks::AnswerMessageBox("Data exception", IDNO);
  AnswerFile("preset_view_files\\stored_range.jsah");
  Command(724);
  ASSERT_TRUE(WaitIdle());
  const std::vector<CString> &texts = CTestHooks::MessageBoxTexts();
  EXPECT_EQ(1, std::count_if(texts.begin(), texts.end(), [](const CString &s) {
              return strstr(s.GetString(), "Data exception") != nullptr;
            })) << "one question for the whole file";
  for (int p = 1; p <= KTV_PRESET_COUNT; ++p) {
    EXPECT_EQ(Region(expected[p - 1].data(), kOut0, kEnd), Device(p, kOut0, kEnd)) << "preset " << p;
    EXPECT_EQ(Region(expected[p - 1].data(), kOut0, kEnd), Mine(g_PresetImage[p - 1], kOut0, kEnd)) << "preset " << p;
  }
  EXPECT_EQ(Mine(g_CurImage, kOut0, kEnd), Device(0, kOut0, kEnd));
}

TEST_F(PresetViewTest, LockUnlockAndResetThroughTheDialogWithRealInput) {
  ASSERT_TRUE(WaitIdle());
  const std::string kPassword = "ab 12c";

  // Lock: the simulator holds the scrambled outputs and '!'.
  memcpy(g_CurImage.out[5].szName, "OUT 6\0\0", 8);
  ClickLockButton(kPassword, false);
  ASSERT_EQ(1, g_bDataLocked) << "the dialog took the password";
  ASSERT_TRUE(WaitIdle());
  EXPECT_TRUE(m_pView->m_btnLock.GetCheck());
  EXPECT_TRUE(m_pView->m_EncryptPage.IsWindowVisible());
  DEVICE_IMAGE scrambled = g_CurImage;
  XorOutputBlocks(scrambled);
  EXPECT_EQ('!', Device(0, KTV_IMG_LOCK, KTV_IMG_LOCK + 1)[0]);
  EXPECT_EQ(Mine(scrambled, kOut0, kEnd), Device(0, kOut0, kEnd));
  SaveWindowShot(m_hFrame, "preset_view_files\\locked.bmp");
  g_bChinese = 1;  // the page takes the language at each paint
  m_pView->m_EncryptPage.Invalidate();
  m_pView->m_EncryptPage.UpdateWindow();
  PumpFor(100);
  SaveWindowShot(m_pView->m_EncryptPage.GetSafeHwnd(), "preset_view_files\\locked_cn.bmp");
  g_bChinese = 0;
  m_pView->m_EncryptPage.Invalidate();

  // Save the locked data to a file while we are here.
  AnswerFile("preset_view_files\\locked.jssh");
  Command(725);

  // After a reconnect the locked data read back unlock with the same password.
  Reconnect();
  EXPECT_EQ(1, g_bDataLocked);
  EXPECT_EQ(CString(kPassword.c_str()), g_strLockPassword);
  EXPECT_EQ(0, memcmp(g_CurImage.out[5].szName, "OUT 6\0\0", 8)) << "output names come back plain";
  std::string buttons;
  ClickLockButton("xx 12c", false, &buttons);
  EXPECT_EQ("Unlock|Reset", buttons);
  EXPECT_TRUE(Saw("does not match")) << "a wrong password";
  EXPECT_EQ(1, g_bDataLocked);
  ClickLockButton(kPassword, false);
  EXPECT_EQ(0, g_bDataLocked);
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(' ', Device(0, KTV_IMG_LOCK, KTV_IMG_LOCK + 1)[0]);
  EXPECT_EQ(Mine(g_CurImage, kOut0 + 0, KTV_IMG_LOCK), Device(0, kOut0, KTV_IMG_LOCK)) << "plain outputs";
  EXPECT_FALSE(m_pView->m_EncryptPage.IsWindowVisible());

  // The locked file: loading it locks, its password goes to the processor (not the one
  // held before), and it unlocks.
  g_strLockPassword = "qqqqqq";
  AnswerFile("preset_view_files\\locked.jssh");
  Command(723);
  PumpFor(0);
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(1, g_bDataLocked);
  EXPECT_TRUE(m_pView->m_btnLock.GetCheck());
  EXPECT_TRUE(m_pView->m_EncryptPage.IsWindowVisible());
  EXPECT_EQ('!', Device(0, KTV_IMG_LOCK, KTV_IMG_LOCK + 1)[0]) << "sent with the file's password";
  EXPECT_EQ(kPassword[0] ^ KTV_LOCK_XOR, Device(0, KTV_IMG_LOCK + 2, KTV_IMG_LOCK + 3)[0]);
  ClickLockButton(kPassword, false);
  EXPECT_EQ(0, g_bDataLocked);

  // Reset: lock again, then the dialog's Reset brings the factory outputs, plain.
  ClickLockButton("zzzzzz", false);
  ASSERT_EQ(1, g_bDataLocked);
  ASSERT_TRUE(WaitIdle());
  g_bLockRequest = 1;
  ClickLockButton("", true);
  EXPECT_EQ(0, g_bDataLocked);
  ASSERT_TRUE(WaitIdle());
  OUT_BLOCK factory = g_DefOutBlock[0];
  factory.bySpkCode = g_SpeakerAssign.bySlotCode[0];  // the slot's code, which items 6 and 7 carry
  EXPECT_EQ(Region(reinterpret_cast<const uint8_t *>(&factory), 0, 288), Device(0, kOut0, kOut0 + 288));
  for (int i = 0; i < KTV_OUT_COUNT; ++i)
    EXPECT_EQ(g_SpeakerAssign.bySlotCode[i], Device(0, kOut0 + 296 * i + 255, kOut0 + 296 * i + 256)[0]) << i;
  EXPECT_EQ(' ', Device(0, KTV_IMG_LOCK, KTV_IMG_LOCK + 1)[0]);
  EXPECT_FALSE(m_pView->m_btnLock.GetCheck());
}

// The system's file dialog: its file-name field (the combo box, or the plain edit).
BOOL CALLBACK FindFileDialog(HWND h, LPARAM lp) {
  if (IsWindowVisible(h) && (GetDlgItem(h, 1148) || GetDlgItem(h, 1152))) {
    *reinterpret_cast<HWND *>(lp) = h;
    return FALSE;
  }
  return TRUE;
}

// The system's save dialog, answered by typing: a new file name is taken (the save
// dialog does not insist that the file exist).
TEST_F(PresetViewTest, SavingThroughTheSystemFileDialogTakesANewName) {
  char szFull[MAX_PATH] = {}, szShot[MAX_PATH] = {}, szCwd[MAX_PATH] = {}, szFolder[MAX_PATH] = {};
  GetFullPathNameA("preset_view_files\\typed_new.jssh", MAX_PATH, szFull, nullptr);
  GetFullPathNameA("preset_view_files", MAX_PATH, szFolder, nullptr);
  std::string folders[PC_FOLDER_COUNT];
  folders[0] = szFolder;  // the dialog opens in the single files' remembered folder
  CUserSettings::SavePcFolder(1, folders);
  GetFullPathNameA("preset_view_files\\save_dialog.bmp", MAX_PATH, szShot, nullptr);
  GetCurrentDirectoryA(MAX_PATH, szCwd);  // the system's dialog moves it
  DeleteFileA(szFull);
  const DWORD dwUi = GetCurrentThreadId();
  std::atomic<bool> bFound{false};
  std::thread typist([&] {
    HWND hDlg = nullptr;
    for (const DWORD dwStart = GetTickCount(); !hDlg && GetTickCount() - dwStart < 30000;) {
      EnumThreadWindows(dwUi, &FindFileDialog, reinterpret_cast<LPARAM>(&hDlg));
      Sleep(10);
    }
    if (!hDlg)
      return;
    bFound = true;
    SetForegroundWindow(hDlg);
    Sleep(300);
    SaveWindowShot(hDlg, szShot);
    HWND hName = GetDlgItem(hDlg, 1148) ? GetDlgItem(hDlg, 1148) : GetDlgItem(hDlg, 1152);
    ClickNow(hName);
    Sleep(100);
    Type("typed_new", 5);  // the dialog adds the default extension
    Sleep(100);
    Key(VK_RETURN, 0);
    EndIfStillOpen(hDlg);
  });
  Command(725);
  typist.join();
  SetCurrentDirectoryA(szCwd);
  EXPECT_TRUE(bFound) << "the save dialog showed";
  FILE *f = fopen(szFull, "rb");
  EXPECT_NE(nullptr, f) << szFull;
  if (f)
    fclose(f);
  EXPECT_TRUE(CTestHooks::MessageBoxTexts().empty());
}

TEST_F(PresetViewTest, ThePasswordDialogRefusesShortPasswordsAndEscapeChangesNothing) {
  g_bChinese = 1;
  g_bDataLocked = 1;
  g_bLockRequest = 1;
  CUnEncryption dlg(m_pView);
  dlg.m_bUnlockMode = 1;
  PasswordDialogDriver driver(GetCurrentThreadId(), "12345", Answer::TYPE_THEN_ESCAPE,
                              "preset_view_files\\password_cn.bmp");
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  EXPECT_EQ(0, dlg.m_bReset) << "Esc is no reset";
  driver.Join();
  EXPECT_TRUE(Saw("输入格式异常")) << "the length message";
  EXPECT_TRUE(driver.m_bStillOpen) << "the dialog stays open after a short password";
  EXPECT_EQ("", driver.m_strLeft) << "and empties the edit";
  EXPECT_EQ("确定|清除数据", driver.ButtonTexts());
  g_bChinese = 0;
  g_bDataLocked = 0;
}

// Enter or Esc on the length message of the lock button's password dialog, through the
// display's keyboard: its press closes the box, and the key held on reaches the dialog
// underneath (a repeat, then its release), where it must do nothing: the dialog's OK once
// showed the message again, and its Esc would cancel it. The repeat is given as the next
// press of the held key after the box has gone, and each step is seen taken by a different
// key whose effect shows in the edit. A fresh Enter then acts as always.
TEST_F(PresetViewTest, AKeyThatClosesTheLengthMessageActsOnce) {
  struct Case {
    const char *pszKey;
    WORD vk;
    std::string strAfterRepeat, strAfterRelease;
  };
  Case cases[] = {{"Escape", VK_ESCAPE, "", ""}, {"Return", VK_RETURN, "", ""}};
  ASSERT_TRUE(WaitIdle());
  CTestHooks::SetMessageBoxAnswer(nullptr);  // the real box, on the screen
  const DWORD dwUi = GetCurrentThreadId();
  KeyLog log;
  std::atomic<bool> bDone{false};
  std::string strWhy, strNotShown = "the first";
  bool bFreshEnterShowsIt = false;
  std::thread driver([&] {
    HWND hDlg = nullptr, hBox = nullptr;
    const auto boxShown = [&] {
      return finder::FirstWindow(finder::OfThread(dwUi),
                                 [&](HWND h) { return IsWindowVisible(h) && GetWindow(h, GW_OWNER) == hDlg; });
    };
    const auto edit = [&] { return view_driver::TextOf(GetDlgItem(hDlg, 2818)); };
    // Keys go to the focus of the window's thread: h takes them once it is active there with
    // the focus inside it (a busy machine shows a window before it gets there).
    const auto takesKeys = [&](HWND h) {
      GUITHREADINFO gi{};
      gi.cbSize = sizeof(gi);
      return GetGUIThreadInfo(dwUi, &gi) && gi.hwndActive == h && (gi.hwndFocus == h || IsChild(h, gi.hwndFocus));
    };
    // Waits until the edit holds strWanted, a box is shown or the dialog has gone; says which.
    const auto typedOrBox = [&](const std::string &strWanted, std::string *pSeen) {
      view_driver::Poll([&] { return edit() == strWanted || boxShown() || !IsWindowVisible(hDlg); }, 60000);
      *pSeen = boxShown() ? "a box" : IsWindowVisible(hDlg) ? edit() : "the dialog gone";
    };
    HWND hLock = m_pView->m_btnLock.GetSafeHwnd();
    if (!xserver::ClickOn(hLock, xserver::CentreOf(hLock), &strWhy) ||
        !view_driver::Poll([&] { return (hDlg = finder::ShownDialogWith(finder::OfThread(dwUi), 2818)) != nullptr; })) {
      bDone = true;
      return;
    }
    HWND hEdit = GetDlgItem(hDlg, 2818), hOk = GetDlgItem(hDlg, IDOK);
    if (xserver::ClickOn(hEdit, xserver::CentreOf(hEdit), &strWhy)) {
      xserver::Xdo("type 12");
      view_driver::Poll([&] { return edit() == "12"; });
    }
    strNotShown.clear();
    for (Case &c : cases) {
      // Too short: the message, opened with a click so that no key is down under it.
      if (!xserver::ClickOn(hOk, xserver::CentreOf(hOk), &strWhy) ||
          !view_driver::Poll([&] { return (hBox = boxShown()) != nullptr; }) ||
          !xserver::WaitShownOnTopAt(hBox, xserver::CentreOf(hBox), &strWhy) ||
          !view_driver::Poll([&] { return takesKeys(hBox); })) {
        strNotShown = c.pszKey;
        break;
      }
      xserver::Xdo(std::string("keydown ") + c.pszKey);
      if (!view_driver::Poll([&] { return (!IsWindow(hBox) || !IsWindowVisible(hBox)) && takesKeys(hDlg); })) {
        strNotShown = std::string(c.pszKey) + " (not closed by it, or the dialog not taking keys again)";
        break;
      }
      view_driver::KeyRepeat(c.vk);  // the held key's next press
      xserver::Xdo("type 7");
      typedOrBox("7", &c.strAfterRepeat);
      xserver::Xdo(std::string("keyup ") + c.pszKey);
      xserver::Xdo("type 8");
      typedOrBox("78", &c.strAfterRelease);
      if (c.strAfterRelease != "78")
        break;
    }
    if (strNotShown.empty() && !boxShown() && view_driver::Poll([&] { return takesKeys(hDlg); })) {
      xserver::Key("Return");
      bFreshEnterShowsIt = view_driver::Poll([&] { return boxShown() != nullptr; });
    }
    for (int i = 0; i < 5 && (hBox = boxShown()) != nullptr; ++i) {
      xserver::ClickOn(GetDlgItem(hBox, IDOK), xserver::CentreOf(GetDlgItem(hBox, IDOK)), nullptr);
      view_driver::Poll([&] { return !IsWindowVisible(hBox); }, 10000);
    }
    xserver::Key("Escape");
    EndIfStillOpen(hDlg);
    bDone = true;
  });
  const bool bEnded = WaitFor([&] { return bDone.load(); }, 300000, "the driver's end");
  driver.join();
  CTestHooks::SetMessageBoxAnswer([](const CString &, UINT) { return IDOK; });
  ASSERT_TRUE(bEnded);
  ASSERT_EQ("", strNotShown) << "the length message on top of the display, closed by the key: " << strWhy;
  for (const Case &c : cases) {
    EXPECT_EQ("7", c.strAfterRepeat) << c.pszKey << ": the held key's next press acted on the dialog; keys taken:"
                                     << log.Text();
    EXPECT_EQ("78", c.strAfterRelease) << c.pszKey << ": the held key's release acted on the dialog; keys taken:"
                                       << log.Text();
  }
  EXPECT_TRUE(bFreshEnterShowsIt) << "a fresh Enter on the dialog; keys taken:" << log.Text();
  const auto &texts = CTestHooks::MessageBoxTexts();
  EXPECT_EQ(3, std::count_if(texts.begin(), texts.end(),
                             [](const CString &s) { return strstr(s.GetString(), "6-digit") != nullptr; }))
      << "the message shown by the two clicks and by the fresh Enter only; keys taken:" << log.Text();
  EXPECT_EQ(0, g_bDataLocked);
}

TEST_F(PresetViewTest, LockingOfflineIsRefusedWithAMessage) {
  ASSERT_TRUE(WaitIdle());
  m_pView->OnConnectButton();
  ASSERT_TRUE(WaitFor([&] { return !m_pView->m_bConnected; }, 30000));
  m_pView->SendMessage(WM_COMMAND, MAKEWPARAM(1415, BN_CLICKED), 0);
  EXPECT_TRUE(Saw("Not connected"));
  EXPECT_EQ(0, g_bDataLocked);
  EXPECT_FALSE(m_pView->m_btnLock.GetCheck());
}

// The program started with no processor to be found.
class PresetViewOfflineStartTest : public PresetViewTest {
protected:
  void SetUp() override {
    m_bFresh = true;
    StartProgram("TK57EditorPresetTest");
    CTestHooks::SetMessageBoxAnswer([](const CString &, UINT) { return IDOK; });
    g_strDevAddr = "127.0.0.1";
    CNet_Socket::SetAdapterQuery(nullptr);
    ASSERT_NO_FATAL_FAILURE(OpenView());
    CreateDirectoryA("preset_view_files", nullptr);
  }
};

// A music input's response is flat: no cut filter reaches into the band, no band lifts or
// cuts (the filters' own corners at 20 Hz and 20 kHz are -3 dB).
void ExpectFlat(const CKTVEQ &eq, const std::string &what) {
  double db[EQ_GRID_POINTS] = {};
  for (int k = 0; k < eq.GetCount(); ++k)
    for (int i = 0; i < EQ_GRID_POINTS; ++i)
      db[i] += eq.GetFilter(k)->GetResponse()[i];
  int nWorst = -1;
  double dWorst = 0;  // how far outside the allowed range
  for (int i = 0; i < EQ_GRID_POINTS; ++i) {
    const bool bMid = g_dFreqGrid[i] >= 100 && g_dFreqGrid[i] <= 5000;
    const double dOut = std::max(db[i] - 0.5, (bMid ? -0.5 : -3.5) - db[i]);
    if (dOut > dWorst) {
      dWorst = dOut;
      nWorst = i;
    }
  }
  if (nWorst >= 0)
    ADD_FAILURE() << what << ": " << db[nWorst] << " dB at " << g_dFreqGrid[nWorst] << " Hz";
}

// The default data hold the music inputs' filters wide open: what the input page draws
// right after an offline start is flat, and so is what a processor holding the factory
// data has after a file saved then is loaded into it.
TEST_F(PresetViewOfflineStartTest, AFileSavedOfflineAfterStartLeavesEveryMusicInputFlat) {
  ASSERT_FALSE(m_pView->m_bConnected);
  for (int i = 0; i < KTV_MUSIC_COUNT; ++i)
    ExpectFlat(*m_pView->m_pKtvData->GetMusic(i)->GetEQ(), "the program's music input " + std::to_string(i + 1));
  AnswerFile("preset_view_files\\offline.jssh");
  Command(725);
  SeedFromProgram();  // a processor with the factory data
  ASSERT_NO_FATAL_FAILURE(StartSimulator());
  ClickConnect();
  ASSERT_TRUE(WaitOnline());
  AnswerFile("preset_view_files\\offline.jssh");
  Command(723);
  ASSERT_TRUE(WaitIdle());
  for (int i = 0; i < KTV_MUSIC_COUNT; ++i) {
    MUSIC_BLOCK block;
    m_Server.WithDevice([&](CSimDevice &d) { memcpy(&block, d.Block(0, KTV_CAT_MUSIC, i), sizeof(block)); });
    CKTVEQ eq;
    eq.BuildMusicBands(KTV_MUSIC_BANDS - 1, KTV_MUSIC_ITEM_XOVER, EQ_MAX_FREQ);
    eq.UnpackBands(block.band);
    eq.LoadFilters(&block.xover);
    ExpectFlat(eq, "the processor's music input " + std::to_string(i + 1));
  }
}

// After an offline start the music inputs show at their starting levels and music input
// 1's gate at -80 dB, as their channel objects start them, on the level page and in the
// system dialog (what the default data held was loaded over them: all muted, gate off).
TEST_F(PresetViewOfflineStartTest, MusicInputsShowTheirStartingLevelsAndGate) {
  const int kStartLevel[KTV_MUSIC_COUNT] = {450, 600, 600, 600};
  ASSERT_FALSE(m_pView->m_bConnected);
  ASSERT_TRUE(m_pView->OpenLevelDelayPage());
  for (int i = 0; i < KTV_MUSIC_COUNT; ++i)
    EXPECT_EQ(kStartLevel[i], m_pView->m_LevelDelayPage.MusicEdit(i).GetValue()) << "music input " << i + 1;
  const DWORD dwUi = GetCurrentThreadId();
  std::string strGate;
  std::thread driver([&] {
    HWND h = nullptr;
    if (!view_driver::Poll([&] { return (h = view_driver::FindDialogWith(dwUi, IDC_CURSYS_NOISE_GATE)) != nullptr; }))
      return;
    strGate = view_driver::TextOf(GetDlgItem(h, IDC_CURSYS_NOISE_GATE));
    PostMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0);
  });
  Command(IDC_VIEW_SYSTEM);  // the system dialog, until the driver closes it
  driver.join();
  EXPECT_EQ("-80.0dB", strGate) << "music input 1's noise gate";
}

}  // namespace
