// The document's archive files: the expected bytes are laid out here from the file
// formats themselves, the writers must produce them and the readers take them back;
// a wrong marker, a mode number beyond the four delay modes and a file cut short
// anywhere change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/MVR512Doc.h"
#include "framework/Archive.h"
#include "framework/MemFile.h"
#include "model/DataDefine.h"
#include "model/KTV_OutData.h"

namespace {

using Bytes = std::vector<BYTE>;

const int kLock = KTV_IMG_LOCK;

BYTE *Raw(void *p) { return static_cast<BYTE *>(p); }

void Append(Bytes &out, const void *p, size_t n) {
  const BYTE *b = static_cast<const BYTE *>(p);
  out.insert(out.end(), b, b + n);
}

// A marker is one length byte and then the characters without a closing zero: "Mode_File" takes 1
// + 9 = 10 bytes, so the data after it starts at offset 10.
void AppendMarker(Bytes &out, const char *psz) {
  out.push_back(static_cast<BYTE>(strlen(psz)));
  Append(out, psz, strlen(psz));
}

// Everything the readers may change, to see that a refused file changed none of it.
struct Snapshot {
  DEVICE_IMAGE cur;
  DEVICE_IMAGE presets[KTV_PRESET_COUNT];
  SYSTEM_BLOCK sys;
  XOVER_ITEM xover[KTV_OUT_COUNT];
  int bLocked;
  short nLevel0;
  Snapshot() {
    cur = g_CurImage;
    memcpy(presets, g_PresetImage, sizeof presets);
    sys = g_SysBlock;
    memcpy(xover, g_XoverTable, sizeof xover);
    bLocked = g_bDataLocked;
    // The level lives in the document, which this constructor cannot reach; Take() fills it in.
    nLevel0 = 0;
  }
  bool Same(const Snapshot &o) const {
    return memcmp(&cur, &o.cur, sizeof cur) == 0 && memcmp(presets, o.presets, sizeof presets) == 0 &&
           memcmp(&sys, &o.sys, sizeof sys) == 0 && memcmp(xover, o.xover, sizeof xover) == 0 &&
           bLocked == o.bLocked && nLevel0 == o.nLevel0;
  }
};

// One document method serves both directions, depending on whether the archive stores or loads, so
// Write and Read below take the same pointer.
typedef BOOL (CMVR512Doc::*ArchiveOp)(CArchive &);

// Puts the global data and the document into a known state before each test and runs the archive
// methods on files in memory, so that the tests can compare bytes and global state directly.
class DocArchiveTest : public ::testing::Test {
protected:
  void SetUp() override {
    InitData();
    g_bDataLocked = 0;
    g_strLockPassword = "";
    // The factor 37 makes the presets differ from each other and the factor 7 makes neighbouring
    // bytes differ, so a swapped or shifted image shows. Byte 3 of preset 2 is 2 * 37 + 3 * 7 =
    // 95.
    for (int p = 0; p < KTV_PRESET_COUNT; ++p)
      for (int i = 0; i < KTV_IMAGE_SIZE; ++i)
        Raw(&g_PresetImage[p])[i] = static_cast<BYTE>(p * 37 + i * 7);
    // The fields get separate value ranges (0x10, 0x20, 0x40 and 0x80 upwards), so a wrong byte in
    // a file tells which field it came from.
    for (int i = 0; i < 8; ++i) {
      g_SysBlock.pc_source_set[i] = static_cast<BYTE>(0x10 + i);
      g_SysBlock.system_data[i] = static_cast<BYTE>(0x20 + i);
    }
    for (int i = 0; i < 16; ++i)
      g_SysBlock.system_spk_type[i] = static_cast<BYTE>(0x40 + i);
    for (int i = 0; i < 98; ++i)
      g_SysBlock.sound_delay_field[i] = static_cast<BYTE>(0x80 + i);
    // Index 96 holds the current delay mode and index 97 the mode last read from a file. They
    // follow four blocks of 24 bytes, one for each mode.
    g_SysBlock.sound_delay_field[96] = 2;
    g_SysBlock.sound_delay_field[97] = 0;
    // The writers export the channels into g_CurImage first, so the channels must start out
    // matching that image.
    m_Doc.GetKtvData()->LoadFromImage(Raw(&g_CurImage), -1);
  }

