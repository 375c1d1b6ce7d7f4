/*
 * Turns a byte offset into the device image into a readable field name, and tells which offsets a
 * comparison skips and why. ImageFieldName finds the area and the block within it, then passes the
 * offset inside that block to OutField or MusicField. These hand bands and filters to helpers
 * shared by both block types and look up the rest in a table of field starts. ImageByteLeftOut
 * splits the image along the same area borders.
 */
#include "tests/soak/ImageFields.h"

#include <cstdio>

#include "model/DataDefine.h"

namespace {

std::string Indexed(const char *pszName, size_t n) {
  char sz[48];
  snprintf(sz, sizeof(sz), "%s[%u]", pszName, static_cast<unsigned>(n));
  return sz;
}

// The table has one entry per byte of a band item, so a two-byte field appears twice. Offset 27
// with 8-byte items gives item 3, byte 3: band[3].wGain. A change to the layout of EQ_BAND_ITEM
// needs the same change here.
std::string BandField(size_t nOffset) {
  static const char *const kFields[] = {"wFreq", "wFreq", "wGain", "wGain", "wBandwidth", "wBandwidth",
                                        "bySlope", "byKind"};
  return Indexed("band", nOffset / sizeof(EQ_BAND_ITEM)) + "." + kFields[nOffset % sizeof(EQ_BAND_ITEM)];
}

// Also one entry per byte: offset 5 is the second byte of wLpfFreq and gets the plain field name.
std::string XoverField(size_t nOffset) {
  static const char *const kFields[] = {"wHpfFreq", "wHpfFreq", "byHpfFamily", "byHpfSlope",
                                        "wLpfFreq", "wLpfFreq", "byLpfFamily", "byLpfSlope"};
  return std::string("xover.") + kFields[nOffset % sizeof(XOVER_ITEM)];
}

// Where a field starts within its block; its end is not stored, as the next entry's start implies
// it.
struct NamedRange {
  size_t nOffset;
  const char *pszName;
};

// The last range that starts at or before nOffset names it.
template <size_t N> std::string FromRanges(const NamedRange (&ranges)[N], size_t nOffset) {
  // The scan keeps the last match in table order, so the entries must be in ascending offset
  // order. The first entry is the fallback and must not start after nOffset, or the subtraction
  // below would wrap.
  const NamedRange *pBest = &ranges[0];
  for (const NamedRange &r : ranges)
    if (r.nOffset <= nOffset)
      pBest = &r;
  std::string s = pBest->pszName;
  // The first byte of a field gets the bare name and later ones their distance from it: wLevel,
  // then wLevel[1].
  if (nOffset != pBest->nOffset)
    s += Indexed("", nOffset - pBest->nOffset);
  return s;
}

// The bands fill the block up to byOn. The filters and the mix bytes are taken out before the
// table lookup; they have no entries there, so the lookup would count them as bytes of the field
// before them.
std::string OutField(size_t n) {
  if (n < offsetof(OUT_BLOCK, byOn))
    return BandField(n);
  if (n >= offsetof(OUT_BLOCK, xover) && n < offsetof(OUT_BLOCK, byMix))
    return XoverField(n - offsetof(OUT_BLOCK, xover));
  if (n >= offsetof(OUT_BLOCK, byMix) && n < offsetof(OUT_BLOCK, wLimThreshold))
    return Indexed("byMix", n - offsetof(OUT_BLOCK, byMix));
  static const NamedRange kRanges[] = {
      {offsetof(OUT_BLOCK, byOn), "byOn"},           {offsetof(OUT_BLOCK, byPhase), "byPhase"},
      {offsetof(OUT_BLOCK, wLevel), "wLevel"},       {offsetof(OUT_BLOCK, wDelay), "wDelay"},
      {offsetof(OUT_BLOCK, byEqLock), "byEqLock"},   {offsetof(OUT_BLOCK, bySpkCode), "bySpkCode"},
      {offsetof(OUT_BLOCK, wLimThreshold), "wLimThreshold"}, {offsetof(OUT_BLOCK, wLimAttack), "wLimAttack"},
      {offsetof(OUT_BLOCK, wLimRelease), "wLimRelease"},     {offsetof(OUT_BLOCK, byLimSpare), "byLimSpare"},
      {offsetof(OUT_BLOCK, byLinkGroup), "byLinkGroup"},     {offsetof(OUT_BLOCK, szName), "szName"}};
  return FromRanges(kRanges, n);
}

// Works as OutField does, with the music block's own borders: bands up to bySpare248, then the
// filters, then the table.
std::string MusicField(size_t n) {
  if (n < offsetof(MUSIC_BLOCK, bySpare248))
    return BandField(n);
  if (n >= offsetof(MUSIC_BLOCK, xover) && n < offsetof(MUSIC_BLOCK, byGateThreshold))
    return XoverField(n - offsetof(MUSIC_BLOCK, xover));
  static const NamedRange kRanges[] = {
      {offsetof(MUSIC_BLOCK, bySpare248), "bySpare248"}, {offsetof(MUSIC_BLOCK, byPhase), "byPhase"},
      {offsetof(MUSIC_BLOCK, byEqLock), "byEqLock"},     {offsetof(MUSIC_BLOCK, byOn), "byOn"},
      {offsetof(MUSIC_BLOCK, wDelay), "wDelay"},         {offsetof(MUSIC_BLOCK, wLevel), "wLevel"},
      {offsetof(MUSIC_BLOCK, byGateThreshold), "byGateThreshold"},
      {offsetof(MUSIC_BLOCK, bySpare265), "bySpare265"}, {offsetof(MUSIC_BLOCK, wParam), "wParam"},
      {offsetof(MUSIC_BLOCK, byParam1), "byParam1"},     {offsetof(MUSIC_BLOCK, byParam2), "byParam2"},
      {offsetof(MUSIC_BLOCK, bySpare276), "bySpare276"}, {offsetof(MUSIC_BLOCK, szName), "szName"}};
  return FromRanges(kRanges, n);
}

}  // namespace

