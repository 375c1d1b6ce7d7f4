/*
 * String operations are checked for their text and for the number they return, which is a
 * position, a count or the new length. Slices and edits clamp arguments that are out of range,
 * searches answer -1, and direct element access throws. Text is handled as bytes, with case
 * changes limited to ASCII. Many tests edit one string step by step, so their order matters.
 */
#include "framework/String.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SliceCase {
  const char *what;
  CString result;
  const char *expected;
};

TEST(CString, SlicesClampOutOfRangeArguments) {
  const CString s("abcdef");
  // The results are computed while the table is built. A negative start is moved to 0 without
  // shortening the count, so Mid(-3,2) gives "ab".
  const SliceCase cases[] = {
      {"Mid(2)", s.Mid(2), "cdef"},         {"Mid(2,3)", s.Mid(2, 3), "cde"},
      {"Mid(4,10)", s.Mid(4, 10), "ef"},    {"Mid(-3,2)", s.Mid(-3, 2), "ab"},
      {"Mid(9)", s.Mid(9), ""},             {"Mid(1,-1)", s.Mid(1, -1), ""},
      {"Left(3)", s.Left(3), "abc"},        {"Left(99)", s.Left(99), "abcdef"},
      {"Left(-1)", s.Left(-1), ""},         {"Right(2)", s.Right(2), "ef"},
      {"Right(99)", s.Right(99), "abcdef"}, {"Right(0)", s.Right(0), ""},
      {"SpanIncluding", CString("123abc").SpanIncluding("0123456789"), "123"},
      {"SpanExcluding", CString("key=value").SpanExcluding("=;"), "key"},
  };
  for (const auto &c : cases) EXPECT_STREQ(c.result, c.expected) << c.what;
}

TEST(CString, SearchesAnswerMinusOneWhenAbsent) {
  const CString s("a.b.c");
  EXPECT_EQ(s.Find('.'), 1);
  EXPECT_EQ(s.Find('.', 2), 3);
  EXPECT_EQ(s.Find('x'), -1);
  EXPECT_EQ(s.Find("b.c"), 2);
  EXPECT_EQ(s.Find("b", 99), -1);
  EXPECT_EQ(s.Find('.', -1), -1);
  EXPECT_EQ(s.ReverseFind('.'), 3);
  EXPECT_EQ(s.ReverseFind('x'), -1);
  // The answer is the earliest match in the string, not the first character of the set: b at 2
  // comes before c at 4.
  EXPECT_EQ(s.FindOneOf("cb"), 2);
  EXPECT_EQ(s.FindOneOf("xyz"), -1);
}

TEST(CString, EditsReportCountsAndLengths) {
  CString s("a-b-c");
  EXPECT_EQ(s.Replace('-', '+'), 2);
  EXPECT_STREQ(s, "a+b+c");
  EXPECT_EQ(s.Replace("+", "--"), 2);
  EXPECT_STREQ(s, "a--b--c");
  // An empty search text matches nothing, so the string is left as it was.
  EXPECT_EQ(s.Replace("", "x"), 0);
  EXPECT_EQ(s.Remove('-'), 4);
  EXPECT_STREQ(s, "abc");
  EXPECT_EQ(s.Insert(1, "XY"), 5);
  EXPECT_STREQ(s, "aXYbc");
  EXPECT_EQ(s.Insert(99, '!'), 6);
  EXPECT_STREQ(s, "aXYbc!");
  EXPECT_EQ(s.Delete(1, 2), 4);
  EXPECT_STREQ(s, "abc!");
  // The string has 4 characters, so just the last one goes. A start beyond the end, as in the next
  // call, removes nothing.
  EXPECT_EQ(s.Delete(3, 50), 3);
  EXPECT_EQ(s.Delete(7), 3);
  EXPECT_STREQ(s, "abc");
  CString self("ab");
  // The replacement contains the search text, so the scan must go on after the inserted part or it
  // would never finish.
  EXPECT_EQ(self.Replace("ab", "abab"), 1);
  EXPECT_STREQ(self, "abab");
}

TEST(CString, TrimAndCaseTouchOnlyAscii) {
  CString s(" \t 中文 Ab \r\n");
  s.Trim();
  // The bytes of the Chinese characters lie above the ASCII range and must pass through trimming
  // and case changes untouched.
  EXPECT_STREQ(s, "中文 Ab");
  s.MakeUpper();
  EXPECT_STREQ(s, "中文 AB");
  s.MakeLower();
  EXPECT_STREQ(s, "中文 ab");
  EXPECT_STREQ(CString("xxaxx").TrimLeft('x'), "axx");
  EXPECT_STREQ(CString("xxaxx").TrimRight('x'), "xxa");
  EXPECT_STREQ(CString("-=a=-").Trim("=-"), "a");
  EXPECT_STREQ(CString("    ").Trim(), "");
  EXPECT_STREQ(CString("abc").MakeReverse(), "cba");
}