  Bytes Write(ArchiveOp op, BOOL *pResult = nullptr) {
    CMemFile file;
    BOOL bResult;
    {
      // The archive is closed and destroyed before the file's length is taken, because it may hold
      // written bytes in a buffer until then.
      CArchive ar(&file, CArchive::store);
      bResult = (m_Doc.*op)(ar);
      ar.Close();
    }
    if (pResult)
      *pResult = bResult;
    Bytes out(static_cast<size_t>(file.GetLength()));
    file.Seek(0, CFile::begin);
    if (!out.empty())
      file.Read(out.data(), static_cast<UINT>(out.size()));
    return out;
  }

  // 1 read, 0 refused, -1 the archive's end of file.
  int Read(ArchiveOp op, Bytes bytes) {
    // The bytes parameter is a copy that outlives the file and the archive, so the memory file can
    // work on it directly and the caller's bytes stay as they are.
    CMemFile file(bytes.empty() ? nullptr : bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    try {
      return (m_Doc.*op)(ar) ? 1 : 0;
    } catch (const CArchiveException &) {
      // Running out of data is kept apart from a refusal, so a test can tell a short file from a
      // marker or mode number that was turned down.
      return -1;
    }
  }

  Snapshot Take() {
    Snapshot s;
    s.nLevel0 = m_Doc.GetKtvData()->GetOutput(0)->GetLevel();
    return s;
  }

  // Every cut of a good file, and a wrong marker, must leave everything as it was.
  void ExpectRefusals(ArchiveOp op, const Bytes &good, const std::vector<size_t> &cuts) {
    const Snapshot before = Take();
    for (size_t cut : cuts) {
      // A cut at the full size would be the good file itself, which is read and changes the data.
      // A failure here leaves only this helper, not the calling test.
      ASSERT_LT(cut, good.size());
      EXPECT_EQ(-1, Read(op, Bytes(good.begin(), good.begin() + static_cast<long>(cut)))) << "cut at " << cut;
      EXPECT_TRUE(before.Same(Take())) << "cut at " << cut;
    }
    Bytes wrong = good;
    // Byte 0 is the marker's length, so index 2 is its second letter: "MVR5120_Map" becomes
    // "MvR5120_Map". The length still fits, so the reader gets a whole marker and must refuse it
    // by comparing (0), not by reaching the end (-1).
    wrong[2] ^= 0x20;  // one letter of the marker in the other case
    EXPECT_EQ(0, Read(op, wrong));
    EXPECT_TRUE(before.Same(Take())) << "wrong marker";
  }

  CMVR512Doc m_Doc;
};

// The first offset where two files differ, or -1; the size when one is a prefix.
long FirstDifference(const Bytes &a, const Bytes &b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i])
      return static_cast<long>(i);
  return a.size() == b.size() ? -1 : static_cast<long>(n);
}

// The 31 system bytes in file order, from the system block.
Bytes SystemBytes(const SYSTEM_BLOCK &s) {
  // The source src[0] is stored twice, at positions 0 and 6, while src[2] and d[7] are not stored
  // at all. These 15 bytes and the 16 speaker types make 31.
  const BYTE *src = s.pc_source_set, *d = s.system_data;
  Bytes b = {src[0], d[2], d[0], d[1], src[1], d[3], src[0], src[3], src[4], src[5], src[6], src[7], d[4], d[5], d[6]};
  Append(b, s.system_spk_type, 16);
  return b;
}

// Takes an offset within the current image, not within the file. A locked file of all presets has
// this part of the image XORed with 0xC5, so byte 2023 is plain and byte 2024 is changed; the
// single preset file is scrambled from byte 0. Both leave 2312 and 2313 plain.
bool IsScrambledInAllFile(int i) { return i >= 2024 && i != 2312 && i != 2313; }

