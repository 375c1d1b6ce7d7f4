// Message maps: static tables of (message, code, id range, handler thunk). Each
// BEGIN_MESSAGE_MAP block defines the table of one class and links to its base
// class's table; dispatch walks from the most derived table to the root.
// Handlers are named bare, as in `ON_MESSAGE(WM_X, OnX)`; each entry's thunk is a
// captureless lambda that casts the target and calls the handler with the
// message's parameters unpacked.
#pragma once
#include "framework/WinTypes.h"
#include "framework/Point.h"

// Declarations are enough here because the macros expand in the .cpp files. A file that uses an
// entry macro needs the full types that macro names, such as CWnd, CDC or CMenu.
class CCmdTarget;
class CCmdUI;
struct AFX_MSGMAP_ENTRY;

// The return value tells whether the message was handled, while the message's own result goes
// through pResult. The plain command, control and update thunks leave pResult untouched.
typedef BOOL (*AFX_MSG_THUNK)(CCmdTarget *pTarget, UINT nID, WPARAM wParam, LPARAM lParam,
                              LRESULT *pResult);

// The entry macros fill this struct by position, so a change in the order of its fields must be
// made in each of them too.
struct AFX_MSGMAP_ENTRY {
  UINT nMessage;  // window message, WM_COMMAND, WM_NOTIFY or a reflected message
  UINT nCode;     // notification code for WM_COMMAND and WM_NOTIFY entries
  UINT nID;       // first control or command id (0 for plain messages)
  UINT nLastID;   // last id of the range
  // Null only in the row that ends the table.
  AFX_MSG_THUNK pfn;
};

struct AFX_MSGMAP {
  // A function rather than a pointer to the base table: each table is a static inside its
  // function, so linking classes does not depend on the order in which source files are
  // initialised.
  const AFX_MSGMAP *(*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY *lpEntries;
};

// Reflected messages reach the child control under these numbers.
#define WM_REFLECT_BASE 0xBC00
// As a UINT this is 0xFFFFFFFF, which no real WM_COMMAND notification can equal, as those codes
// have only 16 bits. Update requests can therefore share WM_COMMAND with real commands.
#define CN_UPDATE_COMMAND_UI ((UINT)-1)
// BN_CLICKED is also 0, so ON_COMMAND and ON_BN_CLICKED with the same id make rows that match the
// same message.
#define CN_COMMAND 0

// GetMessageMap is virtual and finds the table of the object's real class; GetThisMessageMap is
// static and names one class's table, protected so that a derived class can link to it. The macro
// ends in a private section, so members after it need their own access label.
#define DECLARE_MESSAGE_MAP()                                   \
 protected:                                                     \
  static const AFX_MSGMAP *GetThisMessageMap();                 \
  virtual const AFX_MSGMAP *GetMessageMap() const;              \
                                                                \
 private:

// Opens a function and an array that stay open until END_MESSAGE_MAP, so only entry macros may
// stand between the two. The thunks are written inside a member function of theClass, which lets
// them call its private and protected handlers.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                  \
  const AFX_MSGMAP *theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP *theClass::GetThisMessageMap() {                             \
    typedef theClass ThisClass [[maybe_unused]];                                \
    typedef baseClass TheBaseClass;                                             \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// The row with the null thunk marks the end, as the table carries no length. The base class must
// have a message map of its own, or the link to GetThisMessageMap does not compile.
#define END_MESSAGE_MAP()                                                       \
  {0, 0, 0, 0, nullptr}                                                         \
  }                                                                             \
  ;                                                                             \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
  return &messageMap;                                                           \
  }

// The lambda must stay captureless, since only then does it convert to AFX_MSG_THUNK. The trailing
// underscores keep its parameters apart from names used in handler calls.
#define AFX_THUNK [](CCmdTarget * p_, UINT id_, WPARAM w_, LPARAM l_, LRESULT * r_) -> BOOL
// The cast is not checked at run time: a table may only be applied to an object of its own class
// or one derived from it.
#define AFX_THIS static_cast<ThisClass *>(p_)
#define AFX_UNUSED_ARGS (void)id_, (void)w_, (void)l_, (void)r_
// Going through short keeps the sign of points left of or above the origin: a low word of 0xFFF6
// becomes -10, not 65526.
#define AFX_PT CPoint(static_cast<short>(LOWORD(l_)), static_cast<short>(HIWORD(l_)))

// ---- commands, notifications and update handlers ----
#define ON_COMMAND(id, fn) \
  {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), AFX_THUNK { AFX_UNUSED_ARGS; AFX_THIS->fn(); return TRUE; }},
