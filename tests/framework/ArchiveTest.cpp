/*
 * Archive output is checked here byte for byte against a memory file, then read back, so both the
 * stored format and the round trip are pinned down. A storing archive fills a CMemFile, and Close
 * or the end of its scope pushes out what it buffered before the file is inspected. A loading
 * archive over the same file then has to read the values in the order they were stored, because no
 * type tags are written. Other cases feed in damaged bytes, use the wrong direction, and move
 * records larger than the buffer.
 */
#include "framework/Archive.h"
#include "framework/MemFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Rewinds before and after reading, so the result covers the whole file and a loading archive made
// next starts at byte 0.
std::vector<BYTE> Contents(CMemFile &file) {
  std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
  file.SeekToBegin();
  if (!bytes.empty()) {
    EXPECT_EQ(file.Read(bytes.data(), static_cast<UINT>(bytes.size())), bytes.size());
  }
  file.SeekToBegin();
  return bytes;
}

TEST(CArchive, TypedValuesRoundTripLittleEndianWithoutTags) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    // The static type of each operand decides how many bytes are stored, so the casts are part of
    // the test. The widths are 1+1+2+2+4+4+4+8+4+4+4, or 38 bytes.
    ar << static_cast<BYTE>(0x12) << 'A' << static_cast<WORD>(0x3456) << static_cast<short>(-2) << -3
       << 0x89ABCDEFu << 1.5f << -0.25 << static_cast<BOOL>(TRUE) << static_cast<LONG>(-4) << static_cast<DWORD>(5);
    ar.Close();
  }
  const std::vector<BYTE> expected = {
      0x12, 0x41, 0x56, 0x34, 0xFE, 0xFF,              // BYTE, char, WORD, short
      0xFD, 0xFF, 0xFF, 0xFF, 0xEF, 0xCD, 0xAB, 0x89,  // int, UINT
      0x00, 0x00, 0xC0, 0x3F,                          // float 1.5
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xD0, 0xBF,  // double -0.25
      0x01, 0x00, 0x00, 0x00,                          // BOOL
      0xFC, 0xFF, 0xFF, 0xFF, 0x05, 0x00, 0x00, 0x00,  // LONG, DWORD
  };
  EXPECT_EQ(Contents(file), expected);

  CArchive ar(&file, CArchive::load);
  BYTE by = 0;
  char ch = 0;
  WORD w = 0;
  short sh = 0;
  int n = 0;
  unsigned int u = 0;
  float f = 0;
  double d = 0;
  BOOL b = FALSE;
  LONG l = 0;
  DWORD dw = 0;
  ar >> by >> ch >> w >> sh >> n >> u >> f >> d >> b >> l >> dw;
  EXPECT_EQ(by, 0x12);
  EXPECT_EQ(ch, 'A');
  EXPECT_EQ(w, 0x3456);
  EXPECT_EQ(sh, -2);
  EXPECT_EQ(n, -3);
  EXPECT_EQ(u, 0x89ABCDEFu);
  EXPECT_EQ(f, 1.5f);
  EXPECT_EQ(d, -0.25);
  EXPECT_EQ(b, TRUE);
  EXPECT_EQ(l, -4);
  EXPECT_EQ(dw, 5u);
  // The reads above used up all 38 bytes, so one more must throw rather than return a stale or
  // zero value.
  EXPECT_THROW(ar >> by, CArchiveException);
}

struct PrefixCase {
  int length;
  std::vector<BYTE> prefix;
};

TEST(CArchive, StringLengthPrefixWidensAtItsBoundaries) {
  // Lengths below 255 take one byte. From 255 to 0xFFFD a 0xFF is followed by a 16-bit length, and
  // from 0xFFFE two more 0xFF bytes lead to a 32-bit one. 0xFFFE cannot use the 16-bit form, as FF
  // FE FF is the UTF-16 marker rejected in the damaged input test.
  const PrefixCase cases[] = {
      {0, {0x00}},
      {254, {0xFE}},
      {255, {0xFF, 0xFF, 0x00}},
      {0xFFFD, {0xFF, 0xFD, 0xFF}},
      {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
      {0x10005, {0xFF, 0xFF, 0xFF, 0x05, 0x00, 0x01, 0x00}},
  };
  for (const auto &c : cases) {
    CString text;
    for (int i = 0; i < c.length; ++i) text += static_cast<char>('a' + i % 26);
    CMemFile file;
    {
      // The buffer of 64 here and of 100 below is smaller than the longer strings, so these have
      // to cross it. No Close is called: leaving the scope must flush.
      CArchive ar(&file, CArchive::store, 64);
      ar << text << static_cast<BYTE>(0x7E);
    }
    const std::vector<BYTE> bytes = Contents(file);
    ASSERT_EQ(bytes.size(), c.prefix.size() + static_cast<size_t>(c.length) + 1) << c.length;
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(c.prefix.size())), c.prefix)
        << c.length;
    EXPECT_EQ(std::string(bytes.begin() + static_cast<long>(c.prefix.size()), bytes.end() - 1), text.str());

    CArchive ar(&file, CArchive::load, 100);
    CString back;
    BYTE tail = 0;
    // The tail byte shows that the load consumed exactly the prefix and the text, no more and no
    // less.
    ar >> back >> tail;
    EXPECT_EQ(back, text) << c.length;
    EXPECT_EQ(tail, 0x7E);
  }
}

