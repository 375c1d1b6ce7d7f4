// The windows of a process (hidden ones and owned popups included), recorded parents
// first in their stacking order, kept in a text file, and made again in another process
// with no program behind them: the start-up benchmark's floor is the program's own
// windows, whatever the program makes.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

class CWindowTree {
public:
  void Record(DWORD dwPid);
  bool Save(const std::wstring &path) const;
  bool Load(const std::wstring &path);
  // Makes every window again, each with its class (a plain one where the class is the
  // program's own), styles, place and text; the top windows shown last, as they were.
  // The number of windows made, -1 on a failure.
  int Make();
  size_t Count() const { return m_nodes.size(); }
  size_t VisibleCount() const;

private:
  struct Node {
    int nParent = -1;  // index of the parent, -1 for a top window
    int nOwner = -1;   // index of a top window's owner
    std::wstring strClass;
    std::wstring strText;
    DWORD dwStyle = 0;
    DWORD dwExStyle = 0;
    RECT rc{};  // in the parent's client area, on the screen for a top window
    UINT nId = 0;
  };
  void RecordWindow(HWND hWnd, int nParent);
  int IndexOf(HWND hWnd) const;
  static bool IsSkipped(const std::wstring &strClass);
  static void EnsureClass(const std::wstring &strClass);

  std::vector<Node> m_nodes;
  std::vector<HWND> m_recorded;  // the recorded windows, index for index
};
