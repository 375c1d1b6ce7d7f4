#include "controls/logic/MessageBoxRules.h"

namespace {

const int kIdOk = 1, kIdCancel = 2, kIdYes = 6, kIdNo = 7;

struct ButtonSetRow {
  UINT nSet;  // type & 0xF
  const char *pszOkEn, *pszOkCn, *pszCancelEn, *pszCancelCn;
  BOOL bShowOk, bShowCancel;
  int nOnOk, nOnCancel, nOnTimeout;
};

// Button sets the program uses: OK, OK/Cancel, Yes/No, Quit (whose only answer is 2,
// also for an Enter that reaches the hidden OK button).
const ButtonSetRow kButtonSets[] = {
  {0, "OK", "确定", nullptr, nullptr, TRUE, FALSE, kIdOk, kIdOk, kIdOk},
  {1, "OK", "确定", "Cancel", "取消", TRUE, TRUE, kIdOk, kIdCancel, kIdCancel},
  {4, "YES", "是", "NO", "否", TRUE, TRUE, kIdYes, kIdNo, kIdNo},
  {6, nullptr, nullptr, "Quit", "退出", FALSE, TRUE, kIdCancel, kIdCancel, kIdCancel},
};

const ButtonSetRow *FindSet(UINT nType) {
  if (nType & MSGBOX_ICON_BITS)
    return nullptr;
  for (const ButtonSetRow &row : kButtonSets) {
    if (row.nSet == (nType & 0xF))
      return &row;
  }
  return nullptr;
}

}  // namespace

MsgCaption MessageCaptionFor(int nCode, BOOL bChinese) {
  switch (nCode) {
    case MSGCODE_PROMPT_2S: return bChinese ? MSGCAP_PROMPT_CN : MSGCAP_PROMPT_EN;
    case MSGCODE_WARN_2S: return bChinese ? MSGCAP_WARN_CN : MSGCAP_WARN_EN;
    case MSGCODE_PROMPT_CN: return MSGCAP_PROMPT_CN;
    case MSGCODE_PROMPT_EN: return MSGCAP_PROMPT_EN;
    case MSGCODE_WARN_CN: return MSGCAP_WARN_CN;
    case MSGCODE_WARN_EN: return MSGCAP_WARN_EN;
    default: return MSGCAP_DEFAULT;
  }
}

UINT MessageTimeoutMs(int nCode) {
  return nCode > 0 ? static_cast<UINT>(nCode) : 0;
}

MsgButtons MessageButtonsFor(UINT nType, BOOL bChinese) {
  const ButtonSetRow *row = FindSet(nType);
  if (!row)  // the template as it stands: both buttons, their own labels
    return MsgButtons{nullptr, nullptr, TRUE, TRUE, FALSE, FALSE};
  MsgButtons b;
  b.pszOk = bChinese ? row->pszOkCn : row->pszOkEn;
  b.pszCancel = bChinese ? row->pszCancelCn : row->pszCancelEn;
  b.bShowOk = row->bShowOk;
  b.bShowCancel = row->bShowCancel;
  // A lone button stands in the middle.
  b.bCentreOk = row->bShowOk && !row->bShowCancel;
  b.bCentreCancel = row->bShowCancel && !row->bShowOk;
  return b;
}

int MessageAnswerFor(UINT nType, MsgEvent ev) {
  const ButtonSetRow *row = FindSet(nType);
  if (!row)  // other boxes answer the button pressed; a time-out takes the default button
    return ev == MSGEV_CANCEL ? kIdCancel : kIdOk;
  switch (ev) {
    case MSGEV_OK: return row->nOnOk;
    case MSGEV_CANCEL: return row->nOnCancel;
    default: return row->nOnTimeout;
  }
}
