// What the program's own message dialog shows and answers, as tables: the caption
// chosen by the time-out code, the button labels of each button set and the answer
// of each way the box can close. The dialog class applies them; tests read them.
#pragma once
#include "framework/WinTypes.h"

// Time-out codes of the message dialog. A positive code is a time-out in ms; these
// two also choose a caption. The negative ones choose a caption in a fixed language.
enum {
  MSGCODE_PROMPT_2S = 2000,
  MSGCODE_WARN_2S = 2001,
  MSGCODE_PROMPT_CN = -2,
  MSGCODE_PROMPT_EN = -3,
  MSGCODE_WARN_CN = -4,
  MSGCODE_WARN_EN = -5,
};

enum MsgCaption {
  MSGCAP_DEFAULT = 0,  // the caption the box was built with
  MSGCAP_PROMPT_CN,
  MSGCAP_PROMPT_EN,
  MSGCAP_WARN_CN,
  MSGCAP_WARN_EN,
};

enum MsgEvent {
  MSGEV_OK = 0,   // button 1 or Enter
  MSGEV_CANCEL,   // button 2, Esc or the close box
  MSGEV_TIMEOUT,  // timer 300
};

struct MsgButtons {
  const char *pszOk;      // new label of button 1, or null to keep the template's
  const char *pszCancel;  // new label of button 2, or null
  BOOL bShowOk;
  BOOL bShowCancel;
  BOOL bCentreOk;
  BOOL bCentreCancel;
};

const UINT MSGBOX_TIMER_ID = 300;
const UINT MSGBOX_ICON_BITS = 0xF0;

MsgCaption MessageCaptionFor(int nCode, BOOL bChinese);
// The time-out in ms, or 0 for a box that waits for the user.
UINT MessageTimeoutMs(int nCode);
MsgButtons MessageButtonsFor(UINT nType, BOOL bChinese);
// The button id the box returns (IDOK 1, IDCANCEL 2, IDYES 6, IDNO 7).
int MessageAnswerFor(UINT nType, MsgEvent ev);
