/*
 * Checks the conversions between UTF-8, GBK and wide strings, with byte-exact expectations
 * wherever the result is settled. Chinese text is written as escapes, so the expected bytes do not
 * depend on how this source is encoded.
 */
#include "framework/TextConv.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "中文名" in UTF-8 and in GBK.
const char kUtf8Name[] = "\xE4\xB8\xAD\xE6\x96\x87\xE5\x90\x8D";
const char kGbkName[] = "\xD6\xD0\xCE\xC4\xC3\xFB";

TEST(TextConv, ChineseNameRoundTripsThroughGbk) {
  const std::string gbk = Utf8ToGbk(kUtf8Name);
  EXPECT_EQ(gbk, std::string(kGbkName));
  EXPECT_STREQ(GbkToUtf8(gbk.c_str()), kUtf8Name);
  const std::string mixed = Utf8ToGbk("Mic 1 \xE4\xB8\xAD");
  EXPECT_EQ(mixed, "Mic 1 \xD6\xD0");
}

TEST(TextConv, GbkFieldEndsAtZeroByteOrLength) {
  // Conversion stops at the zero byte at index 6, so "zz" is not read. The literal is split
  // because a and b are hex digits and would extend the escape before them.
  const char field[16] = "\xD6\xD0\xCE\xC4" "ab\0zz";
  EXPECT_STREQ(GbkToUtf8(field, sizeof(field)), "\xE4\xB8\xAD\xE6\x96\x87" "ab");
  EXPECT_STREQ(GbkToUtf8(field, 2), "\xE4\xB8\xAD");
  EXPECT_STREQ(GbkToUtf8(nullptr, 4), "");
}

TEST(TextConv, BrokenInputIsReplacedNotDropped) {
  // A lead byte cut off by the field's end.
  const CString cut = GbkToUtf8("ab\xD6", 3);
  // Only the intact prefix and some extra length are checked; the replacement text itself is left
  // open.
  EXPECT_EQ(cut.Left(2), "ab");
  EXPECT_GT(cut.GetLength(), 2);
  // A character that has no GBK form (Thai ko kai).
  EXPECT_EQ(Utf8ToGbk("a\xE0\xB8\x81" "b"), "a?b");
}

TEST(TextConv, WideRoundTrip) {
  const std::wstring wide = Utf8ToWide(kUtf8Name);
  EXPECT_EQ(wide, std::wstring(L"\u4E2D\u6587\u540D"));
  EXPECT_STREQ(WideToUtf8(wide), kUtf8Name);
  EXPECT_STREQ(WideToUtf8(L"caf\u00E9"), "caf\xC3\xA9");
  EXPECT_TRUE(Utf8ToWide(static_cast<const char *>(nullptr)).empty());
  EXPECT_TRUE(Utf8ToWide("").empty());
  EXPECT_EQ(Utf8ToWide("a\xFF" "b"), std::wstring(L"a\uFFFDb"));
}

}  // namespace
