// The firmware image loader and the request builders: every accepted form goes to the
// simulator's boot loader through the engine and ends as the file's bytes in its flash;
// every malformed file is refused before anything could be queued.
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cstring>

#include "model/PrivateMessages.h"
#include "link/FirmwareImage.h"
#include "link/KTVCommand.h"
#include "link/LinkGlobals.h"
#include "link/SendData.h"
#include "tests/link/RecordingTargets.h"
#include "tests/sim/SimFirmwareFiles.h"
#include "tests/sim/SimLink.h"

namespace {

// Loads generated firmware files and checks both the refusals and the full path of a good one.
// CFirmwareImage hands out one step at a time through QueueNext, the engine holds it as a request,
// and the simulated boot loader stores the bytes it receives. The transfer tests share the Run
// loop, which records the command order, and then compare flash, checksum and progress with values
// worked out from the file. The upgrade flags are globals, so the fixture sets them up and clears
// them around each test.
struct BadFileCase {
  const char *pszName;
  SimFwForm form;
  size_t nMcu;
};

// The shortest MCU part that loads is 4 bytes, as McuOnlyImagesCutIntoChunks shows, so 1, 2 and 3
// bytes are refused here.
const BadFileCase kBadFiles[] = {
    {"empty file", SIM_FW_EMPTY, 0},
    {"100 bytes with WDSP", SIM_FW_SHORT_DSP, 0},
    {"WMCU with no MCU byte", SIM_FW_MCU_NO_BYTES, 0},
    {"MCU part of 1 byte", SIM_FW_MCU_TOO_SHORT, 1},
    {"MCU part of 3 bytes", SIM_FW_MCU_TOO_SHORT, 3},
    {"lower-case tag", SIM_FW_LOWER_TAG, 100},
    {"long file with WMCU at offset 4", SIM_FW_LONG_NO_DSP, 100},
    {"DSP image with a 2-byte MCU part", SIM_FW_DSP_MCU_SHORT, 2},
    {"DSP image with WMCU and nothing behind it", SIM_FW_DSP_MCU_SHORT, 0},
};

TEST(FirmwareImage, MalformedFilesAreRefusedAndQueueNothing) {
  for (const BadFileCase &c : kBadFiles) {
    SimBytes file = MakeFirmwareFile(c.form, c.nMcu);
    CFirmwareImage image;
    EXPECT_EQ(CFirmwareImage::FW_BAD_FILE, image.LoadBytes(file.data(), file.size())) << c.pszName;
    CKTVCommand engine;
    // A loaded image would queue its first step here; a refused one must stay idle however often
    // it is asked.
    image.QueueNext(engine);
    image.QueueNext(engine);
    EXPECT_EQ(0, engine.GetQueueCount()) << c.pszName;
  }
}

TEST(FirmwareImage, FilesOnDiskLoadOrReportWhyNot) {
  const std::string strPath = testing::TempDir() + "tk57_fw_test.bin";
  // One object takes all the loads, so the earlier success must not leak into the later results.
  CFirmwareImage image;
  ASSERT_TRUE(WriteFirmwareFile(strPath, MakeFirmwareFile(SIM_FW_MCU_ONLY, 100)));
  EXPECT_EQ(CFirmwareImage::FW_LOADED, image.LoadFile(strPath.c_str()));
  ASSERT_TRUE(WriteFirmwareFile(strPath, MakeFirmwareFile(SIM_FW_MCU_NO_BYTES)));
  EXPECT_EQ(CFirmwareImage::FW_BAD_FILE, image.LoadFile(strPath.c_str()));
  // With the file gone the same path gives FW_CANNOT_OPEN, distinct from FW_BAD_FILE for a file
  // that opens but is malformed.
  remove(strPath.c_str());
  EXPECT_EQ(CFirmwareImage::FW_CANNOT_OPEN, image.LoadFile(strPath.c_str()));
  EXPECT_EQ(CFirmwareImage::FW_CANNOT_OPEN, image.LoadFile(""));
}

// The engine and the simulator's boot loader, driven as the firmware steps drive them:
// the wake request goes out as wake reports and leaves unanswered, every other request
// as its frame.
class FirmwareTransfer : public ::testing::Test {
protected:
  void SetUp() override {
    LinkState().SetUsbOpen(TRUE);
    LinkState().ChooseLinkType(KTV_LINK_USB);
    LinkState().BeginUpgrade();
    engine.SetOwner(&owner);
    engine.SetUpgradeProgress(&progress, &tip);
  }
  void TearDown() override {
    LinkState().SetUsbOpen(FALSE);
    LinkState().SetLink(KTV_LINK_NONE, FALSE);
    g_bFwSecondPart = 0;
    LinkState().EndUpgrade();
  }

