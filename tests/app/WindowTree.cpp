/*
 * Turns the windows of a process into a flat list of nodes and builds windows from such a list.
 * Record walks the top windows and, depth first, their children, so a parent has a lower index
 * than its children. Save and Load carry the list through a text file of tab-separated fields, and
 * Make creates the windows in list order, finding parents and owners by index among those already
 * made. While recording, m_recorded holds the handles in step with m_nodes; Load fills m_nodes
 * alone, and Make needs no recorded handle.
 */
#include "tests/app/WindowTree.h"

#include "tests/controls/WindowFinder.h"

#include <cstdio>
#include <stdexcept>

namespace {

struct TopList {
  DWORD dwPid;
  std::vector<HWND> windows;
};

BOOL CALLBACK CollectTop(HWND hWnd, LPARAM lParam) {
  TopList *p = reinterpret_cast<TopList *>(lParam);
  DWORD dwPid = 0;
  GetWindowThreadProcessId(hWnd, &dwPid);
  if (dwPid == p->dwPid) p->windows.push_back(hWnd);
  return TRUE;
}

// Texts go one to a line: line breaks and tabs are escaped.
std::wstring Escape(const std::wstring &s) {
  std::wstring out;
  for (wchar_t c : s) {
    // The backslash itself must be doubled, or a text holding a backslash followed by n would come
    // back as a line break.
    if (c == L'\\') out += L"\\\\";
    else if (c == L'\n') out += L"\\n";
    else if (c == L'\r') out += L"\\r";
    else if (c == L'\t') out += L"\\t";
    else out += c;
  }
  return out;
}

std::wstring Unescape(const std::wstring &s) {
  std::wstring out;
  for (size_t i = 0; i < s.size(); ++i) {
    // A backslash at the very end has nothing after it to decode and is kept as it stands.
    if (s[i] != L'\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    const wchar_t c = s[++i];
    // A character other than n, r or t stands for itself, which is how a doubled backslash becomes
    // one again.
    out += c == L'n' ? L'\n' : c == L'r' ? L'\r' : c == L't' ? L'\t' : c;
  }
  return out;
}

std::string Utf8(const std::wstring &w) {
  // The length is passed, so no terminator is counted in n. An empty text or a failed conversion
  // gives 0 and ends as an empty string.
  const int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), &s[0], n, nullptr, nullptr);
  return s;
}

std::wstring Wide(const std::string &s) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, s.c_str(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(static_cast<size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, s.c_str(), static_cast<int>(s.size()), &w[0], n);
  return w;
}

LRESULT CALLBACK PlainProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hWnd, message, wParam, lParam);
}

}  // namespace

// The program's input-method windows and a combo box's list and edit come with their
// owners by themselves; an open menu is no part of the start-up.
bool CWindowTree::IsSkipped(const std::wstring &strClass) {
  return strClass == L"IME" || strClass == L"ComboLBox" || strClass == L"#32768";
}

// The result is -1 for a null handle as well as for a window that was not recorded, so an owner in
// another process or of a skipped class counts as no owner.
int CWindowTree::IndexOf(HWND hWnd) const {
  for (size_t i = 0; i < m_recorded.size(); ++i)
    if (m_recorded[i] == hWnd) return static_cast<int>(i);
  return -1;
}

