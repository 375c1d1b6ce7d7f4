// Answers the message boxes of the UI thread from a thread of its own (a box runs its own
// modal loop inside a handler): OK or Yes, else Cancel or No; keeps their texts.
#pragma once
#include <windows.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/DisplayDlg.h"
#include "model/Globals.h"

class BoxAnswerer {
public:
  explicit BoxAnswerer(DWORD dwUiThread) : m_dwUi(dwUiThread), m_thread([this] { Run(); }) {}
  ~BoxAnswerer() {
    m_bStop = true;
    m_thread.join();
  }
  void AnswerYes(bool bYes) { m_nAnswer = bYes ? IDOK : IDCANCEL; }
  // Dialogs holding this control are driven by the test itself: answering them too would
  // race its driver.
  void LeaveAlone(int nControlId) { m_nLeaveAlone = nControlId; }
  // Instead of answering, closes the main window as a user may while a box is up.
  void CloseInstead(HWND hFrame) { m_hCloseInstead = hFrame; }
  // The first box whose text holds pszPart stays up until fn, run on this answerer's
  // thread, has returned (what happens meanwhile while a user reads the question).
  void BeforeAnswering(const char *pszPart, std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_strHoldFor = pszPart;
    m_fnBeforeAnswer = std::move(fn);
  }
  // Each box's texts, joined with "|".
  std::vector<std::string> Texts() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_texts;
  }
  bool Saw(const char *pszPart) {
    for (const std::string &s : Texts())
      if (s.find(pszPart) != std::string::npos)
        return true;
    return false;
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_texts.clear();
  }

private:
  static BOOL CALLBACK OnChild(HWND h, LPARAM lp) {
    wchar_t w[512] = {};
    GetWindowTextW(h, w, 512);
    char a[1024] = {};
    WideCharToMultiByte(CP_UTF8, 0, w, -1, a, sizeof(a), nullptr, nullptr);
    *reinterpret_cast<std::string *>(lp) += a;
    *reinterpret_cast<std::string *>(lp) += "|";
    return TRUE;
  }
  static BOOL CALLBACK OnTop(HWND h, LPARAM lp) {
    BoxAnswerer *self = reinterpret_cast<BoxAnswerer *>(lp);
    wchar_t cls[32] = {};
    GetClassNameW(h, cls, 32);
    if (!IsWindowVisible(h) || wcscmp(cls, L"#32770") != 0)
      return TRUE;
    if ((g_pDisplayDlg && h == g_pDisplayDlg->GetSafeHwnd()) || !GetDlgItem(h, IDOK))
      return TRUE;
    if (self->m_nLeaveAlone && GetDlgItem(h, self->m_nLeaveAlone))
      return TRUE;
    // A box already answered stays up until the UI thread takes the answer, which a busy
    // machine can delay past the next look: it is one box, answered again only if the
    // answer seems lost.
    if (h == self->m_hLastBox) {
      if (!self->m_hCloseInstead && GetTickCount() - self->m_dwAnsweredAt > kReanswerMs) {
        self->m_dwAnsweredAt = GetTickCount();
        PostMessageW(h, WM_COMMAND, self->m_nAnswer, 0);
      }
      return TRUE;
    }
    self->m_hLastBox = h;
    self->m_dwAnsweredAt = GetTickCount();
    std::string text;
    EnumChildWindows(h, &BoxAnswerer::OnChild, reinterpret_cast<LPARAM>(&text));
    std::function<void()> fnBefore;
    {
      std::lock_guard<std::mutex> lock(self->m_mutex);
      self->m_texts.push_back(text);
      if (self->m_fnBeforeAnswer && text.find(self->m_strHoldFor) != std::string::npos)
        fnBefore.swap(self->m_fnBeforeAnswer);
    }
    if (fnBefore)
      fnBefore();
    if (self->m_hCloseInstead)
      PostMessageW(self->m_hCloseInstead, WM_CLOSE, 0, 0);
    else
      PostMessageW(h, WM_COMMAND, self->m_nAnswer, 0);
    return TRUE;
  }
  void Run() {
    while (!m_bStop) {
      EnumThreadWindows(m_dwUi, &BoxAnswerer::OnTop, reinterpret_cast<LPARAM>(this));
      if (m_hLastBox && !IsWindowVisible(m_hLastBox))
        m_hLastBox = nullptr;  // gone, or hidden to be shown again: a new box next time
      Sleep(30);
    }
  }

  static constexpr DWORD kReanswerMs = 5000;
  DWORD m_dwUi;
  DWORD m_dwAnsweredAt = 0;
  std::atomic<int> m_nAnswer{IDOK};
  std::atomic<int> m_nLeaveAlone{0};
  std::atomic<HWND> m_hCloseInstead{nullptr};
  HWND m_hLastBox = nullptr;
  std::atomic<bool> m_bStop{false};
  std::mutex m_mutex;
  std::vector<std::string> m_texts;
  std::string m_strHoldFor;
  std::function<void()> m_fnBeforeAnswer;
  std::thread m_thread;
};
