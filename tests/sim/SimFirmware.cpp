/*
 * Plays a boot loader as a state machine fed with loose bytes and numbered commands. An update
 * runs in order: 54 resets the progress, 58 erases the DSP flash so that 59 may write it, 55
 * starts the MCU data, 56 extends it and 57 ends it. Steps lacking their erase, start or bytes are
 * answered FW_RETRY.
 */
#include "tests/sim/SimFirmware.h"

#include <algorithm>
#include <cstring>

namespace {
const int kFirstCommand = 54;
}

void CSimFirmware::Clear() {
  m_Dsp.assign(DSP_FLASH_SIZE, 0);
  m_Mcu.clear();
  m_Commands.clear();
  memset(m_nCounts, 0, sizeof(m_nCounts));
  m_bAwake = m_bErased = m_bApplyPending = false;
  m_nWakePairs = 0;
  m_byPrev = 0;
  m_nEndChecksum = -1;
  m_nFaultCommand = 0;
  m_nFaultNth = 0;
  m_FaultReply = FW_ACK;
}

void CSimFirmware::SeeLooseByte(uint8_t b) {
  if (m_byPrev == 'C' && b == 0x11) {
    ++m_nWakePairs;
    m_bAwake = true;
  }
  m_byPrev = b;
}

int CSimFirmware::Count(int nCommand) const {
  return IsFirmwareCommand(nCommand) ? m_nCounts[nCommand - kFirstCommand] : 0;
}

// Holds one fault at a time. Requests are counted from the last Clear(), not from this call, so an
// nNth already passed does not fire.
void CSimFirmware::SetFault(int nCommand, int nNth, Reply reply) {
  m_nFaultCommand = nCommand;
  m_nFaultNth = nNth;
  m_FaultReply = reply;
}

bool CSimFirmware::TakeApplyPending() {
  bool b = m_bApplyPending;
  m_bApplyPending = false;
  return b;
}

CSimFirmware::Reply CSimFirmware::Handle(int nCommand, const uint8_t *p, size_t n) {
  if (!IsFirmwareCommand(nCommand)) return FW_RETRY;
  m_Commands.push_back(nCommand);
  const int nNth = ++m_nCounts[nCommand - kFirstCommand];
  // Returns before the switch: the faulted request is counted but changes no flash or state.
  if (nCommand == m_nFaultCommand && nNth == m_nFaultNth) return m_FaultReply;
  switch (nCommand) {
    case 54:  // HEXApply: an update begins; the loader restarts once it has answered
      m_bApplyPending = true;
      m_bErased = false;
      m_Mcu.clear();
      m_nEndChecksum = -1;
      break;
    case 58:  // IAP_DSP_REQUEST_INFO
      std::fill(m_Dsp.begin(), m_Dsp.end(), 0xFF);
      m_bErased = true;
      break;
    case 59: {  // IAP_DSP_DATA: u32 address, then 44 bytes
      if (!m_bErased || n < 4 + DSP_CHUNK) return FW_RETRY;
      const size_t addr = p[0] | (p[1] << 8) | (p[2] << 16) | ((size_t)p[3] << 24);
      if (addr >= DSP_FLASH_SIZE) return FW_RETRY;
      // The last chunk is cut at the flash end: at address 262108 only 35 of the 44 bytes fit into
      // 262143.
      memcpy(&m_Dsp[addr], p + 4, std::min<size_t>(DSP_CHUNK, DSP_FLASH_SIZE - addr));
      break;
    }
    case 55:  // HEXStart
      if (n < MCU_START) return FW_RETRY;
      m_Mcu.assign(p, p + MCU_START);
      break;
    case 56:  // HEXData
      if (m_Mcu.size() < MCU_START || n < MCU_CHUNK) return FW_RETRY;
      m_Mcu.insert(m_Mcu.end(), p, p + MCU_CHUNK);
      break;
    case 57:  // HEXEnd
      if (n < 1) return FW_RETRY;
      m_nEndChecksum = p[0];
      if (OnEnd) OnEnd(*this);
      break;
    default:
      break;
  }
  return FW_ACK;
}
