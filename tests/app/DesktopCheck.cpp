// Run by each lane of the window suite before its first test and after a failed one:
// whether the lane's Wine session can run a modal dialog from a template, a top-level
// window with children (a lane once made plain windows but no dialog, so every program's
// main frame and every dialog failed), and whether it reports the screen of the lane's
// display (TK57_SCREEN, "1400x800"). Exit 0 when it does both.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const int kAnswer = 7;
const UINT_PTR kEndTimer = 1;

INT_PTR CALLBACK CheckProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) {
    SetTimer(hDlg, kEndTimer, 1, nullptr);
    return TRUE;
  }
  if (msg == WM_TIMER && wParam == kEndTimer) {
    KillTimer(hDlg, kEndTimer);
    EndDialog(hDlg, kAnswer);
    return TRUE;
  }
  return FALSE;
}

// A captioned dialog with a font, a button and an edit field, as the program's are.
struct CheckTemplate {
  alignas(4) BYTE bytes[512];
  size_t size = 0;

  void Align() { size = (size + 3) & ~size_t(3); }
  void Word(WORD w) { Put(&w, sizeof w); }
  void Text(const wchar_t *psz) { Put(psz, (wcslen(psz) + 1) * sizeof(wchar_t)); }
  void Put(const void *p, size_t n) {
    std::memcpy(bytes + size, p, n);
    size += n;
  }
  void Item(WORD wClass, WORD wId, DWORD dwStyle, short x, const wchar_t *pszText) {
    Align();
    DLGITEMTEMPLATE item = {WS_CHILD | WS_VISIBLE | dwStyle, 0, x, 10, 40, 14, wId};
    Put(&item, sizeof item);
    Word(0xFFFF);
    Word(wClass);
    Text(pszText);
    Word(0);
  }
  CheckTemplate() {
    DLGTEMPLATE dlg = {DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 2, 10, 10, 120, 40};
    Put(&dlg, sizeof dlg);
    Word(0);  // no menu
    Word(0);  // the dialog class
    Text(L"desktop check");
    Word(8);
    Text(L"Arial");
    Item(0x0080, IDOK, BS_PUSHBUTTON, 5, L"OK");  // button
    Item(0x0081, 100, ES_AUTOHSCROLL, 60, L"");   // edit
  }
};

bool RunsADialog() {
  CheckTemplate t;
  return DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<DLGTEMPLATE *>(t.bytes), nullptr,
                                 CheckProc, 0) == kAnswer;
}

// A lane's session once gave its first three programs main frames 1036 pixels wide instead
// of 1284, as a screen 1024 wide would, and no click reached the controls beyond.
bool ReportsTheDisplaysScreen() {
  const char *psz = std::getenv("TK57_SCREEN");
  int cx = 0, cy = 0;
  if (!psz || std::sscanf(psz, "%dx%d", &cx, &cy) != 2)
    return true;
  return GetSystemMetrics(SM_CXSCREEN) == cx && GetSystemMetrics(SM_CYSCREEN) == cy;
}

}  // namespace

int main() {
  const DWORD dwStart = GetTickCount();
  do {
    if (RunsADialog() && ReportsTheDisplaysScreen()) return 0;
    Sleep(200);
  } while (GetTickCount() - dwStart < 60000);
  return 1;
}
