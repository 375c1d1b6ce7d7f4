/*
 * Plays the processor's end of the serial or HID link for tests: it holds a current image, the
 * stored presets, a system block and a status block, and answers request frames from them. Bytes
 * enter through Receive or ReceiveReport, are hunted for a frame one at a time, and a finished
 * frame goes to Answer, which reads or changes the held data and builds the reply. Deliver then
 * passes that reply on, bent by the next queued fault if there is one. Hunting state outlives a
 * call, so a request may arrive in pieces.
 */
#include "tests/sim/SimDevice.h"

#include <algorithm>
#include <cstring>

#include "link/KTVFrame.h"
#include "model/DataDefine.h"

static const char kDefaultVersion[] = "VOZO-ZI1.00";

// The structures are copied as raw bytes into the byte arrays and then addressed by fixed offsets,
// so a size change must stop the build here.
static_assert(sizeof(DEVICE_IMAGE) == CSimDevice::IMAGE_SIZE, "image size");
static_assert(sizeof(SYSTEM_BLOCK) == CSimDevice::SYSTEM_SIZE, "system block size");

// The chosen contents are kept, so a later factory reset rebuilds the same starting data.
CSimDevice::CSimDevice(SimContents contents)
    : m_contents(contents), m_strVersion(kDefaultVersion), m_nPreamble(0), m_bSynced(false),
      m_nFrames(0) {
  FactoryReset();
}

// Runs from the constructor and again when a reset request is taken. The status block is cleared
// last and its source byte copied from the system block, which therefore has to be filled first.
// Queued faults, the log and a partly used reset answer are left alone.
void CSimDevice::FactoryReset() {
  if (m_contents == SIM_FACTORY_DEFAULTS)
    FillFactoryDefaults();
  else
    FillTestPattern();
  memset(m_byStatus, 0, sizeof(m_byStatus));
  m_byStatus[KTV_STATUS_SOURCE] = m_bySystem[SYS_SOURCE];
}

// Image 0 and the system block are copied from globals, so InitData has to run before the copies.
void CSimDevice::FillFactoryDefaults() {
  InitData();
  memcpy(m_byImage[0], &g_CurImage, IMAGE_SIZE);
  for (int p = 1; p <= PRESETS; ++p) memcpy(m_byImage[p], GetPresetImage(p), IMAGE_SIZE);
  memcpy(m_bySystem, &g_SysBlock, SYSTEM_SIZE);
}

// Gives each image its own byte pattern, so a test can tell a wrong offset or a wrong preset from
// the values. Byte 32 of preset 1 starts as 32 * 7 + 13 + 1 = 238; larger sums wrap at 256.
void CSimDevice::FillTestPattern() {
  for (int p = 0; p <= PRESETS; ++p) {
    uint8_t *img = m_byImage[p];
    for (int i = 0; i < IMAGE_SIZE; ++i) img[i] = (uint8_t)(i * 7 + p * 13 + 1);
    KeepOutputsInRange(img);
    // The name goes in after the pattern: bytes 0 to 14 hold the text padded with spaces, bytes 15
    // to 31 stay zero.
    memset(img, 0, 32);
    char name[17];
    snprintf(name, sizeof(name), p ? "STORED-%d" : "CURRENT", p);
    memset(img, ' ', 15);
    memcpy(img, name, strlen(name));
  }
  memset(m_bySystem, 0, sizeof(m_bySystem));
  // The delay table counts 1 to 98, so a shifted or shortened transfer shows at once.
  for (int i = 0; i < 98; ++i) m_bySystem[SYS_DELAY + i] = (uint8_t)(i + 1);
  static const uint8_t kSource[8] = {1, 0, 3, 0, 0xFF, 0, 0, 2};
  static const uint8_t kData[8] = {0x3C, 0, 0, 0x37, 0, 0, 1, 0};
  static const uint8_t kSpk[16] = {3, 9, 2, 8, 1, 7, 14, 17, 13, 16, 21, 24, 0, 0, 0, 0};
  memcpy(m_bySystem + SYS_SOURCE, kSource, 8);
  memcpy(m_bySystem + SYS_DATA, kData, 8);
  memcpy(m_bySystem + SYS_SPK, kSpk, 16);
}

