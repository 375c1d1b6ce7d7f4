// Times, on the dialog's thread, the steps from a real click on a button to the question
// it brings up: the press and the release as the X server stamped them and as the thread
// took them from its queue, then the question's window made, initialised, shown and first
// painted. Hooks of that thread, installed from any thread of the process; one probe at
// a time.
#pragma once
#include <windows.h>

#include <map>
#include <mutex>

class CQuitLatencyProbe {
 public:
  // Milliseconds on one clock (QueryPerformanceCounter); 0: not seen in this round.
  struct Round {
    double dPressX, dPressTaken, dReleaseX, dReleaseTaken, dMade, dInitialised, dShown, dPainted;
  };

  CQuitLatencyProbe(DWORD dwThread, HWND hButton) : m_hButton(hButton) {
    s_pProbe = this;
    m_hGet = ::SetWindowsHookExW(WH_GETMESSAGE, OnGetMessage, nullptr, dwThread);
    m_hCbt = ::SetWindowsHookExW(WH_CBT, OnCbt, nullptr, dwThread);
    m_hRet = ::SetWindowsHookExW(WH_CALLWNDPROCRET, OnSentReturned, nullptr, dwThread);
  }
  ~CQuitLatencyProbe() {
    for (HHOOK h : {m_hGet, m_hCbt, m_hRet})
      if (h) ::UnhookWindowsHookEx(h);
    s_pProbe = nullptr;
  }
  CQuitLatencyProbe(const CQuitLatencyProbe &) = delete;
  CQuitLatencyProbe &operator=(const CQuitLatencyProbe &) = delete;

  bool Hooked() const { return m_hGet && m_hCbt && m_hRet; }
  // Starts a round: what the thread does from now on is timed.
  void Arm() {
    m_Round = Round{};
    m_hBox = nullptr;
  }
  Round Take() const { return m_Round; }
  // The messages the thread took from its queue since the probe began, by message.
  std::map<UINT, int> Taken() const {
    std::lock_guard<std::mutex> lock(m_TakenLock);
    return m_Taken;
  }

  static double NowMs() {
    LARGE_INTEGER li, f;
    ::QueryPerformanceCounter(&li);
    ::QueryPerformanceFrequency(&f);
    return double(li.QuadPart) * 1000.0 / double(f.QuadPart);
  }

 private:
  // The X server's stamp of an input message, on the same clock: the message's time is
  // the server's, moved by Wine onto the tick count.
  static double StampOf(const MSG &msg, double dNow) {
    return dNow - double(static_cast<LONG>(::GetTickCount() - msg.time));
  }
  static void Note(double &d, double dAt) {
    if (d == 0) d = dAt;
  }

  static LRESULT CALLBACK OnGetMessage(int nCode, WPARAM wParam, LPARAM lParam) {
    CQuitLatencyProbe *p = s_pProbe;
    if (p && nCode == HC_ACTION && (wParam & PM_REMOVE)) {
      const MSG &msg = *reinterpret_cast<MSG *>(lParam);
      const double dNow = NowMs();
      {
        std::lock_guard<std::mutex> lock(p->m_TakenLock);
        ++p->m_Taken[msg.message];
      }
      Round &r = p->m_Round;
      if (msg.hwnd == p->m_hButton && msg.message == WM_LBUTTONDOWN && r.dPressTaken == 0) {
        r.dPressTaken = dNow;
        r.dPressX = StampOf(msg, dNow);
      } else if (msg.hwnd == p->m_hButton && msg.message == WM_LBUTTONUP && r.dPressTaken != 0 &&
                 r.dReleaseTaken == 0) {
        r.dReleaseTaken = dNow;
        r.dReleaseX = StampOf(msg, dNow);
      } else if (msg.message == WM_PAINT && p->m_hBox && (msg.hwnd == p->m_hBox || ::IsChild(p->m_hBox, msg.hwnd))) {
        Note(r.dPainted, dNow);
      }
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
  }

  // The first top-level window made after the release is the question's.
  static LRESULT CALLBACK OnCbt(int nCode, WPARAM wParam, LPARAM lParam) {
    CQuitLatencyProbe *p = s_pProbe;
    if (p && nCode == HCBT_CREATEWND && p->m_Round.dReleaseTaken != 0 && !p->m_hBox) {
      const CREATESTRUCTW *pcs = reinterpret_cast<CBT_CREATEWNDW *>(lParam)->lpcs;
      if (!(pcs->style & WS_CHILD)) {
        p->m_hBox = reinterpret_cast<HWND>(wParam);
        p->m_Round.dMade = NowMs();
      }
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
  }

  static LRESULT CALLBACK OnSentReturned(int nCode, WPARAM wParam, LPARAM lParam) {
    CQuitLatencyProbe *p = s_pProbe;
    if (p && nCode == HC_ACTION && p->m_Round.dReleaseTaken != 0) {
      const CWPRETSTRUCT &s = *reinterpret_cast<CWPRETSTRUCT *>(lParam);
      // A question made before the click is the first top-level window shown after it.
      if (!p->m_hBox && s.message == WM_WINDOWPOSCHANGED && !(::GetWindowLongW(s.hwnd, GWL_STYLE) & WS_CHILD))
        p->m_hBox = s.hwnd;
      if (s.hwnd == p->m_hBox && s.message == WM_INITDIALOG) Note(p->m_Round.dInitialised, NowMs());
      if (s.hwnd == p->m_hBox && s.message == WM_WINDOWPOSCHANGED &&
          (reinterpret_cast<const WINDOWPOS *>(s.lParam)->flags & SWP_SHOWWINDOW))
        Note(p->m_Round.dShown, NowMs());
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
  }

  static inline CQuitLatencyProbe *s_pProbe = nullptr;
  HWND m_hButton;
  HWND m_hBox = nullptr;
  Round m_Round{};
  mutable std::mutex m_TakenLock;
  std::map<UINT, int> m_Taken;
  HHOOK m_hGet = nullptr, m_hCbt = nullptr, m_hRet = nullptr;
};
