#include "app/PresetNameText.h"

#include <gtest/gtest.h>

namespace {

TEST(PresetNameText, LongAsciiNameShowsTwelveAndStoresThirteen) {
  std::string shown, stored;
  SplitPresetName("ABCDEFGHIJKLMNOPQRST", &shown, &stored);
  EXPECT_EQ("ABCDEFGHIJKL", shown);
  EXPECT_EQ("ABCDEFGHIJKLM", stored);
}

TEST(PresetNameText, ChineseOnlyNameStoresNothingAscii) {
  // Seven GBK characters (14 bytes): six whole ones (12 bytes) are shown, none is ASCII.
  const std::string gbk = "\xC4\xAC\xC8\xCF\xC4\xAC\xC8\xCF\xC4\xAC\xC8\xCF\xC4\xAC";
  std::string shown, stored;
  SplitPresetName(gbk, &shown, &stored);
  EXPECT_EQ(gbk.substr(0, 12), shown);
  EXPECT_EQ("", stored);
}

TEST(PresetNameText, WholeCharactersOnly) {
  struct Case {
    const char *pszName;
    const char *pszShown;
    const char *pszStored;
  };
  const Case kCases[] = {
      // Trail bytes in the ASCII range ("丂丄": 81 40 81 41) are no ASCII characters.
      {"\x81\x40\x81\x41", "\x81\x40\x81\x41", ""},
      {"A\x81\x40" "B\x81\x7A", "A\x81\x40" "B\x81\x7A", "AB"},
      // A character across the 13-byte cut is left out whole.
      {"ABCDEFGHIJKL\xC4\xAC", "ABCDEFGHIJKL", "ABCDEFGHIJKL"},
      {"ABCDEFGHIJ\x81\x40\x81\x41", "ABCDEFGHIJ\x81\x40", "ABCDEFGHIJ"},
      // A lead byte without a valid trail byte stands alone and is not ASCII.
      {"AB\x81", "AB\x81", "AB"},
      {"\x81\x7F" "C", "\x81\x7F" "C", "\x7F" "C"},
      {"\x80" "A\xFF", "\x80" "A\xFF", "A"},
  };
  for (const Case &c : kCases) {
    std::string shown, stored;
    SplitPresetName(c.pszName, &shown, &stored);
    EXPECT_EQ(c.pszShown, shown) << c.pszName;
    EXPECT_EQ(c.pszStored, stored) << c.pszName;
  }
}

TEST(PresetNameText, ShortAndMixedNames) {
  std::string shown, stored;
  SplitPresetName("KTV \xC4\xAC 1", &shown, &stored);
  EXPECT_EQ("KTV \xC4\xAC 1", shown);
  EXPECT_EQ("KTV  1", stored);
  SplitPresetName("", &shown, &stored);
  EXPECT_EQ("", shown);
  EXPECT_EQ("", stored);
  // Exactly 13 bytes whose 12th is not ASCII: all 13 are shown.
  SplitPresetName("ABCDEFGHIJK\xC4\xAC", &shown, &stored);
  EXPECT_EQ("ABCDEFGHIJK\xC4\xAC", shown);
  EXPECT_EQ("ABCDEFGHIJK", stored);
}

}  // namespace