TEST_F(DocArchiveTest, AllPresetsFileLayoutPlainAndLocked) {
  m_Doc.GetKtvData()->GetOutput(0)->SetLevel(555);
  const Bytes plain = Write(&CMVR512Doc::ArchiveAllPresets);
  // Copied after the write, since writing exports the channels into g_CurImage; a copy taken
  // earlier would lack the level 555.
  const DEVICE_IMAGE exported = g_CurImage;
  EXPECT_EQ(555, exported.out[0].wLevel) << "the channels are exported first";

  Bytes want;
  AppendMarker(want, "MVR5120_ALLFile_2.0");
  Append(want, g_PresetImage, sizeof g_PresetImage);
  Append(want, &exported, sizeof exported);
  // The current image starts at 30020: 20 marker bytes, then 30000 bytes of preset images.
  EXPECT_EQ(' ', want[30020 + kLock]);
  Bytes sys = SystemBytes(g_SysBlock);
  want.insert(want.end(), sys.begin(), sys.end());
  // 20 marker bytes + 30000 for the presets + 5000 for the current image + 31 system bytes =
  // 35051.
  ASSERT_EQ(35051u, want.size());
  EXPECT_EQ(-1, FirstDifference(want, plain));

  g_bDataLocked = 1;
  g_strLockPassword = "ab12cd";
  const Bytes locked = Write(&CMVR512Doc::ArchiveAllPresets);
  ASSERT_EQ(plain.size(), locked.size());
  EXPECT_EQ('!', g_CurImage.out[0].lock.byMarker) << "the lock record stays in the image";
  // Derives each locked byte from the plain file. The offset i is negative in the marker and the
  // presets and beyond the image in the system bytes, so those must be unchanged. The lock record
  // goes in before the scrambling: where the password is scrambled, 'a' (0x61) is stored as 0xA4.
  // The byte at kLock + 1 keeps its plain value, as it is not part of marker or password.
  for (size_t f = 0; f < plain.size(); ++f) {
    const int i = static_cast<int>(f) - 30020;
    BYTE expect = plain[f];
    if (i == kLock)
      expect = '!';
    else if (i >= kLock + 2 && i < kLock + 8)
      expect = static_cast<BYTE>("ab12cd"[i - kLock - 2]);
    if (i >= 0 && i < KTV_IMAGE_SIZE && IsScrambledInAllFile(i))
      expect ^= 0xC5;
    ASSERT_EQ(expect, locked[f]) << "file byte " << f;
  }

  // Reading it back gives the plain image with the lock record, and the lock.
  g_bDataLocked = 0;
  // With the image zeroed and the lock cleared, whatever is found after reading must come from the
  // file.
  memset(&g_CurImage, 0, sizeof g_CurImage);
  ASSERT_EQ(1, Read(&CMVR512Doc::ArchiveAllPresets, locked));
  EXPECT_EQ(1, g_bDataLocked);
  DEVICE_IMAGE wantImage = exported;
  memcpy(&wantImage.out[0].lock, "! ab12cd", 8);
  // The copy above also put a blank over the byte between marker and password; that byte is the
  // link state, which locking leaves alone, so it is put back.
  wantImage.out[0].lock.byLinked = exported.out[0].lock.byLinked;
  EXPECT_EQ(0, memcmp(&wantImage, &g_CurImage, sizeof wantImage));
  EXPECT_EQ(555, m_Doc.GetKtvData()->GetOutput(0)->GetLevel()) << "channels loaded from the image";
}

