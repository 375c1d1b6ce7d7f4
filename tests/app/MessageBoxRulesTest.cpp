/*
 * Checks the rules of the message box as plain function calls, with no window opened: a code picks
 * the caption and the time-out, and a button type picks the labels, the buttons shown and the
 * value returned. The code and the type are separate inputs, so the tables for each can change
 * independently.
 */
#include "controls/logic/MessageBoxRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Only exact codes choose a caption: 1500 and -1 lie close to the listed ones and still get the
// default.
TEST(MessageBoxRules, CaptionsOfTheCodes) {
  struct Row { int nCode; BOOL bChinese; MsgCaption expected; };
  const Row rows[] = {
    {2000, TRUE, MSGCAP_PROMPT_CN}, {2000, FALSE, MSGCAP_PROMPT_EN},
    {2001, TRUE, MSGCAP_WARN_CN}, {2001, FALSE, MSGCAP_WARN_EN},
    // The negative codes fix the language whatever the flag says.
    {-2, FALSE, MSGCAP_PROMPT_CN}, {-3, TRUE, MSGCAP_PROMPT_EN},
    {-4, FALSE, MSGCAP_WARN_CN}, {-5, TRUE, MSGCAP_WARN_EN},
    {0, TRUE, MSGCAP_DEFAULT}, {1500, FALSE, MSGCAP_DEFAULT}, {-1, FALSE, MSGCAP_DEFAULT},
  };
  for (const Row &r : rows)
    EXPECT_EQ(r.expected, MessageCaptionFor(r.nCode, r.bChinese)) << r.nCode;
}

// A positive code is its own time-out in milliseconds, so 2001 both selects the warning caption
// and gives 2001 ms; 0 means no time-out.
TEST(MessageBoxRules, OnlyPositiveCodesTimeOut) {
  EXPECT_EQ(2000u, MessageTimeoutMs(2000));
  EXPECT_EQ(2001u, MessageTimeoutMs(2001));
  EXPECT_EQ(750u, MessageTimeoutMs(750));
  for (int code : {0, -2, -3, -4, -5})
    EXPECT_EQ(0u, MessageTimeoutMs(code)) << code;
}

TEST(MessageBoxRules, ButtonLabelsAndPlaces) {
  MsgButtons ok = MessageButtonsFor(0, FALSE);
  EXPECT_STREQ("OK", ok.pszOk);
  EXPECT_TRUE(ok.bShowOk && ok.bCentreOk);
  EXPECT_FALSE(ok.bShowCancel);
  EXPECT_STREQ("确定", MessageButtonsFor(0, TRUE).pszOk);

  MsgButtons yn = MessageButtonsFor(4, FALSE);
  EXPECT_STREQ("YES", yn.pszOk);
  EXPECT_STREQ("NO", yn.pszCancel);
  EXPECT_TRUE(yn.bShowOk && yn.bShowCancel);
  EXPECT_FALSE(yn.bCentreOk || yn.bCentreCancel);
  EXPECT_STREQ("否", MessageButtonsFor(4, TRUE).pszCancel);

  // Type 6 is a lone Quit here, unlike Win32's MB_CANCELTRYCONTINUE, which has the same value.
  MsgButtons quit = MessageButtonsFor(6, TRUE);
  EXPECT_STREQ("退出", quit.pszCancel);
  EXPECT_FALSE(quit.bShowOk);
  EXPECT_TRUE(quit.bShowCancel && quit.bCentreCancel);

  MsgButtons okCancel = MessageButtonsFor(1, TRUE);
  EXPECT_STREQ("确定", okCancel.pszOk);
  EXPECT_STREQ("取消", okCancel.pszCancel);

  // Icon bits or another button set: the template's labels and both buttons.
  for (UINT type : {0x30u, 0x24u, 3u, 2u}) {
    // The type is matched whole, without masking: 0x24 is MB_YESNO with the question icon, yet it
    // gets no YES/NO labels.
    MsgButtons b = MessageButtonsFor(type, FALSE);
    EXPECT_EQ(nullptr, b.pszOk) << type;
    EXPECT_EQ(nullptr, b.pszCancel) << type;
    EXPECT_TRUE(b.bShowOk && b.bShowCancel) << type;
  }
}

TEST(MessageBoxRules, Answers) {
  // The answers are the Win32 ids: 1 IDOK, 2 IDCANCEL, 6 IDYES, 7 IDNO. A timed-out type 4 thus
  // answers No.
  struct Row { UINT nType; int nOnOk, nOnCancel, nOnTimeout; };
  const Row rows[] = {
    {0, 1, 1, 1},   // Esc on a lone OK still answers OK
    {1, 1, 2, 2},
    {4, 6, 7, 7},
    {6, 2, 2, 2},   // Quit
    {0x30, 1, 2, 1},  // icon bits: the button pressed, the default button on time-out
    {3, 1, 2, 1},
  };
  for (const Row &r : rows) {
    EXPECT_EQ(r.nOnOk, MessageAnswerFor(r.nType, MSGEV_OK)) << r.nType;
    EXPECT_EQ(r.nOnCancel, MessageAnswerFor(r.nType, MSGEV_CANCEL)) << r.nType;
    EXPECT_EQ(r.nOnTimeout, MessageAnswerFor(r.nType, MSGEV_TIMEOUT)) << r.nType;
  }
}

}  // namespace
