/*
 * Builds firmware images in memory and takes them apart again, so tests can compare a loader's
 * result with the file it was given. The builder and the two part readers share one layout: a DSP
 * image has its second tag at a fixed offset, an MCU image has its only tag at 0.
 */
#include "tests/sim/SimFirmwareFiles.h"

#include <cstdio>
#include <cstring>

namespace {

const size_t kDspPart = 0x3FFFF;
// 4 tag bytes + 0x3FFFF DSP bytes + 1 unsent byte = 0x40004.
const size_t kMcuTagOfs = 0x40004;

void Append(SimBytes &b, const char *pszTag) { b.insert(b.end(), pszTag, pszTag + 4); }

void AppendPattern(SimBytes &b, size_t n, uint8_t bySeed, uint32_t nSalt) {
  // i * 131 alone would repeat every 256 bytes; the (i >> 8) * 7 term shifts each following page.
  for (size_t i = 0; i < n; ++i) b.push_back((uint8_t)((i * 131 + (i >> 8) * 7 + bySeed + nSalt) & 0xFF));
}

bool IsTag(const SimBytes &b, size_t ofs, const char *pszTag) {
  return b.size() >= ofs + 4 && memcmp(&b[ofs], pszTag, 4) == 0;
}

}  // namespace

SimBytes MakeFirmwareFile(SimFwForm form, size_t nMcu, uint8_t bySeed) {
  SimBytes b;
  switch (form) {
    case SIM_FW_DSP_MCU:
    case SIM_FW_DSP_MCU_SHORT:
    case SIM_FW_DSP_ONLY:
    case SIM_FW_LONG_NO_DSP:
      Append(b, form == SIM_FW_LONG_NO_DSP ? "XXXX" : "WDSP");
      AppendPattern(b, kDspPart, bySeed, 0);
      b.push_back(0xA5);  // the byte that is never sent
      // Overwrites the first four pattern bytes, so the length stays that of a full image.
      if (form == SIM_FW_LONG_NO_DSP) memcpy(&b[4], "WMCU", 4);
      Append(b, form == SIM_FW_DSP_ONLY ? "NONE" : "WMCU");
      if (form != SIM_FW_DSP_ONLY) AppendPattern(b, nMcu, bySeed, 77);
      break;
    case SIM_FW_MCU_ONLY:
    case SIM_FW_MCU_TOO_SHORT:
      Append(b, "WMCU");
      AppendPattern(b, nMcu, bySeed, 77);
      break;
    case SIM_FW_LOWER_TAG:
      Append(b, "wmcu");
      AppendPattern(b, nMcu, bySeed, 77);
      break;
    case SIM_FW_MCU_NO_BYTES:
      Append(b, "WMCU");
      break;
    case SIM_FW_SHORT_DSP:
      Append(b, "WDSP");
      AppendPattern(b, 96, bySeed, 0);
      break;
    case SIM_FW_EMPTY:
      break;
  }
  return b;
}

SimBytes FirmwareDspPart(const SimBytes &file) {
  if (file.size() < kMcuTagOfs || !IsTag(file, 0, "WDSP")) return SimBytes();
  return SimBytes(file.begin() + 4, file.begin() + 4 + (long)kDspPart);
}

SimBytes FirmwareMcuPart(const SimBytes &file) {
  if (file.size() >= kMcuTagOfs) {
    if (!IsTag(file, kMcuTagOfs, "WMCU")) return SimBytes();
    return SimBytes(file.begin() + (long)kMcuTagOfs + 4, file.end());
  }
  if (!IsTag(file, 0, "WMCU")) return SimBytes();
  return SimBytes(file.begin() + 4, file.end());
}

uint8_t FirmwareChecksum(const SimBytes &file) {
  SimBytes mcu = FirmwareMcuPart(file);
  uint8_t c = 0x12;
  // Starts at 4 because the first four MCU bytes are left out of the checksum.
  for (size_t i = 4; i < mcu.size(); ++i) c ^= mcu[i];
  return c;
}

bool WriteFirmwareFile(const std::string &strPath, const SimBytes &bytes) {
  FILE *f = fopen(strPath.c_str(), "wb");
  if (!f) return false;
  bool bOk = bytes.empty() || fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first in the test, so the file is closed even after a short write, and a failed
  // close counts as failure.
  return fclose(f) == 0 && bOk;
}
