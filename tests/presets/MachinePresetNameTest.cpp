// The machine-preset name rules: the checks before a save, in their order, and the slot
// labels broken between whole characters.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/TextConv.h"
#include "model/DataDefine.h"
#include "presets/MachinePresetName.h"

namespace {

class MachinePresetNameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < KTV_PRESET_COUNT; ++i)
      memset(g_PresetImage[i].szName, 0, KTV_NAME_SIZE);
    SetStored(2, "Party");
    SetStored(4, "卡拉OK");
    // A 15-byte name the processor can hold: only its first 13 bytes count.
    memcpy(g_PresetImage[4].szName, "ABCDEFGHIJKLMNO", 15);
  }
  static void SetStored(int nPreset, const char *pszUtf8) {
    const std::string gbk = Utf8ToGbk(pszUtf8);
    memcpy(g_PresetImage[nPreset - 1].szName, gbk.data(), gbk.size());
  }
};

TEST_F(MachinePresetNameTest, ChecksComeInOrderAndTheFieldHoldsThirteenBytes) {
  struct Case {
    const char *pszName;
    int nPreset;
    CMachinePresetName::Verdict want;
  } cases[] = {
      {"", 1, CMachinePresetName::NAME_EMPTY},
      {"   ", 1, CMachinePresetName::NAME_BLANK},
      {" Party ", 1, CMachinePresetName::NAME_OK},  // blanks are kept and make it another name
      {"Party", 1, CMachinePresetName::NAME_USED},
      {"Party", 2, CMachinePresetName::NAME_OK},  // its own name again
      {"party", 1, CMachinePresetName::NAME_OK},  // case counts
      {"卡拉OK", 3, CMachinePresetName::NAME_USED},
      {"ABCDEFGHIJKLM", 1, CMachinePresetName::NAME_USED},  // equal in 13 bytes to slot 5
      {"ABCDEFGHIJKL", 1, CMachinePresetName::NAME_OK},
      {"ABCDEFGHIJKLMN", 1, CMachinePresetName::NAME_TOO_LONG},
      {"一二三四五六", 1, CMachinePresetName::NAME_OK},      // 12 bytes
      {"一二三四五六a", 1, CMachinePresetName::NAME_OK},     // 13 bytes
      {"一二三四五六七", 1, CMachinePresetName::NAME_TOO_LONG},  // 14 bytes
      {"a 一二三四五六", 1, CMachinePresetName::NAME_TOO_LONG},  // 14 bytes, aligned
      {"          一", 1, CMachinePresetName::NAME_OK},
  };
  for (const Case &c : cases)
    EXPECT_EQ(c.want, CMachinePresetName::Check(c.pszName, c.nPreset)) << c.pszName << " for " << c.nPreset;
  // The checked name is left in the scratch field, zero-filled.
  ASSERT_EQ(CMachinePresetName::NAME_OK, CMachinePresetName::Check("一二三四五六a", 1));
  const std::string gbk = Utf8ToGbk("一二三四五六a");
  EXPECT_EQ(0, memcmp(g_szPresetNameBuf, gbk.data(), 13));
  EXPECT_EQ(0, g_szPresetNameBuf[13]);
  EXPECT_STREQ("Char len error!", CMachinePresetName::Message(CMachinePresetName::NAME_TOO_LONG, FALSE));
  EXPECT_STREQ("已有相同的机器预置场景名!", CMachinePresetName::Message(CMachinePresetName::NAME_USED, TRUE));
  EXPECT_EQ(nullptr, CMachinePresetName::Message(CMachinePresetName::NAME_OK, FALSE));
}

TEST_F(MachinePresetNameTest, LabelsBreakBetweenWholeCharacters) {
  struct Case {
    const char *pszIn;
    const char *pszWant;
  } cases[] = {
      {"", ""},
      {"Memory1", "Memory1"},
      {"ABCDEFGHIJKLM", "ABCDEFGHIJKLM"},
      {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLM\nNO"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLM\nNOPQRSTUVWXYZ"},  // no empty last line
      {"一二三四五六七", "一二三四五六\n七"},  // the seventh would straddle byte 13
      {"a一二三四五六七", "a一二三四五六\n七"},
      {"ab一二三四五六七", "ab一二三四五\n六七"},
  };
  for (const Case &c : cases)
    EXPECT_STREQ(c.pszWant, CMachinePresetName::Wrap(c.pszIn, 13)) << c.pszIn;
  const std::string gbk = Utf8ToGbk("a一");
  EXPECT_EQ(1, CMachinePresetName::CharBytes(gbk, 0));
  EXPECT_EQ(2, CMachinePresetName::CharBytes(gbk, 1));
  EXPECT_EQ(1, CMachinePresetName::CharBytes(std::string("\xD2"), 0));  // a lone lead byte
}

}  // namespace