  // Runs the transfer to its end; the commands in the order they went out.
  std::vector<int> Run(const SimBytes &file) {
    EXPECT_EQ(CFirmwareImage::FW_LOADED, image.LoadBytes(file.data(), file.size()));
    // The bar's range must be set before the first step, as the tests compare its final position
    // with this total.
    progress.upper = image.GetTotal();
    progress.pos = 0;
    std::vector<int> sent;
    // The limit lies well above the roughly six thousand steps of the largest image here and ends
    // the loop if the transfer never finishes.
    for (int i = 0; i < 20000 && !g_bUpgradeFinished; ++i) {
      // The next step is asked for only once the queue has drained, so the order in sent is the
      // order on the wire.
      if (engine.GetQueueCount() == 0) image.QueueNext(engine);
      CSendData *pHead = engine.GetHead();
      if (!pHead) break;
      sent.push_back(pHead->GetCommand());
      // No reply comes to the wake reports, so waiting in Transact would fail. The report goes
      // straight to the simulator and the request is taken off the queue by hand.
      if (pHead->GetCommand() == KTV_FW_HEX_WAKE) {
        BYTE report[KTV_HID_REPORT_SIZE];
        CFirmwareImage::FillWakeReport(report);
        sim.ReceiveReport(report, sizeof(report));
        engine.RemoveHead();
        continue;
      }
      EXPECT_TRUE(link.Transact()) << "command " << pHead->GetCommand();
    }
    return sent;
  }
  int Count(const std::vector<int> &v, int n) { return (int)std::count(v.begin(), v.end(), n); }