// A processor holds what its editor lets a user set: band frequencies within 20..20000 Hz,
// bandwidth steps within 0..295, band gains within +-12 dB (codes 80..320, stored with 400
// added), band slopes and kinds, cut-filter frequencies, families and slopes, level
// 0..600, delay 0..960, mix levels (items 33 and 34) within 0..100 and the limiter's times
// within their fields' ranges. A test that wants other codes writes them into the image.
static void PutShortInRange(uint8_t *p, int lo, int hi) {
  // Folds the little-endian value into the range by remainder, both ends included: raw 1000 with
  // 0..600 gives 1000 % 601 = 399. With a non-zero low end even a value already in range moves (20
  // becomes 40 for 20..20000), so a second pass would change the data again.
  const int v = lo + (p[0] | (p[1] << 8)) % (hi - lo + 1);
  p[0] = (uint8_t)(v & 0xFF);
  p[1] = (uint8_t)(v >> 8);
}

// Rewrites the pattern in place for the 12 outputs. Offsets count from the start of an output
// block: 31 bands of 8 bytes fill 0 to 247, the other settings follow.
void CSimDevice::KeepOutputsInRange(uint8_t *img) {
  for (int o = 0; o < 12; ++o) {
    uint8_t *out = img + OUT_OFS + o * OUT_SIZE;
    for (int b = 0; b < 31; ++b) {
      PutShortInRange(out + b * 8, 20, 20000);
      PutShortInRange(out + b * 8 + 2, 480, 720);
      PutShortInRange(out + b * 8 + 4, 0, 295);
      out[b * 8 + 6] %= 9;  // slope 0..8
      out[b * 8 + 7] %= 5;  // kind 0..4
    }
    PutShortInRange(out + 250, 0, 600);     // level
    PutShortInRange(out + 252, 0, 960);     // delay
    PutShortInRange(out + 256, 20, 20000);  // high-pass frequency
    PutShortInRange(out + 260, 20, 20000);  // low-pass frequency
    for (int k : {258, 262}) out[k] %= 3;   // filter families 0..2
    for (int k : {259, 263}) out[k] %= 9;   // filter slopes 0..8 (8: off)
    // Sixteen single bytes, items 33 and 34 at 8 bytes each (33 * 8 = 264), brought to 0..100.
    for (int k = 0; k < 16; ++k) out[264 + k] %= 101;
    PutShortInRange(out + 282, 20, 200);    // limiter attack
    PutShortInRange(out + 284, 20, 20000);  // limiter release
  }
}

// A shorter input replaces only the leading bytes and keeps the rest; a longer one is cut to the
// block.
void CSimDevice::SetStatus(const uint8_t *pStatus, size_t n) {
  memcpy(m_byStatus, pStatus, std::min(n, sizeof(m_byStatus)));
}

// Index 0 is the current data, 1 to PRESETS the stored ones; anything else gives null, which the
// callers turn into a retry reply.
uint8_t *CSimDevice::Image(int p) { return (p >= 0 && p <= PRESETS) ? m_byImage[p] : nullptr; }

int CSimDevice::BlockSize(int category) {
  switch (category) {
    case KTV_CAT_MIC: return MIC_SIZE;
    case KTV_CAT_EFFECT: return EFFECT_SIZE;
    case KTV_CAT_MUSIC: return MUSIC_SIZE;
    case KTV_CAT_OUTPUT: return OUT_SIZE;
    default: return 0;
  }
}

// Returns a pointer into the held image, so writing through it changes the device. The effect
// block ignores the channel, while the others give null for a channel outside their range.
uint8_t *CSimDevice::Block(int p, int category, int channel) {
  uint8_t *img = Image(p);
  if (!img) return nullptr;
  switch (category) {
    case KTV_CAT_MIC: return channel == 0 ? img + MIC_OFS : nullptr;
    case KTV_CAT_EFFECT: return img + EFFECT_OFS;
    case KTV_CAT_MUSIC: return (channel >= 0 && channel < 4) ? img + MUSIC_OFS + MUSIC_SIZE * channel : nullptr;
    case KTV_CAT_OUTPUT: return (channel >= 0 && channel < 12) ? img + OUT_OFS + OUT_SIZE * channel : nullptr;
    default: return nullptr;
  }
}