// The areas are tested from the highest start down, so each test needs only a lower bound.
// Reordering them would give bytes to the wrong area.
std::string ImageFieldName(size_t n) {
  if (n >= sizeof(DEVICE_IMAGE))
    return Indexed("beyond the image", n);
  if (n >= KTV_IMG_OUT) {
    // k is the block number, and taking off k whole blocks leaves the offset within that block.
    const size_t k = (n - KTV_IMG_OUT) / sizeof(OUT_BLOCK);
    return Indexed("out", k) + "." + OutField(n - KTV_IMG_OUT - k * sizeof(OUT_BLOCK));
  }
  if (n >= KTV_IMG_MUSIC) {
    const size_t k = (n - KTV_IMG_MUSIC) / sizeof(MUSIC_BLOCK);
    return Indexed("music", k) + "." + MusicField(n - KTV_IMG_MUSIC - k * sizeof(MUSIC_BLOCK));
  }
  if (n >= KTV_IMG_MIC)
    return Indexed("mic.bytes", n - KTV_IMG_MIC);
  if (n >= KTV_IMG_EFFECT)
    return Indexed("effect.bytes", n - KTV_IMG_EFFECT);
  if (n >= KTV_NAME_SIZE)
    return Indexed("bySpare16", n - KTV_NAME_SIZE);
  return Indexed("szName", n);
}

// Returns null for the name at the start, the output blocks and the rest of the music blocks. An
// offset past the image also gives null, so the caller has to keep within it.
const char *ImageByteLeftOut(size_t n) {
  if (n >= KTV_NAME_SIZE && n < KTV_IMG_EFFECT)
    return "the spare bytes after the name (never read or sent)";
  if (n >= KTV_IMG_EFFECT && n < KTV_IMG_MIC)
    return "the effect block (neither read nor sent by the editing program)";
  if (n >= KTV_IMG_MIC && n < KTV_IMG_MUSIC)
    return "the microphone block (not part of the full read, never sent)";
  if (n >= KTV_IMG_MUSIC && n < KTV_IMG_OUT) {
    // The remainder drops the input number, so the same rule applies to each music block.
    const size_t m = (n - KTV_IMG_MUSIC) % sizeof(MUSIC_BLOCK);
    if (m >= offsetof(MUSIC_BLOCK, xover) && m < offsetof(MUSIC_BLOCK, byGateThreshold))
      return "the music inputs' filters (the change scanner never sends them)";
    // Covers everything from szName to the end of the block.
    if (m >= offsetof(MUSIC_BLOCK, szName))
      return "the music inputs' names (never sent; a read does not take them, the export writes the program's "
             "own)";
  }
  return nullptr;
}