  CFirmwareImage image;
  CKTVCommand engine;
  CSimDevice sim{SIM_TEST_PATTERN};
  CSimLink link{engine, sim, CSimLink::USB};
  CRecordingMsgTarget owner;
  CRecordingProgress progress;
  CRecordingText tip;
};

TEST_F(FirmwareTransfer, DspAndMcuImageEndsInTheFlash) {
  // 501 bytes of MCU part: 4 ahead of the data chunks, ten full chunks of 48, and 17 bytes that
  // leave the last chunk partly filled.
  const SimBytes file = MakeFirmwareFile(SIM_FW_DSP_MCU, 4 + 480 + 17);
  const std::vector<int> sent = Run(file);
  ASSERT_GE(sent.size(), 4u);
  EXPECT_EQ((std::vector<int>{KTV_FW_HEX_WAKE, KTV_FW_HEX_APPLY, KTV_FW_DSP_REQUEST, KTV_FW_DSP_DATA}),
            std::vector<int>(sent.begin(), sent.begin() + 4));
  EXPECT_EQ(1, Count(sent, KTV_FW_HEX_APPLY));  // no second apply before the MCU part
  // The DSP part is 0x3FFFF = 262143 bytes in chunks of 44: 5957 full ones make 262108, and the
  // last 35 bytes need one more.
  EXPECT_EQ(5958, Count(sent, KTV_FW_DSP_DATA));
  EXPECT_EQ(1, Count(sent, KTV_FW_HEX_START));
  // (501 - 4) / 48 is 10 with 17 left over, so 11 chunks.
  EXPECT_EQ(11, Count(sent, KTV_FW_HEX_DATA));
  EXPECT_EQ(KTV_FW_HEX_END, sent.back());
  const CSimFirmware &fw = sim.Firmware();
  EXPECT_TRUE(fw.Awake());
  EXPECT_TRUE(fw.DspFlash() == FirmwareDspPart(file));  // the byte at 0x40003 is not sent
  const SimBytes mcu = FirmwareMcuPart(file);
  ASSERT_GE(fw.McuFlash().size(), mcu.size());
  EXPECT_TRUE(std::equal(mcu.begin(), mcu.end(), fw.McuFlash().begin()));
  // The last chunk is filled up with 0xFF, here 48 - 17 = 31 bytes.
  for (size_t i = mcu.size(); i < fw.McuFlash().size(); ++i) EXPECT_EQ(0xFF, fw.McuFlash()[i]);
  EXPECT_EQ(FirmwareChecksum(file), fw.EndChecksum());
  EXPECT_EQ(1, (int)std::count(owner.msgs.begin(), owner.msgs.end(),
                               RecordedMsg{WM_FIRMWARE_UPDATE_DONE, 0, KTV_FW_HEX_END, false}));
  EXPECT_EQ(progress.upper, progress.pos);
  ASSERT_FALSE(tip.texts.empty());
  EXPECT_EQ("Update successfully", tip.texts.back());
}

TEST_F(FirmwareTransfer, DspOnlyImageOfTheShortestLength) {
  SimBytes file = MakeFirmwareFile(SIM_FW_DSP_ONLY);
  // Cuts the file right behind the byte at 0x40003, which leaves no room for an MCU part.
  file.resize(0x40004);
  const std::vector<int> sent = Run(file);
  // Five more than the 5958 data chunks.
  EXPECT_EQ(5963, image.GetTotal());
  EXPECT_EQ(5958, Count(sent, KTV_FW_DSP_DATA));
  EXPECT_EQ(0, Count(sent, KTV_FW_HEX_START) + Count(sent, KTV_FW_HEX_DATA));
  EXPECT_EQ(KTV_FW_HEX_END, sent.back());
  EXPECT_TRUE(sim.Firmware().DspFlash() == FirmwareDspPart(file));
  EXPECT_EQ(0x12, sim.Firmware().EndChecksum());  // the value of an empty MCU part
}

TEST_F(FirmwareTransfer, McuOnlyImagesCutIntoChunks) {
  // Four bytes go ahead of the chunks. 100 leaves 96, exactly two chunks; 101 leaves 97, so a
  // third chunk holds one byte and 47 of fill; 4 leaves nothing, yet one chunk of pure fill is
  // still sent.
  struct { size_t nMcu; int nData; BYTE byLastPad; } cases[] = {{100, 2, 0}, {101, 3, 47}, {4, 1, 48}};
  for (const auto &c : cases) {
    // Called by hand for each case, with TearDown at the end, because Run does nothing while
    // g_bUpgradeFinished is set from the case before.
    SetUp();
    // The exact flash size is checked below, so bytes of the previous case must go.
    sim.Firmware().Clear();
    const SimBytes file = MakeFirmwareFile(SIM_FW_MCU_ONLY, c.nMcu);
    const std::vector<int> sent = Run(file);
    std::vector<int> expect = {KTV_FW_HEX_WAKE, KTV_FW_HEX_APPLY, KTV_FW_HEX_START};
    expect.insert(expect.end(), (size_t)c.nData, KTV_FW_HEX_DATA);
    expect.push_back(KTV_FW_HEX_END);
    EXPECT_EQ(expect, sent) << c.nMcu;
    const SimBytes &flash = sim.Firmware().McuFlash();
    ASSERT_EQ(4u + 48u * c.nData, flash.size());
    // Counting 0xFF in the last 48 bytes gives the fill, provided the file's own bytes there are
    // not 0xFF.
    EXPECT_EQ(c.byLastPad, (int)std::count(flash.end() - 48, flash.end(), 0xFF)) << c.nMcu;
    EXPECT_EQ(FirmwareChecksum(file), sim.Firmware().EndChecksum());
    // The cast covers the sum, and the division then drops the remainder: 104 / 48 + 6 = 8 for 100
    // bytes. The total is a progress range and not the number of commands, which is 6 in that
    // case.
    EXPECT_EQ((int)(c.nMcu + 4) / 48 + 6, image.GetTotal());
    TearDown();
  }
}

TEST(FirmwareImage, McuPartThatXorsToTheSeedGivesChecksumZero) {
  SimBytes file = MakeFirmwareFile(SIM_FW_MCU_ONLY, 8);
  // The checksum starts from 0x12, the value an empty MCU part ends with.
  BYTE c = 0x12;
  // The part begins at file offset 4 and its first four bytes are not summed, so the sum starts at
  // offset 8. The last byte is left out because it receives the result.
  for (size_t i = 8; i + 1 < file.size(); ++i) c ^= file[i];
  file.back() = c;  // bytes 4.. of the part now XOR to 0x12
  CFirmwareImage image;
  ASSERT_EQ(CFirmwareImage::FW_LOADED, image.LoadBytes(file.data(), file.size()));
  EXPECT_EQ(0, image.GetChecksum());
}

TEST(FirmwareImage, LastDspChunkCarriesItsAddressAndZeroFill) {
  SimBytes dsp = MakeFirmwareFile(SIM_FW_DSP_ONLY);
  CFirmwareImage image;
  ASSERT_EQ(CFirmwareImage::FW_LOADED, image.LoadBytes(dsp.data(), dsp.size()));
  CKTVCommand engine;
  // Steps are thrown away unsent while DSP bytes remain. Once the last chunk is queued none
  // remain, so that chunk stays in the queue for inspection.
  for (int i = 0; i < 5960 && image.DspBytesLeft() > 0; ++i) {
    image.QueueNext(engine);
    if (image.DspBytesLeft() > 0)
      while (engine.GetQueueCount() > 0) engine.RemoveHead();
  }
  ASSERT_EQ(2, engine.GetQueueCount());  // the last chunk and HEXEnd
  const BYTE *f = engine.GetHead()->GetData();
  EXPECT_EQ(KTV_FW_DSP_DATA, f[8]);
  EXPECT_EQ(64, engine.GetHead()->GetLength());
  // The address is stored low byte first and counts from the start of the DSP part: 5957 * 44 =
  // 262108 = 0x3FFDC.
  EXPECT_EQ(0x3FFDCu, (DWORD)(f[14] | f[15] << 8 | f[16] << 16 | f[17] << 24));
  // The 4 skips the bytes ahead of the DSP part in the file; 0x3FFFF - 0x3FFDC leaves 35 bytes for
  // this chunk.
  EXPECT_EQ(0, memcmp(f + 18, &dsp[4 + 5957 * 44], 35));
  // The nine unused bytes are zero here, unlike the 0xFF fill of an MCU chunk.
  for (int i = 18 + 35; i < 18 + 44; ++i) EXPECT_EQ(0, f[i]) << i;
  EXPECT_EQ(0, f[10]);
  EXPECT_EQ(0, f[11]);
}

}  // namespace

