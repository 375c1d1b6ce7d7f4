/*
 * Disk, memory and text files are put through the same kind of work: write, seek, read back, and
 * check lengths and error causes. The disk tests share one path through a fixture that deletes it
 * after each test. Writers sit in their own scope so that the file is closed before it is opened
 * again. Open reports failure by returning FALSE and filling an optional exception object, while
 * constructors, reads, writes and seeks throw.
 */
#include "framework/File.h"
#include "framework/MemFile.h"
#include "framework/StdioFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// A file in the test's working folder, with a Chinese name, removed afterwards.
class CFileTest : public ::testing::Test {
protected:
  // The escapes spell UTF-8 bytes, so the name does not depend on the encoding of the source;
  // u8path reads it the same way.
  const char *m_path = "tk57_fw_\xE6\xB5\x8B\xE8\xAF\x95.bin";
  // Runs after the locals of the test body are destroyed, so the file is no longer open. A file
  // that is already gone is no error here.
  void TearDown() override { std::filesystem::remove(std::filesystem::u8path(m_path)); }
};

TEST_F(CFileTest, WritesReadsSeeksAndMeasuresAUtf8Path) {
  {
    CFile file(m_path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    file.Write("hello world", 11);
    file.Close();
  }
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::u8path(m_path)));
  CFile file;
  ASSERT_TRUE(file.Open(m_path, CFile::modeReadWrite | CFile::shareDenyWrite));
  EXPECT_EQ(file.GetLength(), 11u);
  char buf[16] = {};
  EXPECT_EQ(file.Read(buf, 5), 5u);
  EXPECT_STREQ(buf, "hello");
  file.Write("_", 1);  // switching from reading to writing mid-file
  // Five bytes read and one written put the position at 6, so two back is 4. From there to the end
  // at 11 are 7 bytes.
  EXPECT_EQ(file.Seek(-2, CFile::current), 4u);
  EXPECT_EQ(file.Read(buf, 16), 7u);  // short read at the end, no exception
  EXPECT_EQ(std::string(buf, 7), "o_world");
  EXPECT_EQ(file.Read(buf, 16), 0u);
  file.SetLength(3);
  EXPECT_EQ(file.GetLength(), 3u);
  EXPECT_EQ(file.SeekToEnd(), 3u);
  EXPECT_EQ(file.GetFilePath(), m_path);
}