// One row covers first to last, both included, and the handler receives the id that matched.
#define ON_COMMAND_RANGE(first, last, fn) \
  {WM_COMMAND, CN_COMMAND, (UINT)(first), (UINT)(last), AFX_THUNK { AFX_UNUSED_ARGS; AFX_THIS->fn(id_); return TRUE; }},
#define ON_CONTROL(code, id, fn) \
  {WM_COMMAND, (UINT)(code), (UINT)(id), (UINT)(id), AFX_THUNK { AFX_UNUSED_ARGS; AFX_THIS->fn(); return TRUE; }},
#define ON_CONTROL_RANGE(code, first, last, fn) \
  {WM_COMMAND, (UINT)(code), (UINT)(first), (UINT)(last), AFX_THUNK { AFX_UNUSED_ARGS; AFX_THIS->fn(id_); return TRUE; }},
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
// A button whose every click counts: an owner-drawn button reports the second press of a
// quick pair as a double click, which these take as one more click.
#define ON_BN_EVERY_CLICK(id, fn) ON_BN_CLICKED(id, fn) ON_BN_DOUBLECLICKED(id, fn)
// Makes two rows with the same handler, which gets only the id and cannot tell the two kinds of
// click apart.
#define ON_BN_EVERY_CLICK_RANGE(first, last, fn) \
  ON_CONTROL_RANGE(BN_CLICKED, first, last, fn) ON_CONTROL_RANGE(BN_DOUBLECLICKED, first, last, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_DROPDOWN(id, fn) ON_CONTROL(CBN_DROPDOWN, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)
#define ON_STN_CLICKED(id, fn) ON_CONTROL(STN_CLICKED, id, fn)
// The handler gets r_ and sets the result itself. The cast to UINT matters because common control
// codes are negative: NM_CLICK, -2, is stored as 0xFFFFFFFE.
#define ON_NOTIFY(code, id, fn) \
  {WM_NOTIFY, (UINT)(code), (UINT)(id), (UINT)(id), AFX_THUNK { AFX_UNUSED_ARGS; AFX_THIS->fn(reinterpret_cast<NMHDR *>(l_), r_); return TRUE; }},
#define ON_NOTIFY_RANGE(code, first, last, fn) \
  {WM_NOTIFY, (UINT)(code), (UINT)(first), (UINT)(last), AFX_THUNK { AFX_UNUSED_ARGS; AFX_THIS->fn(id_, reinterpret_cast<NMHDR *>(l_), r_); return TRUE; }},
// For an update request lParam carries a CCmdUI pointer, not the control's window handle as in a
// real WM_COMMAND.
#define ON_UPDATE_COMMAND_UI(id, fn) \
  {WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(id), AFX_THUNK { AFX_UNUSED_ARGS; AFX_THIS->fn(reinterpret_cast<CCmdUI *>(l_)); return TRUE; }},
#define ON_UPDATE_COMMAND_UI_RANGE(first, last, fn) \
  {WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(first), (UINT)(last), AFX_THUNK { AFX_UNUSED_ARGS; AFX_THIS->fn(reinterpret_cast<CCmdUI *>(l_)); return TRUE; }},

// ---- reflected to the control that sent them ----
#define ON_CONTROL_REFLECT(code, fn) \
  {WM_REFLECT_BASE + WM_COMMAND, (UINT)(code), 0, 0, AFX_THUNK { AFX_UNUSED_ARGS; AFX_THIS->fn(); return TRUE; }},
#define ON_BN_CLICKED_REFLECT(fn) ON_CONTROL_REFLECT(BN_CLICKED, fn)
// The ids are 0 because the control handles its own notification and needs no id to pick it out.
// WM_NOTIFY is 0x004E, so the reflected number is 0xBC4E.
#define ON_NOTIFY_REFLECT(code, fn) \
  {WM_REFLECT_BASE + WM_NOTIFY, (UINT)(code), 0, 0, AFX_THUNK { AFX_UNUSED_ARGS; AFX_THIS->fn(reinterpret_cast<NMHDR *>(l_), r_); return TRUE; }},
// The one thunk that can return FALSE: a null brush from CtlColor reports the message as not
// handled.
#define ON_WM_CTLCOLOR_REFLECT() \
  {WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, 0, AFX_THUNK { AFX_UNUSED_ARGS; \
    *r_ = reinterpret_cast<LRESULT>(AFX_THIS->CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(w_)), id_)); return *r_ != 0; }},

// ---- user and thread messages ----
#define ON_MESSAGE(msg, fn) \
  {(UINT)(msg), 0, 0, 0, AFX_THUNK { AFX_UNUSED_ARGS; *r_ = AFX_THIS->fn(w_, l_); return TRUE; }},
