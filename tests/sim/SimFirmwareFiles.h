// Firmware image files for the tests, made on the fly (none is kept in the tree): every
// form the loader accepts and the malformed ones, with contents that differ byte by
// byte so that a misplaced chunk shows.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

typedef std::vector<uint8_t> SimBytes;

enum SimFwForm {
  // Accepted.
  SIM_FW_DSP_MCU,     // "WDSP", DSP part, 1 byte, "WMCU", MCU part of nMcu bytes
  SIM_FW_DSP_ONLY,    // "WDSP", DSP part, 1 byte, 4 bytes other than "WMCU"
  SIM_FW_MCU_ONLY,    // "WMCU", MCU part of nMcu bytes
  // Refused.
  SIM_FW_EMPTY,           // no byte at all
  SIM_FW_SHORT_DSP,       // 100 bytes beginning with "WDSP"
  SIM_FW_MCU_NO_BYTES,    // "WMCU" alone
  SIM_FW_MCU_TOO_SHORT,   // "WMCU" and nMcu (1 to 3) bytes
  SIM_FW_LOWER_TAG,       // "wmcu" and an MCU part: tags are case-sensitive
  SIM_FW_LONG_NO_DSP,     // long, "WMCU" at offset 4 instead of "WDSP" at 0
  SIM_FW_DSP_MCU_SHORT,   // a DSP image whose MCU part has nMcu (0 to 3) bytes
};

// The image file of a form; nMcu is the MCU part's length where the form has one.
SimBytes MakeFirmwareFile(SimFwForm form, size_t nMcu = 4 + 96, uint8_t bySeed = 1);
// The parts the processor must end up with.
SimBytes FirmwareDspPart(const SimBytes &file);  // empty for an MCU image
SimBytes FirmwareMcuPart(const SimBytes &file);  // empty when there is none
// HEXEnd's value for a file: 0x12 XOR the MCU part from index 4 (0x12 without a part).
uint8_t FirmwareChecksum(const SimBytes &file);
bool WriteFirmwareFile(const std::string &strPath, const SimBytes &bytes);
