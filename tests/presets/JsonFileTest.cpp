// The PC preset files: files made by the independent generator are read as the format
// says, the writer reproduces them byte for byte, rejected files change nothing, and a
// failing write keeps the old file.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/File.h"
#include "framework/FileException.h"
#include "model/DataDefine.h"
#include "model/Globals.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LockRecord.h"
#include "presets/JsonFile.h"
#include "presets/PresetFileStore.h"
#include "tests/presets/PresetFileGenerator.h"

using presetgen::FileRecipe;
using presetgen::MakeFile;
using presetgen::MakeText;
using presetgen::SampleRecipe;

namespace {

// Byte offsets into a DEVICE_IMAGE taken as a flat array, for the checks that compare raw bytes
// with the generator's; kLock is where the marker byte of the lock record in output 0 stands.
const int kOut0 = KTV_IMG_OUT;
const int kLock = KTV_IMG_LOCK;

// Gives an empty vector when the file can't be opened, so a missing file shows up as a mismatch in
// the caller's comparison. The character is kept in an int because a scrambled file may hold the
// byte 0xFF, which must not be taken for EOF.
std::vector<uint8_t> ReadDisk(const char *path) {
  std::vector<uint8_t> bytes;
  if (FILE *f = fopen(path, "rb")) {
    int c;
    while ((c = fgetc(f)) != EOF)
      bytes.push_back(static_cast<uint8_t>(c));
    fclose(f);
  }
  return bytes;
}

// Replaces whatever the path held. A failed open is recorded as a test failure but leaves only
// this helper; the calling test runs on.
void WriteDisk(const char *path, const std::vector<uint8_t> &bytes) {
  FILE *f = fopen(path, "wb");
  ASSERT_NE(nullptr, f);
  if (!bytes.empty())
    fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

bool Exists(const char *path) {
  FILE *f = fopen(path, "rb");
  if (f)
    fclose(f);
  return f != nullptr;
}

const BYTE *Bytes(const void *p) { return static_cast<const BYTE *>(p); }

// Everything a read may change.
struct Snapshot {
  DEVICE_IMAGE cur;
  DEVICE_IMAGE presets[KTV_PRESET_COUNT];
  SYSTEM_BLOCK sys;
  int bLocked;
  CString strPassword;
  CString strMachineType;

  // Call it before the step under test and compare afterwards with ExpectSame. Header entry 11,
  // the machine type, stands in for the header as a whole.
  static Snapshot Take(const CJsonFile &f) {
    Snapshot s;
    s.cur = g_CurImage;
    memcpy(s.presets, g_PresetImage, sizeof(s.presets));
    s.sys = g_SysBlock;
    s.bLocked = g_bDataLocked;
    s.strPassword = g_strLockPassword;
    s.strMachineType = f.Header().strInfo[11];
    return s;
  }
  // EXPECT rather than ASSERT, so one run names all the areas that differ, with the case's name in
  // front.
  void ExpectSame(const Snapshot &o, const std::string &what) const {
    EXPECT_EQ(0, memcmp(&cur, &o.cur, sizeof(cur))) << what << ": current image";
    EXPECT_EQ(0, memcmp(presets, o.presets, sizeof(presets))) << what << ": stored presets";
    EXPECT_EQ(0, memcmp(&sys, &o.sys, sizeof(sys))) << what << ": system block";
    EXPECT_EQ(bLocked, o.bLocked) << what << ": lock flag";
    EXPECT_EQ(strPassword, o.strPassword) << what << ": password";
    EXPECT_EQ(strMachineType, o.strMachineType) << what << ": header values";
  }
};

class JsonFileTest : public ::testing::Test {
protected:
  // Some tests call this again to start over within one test. It resets the globals only: m_File
  // keeps its header values, upload time and file store.
  void SetUp() override {
    InitData();
    g_bDataLocked = 0;
    g_strLockPassword = "";
    // Something other than the file's data everywhere.
    memset(&g_CurImage, 0x11, sizeof(g_CurImage));
    // A different fill byte per preset (0x20, 0x21 and so on) makes a preset written to the wrong
    // slot visible.
    for (int p = 0; p < KTV_PRESET_COUNT; ++p)
      memset(&g_PresetImage[p], 0x20 + p, sizeof(DEVICE_IMAGE));
    memset(&g_SysBlock, 0x33, sizeof(g_SysBlock));
    // The fill above left 0x11 in the marker; a blank makes the record agree with g_bDataLocked
    // being 0.
    g_CurImage.out[0].lock.byMarker = ' ';
  }

  // Reads from memory without touching the disk. The result is 1 for an accepted file and 0 for a
  // rejected one.
  int Read(const std::vector<uint8_t> &bytes, bool bComplete) {
    return m_File.ReadFileBytes(bytes.data(), bytes.size(), bComplete ? TRUE : FALSE);
  }

  // The image, presets and system bytes a read of recipe must leave.
  void ExpectLoaded(const FileRecipe &recipe, const Snapshot &before) {
    // Checks both sides of a read: the bytes a file carries must equal the recipe's, and the bytes
    // between them must still be those of the snapshot taken before the read. It holds after a
    // write too, since writing must leave the image plain.
    const BYTE *cur = Bytes(&g_CurImage);
    EXPECT_EQ(0, memcmp(cur, recipe.current.data(), 16)) << "name";
    for (int i = 0; i < KTV_MUSIC_COUNT; ++i) {
      // Music blocks lie 288 bytes apart. A file carries the first 112 bytes of a block and the
      // other 176 stay as they were; block 2, for example, starts 576 bytes past KTV_IMG_MUSIC.
      const int ofs = KTV_IMG_MUSIC + 288 * i;
      EXPECT_EQ(0, memcmp(cur + ofs, recipe.current.data() + ofs, 112)) << "music " << i;
      EXPECT_EQ(0, memcmp(cur + ofs + 112, Bytes(&before.cur) + ofs + 112, 176)) << "music tail " << i;
    }
    // The expected outputs are the recipe's with the lock record put in: the marker follows the
    // lock flag, and the password goes two bytes after it because the byte between them is the
    // link flag, which stays as the recipe has it.
    std::vector<uint8_t> want(recipe.current.begin() + kOut0, recipe.current.end());
    want[kLock - kOut0] = recipe.bLocked ? '!' : ' ';
    if (recipe.bLocked)
      memcpy(&want[kLock - kOut0 + 2], recipe.strPassword.data(), 6);
    EXPECT_EQ(0, memcmp(cur + kOut0, want.data(), want.size())) << "outputs";
    EXPECT_EQ(0, memcmp(cur + 16, Bytes(&before.cur) + 16, KTV_IMG_MUSIC - 16)) << "effect, mic, bytes 16..31";
    // The system block splits into 0..49 from the file, 50..97 kept, 98..137 from the file and
    // 138..147 kept. If a field is added or moved, these four ranges must still meet without a
    // gap.
    const BYTE *sys = Bytes(&g_SysBlock);
    EXPECT_EQ(0, memcmp(sys, recipe.system.data(), 50)) << "sound_delay_field 0..49";
    EXPECT_EQ(0, memcmp(sys + 50, Bytes(&before.sys) + 50, 48)) << "delay modes beyond the file";
    EXPECT_EQ(0, memcmp(sys + 98, recipe.system.data() + 98, 40)) << "source, system, speakers, password data";
    EXPECT_EQ(0, memcmp(sys + 138, Bytes(&before.sys) + 138, 10)) << "transfer bytes";
    EXPECT_EQ(recipe.bLocked ? 1 : 0, g_bDataLocked);
    if (recipe.bLocked) {
      // The length 6 is given so that the comparison covers exactly the six password bytes, blanks
      // included.
      EXPECT_EQ(CString(recipe.strPassword.c_str(), 6), g_strLockPassword);
    }
  }

  // Lives as long as the test, so it outlasts objects local to a test body; a test that hands it
  // the address of such an object takes it back before it ends.
  CJsonFile m_File;
};

// ---- generator files in, writer files out -------------------------------------------------

TEST_F(JsonFileTest, GeneratedFilesReadAsTheFormatSaysAndTheWriterGivesTheSameBytes) {
  for (bool bComplete : {false, true}) {
    for (bool bLocked : {false, true}) {
      // The four combinations share one test, so the globals are refilled for each; otherwise data
      // left by the previous read could pass for data of this one.
      SetUp();
      SCOPED_TRACE(std::string(bComplete ? "complete" : "single") + (bLocked ? " locked" : " unlocked"));
      const FileRecipe recipe = SampleRecipe(bComplete, bLocked);
      const std::vector<uint8_t> file = MakeFile(recipe);
      const Snapshot before = Snapshot::Take(m_File);
      ASSERT_EQ(1, Read(file, bComplete));
      ExpectLoaded(recipe, before);
      for (int p = 0; p < KTV_PRESET_COUNT; ++p) {
        const BYTE *img = Bytes(&g_PresetImage[p]);
        // A single file holds the current data only, so its read must leave the presets byte for
        // byte as they were.
        if (!bComplete) {
          EXPECT_EQ(0, memcmp(img, Bytes(&before.presets[p]), sizeof(DEVICE_IMAGE))) << "preset " << p + 1;
          continue;
        }
        EXPECT_EQ(0, memcmp(img, recipe.presets[p].data(), 16)) << "preset name " << p + 1;
        // 3552 is 12 outputs of 296 bytes. They are compared as stored, even for a locked file,
        // because the lock scrambles the outputs of the current data alone.
        EXPECT_EQ(0, memcmp(img + kOut0, recipe.presets[p].data() + kOut0, 3552)) << "preset outputs, never scrambled";
      }
      EXPECT_EQ("木吉他", std::string(m_File.Header().strInfo[3].GetString())) << "GBK header text in UTF-8";

      // The time is part of the file, so it is pinned to the generator's; with the time of the
      // write in it the two files could not be equal.
      m_File.SetUploadTime("2024-03-07 09:05:03");
      const char *path = bComplete ? "gen_out.jsah" : "gen_out.jssh";
      ASSERT_EQ(1, bComplete ? m_File.WriteCompleteFile(path) : m_File.WriteSingleFile(g_szDevVersion, &g_CurImage, path));
      const std::vector<uint8_t> written = ReadDisk(path);
      // The sizes are compared apart from the contents: a failure then shows two numbers, while
      // the content check below doesn't print the whole file.
      EXPECT_EQ(file.size(), written.size());
      EXPECT_TRUE(file == written) << "the writer's file differs from the generator's";
      // The image keeps its outputs plain after a locked write.
      ExpectLoaded(recipe, before);
      remove(path);
    }
  }
}

TEST_F(JsonFileTest, WritingWhileLockedScramblesOnlyTheCurrentOutputsAndSetsTheRecord) {
  g_bDataLocked = 1;
  g_strLockPassword = "XY";  // shorter: zero bytes follow
  // The fill left 0x11 here; a flag of 1 is easy to recognise in the file text searched below.
  g_CurImage.out[0].lock.byLinked = 1;
  const DEVICE_IMAGE plain = g_CurImage;
  m_File.SetUploadTime("2024-03-07 09:05:03");
  ASSERT_EQ(1, m_File.WriteSingleFile(nullptr, nullptr, "locked.jssh"));
  EXPECT_EQ('!', g_CurImage.out[0].lock.byMarker);
  EXPECT_EQ(0, memcmp(g_CurImage.out[0].lock.szPassword, "XY\0\0\0\0", 6));
  // Output 1 is compared because output 0 rightly changes: the write puts the marker and password
  // into its lock record.
  EXPECT_EQ(0, memcmp(&g_CurImage.out[1], &plain.out[1], sizeof(OUT_BLOCK))) << "the image stays plain";

  std::vector<uint8_t> bytes = ReadDisk("locked.jssh");
  // The position scrambling is an XOR, so applying it a second time gives back the JSON text. The
  // outputs inside that text are still scrambled by the lock's own XOR with 0xC5.
  presetgen::Scramble(bytes);
  const std::string text(bytes.begin(), bytes.end());
  // Output 0's bytes 288.. in the file: '!' and the link flag plain, the password scrambled.
  char want[64];
  // Entries 287 to 295 of output 0, up to the closing bracket: 0x11 ^ 0xC5 is 212, then 33 and 1
  // plain, 'X' gives 157, 'Y' gives 156, and the four zero bytes that pad the password give 197
  // each.
  snprintf(want, sizeof(want), "%d, %d, %d, %d, %d, 197, 197, 197, 197]", 0x11 ^ 0xC5, '!', 1, 'X' ^ 0xC5,
           'Y' ^ 0xC5);
  EXPECT_NE(std::string::npos, text.find(want)) << want;
  remove("locked.jssh");

  g_bDataLocked = 0;
  // A marker that is neither '!' nor a blank, so that the blank found afterwards can only come
  // from the write.
  g_CurImage.out[0].lock.byMarker = 'Q';
  ASSERT_EQ(1, m_File.WriteSingleFile(nullptr, nullptr, "open.jssh"));
  EXPECT_EQ(' ', g_CurImage.out[0].lock.byMarker);
  remove("open.jssh");
}

TEST_F(JsonFileTest, FewerGroupsChangeOnlyTheirPresetsAndExtraEntriesAreIgnored) {
  FileRecipe recipe = SampleRecipe(true, false);
  // The first group is the current data, so three groups fill the current image and presets 1 and
  // 2. The loop below therefore starts at index 2, which is preset 3.
  recipe.nGroups = 3;
  const Snapshot before = Snapshot::Take(m_File);
  ASSERT_EQ(1, Read(MakeFile(recipe), true));
  EXPECT_EQ(0, memcmp(Bytes(&g_CurImage.out[5]), recipe.current.data() + kOut0 + 296 * 5, 296));
  EXPECT_EQ(0, memcmp(g_PresetImage[1].szName, recipe.presets[1].data(), 16)) << "preset 2 from group 2";
  for (int p = 2; p < KTV_PRESET_COUNT; ++p)
    EXPECT_EQ(0, memcmp(&g_PresetImage[p], &before.presets[p], sizeof(DEVICE_IMAGE))) << "preset " << p + 1;

  // The read above replaced the globals, so the second half starts from the fill pattern again.
  SetUp();
  recipe = SampleRecipe(true, false);
  recipe.nGroups = 9;  // groups beyond seven are ignored
  recipe.nMusicArrays = 5;  // a fifth music array is ignored
  ASSERT_EQ(1, Read(MakeFile(recipe), true));
  // Index 5 is filled by the seventh group, the last one that is used.
  EXPECT_EQ(0, memcmp(g_PresetImage[5].szName, recipe.presets[5].data(), 16));
}

TEST_F(JsonFileTest, OnlyTheLockMarkerLocksARead) {
  // A stray byte where the marker stands leaves the data unlocked and unscrambled.
  FileRecipe recipe = SampleRecipe(false, false);
  std::string text = MakeText(recipe);
  // The marker's 32 is searched together with the link flag that follows it, since 32 alone could
  // be any entry. The check of byMarker after the read confirms that the right entry was replaced.
  const std::string marker = ", 32, " + std::to_string(recipe.current[kLock + 1]) + ", ";
  const size_t at = text.find(marker);
  ASSERT_NE(std::string::npos, at);
  text.replace(at, marker.size(), ", 0, " + std::to_string(recipe.current[kLock + 1]) + ", ");
  std::vector<uint8_t> bytes(text.begin(), text.end());
  presetgen::Scramble(bytes);
  // Set beforehand so that the read has to clear it; a flag that was 0 already would prove
  // nothing.
  g_bDataLocked = 1;
  ASSERT_EQ(1, Read(bytes, false));
  EXPECT_EQ(0, g_bDataLocked);
  EXPECT_EQ(0, g_CurImage.out[0].lock.byMarker);
  // Had the read taken the data for locked, this byte would come out XORed with 0xC5.
  EXPECT_EQ(recipe.current[kOut0 + 5], Bytes(&g_CurImage)[kOut0 + 5]) << "nothing unscrambled";
}

TEST_F(JsonFileTest, ALockedReadTakesTheSixRawPasswordBytes) {
  FileRecipe recipe = SampleRecipe(false, true);
  // Blanks at the start, in the middle and at the end: trimming or stopping at a blank would
  // shorten the password.
  recipe.strPassword = " 12 3 ";
  ASSERT_EQ(1, Read(MakeFile(recipe), false));
  EXPECT_EQ(6, g_strLockPassword.GetLength());
  EXPECT_EQ(CString(" 12 3 "), g_strLockPassword);
}

TEST_F(JsonFileTest, AnAcceptedReadDropsTheChangesPendingForTheDataItReplaces) {
  CKTV_Data channels;
  m_File.SetChannelData(&channels);
  // Marks the three global send flags and the level of one output as changed. It runs once: the
  // rejected read must leave the marks in place for the accepted read to drop.
  auto mark = [&] {
    g_bSendGroupName = g_bSendSystemData = g_bSendSourceSet = 1;
    channels.GetOutput(3)->SetLevelChanged(TRUE);
  };
  mark();
  // A single file read as a complete one, so it is refused for its type although its contents are
  // sound.
  EXPECT_EQ(0, Read(MakeFile(SampleRecipe(false, false)), true));
  EXPECT_EQ(3, g_bSendGroupName + g_bSendSystemData + g_bSendSourceSet) << "a rejected read keeps them";
  EXPECT_TRUE(channels.GetOutput(3)->IsLevelChanged());
  ASSERT_EQ(1, Read(MakeFile(SampleRecipe(false, false)), false));
  EXPECT_EQ(0, g_bSendGroupName + g_bSendSystemData + g_bSendSourceSet);
  EXPECT_FALSE(channels.GetOutput(3)->IsLevelChanged());
  // The channel data is a local of this test and m_File outlives it, so the pointer is taken back
  // here.
  m_File.SetChannelData(nullptr);
}

// ---- rejected files ---------------------------------------------------------------------

struct Rejected {
  const char *pszName;
  bool bComplete;  // read as
  // Builds the file only when the test reaches the case, so a failure while building is reported
  // under that case's name.
  std::function<std::vector<uint8_t>()> make;
};

// For damage the generator can express itself: the recipe is edited first, then turned into text
// and scrambled as usual.
std::vector<uint8_t> FromRecipe(bool bComplete, bool bLocked, const std::function<void(FileRecipe &)> &edit) {
  FileRecipe recipe = SampleRecipe(bComplete, bLocked);
  edit(recipe);
  return MakeFile(recipe);
}

// For damage no recipe can describe: the finished JSON text is edited, then scrambled, so the
// reader gets past the scrambling and meets the damage itself. The file is always an unlocked one.
std::vector<uint8_t> FromText(bool bComplete, const std::function<void(std::string &)> &edit) {
  std::string text = MakeText(SampleRecipe(bComplete, false));
  edit(text);
  std::vector<uint8_t> bytes(text.begin(), text.end());
  presetgen::Scramble(bytes);
  return bytes;
}

// Changes the first match only. A missing match fails the test, because an unchanged text would be
// a good file and the case would no longer test its damage.
void Replace(std::string &text, const std::string &from, const std::string &to) {
  const size_t at = text.find(from);
  ASSERT_NE(std::string::npos, at) << from;
  text.replace(at, from.size(), to);
}

std::vector<Rejected> RejectedFiles() {
  auto omit = [](bool c, const char *key) {
    return [c, key] { return FromRecipe(c, false, [key](FileRecipe &s) { s.omit.insert(key); }); };
  };
  // Replaces the value of one data_info member in an unlocked single file. A key that isn't there
  // changes nothing, so the file stays good and the case fails by being accepted.
  auto info = [](const char *key, presetgen::Node value) {
    return [key, value] {
      return FromRecipe(false, false, [key, value](FileRecipe &s) {
        for (auto &kv : s.info)
          if (kv.first == key) kv.second = value;
      });
    };
  };
  // The number goes in first in the array that follows the key.
  auto number_in = [](const char *key, const char *number) {
    // The key must include the opening brackets, as the number goes right behind it: "music" with
    // "-1" gives an array that begins [[-1, and then the old entries.
    return [key, number] {
      return FromText(false, [key, number](std::string &t) {
        const size_t at = t.find(key);
        ASSERT_NE(std::string::npos, at) << key;
        t.insert(at + strlen(key), std::string(number) + ", ");
      });
    };
  };
  using presetgen::Node;
  return {
      {"complete file read as single", false, [] { return FromRecipe(true, false, [](FileRecipe &) {}); }},
      {"single file read as complete", true, [] { return FromRecipe(false, false, [](FileRecipe &) {}); }},
      {"file type in other case", false, [] { return FromRecipe(false, false, [](FileRecipe &s) { s.strFileType = "Single"; }); }},
      {"client brand with a blank", false,
       [] { return FromRecipe(false, false, [](FileRecipe &s) { s.client[0].second = "20 "; }); }},
      {"machine type in lower case", false, info("data_machine_type", Node::String("tk57"))},
      {"machine type a number", false, info("data_machine_type", Node::Number(57))},
      {"group number a text", false, info("data_group_num", Node::String("2"))},
      {"empty file", false, [] { return std::vector<uint8_t>(); }},
      {"text not scrambled", false, [] {
         const std::string t = MakeText(SampleRecipe(false, false));
         return std::vector<uint8_t>(t.begin(), t.end());
       }},
      {"cut short", false, [] {
         std::vector<uint8_t> b = FromRecipe(false, false, [](FileRecipe &) {});
         b.resize(b.size() / 2);
         return b;
       }},
      {"root is an array", false, [] { return FromText(false, [](std::string &t) { t = "[" + t + "]"; }); }},
      {"a text among the numbers", false,
       [] { return FromText(false, [](std::string &t) { Replace(t, "\"group_name\":\t[70, ", "\"group_name\":\t[\"F\", "); }); }},
      {"output entry a text", false, [] {
         return FromText(false, [](std::string &t) {
           const size_t at = t.find("\"output\":\t[[");
           ASSERT_NE(std::string::npos, at);
           // 300 characters on is still inside the first output array: its 296 entries take at
           // least three characters each with their separators, some 888 in all.
           const size_t comma = t.find(", ", at + 300);
           t.replace(comma, 2, ", \"x\", ");
         });
       }},
      // A number that is no byte is damage, not a value to keep the low bits of.
      {"output entry 300", false, number_in("\"output\":\t[[", "300")},
      {"output entry 256", false, number_in("\"output\":\t[[", "256")},
      {"music entry -1", false, number_in("\"music\":\t[[", "-1")},
      {"system entry 256", false, number_in("\"system_spk_type\":\t[", "256")},
      {"complete: preset output entry 1000", true, [] {
         return FromText(true, [](std::string &t) {
           // The last "output" in a complete file belongs to its last group, so a reader that
           // checks and stores group by group would already have changed the current data when it
           // meets the 1000.
           const size_t at = t.rfind("\"output\":\t[[");
           ASSERT_NE(std::string::npos, at);
           t.insert(t.find("[[", at) + 2, "1000, ");
         });
       }},
      {"company text a number", false,
       [] { return FromText(false, [](std::string &t) { Replace(t, "\"maker 4 \\\"q\\\"\\\\\"", "4"); }); }},
      {"missing zeb", false, omit(false, "zeb")},
      {"missing client", false, omit(false, "client")},
      {"missing data_info", false, omit(false, "data_info")},
      {"missing data_info member", false, omit(false, "data_encryption_bool")},
      {"missing company member", false, omit(false, "company_weixin")},
      {"missing fileType", false, omit(false, "fileType")},
      {"missing data", false, omit(false, "data")},
      {"missing group_name", false, omit(false, "group_name")},
      {"missing music", false, omit(false, "music")},
      {"missing output", false, omit(false, "output")},
      {"missing system", false, omit(false, "system")},
      {"missing system member", false, omit(false, "out_led")},
      {"complete: missing system", true, omit(true, "system")},
      {"complete: missing data", true, omit(true, "data")},
      {"complete: no groups", true, [] { return FromRecipe(true, false, [](FileRecipe &s) { s.nGroups = 0; }); }},
      {"complete: missing system member", true, omit(true, "sound_delay_field")},
      {"locked with short output arrays", false,
       [] { return FromRecipe(false, true, [](FileRecipe &s) { s.nOutputLength = 295; }); }},
      {"locked with eleven output arrays", false,
       [] { return FromRecipe(false, true, [](FileRecipe &s) { s.nOutputArrays = 11; }); }},
      {"complete: locked with short output arrays", true,
       [] { return FromRecipe(true, true, [](FileRecipe &s) { s.nOutputLength = 290; }); }},
      // Short arrays of an unlocked file would mix old and new settings.
      {"short output arrays", false, [] { return FromRecipe(false, false, [](FileRecipe &s) { s.nOutputLength = 200; }); }},
      {"eleven output arrays", false, [] { return FromRecipe(false, false, [](FileRecipe &s) { s.nOutputArrays = 11; }); }},
      {"short music arrays", false, [] { return FromRecipe(false, false, [](FileRecipe &s) { s.nMusicLength = 111; }); }},
      {"three music arrays", false, [] { return FromRecipe(false, false, [](FileRecipe &s) { s.nMusicArrays = 3; }); }},
      {"short system array", false,
       [] { return FromRecipe(false, false, [](FileRecipe &s) { s.nDelayFieldLength = 49; }); }},
      {"complete: short output arrays in a preset", true,
       [] { return FromRecipe(true, false, [](FileRecipe &s) { s.nOutputLength = 295; }); }},
      {"complete: short system array", true,
       [] { return FromRecipe(true, false, [](FileRecipe &s) { s.nDelayFieldLength = 10; }); }},
      // The text ends at a zero byte: what remains misses "data_info" and what follows it.
      {"zero byte before data_info", false, [] {
         return FromText(false, [](std::string &t) {
           const size_t at = t.find("\"data_info\"");
           ASSERT_NE(std::string::npos, at);
           // The form with a count is needed: a string literal "\0" would be taken as an empty C
           // string and insert nothing.
           t.insert(at, 1, '\0');
         });
       }},
  };
}

TEST_F(JsonFileTest, RejectedFilesChangeNothing) {
  // A file was read before, so that header values and a lock are in place.
  ASSERT_EQ(1, Read(MakeFile(SampleRecipe(true, true)), true));
  g_CurImage.music[0].szName[0] = 'K';  // outside what files carry
  for (const Rejected &r : RejectedFiles()) {
    SCOPED_TRACE(r.pszName);
    const std::vector<uint8_t> bytes = r.make();
    // Taken anew for each case, so a file that does change something fails its own case and not
    // the ones after it.
    const Snapshot before = Snapshot::Take(m_File);
    EXPECT_EQ(0, Read(bytes, r.bComplete));
    Snapshot::Take(m_File).ExpectSame(before, r.pszName);
  }
}

TEST_F(JsonFileTest, ARejectedFilesHeaderIsNotCarriedIntoLaterWrites) {
  // The file is sound but for its machine type. Had the reader stored the header before checking
  // it, the next write would carry XX99 and its own reader would refuse that file.
  const std::vector<uint8_t> bad = FromRecipe(false, false, [](FileRecipe &s) {
    for (auto &kv : s.info)
      if (kv.first == "data_machine_type") kv.second = presetgen::Node::String("XX99");
  });
  EXPECT_EQ(0, Read(bad, false));
  ASSERT_EQ(1, m_File.WriteSingleFile(nullptr, nullptr, "after_bad.jssh"));
  std::vector<uint8_t> bytes = ReadDisk("after_bad.jssh");
  remove("after_bad.jssh");
  ASSERT_EQ(1, Read(bytes, false)) << "what the program writes it reads again";
  EXPECT_EQ(CString("TK57"), m_File.Header().strInfo[11]);
}

TEST_F(JsonFileTest, OversizedAndMissingFilesAreRefused) {
  const Snapshot before = Snapshot::Take(m_File);
  EXPECT_EQ(0, m_File.ReadSingleFile(nullptr, nullptr, "no_such_file.jssh"));
  std::vector<uint8_t> big = MakeFile(SampleRecipe(false, false));
  // A good file padded to one byte over the limit, so its size is the only ground for refusing it.
  big.resize(CJsonFile::MAX_FILE_SIZE + 1, ' ');  // trailing text would be ignored by the parser
  WriteDisk("big.jssh", big);
  EXPECT_EQ(0, m_File.ReadSingleFile(nullptr, nullptr, "big.jssh"));
  remove("big.jssh");
  Snapshot::Take(m_File).ExpectSame(before, "refused");
}

// ---- scrambling ---------------------------------------------------------------------------

TEST_F(JsonFileTest, PositionScramblingRestartsEvery256BytesAndUndoesItself) {
  // XOR with zero bytes leaves the key itself in the buffer, so position 256 shows 0 again and
  // position 299 shows 299 - 256 = 43.
  std::vector<BYTE> text(300, 0);
  CJsonFile::ScrambleByPosition(text.data(), text.size(), 0x8000);
  EXPECT_EQ(0, text[256]);
  EXPECT_EQ(43, text[299]);
  // Sizes around the third argument: nothing, one byte, exactly 0x8000, one more, and twice 0x8000
  // plus 77. The key must run on by position in the whole buffer across those borders.
  for (size_t n : {size_t(0), size_t(1), size_t(0x8000), size_t(0x8001), size_t(0x10000 + 77)}) {
    std::vector<BYTE> a(n), b;
    for (size_t i = 0; i < n; ++i)
      a[i] = static_cast<BYTE>(i * 31 + 5);
    b = a;
    CJsonFile::ScrambleByPosition(b.data(), n, 0x8000);
    std::vector<BYTE> c = a;
    for (size_t i = 0; i < n; ++i)
      c[i] ^= static_cast<BYTE>(i % 256);
    EXPECT_TRUE(b == c) << n;
    CJsonFile::ScrambleByPosition(b.data(), n, 0x8000);
    EXPECT_TRUE(a == b) << n;
  }
}

// A file written without a pinned time carries the local time of the write.
TEST_F(JsonFileTest, AWrittenFileCarriesTheTimeOfTheWrite) {
  // Formatted as the file's time is: year first and zero-padded, so comparing two of these texts
  // compares their times. The length is always 4+2+2+2+2+2 digits and 5 separators, 19 characters.
  auto now = [] {
    const time_t t = time(nullptr);
    char sz[32] = {};
    const struct tm *p = localtime(&t);
    if (p) strftime(sz, sizeof(sz), "%Y-%m-%d %H:%M:%S", p);
    return std::string(sz);
  };
  // The clock is read before and after the write, so the written time must lie between the two
  // even if a second passes meanwhile.
  const std::string strBefore = now();
  ASSERT_EQ(1, m_File.WriteSingleFile(nullptr, nullptr, "timed.jssh"));
  const std::string strAfter = now();
  const std::vector<uint8_t> bytes = ReadDisk("timed.jssh");
  remove("timed.jssh");
  ASSERT_EQ(1, Read(bytes, false));
  const std::string strWritten = m_File.Header().strInfo[14].GetString();
  EXPECT_EQ(19u, strWritten.size()) << strWritten;
  EXPECT_LE(strBefore, strWritten);
  EXPECT_GE(strAfter, strWritten);
}

// ---- failing writes -----------------------------------------------------------------------

// A disk that fills up after part of the bytes went down.
class CFullDiskFile : public CFile {
public:
  // Half of the bytes really reach the disk before the exception, so a partial file exists that
  // the store has to clear away.
  void Write(const void *p, UINT n) override {
    CFile::Write(p, n / 2);
    throw CFileException(CFileException::diskFull, ENOSPC, m_strFileName);
  }
};

class CFullDiskStore : public CPresetFileStore {
protected:
  // The caller owns the file returned. The unique_ptr deletes it when Open fails, and null then
  // reports the failure.
  CFile *OpenForWrite(const char *pszPath) override {
    std::unique_ptr<CFile> f(new CFullDiskFile);
    return f->Open(pszPath, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary) ? f.release() : nullptr;
  }
};

class CNoMoveStore : public CPresetFileStore {
protected:
  // Here the new file is written completely and only the step that puts it in the old one's place
  // fails.
  BOOL MoveOver(const char *, const char *) override { return FALSE; }
};

TEST_F(JsonFileTest, AFailingWriteKeepsTheOldFileAndReportsFailure) {
  const std::vector<uint8_t> old = {'o', 'l', 'd'};
  CFullDiskStore full;
  CNoMoveStore noMove;
  // The two stores fail at different stages, one while writing and one when replacing; the old
  // file must survive both, for single and complete files.
  for (CPresetFileStore *pStore : std::vector<CPresetFileStore *>{&full, &noMove}) {
    WriteDisk("keep.jssh", old);
    m_File.SetFileStore(pStore);
    EXPECT_EQ(0, m_File.WriteSingleFile(nullptr, nullptr, "keep.jssh"));
    EXPECT_EQ(0, m_File.WriteCompleteFile("keep.jssh"));
    EXPECT_TRUE(old == ReadDisk("keep.jssh"));
    EXPECT_FALSE(Exists("keep.jssh.tmp~")) << "no temporary file stays behind";
  }
  // Null brings back the default store, as the successful write below shows. It also drops the
  // pointer to a store that is local to this test.
  m_File.SetFileStore(nullptr);
  EXPECT_EQ(0, m_File.WriteSingleFile(nullptr, nullptr, "no_such_folder/x.jssh"));
  EXPECT_EQ(1, m_File.WriteSingleFile(nullptr, nullptr, "keep.jssh")) << "over an existing file";
  EXPECT_NE(old, ReadDisk("keep.jssh"));
  remove("keep.jssh");
}

// ---- the lock record --------------------------------------------------------------------

TEST(LockRecordTest, ADeviceReadUnscramblesEveryOutputNameButTheMarkerAndLinkFlag) {
  DEVICE_IMAGE img;
  memset(&img, 0, sizeof(img));
  for (int i = 0; i < KTV_OUT_COUNT; ++i)
    memcpy(img.out[i].szName, "OUTNAME", 8);
  SetLockRecord(img, '!', 1, "pw 4 6");
  // Copied after the lock record is set and before the scrambling, so it is exactly what taking
  // over the lock must restore.
  const DEVICE_IMAGE plain = img;
  XorOutputBlocks(img);  // as the processor holds locked data
  CString strPassword;
  ASSERT_TRUE(TakeOverDeviceLock(img, &strPassword));
  EXPECT_EQ(0, memcmp(&img, &plain, sizeof(img)));
  EXPECT_EQ(CString("pw 4 6"), strPassword);

  img.out[0].lock.byMarker = 0;  // anything but '!' is unlocked data
  EXPECT_FALSE(TakeOverDeviceLock(img, &strPassword));
  // Output 1 is compared since the test itself changed the marker in output 0. If the names had
  // been unscrambled again despite the marker, the XOR would have altered it.
  EXPECT_EQ(0, memcmp(&img.out[1], &plain.out[1], sizeof(OUT_BLOCK)));
}

TEST(LockRecordTest, TypedPasswordsAreSixOneByteCharacters) {
  // Two cases have the right length and fail on content: "12\t456" is six characters with a tab
  // among them, and "木吉" is six bytes in UTF-8 but only two characters.
  struct {
    const char *psz;
    BOOL bValid;
  } cases[] = {{"123456", TRUE}, {"abcDEF", TRUE}, {"a b c ", TRUE}, {"12345", FALSE},
               {"1234567", FALSE}, {"12\t456", FALSE}, {"木吉", FALSE}, {"", FALSE}};
  for (const auto &c : cases)
    EXPECT_EQ(c.bValid, IsValidLockPassword(c.psz)) << c.psz;
}

}  // namespace