// Unlike ON_MESSAGE, the handler's return value is not used, so it may return void; the result is
// set to 0.
#define ON_THREAD_MESSAGE(msg, fn) \
  {(UINT)(msg), 0, 0, 0, AFX_THUNK { AFX_UNUSED_ARGS; AFX_THIS->fn(w_, l_); *r_ = 0; return TRUE; }},

// ---- window messages ----
#define AFX_VOID_MSG(msg, call) {msg, 0, 0, 0, AFX_THUNK { AFX_UNUSED_ARGS; AFX_THIS->call; *r_ = 0; return TRUE; }},
// The call given to AFX_VOID_MSG is pasted into the thunk, which is why its arguments can use w_
// and l_. The result is 0, so a message whose answer matters needs a row of its own, like those
// from ON_WM_CREATE on.
#define ON_WM_PAINT() AFX_VOID_MSG(WM_PAINT, OnPaint())
#define ON_WM_DESTROY() AFX_VOID_MSG(WM_DESTROY, OnDestroy())
#define ON_WM_CLOSE() AFX_VOID_MSG(WM_CLOSE, OnClose())
#define ON_WM_TIMER() AFX_VOID_MSG(WM_TIMER, OnTimer(static_cast<UINT_PTR>(w_)))
#define ON_WM_SIZE() AFX_VOID_MSG(WM_SIZE, OnSize(static_cast<UINT>(w_), LOWORD(l_), HIWORD(l_)))
// Signed, unlike the sizes in ON_WM_SIZE, because a window may lie left of or above the origin:
// 0xFF9C is -100.
#define ON_WM_MOVE() AFX_VOID_MSG(WM_MOVE, OnMove(static_cast<short>(LOWORD(l_)), static_cast<short>(HIWORD(l_))))
#define ON_WM_SHOWWINDOW() AFX_VOID_MSG(WM_SHOWWINDOW, OnShowWindow(static_cast<BOOL>(w_), static_cast<UINT>(l_)))
#define ON_WM_LBUTTONDOWN() AFX_VOID_MSG(WM_LBUTTONDOWN, OnLButtonDown(static_cast<UINT>(w_), AFX_PT))
#define ON_WM_LBUTTONUP() AFX_VOID_MSG(WM_LBUTTONUP, OnLButtonUp(static_cast<UINT>(w_), AFX_PT))
#define ON_WM_LBUTTONDBLCLK() AFX_VOID_MSG(WM_LBUTTONDBLCLK, OnLButtonDblClk(static_cast<UINT>(w_), AFX_PT))
#define ON_WM_RBUTTONDOWN() AFX_VOID_MSG(WM_RBUTTONDOWN, OnRButtonDown(static_cast<UINT>(w_), AFX_PT))
#define ON_WM_RBUTTONUP() AFX_VOID_MSG(WM_RBUTTONUP, OnRButtonUp(static_cast<UINT>(w_), AFX_PT))
#define ON_WM_MOUSEMOVE() AFX_VOID_MSG(WM_MOUSEMOVE, OnMouseMove(static_cast<UINT>(w_), AFX_PT))
#define ON_WM_MOUSELEAVE() AFX_VOID_MSG(WM_MOUSELEAVE, OnMouseLeave())
#define ON_WM_MOUSEHOVER() AFX_VOID_MSG(WM_MOUSEHOVER, OnMouseHover(static_cast<UINT>(w_), AFX_PT))
// The low word is the repeat count; the high word holds the scan code and the key state flags.
#define ON_WM_KEYDOWN() AFX_VOID_MSG(WM_KEYDOWN, OnKeyDown(static_cast<UINT>(w_), LOWORD(l_), HIWORD(l_)))
#define ON_WM_KEYUP() AFX_VOID_MSG(WM_KEYUP, OnKeyUp(static_cast<UINT>(w_), LOWORD(l_), HIWORD(l_)))
#define ON_WM_CHAR() AFX_VOID_MSG(WM_CHAR, OnChar(static_cast<UINT>(w_), LOWORD(l_), HIWORD(l_)))
#define ON_WM_SETFOCUS() AFX_VOID_MSG(WM_SETFOCUS, OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(w_))))
#define ON_WM_KILLFOCUS() AFX_VOID_MSG(WM_KILLFOCUS, OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(w_))))
// The position comes from a 16-bit half of wParam, so only -32768 to 32767 arrive whole.
#define ON_WM_HSCROLL() AFX_VOID_MSG(WM_HSCROLL, OnHScroll(LOWORD(w_), static_cast<short>(HIWORD(w_)), CWnd::FromHandle(reinterpret_cast<HWND>(l_))))
#define ON_WM_VSCROLL() AFX_VOID_MSG(WM_VSCROLL, OnVScroll(LOWORD(w_), static_cast<short>(HIWORD(w_)), CWnd::FromHandle(reinterpret_cast<HWND>(l_))))
#define ON_WM_DRAWITEM() AFX_VOID_MSG(WM_DRAWITEM, OnDrawItem(static_cast<int>(w_), reinterpret_cast<LPDRAWITEMSTRUCT>(l_)))
#define ON_WM_MEASUREITEM() AFX_VOID_MSG(WM_MEASUREITEM, OnMeasureItem(static_cast<int>(w_), reinterpret_cast<LPMEASUREITEMSTRUCT>(l_)))
// The point is in screen coordinates. A menu asked for from the keyboard gives (-1, -1), which the
// signed conversion in AFX_PT preserves.
#define ON_WM_CONTEXTMENU() AFX_VOID_MSG(WM_CONTEXTMENU, OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(w_)), AFX_PT))
// The value is passed whole, and Windows uses its low four bits itself, so a handler should mask
// with 0xFFF0 before comparing with an SC_ constant.
#define ON_WM_SYSCOMMAND() AFX_VOID_MSG(WM_SYSCOMMAND, OnSysCommand(static_cast<UINT>(w_), l_))
#define ON_WM_ACTIVATE() AFX_VOID_MSG(WM_ACTIVATE, OnActivate(LOWORD(w_), CWnd::FromHandle(reinterpret_cast<HWND>(l_)), HIWORD(w_)))
#define ON_WM_ENABLE() AFX_VOID_MSG(WM_ENABLE, OnEnable(static_cast<BOOL>(w_)))
#define ON_WM_CAPTURECHANGED() AFX_VOID_MSG(WM_CAPTURECHANGED, OnCaptureChanged(CWnd::FromHandle(reinterpret_cast<HWND>(l_))))
// The CMenu may be a temporary wrapper, so a handler should use it only during the call.
#define ON_WM_INITMENUPOPUP() AFX_VOID_MSG(WM_INITMENUPOPUP, OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(w_)), LOWORD(l_), HIWORD(l_)))
// OnCreate's value becomes the result: 0 lets creation go on and -1 makes it fail.
#define ON_WM_CREATE() \
  {WM_CREATE, 0, 0, 0, AFX_THUNK { AFX_UNUSED_ARGS; *r_ = AFX_THIS->OnCreate(reinterpret_cast<LPCREATESTRUCT>(l_)); return TRUE; }},