// Builds a complete frame: 14 header bytes, the payload, a checksum and the end byte. Bytes 10 and
// 11 stay zero. The payload pointer may be null when the length is 0.
SimBytes CSimDevice::MakeFrame(int type, int preset, int category, int channel, int item,
                               const uint8_t *pPayload, size_t nPayload) {
  SimBytes f(nPayload + KTV_FRAME_OVERHEAD, 0);
  f[0] = f[1] = f[2] = KTV_PREAMBLE_BYTE;
  f[3] = KTV_START_BYTE;
  f[4] = (uint8_t)type;
  f[5] = KTV_DEVICE_ADDR;
  f[6] = (uint8_t)preset;
  f[7] = (uint8_t)category;
  f[8] = (uint8_t)channel;
  f[9] = (uint8_t)item;
  // The length goes low byte first: 300 is sent as 0x2C, 0x01.
  f[12] = (uint8_t)(nPayload & 0xFF);
  f[13] = (uint8_t)(nPayload >> 8);
  if (nPayload) memcpy(&f[14], pPayload, nPayload);
  uint8_t check = 0;
  // The checksum is the XOR from the type byte through the last payload byte; preamble, start
  // byte, the checksum itself and the end byte stay out of it. Answer checks requests by the same
  // rule.
  for (size_t i = 4; i + 2 < f.size(); ++i) check ^= f[i];
  f[f.size() - 2] = check;
  f[f.size() - 1] = KTV_END_BYTE;
  return f;
}

// Faults are used in the order queued, one for each reply that reaches Deliver.
void CSimDevice::InjectFault(SimFault fault, int nCount) {
  for (int i = 0; i < nCount; ++i) m_faults.push_back(fault);
}

std::vector<SimBytes> CSimDevice::Receive(const uint8_t *pBytes, size_t nCount) {
  std::vector<SimBytes> out;
  for (size_t i = 0; i < nCount; ++i) HuntAndCollect(pBytes[i], out);
  return out;
}

// The first byte is the report number and is skipped; at most 64 data bytes follow. Padding behind
// a frame is harmless, as it is only hunted through as loose bytes.
std::vector<SimBytes> CSimDevice::ReceiveReport(const uint8_t *pReport, size_t nLength) {
  if (nLength < 2) return {};
  return Receive(pReport + 1, std::min<size_t>(nLength - 1, 64));
}

// A HID device sends full reports: the reply stream is cut at 64 bytes, only the last
// report of a reply is padded.
std::vector<SimBytes> CSimDevice::ToHidReports(const std::vector<SimBytes> &deliveries) {
  // Joining the deliveries first removes their borders, so the pieces of a split reply run
  // together again. 100 bytes in total give two reports, the second with 36 data bytes and 28
  // zeros.
  SimBytes all;
  for (const SimBytes &d : deliveries) all.insert(all.end(), d.begin(), d.end());
  std::vector<SimBytes> reports;
  for (size_t pos = 0; pos < all.size(); pos += 64) {
    SimBytes r(65, 0);
    memcpy(&r[1], &all[pos], std::min<size_t>(64, all.size() - pos));
    reports.push_back(r);
  }
  return reports;
}

// Requests are collected from the 0xEE byte; the log shows them with their preamble.
void CSimDevice::HuntAndCollect(uint8_t b, std::vector<SimBytes> &out) {
  // Outside a frame the firmware model sees every byte, preamble included. A start byte counts
  // only straight after enough preamble bytes; extra ones do no harm, while any other byte resets
  // the count.
  if (!m_bSynced) {
    m_firmware.SeeLooseByte(b);
    if (b == KTV_PREAMBLE_BYTE) {
      ++m_nPreamble;
    } else if (b == KTV_START_BYTE && m_nPreamble >= KTV_PREAMBLE_LEN) {
      m_bSynced = true;
      m_nPreamble = 0;
      m_rx.assign({KTV_PREAMBLE_BYTE, KTV_PREAMBLE_BYTE, KTV_PREAMBLE_BYTE, b});
    } else {
      m_nPreamble = 0;
    }
    return;
  }
  m_rx.push_back(b);
  // The length field sits in bytes 12 and 13, so the frame's size is unknown until 14 bytes are
  // in.
  if (m_rx.size() < 14) return;
  size_t nPayload = m_rx[12] | (m_rx[13] << 8);
  if (nPayload > KTV_MAX_PAYLOAD) {  // no such request: start hunting again
    m_bSynced = false;
    return;
  }
  if (m_rx.size() < nPayload + KTV_FRAME_OVERHEAD) return;
  // Hunting resumes before the answer is made, so the next byte may begin a new request. The frame
  // is counted and logged even if its checksum turns out wrong.
  m_bSynced = false;
  ++m_nFrames;
  m_lastFrame = m_rx;
  m_log.Add(m_rx.data(), m_rx.size());
  SimBytes reply = Answer(m_rx);
  if (!reply.empty()) Deliver(reply, out);
}