TEST_F(DocArchiveTest, AllPresetsFileReadTakesEverySystemByteAndCorrectsTheSource) {
  // A file laid out by hand: preset images, a plain current image, then 31 numbered bytes.
  DEVICE_IMAGE presets[KTV_PRESET_COUNT];
  for (int p = 0; p < KTV_PRESET_COUNT; ++p)
    memset(&presets[p], 0x60 + p, sizeof presets[p]);
  DEVICE_IMAGE cur = g_CurImage;
  cur.out[3].wLevel = 432;
  // A blank marker means an unlocked image, so reading this file must clear the lock that is set
  // below.
  cur.out[0].lock.byMarker = ' ';
  auto makeFile = [&](BYTE bySource1, BYTE bySource2) {
    Bytes f;
    AppendMarker(f, "MVR5120_ALLFile_2.0");
    Append(f, presets, sizeof presets);
    Append(f, &cur, sizeof cur);
    for (int k = 0; k < 31; ++k)
      f.push_back(static_cast<BYTE>(0xA0 + k));
    // Offsets 35020 and 35026 are system bytes 0 and 6, the two copies of the source. Giving them
    // different values shows which one the reader keeps.
    f[35020] = bySource1;
    f[35026] = bySource2;
    return f;
  };

  g_SysBlock.pc_source_set[2] = 3;  // a layout mode that corrects nothing
  g_bDataLocked = 1;
  ASSERT_EQ(1, Read(&CMVR512Doc::ArchiveAllPresets, makeFile(0x55, 1)));
  EXPECT_EQ(0, g_bDataLocked);
  EXPECT_EQ(0, memcmp(presets, g_PresetImage, sizeof presets));
  EXPECT_EQ(0, memcmp(&cur, &g_CurImage, sizeof cur));
  EXPECT_EQ(432, m_Doc.GetKtvData()->GetOutput(3)->GetLevel());
  const SYSTEM_BLOCK &s = g_SysBlock;
  EXPECT_EQ(1, s.pc_source_set[0]) << "the second copy stays";
  // Listed in file order from system byte 1. The expected values skip 0xA6, because byte 6 was
  // replaced by the second copy of the source.
  const BYTE got[] = {s.system_data[2], s.system_data[0], s.system_data[1], s.pc_source_set[1], s.system_data[3],
                      s.pc_source_set[3], s.pc_source_set[4], s.pc_source_set[5], s.pc_source_set[6],
                      s.pc_source_set[7], s.system_data[4], s.system_data[5], s.system_data[6]};
  const BYTE expect[] = {0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE};
  EXPECT_EQ(0, memcmp(expect, got, sizeof got));
  // The speaker types follow the first 15 system bytes, so they start at 0xA0 + 15 = 0xAF.
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(0xAF + i, s.system_spk_type[i]);
  EXPECT_EQ(3, s.pc_source_set[2]) << "the layout mode is not in the file";
  // system_data[7] is not in the file either and keeps the 0x20 + 7 from SetUp.
  EXPECT_EQ(0x27, s.system_data[7]);

  // Layout mode, source in the file -> source after reading (current source 3).
  struct Case { BYTE mode, source, want; } cases[] = {
      {0, 0, 3}, {0, 2, 3}, {0, 1, 1}, {1, 0, 3}, {1, 2, 2}, {2, 2, 3}, {2, 0, 0}, {5, 0, 0}};
  g_nCurSource = 3;
  // Mode 0 replaces sources 0 and 2 by the current one, mode 1 replaces 0, mode 2 replaces 2, and
  // mode 5 leaves 0 as it is. The first copy is 9 each time and must not show up in the result.
  for (const Case &c : cases) {
    // The reader takes the layout mode from the system block, so it has to be set before the read.
    g_SysBlock.pc_source_set[2] = c.mode;
    ASSERT_EQ(1, Read(&CMVR512Doc::ArchiveAllPresets, makeFile(9, c.source)));
    EXPECT_EQ(c.want, g_SysBlock.pc_source_set[0]) << "mode " << int(c.mode) << " source " << int(c.source);
  }
}