// A nonzero result tells Windows that the background has been erased.
#define ON_WM_ERASEBKGND() \
  {WM_ERASEBKGND, 0, 0, 0, AFX_THUNK { AFX_UNUSED_ARGS; *r_ = AFX_THIS->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(w_))); return TRUE; }},
// A nonzero result stops further processing of the cursor, so a handler that sets its own should
// return TRUE.
#define ON_WM_SETCURSOR() \
  {WM_SETCURSOR, 0, 0, 0, AFX_THUNK { AFX_UNUSED_ARGS; *r_ = AFX_THIS->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(w_)), LOWORD(l_), HIWORD(l_)); return TRUE; }},
#define ON_WM_GETDLGCODE() \
  {WM_GETDLGCODE, 0, 0, 0, AFX_THUNK { AFX_UNUSED_ARGS; *r_ = AFX_THIS->OnGetDlgCode(); return TRUE; }},
// The wheel turn is signed: one notch towards the user arrives as 0xFF88, which is -120. The point
// is in screen coordinates, unlike that of the other mouse messages.
#define ON_WM_MOUSEWHEEL() \
  {WM_MOUSEWHEEL, 0, 0, 0, AFX_THUNK { AFX_UNUSED_ARGS; *r_ = AFX_THIS->OnMouseWheel(LOWORD(w_), static_cast<short>(HIWORD(w_)), AFX_PT); return TRUE; }},
// The point is in screen coordinates, and the result is an HT code that tells Windows which part
// of the window was hit.
#define ON_WM_NCHITTEST() \
  {WM_NCHITTEST, 0, 0, 0, AFX_THUNK { AFX_UNUSED_ARGS; *r_ = AFX_THIS->OnNcHitTest(AFX_PT); return TRUE; }},
// Every WM_CTLCOLOR* message arrives as WM_CTLCOLOR with the kind in the id.
#define ON_WM_CTLCOLOR() \
  {WM_CTLCOLOR, 0, 0, 0, AFX_THUNK { AFX_UNUSED_ARGS; \
    *r_ = reinterpret_cast<LRESULT>(AFX_THIS->OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(w_)), CWnd::FromHandle(reinterpret_cast<HWND>(l_)), id_)); return TRUE; }},
