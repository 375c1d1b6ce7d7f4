// The processor's boot loader as the simulator sees it: woken by the wake reports, it
// takes HEXApply (then leaves the bus and comes back as a new arrival, which the
// transports act out), erases its DSP flash on IAP_DSP_REQUEST_INFO, writes the DSP
// chunks at their addresses and the MCU start and data, and checks HEXEnd. Tests compare
// its flash with the image file. A fault can be set on the n-th request of a command.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

typedef std::vector<uint8_t> SimBytes;

class CSimFirmware {
public:
  enum { DSP_FLASH_SIZE = 0x3FFFF, DSP_CHUNK = 44, MCU_START = 4, MCU_CHUNK = 48 };
  enum Reply { FW_ACK, FW_RETRY, FW_SILENT };

  CSimFirmware() { Clear(); }
  void Clear();

  // Bytes outside frames: a 'C' 0x11 pair is the wake pattern.
  void SeeLooseByte(uint8_t b);
  // A firmware request (channel byte = command); what to answer.
  Reply Handle(int nCommand, const uint8_t *pPayload, size_t nPayload);
  static bool IsFirmwareCommand(int nCommand) { return nCommand >= 54 && nCommand <= 60; }

  // The n-th (from 1) request of nCommand is answered with the fault instead.
  void SetFault(int nCommand, int nNth, Reply reply);

  bool Awake() const { return m_bAwake; }
  int WakePairs() const { return m_nWakePairs; }
  int Count(int nCommand) const;
  // An HEXApply was answered and the transport has not yet acted it out.
  bool TakeApplyPending();
  bool Erased() const { return m_bErased; }
  const SimBytes &DspFlash() const { return m_Dsp; }
  const SimBytes &McuFlash() const { return m_Mcu; }
  int EndChecksum() const { return m_nEndChecksum; }  // -1 before HEXEnd
  bool Finished() const { return m_nEndChecksum >= 0; }
  // Called once HEXEnd has been taken (the host simulator writes the flash out).
  std::function<void(const CSimFirmware &)> OnEnd;
  // The order of the commands received.
  const std::vector<int> &Commands() const { return m_Commands; }

private:
  SimBytes m_Dsp;
  SimBytes m_Mcu;
  std::vector<int> m_Commands;
  int m_nCounts[8];
  bool m_bAwake;
  bool m_bErased;
  bool m_bApplyPending;
  int m_nWakePairs;
  uint8_t m_byPrev;
  int m_nEndChecksum;
  int m_nFaultCommand;
  int m_nFaultNth;
  Reply m_FaultReply;
};