TEST_F(DocArchiveTest, SinglePresetFileLockedRoundTrip) {
  m_Doc.GetKtvData()->GetOutput(5)->SetLevel(321);
  const Bytes plain = Write(&CMVR512Doc::ArchiveSinglePreset);
  Bytes want;
  AppendMarker(want, "MVR5120_File_2.0");
  Append(want, &g_CurImage, sizeof g_CurImage);
  // 17 marker bytes and the 5000 bytes of the image.
  ASSERT_EQ(5017u, want.size());
  EXPECT_EQ(' ', want[17 + kLock]);
  EXPECT_EQ(-1, FirstDifference(want, plain));

  g_bDataLocked = 1;
  g_strLockPassword = "x9Y8z7";
  const Bytes locked = Write(&CMVR512Doc::ArchiveSinglePreset);
  // Taken after the locked write, so that it includes the lock record which the file must hold.
  const DEVICE_IMAGE exported = g_CurImage;
  EXPECT_EQ(0, memcmp(&exported.out[0].lock.szPassword, "x9Y8z7", 6));
  ASSERT_EQ(5017u, locked.size());
  for (int i = 0; i < KTV_IMAGE_SIZE; ++i) {
    const BYTE b = Raw(const_cast<DEVICE_IMAGE *>(&exported))[i];
    ASSERT_EQ((i == 2312 || i == 2313) ? b : BYTE(b ^ 0xC5), locked[17 + i]) << "image byte " << i;
  }

  // A filler unlike the exported image, so a byte the reader leaves out shows in the comparison.
  memset(&g_CurImage, 0x5A, sizeof g_CurImage);
  g_bDataLocked = 0;
  ASSERT_EQ(1, Read(&CMVR512Doc::ArchiveSinglePreset, locked));
  EXPECT_EQ(1, g_bDataLocked);
  EXPECT_EQ(0, memcmp(&exported, &g_CurImage, sizeof exported)) << "the exact exported image";
  EXPECT_EQ(321, m_Doc.GetKtvData()->GetOutput(5)->GetLevel());

  // The plain file carries a blank lock marker, so reading it takes the lock off again.
  ASSERT_EQ(1, Read(&CMVR512Doc::ArchiveSinglePreset, plain));
  EXPECT_EQ(0, g_bDataLocked);
}

TEST_F(DocArchiveTest, ModeFileLayoutAndModeNumbers) {
  const Bytes written = Write(&CMVR512Doc::ArchiveModeFile);
  Bytes want;
  AppendMarker(want, "Mode_File");
  want.push_back(2);
  // SetUp made mode 2 the current one, and its 24 bytes start at 2 * 24 = 48.
  Append(want, g_SysBlock.sound_delay_field + 48, 24);
  ASSERT_EQ(35u, want.size());
  EXPECT_EQ(-1, FirstDifference(want, written));

  Bytes file;
  AppendMarker(file, "Mode_File");
  file.push_back(3);
  for (int k = 0; k < 24; ++k)
    file.push_back(static_cast<BYTE>(k + 1));
  ASSERT_EQ(1, Read(&CMVR512Doc::ArchiveModeFile, file));
  EXPECT_EQ(3, g_SysBlock.sound_delay_field[97]);
  EXPECT_EQ(2, g_SysBlock.sound_delay_field[96]) << "the current mode stays";
  // Mode 3 starts at 3 * 24 = 72, and the file's data at 11, after the marker and the mode number.
  // Byte 71, checked next, is the last of mode 2 and shows that the copy does not begin too early.
  EXPECT_EQ(0, memcmp(g_SysBlock.sound_delay_field + 72, file.data() + 11, 24));
  EXPECT_EQ(0x80 + 71, g_SysBlock.sound_delay_field[71]);

  // Only the four delay modes exist: any larger number is refused with nothing changed.
  for (BYTE m : {BYTE(4), BYTE(5), BYTE(200), BYTE(255)}) {
    const Snapshot before = Take();
    // Mode 4 would start at 4 * 24 = 96, on top of the two mode numbers. The file is complete, so
    // the refusal must come from the number itself.
    file[10] = m;
    EXPECT_EQ(0, Read(&CMVR512Doc::ArchiveModeFile, file)) << int(m);
    EXPECT_TRUE(before.Same(Take())) << int(m);
  }
}