TEST(CString, ComparisonsOrderBytesAndFoldAsciiCase) {
  const CString s("Abc");
  EXPECT_EQ(s.Compare("Abc"), 0);
  // Bytes are compared by value, and 'A' (65) comes before 'a' (97).
  EXPECT_LT(s.Compare("abc"), 0);
  EXPECT_GT(s.Compare("Ab"), 0);
  EXPECT_EQ(s.CompareNoCase("aBC"), 0);
  EXPECT_LT(s.CompareNoCase("abd"), 0);
  EXPECT_GT(s.CompareNoCase("ab"), 0);
  EXPECT_TRUE(s == "Abc");
  EXPECT_TRUE("Abc" == s);
  EXPECT_TRUE(s != CString("abc"));
  EXPECT_TRUE(CString("a") < CString("b"));
  EXPECT_TRUE(CString("a") < "b");
  // A null pointer is accepted and sorts before this non-empty string.
  EXPECT_EQ(s.Compare(nullptr), 1);
}

TEST(CString, ConcatenatesAndFormats) {
  CString s = CString("a") + "b" + 'c' + CString("d");
  s = "<" + s;
  s = '[' + s;
  s += "]";
  s += '!';
  EXPECT_STREQ(s, "[<abcd]!");
  // The width of 5 includes the decimal point, so 3.14159 becomes 003.1.
  s.Format("%d-%05.1f-%s-%c", -12, 3.14159, "x", 'y');
  EXPECT_STREQ(s, "-12-003.1-x-y");
  s.AppendFormat("%s", "+");
  EXPECT_STREQ(s, "-12-003.1-x-y+");
  // An argument that points into the string being formatted.
  s.Format("(%s)", s.GetString());
  EXPECT_STREQ(s, "(-12-003.1-x-y+)");
  std::string big(5000, 'z');
  s.Format("%s", big.c_str());
  EXPECT_EQ(s.GetLength(), 5000);
  s.Format("%s", "");
  EXPECT_TRUE(s.IsEmpty());
}

TEST(CString, BufferAccessFollowsReleaseLength) {
  CString s("old");
  char *p = s.GetBuffer(16);
  // GetBuffer(16) leaves room for 16 characters and a terminator, hence 17. ReleaseBuffer without
  // a length then measures the text up to its terminator.
  snprintf(p, 17, "%s", "new text");
  s.ReleaseBuffer();
  EXPECT_STREQ(s, "new text");
  EXPECT_EQ(s.GetLength(), 8);
  p = s.GetBuffer(0);
  p[0] = 'N';
  // An explicit length cuts the text there, so "New text" becomes "New".
  s.ReleaseBuffer(3);
  EXPECT_STREQ(s, "New");
  p = s.GetBufferSetLength(2);
  // This variant sets the length at once, before any release.
  EXPECT_EQ(s.GetLength(), 2);
  s.ReleaseBuffer();
  EXPECT_STREQ(s, "Ne");
}

TEST(CString, ElementAccessAndTokens) {
  CString s("abc");
  s.SetAt(1, 'X');
  EXPECT_EQ(s.GetAt(1), 'X');
  EXPECT_EQ(s[2], 'c');
  EXPECT_THROW(s.GetAt(3), std::out_of_range);
  EXPECT_THROW(s.SetAt(-1, 'a'), std::out_of_range);
  EXPECT_EQ(CString('-', 3), "---");
  EXPECT_EQ(CString("abcdef", 2), "ab");
  // The cast picks the string constructor; a null pointer gives an empty string.
  EXPECT_EQ(CString(static_cast<const char *>(nullptr)), "");

  const CString list(",a,,bc,");
  // Tokenize keeps its place in pos between calls. Leading and doubled commas yield no empty
  // tokens, so an empty result together with pos at -1 means the end.
  int pos = 0;
  EXPECT_STREQ(list.Tokenize(",", pos), "a");
  EXPECT_STREQ(list.Tokenize(",", pos), "bc");
  EXPECT_STREQ(list.Tokenize(",", pos), "");
  EXPECT_EQ(pos, -1);
  s.Empty();
  EXPECT_TRUE(s.IsEmpty());
}

}  // namespace