// Relies on HuntAndCollect passing only frames of full length. A damaged frame and an unknown type
// both get a retry that echoes the request's address bytes.
SimBytes CSimDevice::Answer(const SimBytes &f) {
  size_t n = f.size();
  uint8_t check = 0;
  for (size_t i = 4; i + 2 < n; ++i) check ^= f[i];
  if (f[n - 1] != KTV_END_BYTE || f[n - 2] != check)
    return MakeFrame(KTV_REPLY_RETRY, f[6], f[7], f[8], f[9], nullptr, 0);
  if (f[4] == KTV_FRAME_READ) return AnswerRead(f);
  if (f[4] == KTV_FRAME_WRITE) return AnswerWrite(f);
  return MakeFrame(KTV_REPLY_RETRY, f[6], f[7], f[8], f[9], nullptr, 0);
}

SimBytes CSimDevice::AnswerRead(const SimBytes &f) {
  int preset = f[6], category = f[7], channel = f[8], item = f[9];
  if (category == KTV_CAT_SYSTEM) return AnswerSystemRead(f);
  // Item 0 with a stored preset recalls it into the current data.
  bool bRecall = item != KTV_READ_STORED && preset >= 1 && preset <= PRESETS;
  // A stored read takes the preset exactly as given and fails if it does not exist. Any other item
  // code with preset 0 or one out of range falls back to the current data.
  uint8_t *src = Block(bRecall ? preset : (item == KTV_READ_STORED ? preset : 0), category, channel);
  if (!src) return MakeFrame(KTV_REPLY_RETRY, preset, category, channel, item, nullptr, 0);
  int size = BlockSize(category);
  if (bRecall) {
    // Only the requested block is recalled, together with the 16-byte name and the preset number,
    // so a host has to read every block to bring over a whole preset.
    memcpy(Block(0, category, channel), src, (size_t)size);
    memcpy(Image(0), Image(preset), 16);
    m_bySystem[SYS_CUR_PRESET] = (uint8_t)preset;
  }
  // The recall above copies the full effect block, but the reply carries only the part that can be
  // written back.
  if (category == KTV_CAT_EFFECT) size = EFFECT_WRITE_SIZE;
  return MakeFrame(KTV_REPLY_DATA, preset, category, channel, item, src, (size_t)size);
}

SimBytes CSimDevice::AnswerSystemRead(const SimBytes &f) {
  // For system frames the channel byte selects the item. A case that leaves p null ends in a
  // retry.
  int preset = f[6], sysItem = f[8];
  const uint8_t *p = nullptr;
  size_t n = 0;
  uint8_t one = 0;
  uint8_t name[15] = {};  // the processor answers 13 characters of a name and two NULs
  switch (sysItem) {
    case KTV_SYS_HELLO: p = &one; n = 1; break;
    case KTV_SYS_VERSION:
      p = reinterpret_cast<const uint8_t *>(m_strVersion.data());
      n = std::min<size_t>(m_strVersion.size(), 11);
      break;
    case KTV_SYS_GROUP_NAME:
      if (!Image(preset)) break;
      memcpy(name, Image(preset), 13);
      p = name;
      n = sizeof(name);
      break;
    case KTV_SYS_CUR_PRESET: p = m_bySystem + SYS_CUR_PRESET; n = 1; break;
    case KTV_SYS_SOURCE_SET: p = m_bySystem + SYS_SOURCE; n = 8; break;
    case KTV_SYS_SYSTEM_DATA: p = m_bySystem + SYS_DATA; n = 8; break;
    case KTV_SYS_SPK_TYPE_A: p = m_bySystem + SYS_SPK; n = 8; break;
    case KTV_SYS_SPK_TYPE_B: p = m_bySystem + SYS_SPK + 8; n = 8; break;
    case KTV_SYS_STATUS: p = m_byStatus; n = STATUS_SIZE; break;
    case KTV_SYS_SOUND_DELAY: p = m_bySystem + SYS_DELAY; n = 98; break;
    default: break;
  }
  if (!p) return MakeFrame(KTV_REPLY_RETRY, preset, KTV_CAT_SYSTEM, sysItem, f[9], nullptr, 0);
  return MakeFrame(KTV_REPLY_DATA, preset, KTV_CAT_SYSTEM, sysItem, f[9], p, n);
}

