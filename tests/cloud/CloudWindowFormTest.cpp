// Every check of the upload form shows its message.
#include "tests/cloud/CloudWindowFixture.h"

namespace {

// Each case spoils one field of a complete form and submits it with real key presses, so the
// message seen belongs to that field alone.
TEST_F(CloudWindowTest, EachCheckOfTheFormShowsItsMessage) {
  g_bLoggedIn = 1;
  const std::string preset = WriteFileIn(m_dir, "check.jssh", "{}"), picture = WriteFileIn(m_dir, "check.bmp", Bmp());
  Run([&] {
    CUpDownDataDlg &up = Upload();
    // This also switches the price type to charged; the price field is disabled while the type is
    // free, and the price cases could not be typed.
    FillForm(preset, picture);
    struct Case {
      CEdit *pEdit;
      const wchar_t *text;
      const char *message;
      bool bEmptied;
    };
    const Case cases[] = {
        {&up.m_editName, L"   ", "The sound name cannot be empty", true},
        {&up.m_editName, L"a/b", "File name cannot contain special characters", true},
        {&up.m_editName, L"x:y", "File name cannot contain special characters", true},
        {&up.m_editPrice, L"", "Price data exception", true},
        {&up.m_editPrice, L"12.50", "The price must be a whole number from 0 to 2147483647", false},
        {&up.m_editPrice, L"-3", "The price must be a whole number from 0 to 2147483647", false},
        {&up.m_editPrice, L"2147483648", "The price must be a whole number from 0 to 2147483647", false},
        {&up.m_editFile, L"  ", "The sound file data cannot be empty", true},
        {&up.m_editIntroduce, L" ", "File description cannot be empty", true},
    };
    for (const Case &c : cases) {
      // The good text is kept and typed back after the case, otherwise an earlier failing check
      // would hide the later ones.
      const std::wstring good = Utf8ToWide(c.pEdit->GetWindowText());
      TypeInto(up, *c.pEdit, c.text);
      // Cleared just before submitting, so the comparison also proves that exactly one message
      // appears.
      m_messages.clear();
      AndWait([] { PressKey(VK_RETURN); });  // Enter submits wherever the focus is
      EXPECT_EQ(m_messages, std::vector<std::string>{c.message});
      if (c.bEmptied) {
        EXPECT_EQ(Text(*c.pEdit), "") << c.message;
      }
      TypeInto(up, *c.pEdit, good.c_str());
    }
    // A failed check stops the submission before anything is uploaded.
    EXPECT_EQ(Count(SHARE_PATH_UPLOAD), 0u);
  });
  // A new opening starts without a picture: the form asks for one.
  m_messages.clear();
  Run([&] {
    CUpDownDataDlg &up = Upload();
    TypeInto(up, up.m_editName, L"name");
    TypeInto(up, up.m_editFile, Utf8ToWide(preset.c_str()).c_str());
    TypeInto(up, up.m_editIntroduce, L"intro");
    // Name, file and description are filled in and the price keeps its default, so only the
    // missing picture is left to report.
    SubmitWithClick();
    EXPECT_EQ(Last(), "Businesses cover picture cannot be empty");
    EXPECT_EQ(Text(up.m_editName), "name");
  });
}

}  // namespace