TEST(CArchive, StringsKeepTheirBytes) {
  const CString name("\xE4\xB8\xAD\xE6\x96\x87 Out 1");
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar << name << "MVR5120_Map";
  }
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  CString a, b;
  ar >> a >> b;
  EXPECT_EQ(a, name);
  EXPECT_EQ(b, "MVR5120_Map");
  // Lengths count bytes, not characters: two Chinese characters of 3 bytes plus " Out 1" make 12,
  // and each string has a one-byte prefix.
  EXPECT_EQ(file.GetLength(), 1u + 12 + 1 + 11);
}

TEST(CArchive, DamagedInputThrowsInsteadOfTrustingIt) {
  struct Damage {
    const char *what;
    std::vector<BYTE> bytes;
    int cause;
  };
  // The third entry announces 0xFFFFFFF0 characters but supplies one, so the claimed length must
  // end in endOfFile, not in a result.
  const Damage cases[] = {
      {"short int", {0x01, 0x02, 0x03}, CArchiveException::endOfFile},
      {"string cut short", {0x05, 'a', 'b'}, CArchiveException::endOfFile},
      {"string claiming 4 GB", {0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF, 'x'}, CArchiveException::endOfFile},
      {"UTF-16 string marker", {0xFF, 0xFE, 0xFF, 0x01, 'x', 0}, CArchiveException::badSchema},
  };
  for (const auto &c : cases) {
    // The table is const, so the file gets a writable copy, declared first so that it outlives the
    // file using it.
    std::vector<BYTE> bytes = c.bytes;
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    try {
      // The string cut short is also 3 bytes long, so the first byte is needed to pick out the one
      // integer case.
      if (c.bytes.size() == 3 && c.bytes[0] == 0x01) {
        int n = 0;
        ar >> n;
      } else {
        CString s;
        ar >> s;
      }
      ADD_FAILURE() << c.what << ": no exception";
    } catch (const CArchiveException &e) {
      EXPECT_EQ(e.m_cause, c.cause) << c.what;
    }
  }
}

TEST(CArchive, WrongDirectionIsRefused) {
  CMemFile file;
  CArchive storing(&file, CArchive::store);
  int n = 0;
  EXPECT_THROW(storing >> n, CArchiveException);
  CArchive loading(&file, CArchive::load);
  try {
    loading << 1;
    ADD_FAILURE() << "stored into a loading archive";
  } catch (const CArchiveException &e) {
    EXPECT_EQ(e.m_cause, CArchiveException::readOnly);
  }
  EXPECT_FALSE(loading.IsStoring());
  EXPECT_TRUE(loading.IsLoading());
}

TEST(CArchive, LargeRecordsCrossTheBufferAndCloseLeavesFileInPlace) {
  CMemFile file;
  std::vector<BYTE> block(10000);
  // The pattern repeats only after 256 bytes, so two neighbouring 128-byte chunks stored in the
  // wrong order would show up.
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<BYTE>(i * 7);
  {
    CArchive ar(&file, CArchive::store, 128);
    ar.Write(block.data(), static_cast<UINT>(block.size()));
    ar << 42;
    ar.Close();
    EXPECT_EQ(ar.GetFile(), nullptr);
  }
  // The 10000-byte block carries no length prefix; the int adds the other 4 bytes.
  EXPECT_EQ(file.GetLength(), 10004u);
  file.SeekToBegin();
  std::vector<BYTE> back(block.size());
  CArchive ar(&file, CArchive::load, 4096);
  EXPECT_EQ(ar.Read(back.data(), static_cast<UINT>(back.size())), back.size());
  EXPECT_EQ(back, block);
  ar.Close();
  // The archive read ahead; closing puts the file back where the archive stood.
  EXPECT_EQ(file.GetPosition(), 10000u);
  EXPECT_EQ(ar.GetFile(), nullptr);
}

}  // namespace