namespace {

// "R" to HEXEnd is a resend demand, not the end of the update.
TEST_F(FirmwareTransfer, ResendDemandToHexEndIsNoSuccess) {
  progress.upper = 10;
  // Queues HEXEnd alone, without an image, as only the handling of its answer matters here.
  engine.AddRequest(CFirmwareImage::BuildRequest(KTV_FW_HEX_END, (const BYTE *)"\x12", 1, 3));
  sim.Firmware().SetFault(KTV_FW_HEX_END, 1, CSimFirmware::FW_RETRY);
  // The request must stay queued after the resend demand, since the second Transact below sends it
  // without a new AddRequest.
  EXPECT_FALSE(link.Transact());
  EXPECT_EQ(0, g_bUpgradeFinished);
  for (const RecordedMsg &m : owner.msgs) EXPECT_NE((UINT)WM_FIRMWARE_UPDATE_DONE, m.nMsg);
  EXPECT_TRUE(link.Transact());  // the second try is answered
  EXPECT_EQ(1, g_bUpgradeFinished);
  // Together with the loop above this shows that the message comes from the accepted answer only,
  // and just once.
  EXPECT_EQ(1, (int)std::count(owner.msgs.begin(), owner.msgs.end(),
                               RecordedMsg{WM_FIRMWARE_UPDATE_DONE, 0, KTV_FW_HEX_END, false}));
}

}  // namespace