SimBytes CSimDevice::AnswerWrite(const SimBytes &f) {
  int preset = f[6], category = f[7], channel = f[8], item = f[9];
  if (category == KTV_CAT_SYSTEM) return AnswerSystemWrite(f);
  size_t nPayload = f[12] | (f[13] << 8);
  const uint8_t *payload = &f[14];
  uint8_t *block = Block(preset, category, channel);
  SimBytes retry = MakeFrame(KTV_REPLY_RETRY, preset, category, channel, item, nullptr, 0);
  if (!block) return retry;
  int size = BlockSize(category);
  size_t writeSize = category == KTV_CAT_EFFECT ? (size_t)EFFECT_WRITE_SIZE : (size_t)size;
  // A whole-block write needs item 0 and the exact size. A payload of ITEM_SIZE is instead placed
  // at its item's offset, and the item must end inside the block. Writes go straight to the
  // addressed preset, with 0 meaning the current data.
  if (nPayload == writeSize && item == 0 && nPayload != ITEM_SIZE) {
    memcpy(block, payload, nPayload);
  } else if (nPayload == ITEM_SIZE && (item + 1) * ITEM_SIZE <= size) {
    memcpy(block + item * ITEM_SIZE, payload, ITEM_SIZE);
  } else {
    return retry;
  }
  return MakeFrame(KTV_REPLY_ACK, preset, category, channel, item, nullptr, 0);
}

SimBytes CSimDevice::AnswerSystemWrite(const SimBytes &f) {
  int preset = f[6], sysItem = f[8];
  size_t n = f[12] | (f[13] << 8);
  const uint8_t *payload = &f[14];
  SimBytes retry = MakeFrame(KTV_REPLY_RETRY, preset, KTV_CAT_SYSTEM, sysItem, f[9], nullptr, 0);
  // A payload that is too short is refused before anything changes; bytes beyond the size are
  // ignored. With an empty payload the pointer already stands on the checksum, so the length must
  // be tested before reading.
  auto store = [&](size_t ofs, size_t size) {
    if (n < size) return false;
    memcpy(m_bySystem + ofs, payload, size);
    return true;
  };
  bool ok = true;
  switch (sysItem) {
    case KTV_SYS_GROUP_NAME:
      ok = Image(preset) && n >= 16;
      if (ok) memcpy(Image(preset), payload, 16);
      break;
    case KTV_SYS_SOURCE_SET:
      ok = store(SYS_SOURCE, 8);
      if (ok && m_bStatusFollowsSource) m_byStatus[KTV_STATUS_SOURCE] = m_bySystem[SYS_SOURCE];
      break;
    case KTV_SYS_SYSTEM_DATA: ok = store(SYS_DATA, 8); break;
    case KTV_SYS_SPK_TYPE_A: ok = store(SYS_SPK, 8); break;
    case KTV_SYS_SPK_TYPE_B: ok = store(SYS_SPK + 8, 8); break;
    // Stores the number only; no preset data is moved, unlike a recall through AnswerRead.
    case KTV_SYS_CUR_PRESET:
      ok = n >= 1;
      if (ok) m_bySystem[SYS_CUR_PRESET] = payload[0];
      break;
    case KTV_SYS_SOUND_DELAY: ok = store(SYS_DELAY, 98); break;
    case KTV_SYS_TRANSFER_CTL: ok = store(SYS_TRANSFER, 8); break;
    case KTV_SYS_FACTORY_RESET:
      if (m_resetAnswer == SIM_RESET_SILENT) return SimBytes();
      // The first request is refused and the mode switched, so the repeated request is carried
      // out.
      if (m_resetAnswer == SIM_RESET_RETRY_ONCE) {
        m_resetAnswer = SIM_RESET_TAKEN;
        ok = false;
        break;
      }
      ok = m_resetAnswer == SIM_RESET_TAKEN;
      if (ok) FactoryReset();
      m_bRestartPending = ok && m_bRestartsAfterReset;
      break;
    // Acknowledged without any change to the held data.
    case KTV_SYS_WIFI_DEFAULTS:
    case KTV_SYS_RANGE_ERROR:
      break;
    case KTV_FW_HEX_APPLY: case KTV_FW_HEX_START: case KTV_FW_HEX_DATA: case KTV_FW_HEX_END:
    case KTV_FW_DSP_REQUEST: case KTV_FW_DSP_DATA: case KTV_FW_DSP_END:
      switch (m_firmware.Handle(sysItem, payload, n)) {
        case CSimFirmware::FW_SILENT: return SimBytes();
        case CSimFirmware::FW_RETRY: ok = false; break;
        case CSimFirmware::FW_ACK: break;
      }
      break;
    default: ok = false; break;
  }
  if (!ok) return retry;
  return MakeFrame(KTV_REPLY_ACK, preset, KTV_CAT_SYSTEM, sysItem, f[9], nullptr, 0);
}