TEST_F(DocArchiveTest, OutputMapKeepsSlopeBeforeFamily) {
  const Bytes written = Write(&CMVR512Doc::ArchiveOutputMap);
  // 12 marker bytes + 16 speaker types + 12 outputs of 8 bytes = 124.
  ASSERT_EQ(124u, written.size());
  Bytes want;
  AppendMarker(want, "MVR5120_Map");
  Append(want, g_SysBlock.system_spk_type, 16);
  for (int j = 0; j < KTV_OUT_COUNT; ++j) {
    const XOVER_ITEM &x = g_CurImage.out[j].xover;
    // Frequencies are stored low byte first.
    const BYTE rec[8] = {BYTE(x.wHpfFreq), BYTE(x.wHpfFreq >> 8), x.byHpfSlope, x.byHpfFamily,
                         BYTE(x.wLpfFreq), BYTE(x.wLpfFreq >> 8), x.byLpfSlope, x.byLpfFamily};
    Append(want, rec, 8);
  }
  EXPECT_EQ(-1, FirstDifference(want, written));

  Bytes file;
  AppendMarker(file, "MVR5120_Map");
  for (int i = 0; i < 16; ++i)
    file.push_back(static_cast<BYTE>(i + 1));
  for (int j = 0; j < KTV_OUT_COUNT; ++j) {
    // Every field gets its own range, so an exchange of slope and family would show. For output 3
    // the first two bytes are 0x03 and 0x01, read as 0x103.
    const BYTE rec[8] = {BYTE(j), 0x01, BYTE(0x10 + j), BYTE(0x20 + j), BYTE(j), 0x02, BYTE(0x30 + j), BYTE(0x40 + j)};
    Append(file, rec, 8);
  }
  // Writing takes the crossovers from the current image, but reading fills g_XoverTable; this copy
  // shows that the image is left alone.
  const DEVICE_IMAGE before = g_CurImage;
  ASSERT_EQ(1, Read(&CMVR512Doc::ArchiveOutputMap, file));
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(i + 1, g_SysBlock.system_spk_type[i]);
  for (int j = 0; j < KTV_OUT_COUNT; ++j) {
    const XOVER_ITEM &x = g_XoverTable[j];
    EXPECT_EQ(0x100 + j, x.wHpfFreq);
    EXPECT_EQ(0x10 + j, x.byHpfSlope);
    EXPECT_EQ(0x20 + j, x.byHpfFamily);
    EXPECT_EQ(0x200 + j, x.wLpfFreq);
    EXPECT_EQ(0x30 + j, x.byLpfSlope);
    EXPECT_EQ(0x40 + j, x.byLpfFamily);
  }
  EXPECT_EQ(0, memcmp(&before, &g_CurImage, sizeof before)) << "the table is not applied to the outputs";
}

// Short files of each format, cut in the marker, in the images and in the last bytes.
TEST_F(DocArchiveTest, ShortFilesAndWrongMarkersChangeNothing) {
  // The two image files are written locked and then tried with the lock off, so a reader that sets
  // the lock before it has the whole file is caught.
  g_bDataLocked = 1;
  g_strLockPassword = "qwerty";
  const Bytes all = Write(&CMVR512Doc::ArchiveAllPresets);
  const Bytes single = Write(&CMVR512Doc::ArchiveSinglePreset);
  g_bDataLocked = 0;
  const Bytes mode = Write(&CMVR512Doc::ArchiveModeFile);
  const Bytes map = Write(&CMVR512Doc::ArchiveOutputMap);
  // Something other than the files' data everywhere, and a channel value to watch.
  for (int p = 0; p < KTV_PRESET_COUNT; ++p)
    memset(&g_PresetImage[p], 0x33, sizeof(DEVICE_IMAGE));
  memset(&g_SysBlock, 0x44, sizeof g_SysBlock);
  memset(g_XoverTable, 0x55, sizeof g_XoverTable);
  m_Doc.GetKtvData()->GetOutput(0)->SetLevel(111);

  // The cuts fall in the marker, right after it (20), after the first preset (5020), after the
  // last (30020), one byte before the end of the current image (35019), right after it (35020) and
  // one byte before the end of the file.
  ExpectRefusals(&CMVR512Doc::ArchiveAllPresets, all, {0, 10, 20, 5020, 30020, 35019, 35020, 35050});
  ExpectRefusals(&CMVR512Doc::ArchiveSinglePreset, single, {0, 16, 17, 2000, 5016});
  // A cut at 10 lacks the mode number, one at 11 has the number but no data, and one at 34 lacks
  // the last byte.
  ExpectRefusals(&CMVR512Doc::ArchiveModeFile, mode, {5, 10, 11, 34});
  // The speaker types lie at 12 to 27 and the crossover records from 28. A cut at 100 ends cleanly
  // after nine records, (100 - 28) / 8, and must still leave the table untouched.
  ExpectRefusals(&CMVR512Doc::ArchiveOutputMap, map, {11, 12, 27, 28, 100, 123});
}

}  // namespace