void CWindowTree::RecordWindow(HWND hWnd, int nParent) {
  Node n;
  n.strClass = finder::ClassOf(hWnd);
  // Returning here leaves out the window's children too, since the walk below is not reached.
  if (IsSkipped(n.strClass)) return;
  n.nParent = nParent;
  n.strText = finder::TitleOf(hWnd);
  n.dwStyle = static_cast<DWORD>(GetWindowLongPtrW(hWnd, GWL_STYLE));
  n.dwExStyle = static_cast<DWORD>(GetWindowLongPtrW(hWnd, GWL_EXSTYLE));
  // Only a child window has an identifier in this place; a top window gets 0, and Make passes no
  // menu for it.
  n.nId = nParent >= 0 ? static_cast<UINT>(GetWindowLongPtrW(hWnd, GWLP_ID)) : 0;
  GetWindowRect(hWnd, &n.rc);
  // CreateWindowExW takes a child's place in its parent's client area, so the screen rectangle is
  // converted: a left edge at 130 in a client area that starts at 100 is stored as 30.
  if (nParent >= 0) MapWindowPoints(nullptr, m_recorded[static_cast<size_t>(nParent)], reinterpret_cast<POINT *>(&n.rc), 2);
  // Both lists grow together and before the recursion, so nSelf is valid for the children and
  // their parent's handle can be looked up.
  m_nodes.push_back(n);
  m_recorded.push_back(hWnd);
  const int nSelf = static_cast<int>(m_nodes.size()) - 1;
  if (n.strClass == L"ComboBox") return;  // its edit is its own
  for (HWND hChild = GetWindow(hWnd, GW_CHILD); hChild; hChild = GetWindow(hChild, GW_HWNDNEXT))
    RecordWindow(hChild, nSelf);
}

void CWindowTree::Record(DWORD dwPid) {
  m_nodes.clear();
  m_recorded.clear();
  TopList top{dwPid, {}};
  EnumWindows(CollectTop, reinterpret_cast<LPARAM>(&top));
  // Bottom first: an owner is always below what it owns, and windows made in this order
  // stack as they did.
  for (auto it = top.windows.rbegin(); it != top.windows.rend(); ++it) RecordWindow(*it, -1);
  // Owners are looked up in a second pass, when all the handles have their index. Children keep
  // -1, as their link is nParent.
  for (size_t i = 0; i < m_nodes.size(); ++i)
    if (m_nodes[i].nParent < 0) m_nodes[i].nOwner = IndexOf(GetWindow(m_recorded[i], GW_OWNER));
}

size_t CWindowTree::VisibleCount() const {
  size_t n = 0;
  // This tests the window's own style bit, so a visible child of a hidden parent is counted.
  for (const Node &node : m_nodes) n += (node.dwStyle & WS_VISIBLE) ? 1 : 0;
  return n;
}

bool CWindowTree::Save(const std::wstring &path) const {
  FILE *f = _wfopen(path.c_str(), L"wb");
  if (!f) return false;
  for (const Node &n : m_nodes)
    fprintf(f, "%d\t%d\t%lx\t%lx\t%ld\t%ld\t%ld\t%ld\t%u\t%s\t%s\n", n.nParent, n.nOwner,
            static_cast<unsigned long>(n.dwStyle), static_cast<unsigned long>(n.dwExStyle), static_cast<long>(n.rc.left),
            static_cast<long>(n.rc.top), static_cast<long>(n.rc.right), static_cast<long>(n.rc.bottom), n.nId,
            Utf8(Escape(n.strClass)).c_str(), Utf8(Escape(n.strText)).c_str());
  // Buffered text may reach the disk only on closing, so a failure there must count as a failed
  // save.
  return fclose(f) == 0;
}