// Recomputes the checksum after a field was altered, so that the receiver meets a well-formed
// frame whose only error is that field.
static void Refinish(SimBytes &r) {
  uint8_t check = 0;
  for (size_t i = 4; i + 2 < r.size(); ++i) check ^= r[i];
  r[r.size() - 2] = check;
}

// The request has already been carried out at this point, so a write whose reply is lost or turned
// into a retry is still stored. Requests that are answered with silence never get here and use up
// no fault.
void CSimDevice::Deliver(SimBytes r, std::vector<SimBytes> &out) {
  if (m_faults.empty()) {
    out.push_back(r);
    return;
  }
  SimFault fault = m_faults.front();
  m_faults.pop_front();
  switch (fault) {
    case SIM_FAULT_RETRY:
      out.push_back(MakeFrame(KTV_REPLY_RETRY, r[6], r[7], r[8], r[9], nullptr, 0));
      return;
    case SIM_FAULT_SILENCE:
      return;
    case SIM_FAULT_BAD_CHECKSUM:
      r[r.size() - 2] ^= 0x5A;
      out.push_back(r);
      return;
    case SIM_FAULT_GARBAGE: {
      SimBytes g = {0x00, 0x5E, 0x5E, 0x00, 0xEE, 0x5E, 0x5E, 0x5E, 0x5E, 0xEE, 0x13, 0xAA, 0x00};
      g.insert(g.end(), r.begin(), r.end());
      out.push_back(g);
      return;
    }
    case SIM_FAULT_SPLIT: {
      // The cuts are end positions: a 30-byte reply leaves as pieces of 2, 3, 8 and 17 bytes.
      // Clamping to the reply's size and skipping empty pieces keeps short frames valid.
      size_t cuts[] = {2, 5, 13, r.size()};  // inside the preamble, the header, the payload
      size_t from = 0;
      for (size_t cut : cuts) {
        cut = std::min(cut, r.size());
        if (cut > from) out.push_back(SimBytes(r.begin() + from, r.begin() + cut));
        from = cut;
      }
      return;
    }
    case SIM_FAULT_DOUBLE: {
      SimBytes d = r;
      d.insert(d.end(), r.begin(), r.end());
      out.push_back(d);
      return;
    }
    case SIM_FAULT_EMPTY_PAYLOAD:
      // The reply becomes a data frame even if it was an acknowledgement.
      out.push_back(MakeFrame(KTV_REPLY_DATA, r[6], r[7], r[8], r[9], nullptr, 0));
      return;
    case SIM_FAULT_WRONG_PRESET:
      r[6] = 9;
      Refinish(r);
      out.push_back(r);
      return;
    case SIM_FAULT_WRONG_CHANNEL:
      r[8] = 40;
      Refinish(r);
      out.push_back(r);
      return;
    case SIM_FAULT_OVERSIZED:
      // Announces 1000 payload bytes (0xE8, 0x03) while the frame keeps its real length, so a
      // receiver that trusts the field would wait for bytes that do not come.
      r[12] = 1000 & 0xFF;
      r[13] = 1000 >> 8;
      Refinish(r);
      out.push_back(r);
      return;
  }
}