TEST_F(CFileTest, CreateTruncatesUnlessAskedNotTo) {
  { CFile(m_path, CFile::modeCreate | CFile::modeWrite).Write("12345", 5); }
  { CFile file(m_path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite); EXPECT_EQ(file.GetLength(), 5u); }
  { CFile file(m_path, CFile::modeCreate | CFile::modeWrite); EXPECT_EQ(file.GetLength(), 0u); }
  // With the file gone, modeNoTruncate must not stop modeCreate from making a new one.
  std::filesystem::remove(std::filesystem::u8path(m_path));
  CFile created(m_path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
  EXPECT_EQ(created.GetLength(), 0u);
}

TEST_F(CFileTest, FailuresReportTheirCause) {
  CFile file;
  CFileException error;
  EXPECT_FALSE(file.Open("no_such_folder/none.bin", CFile::modeRead, &error));
  EXPECT_NE(error.m_cause, CFileException::none);
  EXPECT_EQ(error.m_strFileName, "no_such_folder/none.bin");
  EXPECT_FALSE(file.Open("tk57_missing.bin", CFile::modeRead, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  // Without an exception object the failure still comes back as FALSE and nothing is thrown.
  EXPECT_FALSE(file.Open("", CFile::modeRead));
  EXPECT_FALSE(file.IsOpen());
  try {
    CFile thrown("tk57_missing.bin", CFile::modeRead);
    ADD_FAILURE() << "opened a missing file";
  } catch (const CFileException &e) {
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    EXPECT_NE(std::string(e.what()).find("tk57_missing.bin"), std::string::npos);
  }
  char buf[4];
  try {
    file.Read(buf, 4);
    ADD_FAILURE() << "read a closed file";
  } catch (const CException &e) {
    EXPECT_EQ(static_cast<const CFileException &>(e).m_cause, CFileException::invalidFile);
  }
  EXPECT_THROW(file.Write(buf, 1), CFileException);
  EXPECT_THROW(file.GetLength(), CFileException);
  // A file opened for reading refuses writes.
  { CFile(m_path, CFile::modeCreate | CFile::modeWrite).Write("x", 1); }
  CFile readOnly(m_path, CFile::modeRead);
  EXPECT_THROW(readOnly.Write("y", 1), CFileException);
  EXPECT_THROW(readOnly.Seek(-5, CFile::begin), CFileException);
}

TEST(CMemFile, GrowsZeroFillsGapsAndRefusesBadSeeks) {
  CMemFile file(16);
  file.Write("abc", 3);
  // Seeking past the end is allowed and does not change the length. The write at 5 then makes it
  // 6, with bytes 3 and 4 zero.
  EXPECT_EQ(file.Seek(2, CFile::end), 5u);
  file.Write("z", 1);
  EXPECT_EQ(file.GetLength(), 6u);
  file.SeekToBegin();
  char buf[8] = {};
  EXPECT_EQ(file.Read(buf, 8), 6u);
  // The explicit length is needed because the expected text contains zero bytes.
  EXPECT_EQ(std::string(buf, 6), std::string("abc\0\0z", 6));
  EXPECT_EQ(file.Read(buf, 8), 0u);
  EXPECT_THROW(file.Seek(-1, CFile::begin), CFileException);
  EXPECT_THROW(file.Seek(0, 7), CFileException);
  // Shortening the file also pulls the position back from 6 to 2, so the next write starts there
  // and ends at 100002.
  file.SetLength(2);
  EXPECT_EQ(file.GetPosition(), 2u);
  std::string big(100000, 'q');
  file.Write(big.data(), static_cast<UINT>(big.size()));
  EXPECT_EQ(file.GetLength(), 100002u);
  file.Close();
  EXPECT_THROW(file.Read(buf, 1), CFileException);
}

TEST(CMemFile, CallersBufferIsNeverOutgrown) {
  BYTE buffer[4] = {1, 2, 3, 4};
  CMemFile file(buffer, sizeof(buffer));
  EXPECT_EQ(file.GetLength(), 4u);
  BYTE b = 0;
  EXPECT_EQ(file.Read(&b, 1), 1u);
  EXPECT_EQ(b, 1);
  file.Write("\x09\x08", 2);
  EXPECT_EQ(buffer[1], 9);
  try {
    // One byte read and two written leave the position at 3. Two more would need 5 bytes in a
    // buffer of 4, and it is not replaced by a larger one.
    file.Write("\x07\x06", 2);
    ADD_FAILURE() << "wrote past the caller's buffer";
  } catch (const CFileException &e) {
    EXPECT_EQ(e.m_cause, CFileException::diskFull);
  }
  // With a third argument the same buffer counts as spare room, so the length starts at 0 instead
  // of 4.
  CMemFile empty(buffer, sizeof(buffer), 64);
  EXPECT_EQ(empty.GetLength(), 0u);
  CFileException error;
  EXPECT_FALSE(empty.Open("x", CFile::modeRead, &error));
}

}  // namespace

namespace {

TEST_F(CFileTest, TextFilesReadBackLineByLine) {
  {
    CStdioFile out(m_path, CFile::modeCreate | CFile::modeWrite | CFile::typeText);
    out.WriteString("a,b,c\n");
    out.WriteString(std::string(600, 'x').c_str());
    out.WriteString("\n\nlast");
  }
  CStdioFile in(m_path, CFile::modeRead | CFile::typeText);
  CString line;
  EXPECT_TRUE(in.ReadString(line));
  EXPECT_EQ(line, "a,b,c");
  EXPECT_TRUE(in.ReadString(line));
  EXPECT_EQ(line.GetLength(), 600);
  // An empty line still returns TRUE; the return value, not the text, tells when the file has
  // ended.
  EXPECT_TRUE(in.ReadString(line));
  EXPECT_TRUE(line.IsEmpty());
  char piece[3];
  // The size includes the terminator, so 3 gives two characters, and the rest of the line stays
  // for the next read.
  EXPECT_STREQ(in.ReadString(piece, sizeof(piece)), "la");
  EXPECT_TRUE(in.ReadString(line));
  EXPECT_EQ(line, "st");
  EXPECT_FALSE(in.ReadString(line));
  EXPECT_EQ(in.ReadString(piece, sizeof(piece)), nullptr);
}

}  // namespace