// One window a line, as Save wrote it; FALSE for a file that is not such a list.
bool CWindowTree::Load(const std::wstring &path) {
  FILE *f = _wfopen(path.c_str(), L"rb");
  if (!f) return false;
  m_nodes.clear();
  char line[4096];
  bool bOk = true;
  while (bOk && fgets(line, sizeof(line), f)) {
    std::wstring s = Wide(line);
    while (!s.empty() && (s.back() == L'\n' || s.back() == L'\r')) s.pop_back();
    std::vector<std::wstring> fields;
    // Empty fields are kept: a window without a text gives a line that ends in a tab, and that
    // still splits into 11 fields.
    for (size_t at = 0;;) {
      const size_t tab = s.find(L'\t', at);
      fields.push_back(s.substr(at, tab == std::wstring::npos ? std::wstring::npos : tab - at));
      if (tab == std::wstring::npos) break;
      at = tab + 1;
    }
    Node n;
    try {
      // A wrong number of fields is thrown so that it ends in the same handler as a number that
      // stoi or stoul rejects.
      if (fields.size() != 11) throw std::invalid_argument("fields");
      n.nParent = std::stoi(fields[0]);
      n.nOwner = std::stoi(fields[1]);
      n.dwStyle = static_cast<DWORD>(std::stoul(fields[2], nullptr, 16));
      n.dwExStyle = static_cast<DWORD>(std::stoul(fields[3], nullptr, 16));
      n.rc = {std::stol(fields[4]), std::stol(fields[5]), std::stol(fields[6]), std::stol(fields[7])};
      n.nId = static_cast<UINT>(std::stoul(fields[8]));
    } catch (const std::exception &) {
      bOk = false;
      break;
    }
    n.strClass = Unescape(fields[9]);
    n.strText = Unescape(fields[10]);
    const int nSelf = static_cast<int>(m_nodes.size());
    // Make reads made[] at these indexes, so they must point to earlier entries. The first node
    // can therefore only have negative ones, such as -1 for none.
    bOk = n.nParent < nSelf && n.nOwner < nSelf;  // parents and owners come first
    if (bOk) m_nodes.push_back(n);
  }
  fclose(f);
  // An empty file is refused as well. After a failure m_nodes may still hold the lines read before
  // the bad one.
  return bOk && !m_nodes.empty();
}

// A class of the program's own is made again as a plain window that paints the face
// colour, so that it has a picture to settle on.
void CWindowTree::EnsureClass(const std::wstring &strClass) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  HINSTANCE hInst = GetModuleHandleW(nullptr);
  // The first lookup finds the system's classes, the second those of this module, including one
  // registered here for an earlier node.
  if (GetClassInfoExW(nullptr, strClass.c_str(), &wc) || GetClassInfoExW(hInst, strClass.c_str(), &wc)) return;
  wc = WNDCLASSEXW{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = PlainProc;
  wc.hInstance = hInst;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
  // A system colour is given as its index plus one, the form a class background takes in place of
  // a brush handle.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  wc.lpszClassName = strClass.c_str();
  RegisterClassExW(&wc);
}

int CWindowTree::Make() {
  std::vector<HWND> made(m_nodes.size(), nullptr);
  for (size_t i = 0; i < m_nodes.size(); ++i) {
    const Node &n = m_nodes[i];
    EnsureClass(n.strClass);
    const bool bTop = n.nParent < 0;
    HWND hParent = bTop ? (n.nOwner >= 0 ? made[static_cast<size_t>(n.nOwner)] : nullptr)
                        : made[static_cast<size_t>(n.nParent)];
    // Top windows are created hidden and shown once the whole tree exists; children keep their
    // visible bit and appear with their parent.
    const DWORD dwStyle = bTop ? (n.dwStyle & ~static_cast<DWORD>(WS_VISIBLE)) : n.dwStyle;
    made[i] = CreateWindowExW(n.dwExStyle, n.strClass.c_str(), n.strText.c_str(), dwStyle, n.rc.left, n.rc.top,
                              n.rc.right - n.rc.left, n.rc.bottom - n.rc.top, hParent,
                              bTop ? nullptr : reinterpret_cast<HMENU>(static_cast<UINT_PTR>(n.nId)),
                              GetModuleHandleW(nullptr), nullptr);
    // The first window that cannot be made ends the work; those made before it are left as they
    // are.
    if (!made[i]) return -1;
  }
  // List order is bottom first, so the windows are shown from the lowest up. They are shown
  // without being activated, and UpdateWindow has them painted at once instead of on a later
  // message.
  for (size_t i = 0; i < m_nodes.size(); ++i) {
    if (m_nodes[i].nParent < 0 && (m_nodes[i].dwStyle & WS_VISIBLE)) {
      ShowWindow(made[i], SW_SHOWNOACTIVATE);
      UpdateWindow(made[i]);
    }
  }
  return static_cast<int>(made.size());
}
