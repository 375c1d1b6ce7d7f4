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
  // Seven GBK characters (14 bytes): 13 bytes are shown, none is ASCII.
  const std::string gbk = "\xC4\xAC\xC8\xCF\xC4\xAC\xC8\xCF\xC4\xAC\xC8\xCF\xC4\xAC";
  std::string shown, stored;
  SplitPresetName(gbk, &shown, &stored);
  EXPECT_EQ(gbk.substr(0, 13), shown);
  EXPECT_EQ("", stored);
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
