// The processor's side of the frame protocol, for tests: its own device image, system
// block and six stored presets. It takes the bytes the program sends (a TCP stream or
// the data bytes of HID reports), answers every complete request frame, and records
// each frame it received. Faults can be injected into the next replies.
//
// The protocol core is transport-free: Receive() answers with a list of deliveries
// (each delivery is what one recv() or one read of the link would return), so the same
// core serves the in-process tests, the TCP server and a HID stand-in.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "tests/sim/SimFirmware.h"
#include "tests/sim/SimFrameLog.h"

typedef std::vector<uint8_t> SimBytes;

enum SimFault {
  SIM_FAULT_RETRY,           // answer "R"
  SIM_FAULT_SILENCE,         // answer nothing
  SIM_FAULT_BAD_CHECKSUM,    // reply with a wrong checksum
  SIM_FAULT_GARBAGE,         // garbage bytes (false frame starts) before the reply
  SIM_FAULT_SPLIT,           // the reply in several deliveries, the preamble split too
  SIM_FAULT_DOUBLE,          // the reply twice in one delivery
  SIM_FAULT_EMPTY_PAYLOAD,   // a data reply with wLength 0
  SIM_FAULT_WRONG_PRESET,    // preset byte out of range (9)
  SIM_FAULT_WRONG_CHANNEL,   // channel byte out of range (40)
  SIM_FAULT_OVERSIZED,       // wLength declared as 1000
};

// What a fresh processor holds, and what a factory reset request brings back.
enum SimContents {
  // The program's own factory data (the model's start-up fill), as a processor out of the
  // box. The fill sets the model's globals: only for a simulator in a process of its own.
  SIM_FACTORY_DEFAULTS,
  // A test pattern: every byte differs between the images, so a test sees where a block
  // landed.
  SIM_TEST_PATTERN,
};

// How the processor meets a factory reset request.
enum SimResetAnswer {
  SIM_RESET_TAKEN,    // back to the contents chosen at construction, then "Q"
  SIM_RESET_REFUSED,  // "R", nothing changed
  SIM_RESET_SILENT,   // no answer, nothing changed
  SIM_RESET_RETRY_ONCE,  // "R" to the first request, nothing changed; then as SIM_RESET_TAKEN
};

class CSimDevice {
public:
  // The processor's memory map (the same layout the program keeps).
  enum {
    IMAGE_SIZE = 5000, SYSTEM_SIZE = 148, PRESETS = 6,
    NAME_OFS = 0, EFFECT_OFS = 32, MIC_OFS = 184, MUSIC_OFS = 296, OUT_OFS = 1448,
    EFFECT_SIZE = 152, MIC_SIZE = 112, MUSIC_SIZE = 288, OUT_SIZE = 296,
    EFFECT_WRITE_SIZE = 96,
    SYS_DELAY = 0, SYS_SOURCE = 98, SYS_DATA = 106, SYS_SPK = 114, SYS_CUR_PRESET = 130,
    SYS_TRANSFER = 138,
    STATUS_SIZE = 15, ITEM_SIZE = 8,
  };

  explicit CSimDevice(SimContents contents);

  void FactoryReset();  // the contents chosen at construction
  void SetContents(SimContents contents) {
    m_contents = contents;
    FactoryReset();
  }
  void SetResetAnswer(SimResetAnswer answer) { m_resetAnswer = answer; }
  // As a processor does, it restarts after it took a reset: its transport leaves once the
  // answer is out (TakeRestartPending tells it when).
  void SetRestartsAfterReset(bool b) { m_bRestartsAfterReset = b; }
  bool TakeRestartPending() {
    const bool b = m_bRestartPending;
    m_bRestartPending = false;
    return b;
  }
  void SetVersion(const std::string &tag) { m_strVersion = tag; }
  const std::string &Version() const { return m_strVersion; }
  void SetStatus(const uint8_t *pStatus, size_t n);
  // As a processor, the status reports the input source it was last sent (and after a
  // factory reset its factory source). Off: the status says only what SetStatus put there.
  void SetStatusFollowsSource(bool bFollow) { m_bStatusFollowsSource = bFollow; }

  // Bytes from the program; the answer is a list of deliveries, in order.
  std::vector<SimBytes> Receive(const uint8_t *pBytes, size_t nCount);
  // One 65-byte HID output report: byte 0 is the report id, 1..64 data.
  std::vector<SimBytes> ReceiveReport(const uint8_t *pReport, size_t nLength);
  // The replies as 65-byte input reports (report id 0; the last one zero-padded).
  static std::vector<SimBytes> ToHidReports(const std::vector<SimBytes> &deliveries);

  void InjectFault(SimFault fault, int nCount = 1);
  void ClearFaults() { m_faults.clear(); }

  // Stored preset p (1..6), or the current image for p = 0.
  uint8_t *Image(int p);
  uint8_t *System() { return m_bySystem; }
  uint8_t *Block(int p, int category, int channel);  // null when out of range
  static int BlockSize(int category);

  CSimFirmware &Firmware() { return m_firmware; }
  CSimFrameLog &Log() { return m_log; }
  int FramesReceived() const { return m_nFrames; }
  const SimBytes &LastFrame() const { return m_lastFrame; }

  static SimBytes MakeFrame(int type, int preset, int category, int channel, int item,
                            const uint8_t *pPayload, size_t nPayload);

private:
  void FillTestPattern();
  void FillFactoryDefaults();
  static void KeepOutputsInRange(uint8_t *img);
  void HuntAndCollect(uint8_t b, std::vector<SimBytes> &out);
  SimBytes Answer(const SimBytes &frame);
  SimBytes AnswerRead(const SimBytes &frame);
  SimBytes AnswerWrite(const SimBytes &frame);
  SimBytes AnswerSystemRead(const SimBytes &frame);
  SimBytes AnswerSystemWrite(const SimBytes &frame);
  void Deliver(SimBytes reply, std::vector<SimBytes> &out);

  SimContents m_contents;
  uint8_t m_byImage[PRESETS + 1][IMAGE_SIZE];
  uint8_t m_bySystem[SYSTEM_SIZE];
  uint8_t m_byStatus[STATUS_SIZE];
  bool m_bStatusFollowsSource = true;
  SimResetAnswer m_resetAnswer = SIM_RESET_TAKEN;
  bool m_bRestartsAfterReset = false;
  bool m_bRestartPending = false;
  std::string m_strVersion;
  std::deque<SimFault> m_faults;

  // Request assembler state.
  SimBytes m_rx;
  int m_nPreamble;
  bool m_bSynced;

  CSimFirmware m_firmware;
  CSimFrameLog m_log;
  int m_nFrames;
  SimBytes m_lastFrame;
};
