/*
 * Answers the page's questions about ids, positions and delay steps from constant tables and plain
 * arithmetic. It keeps no state, so calls can come in any order. Out-of-range input to the lookups
 * yields null, 0, -1 or false.
 */
#include "pages/output/LevelDelayRules.h"

#include "model/Conversions.h"

namespace {

// Indexed by speaker code; entry 0 only fills the place of code 0 and is not handed out. Codes can
// share a delay field, as 2, 4, 5 and 6 share field 1, but each has its own icon id.
const LD_SPEAKER_SLOT kSlots[LD_SPEAKER_CODES] = {
    {-1, 0, {0, 0, 0}},
    {0, 6040, {7100, 7101, 7102}},  {1, 6041, {7103, 7104, 7105}},  {2, 6042, {7106, 7107, 7108}},
    {1, 6043, {7103, 7104, 7105}},  {1, 6044, {7103, 7104, 7105}},  {1, 6045, {7103, 7104, 7105}},
    {3, 6046, {7110, 7111, 7112}},  {4, 6047, {7113, 7114, 7115}},  {5, 6048, {7116, 7117, 7118}},
    {4, 6049, {7113, 7114, 7115}},  {4, 6050, {7113, 7114, 7115}},  {4, 6051, {7113, 7114, 7115}},
    {8, 6055, {7100, 7101, 7102}},  {9, 6056, {7106, 7107, 7108}},  {9, 6057, {7106, 7107, 7108}},
    {10, 6058, {7110, 7111, 7112}}, {11, 6059, {7116, 7117, 7118}}, {11, 6060, {7116, 7117, 7118}},
    {6, 6052, {7120, 7121, 7122}},  {7, 6053, {7123, 7124, 7125}},  {7, 6054, {7123, 7124, 7125}},
    {12, 6061, {585, 586, 587}},    {13, 6062, {588, 589, 590}},    {14, 6063, {582, 583, 584}},
};

const int kFieldIds[LD_DELAY_FIELDS] = {6000,  6001,  61451, 6003,  6004,  61457, 6006, 6007,
                                        61472, 61463, 61473, 61465, 61469, 61470, 61474};

}  // namespace

const LD_SPEAKER_SLOT *SpeakerSlotOfCode(int nCode) {
  return nCode >= 1 && nCode < LD_SPEAKER_CODES ? &kSlots[nCode] : nullptr;
}

int DelayFieldId(int k) { return k >= 0 && k < LD_DELAY_FIELDS ? kFieldIds[k] : 0; }

int DelayFieldOfId(int nId) {
  for (int k = 0; k < LD_DELAY_FIELDS; ++k)
    if (kFieldIds[k] == nId)
      return k;
  return -1;
}

int NavIdAt(int i) {
  if (i == 0)
    return 2568;
  if (i >= 1 && i <= 6)
    return 3000 + i - 1;
  // Positions 7 to 21 run through the fifteen delay fields in table order, so kFieldIds also fixes
  // this part of the keyboard order.
  if (i >= 7 && i <= 21)
    return kFieldIds[i - 7];
  if (i >= 22 && i < LD_NAV_COUNT)
    return 3030 + i - 22;
  return 0;
}

bool MusicStripPlaces(int nMode, int nPlace[LD_MUSIC_STRIPS]) {
  static const int kPlaces[4][LD_MUSIC_STRIPS] = {
      {-1, 0, -1, 1, 2, 3},
      {-1, 0, 1, 2, 3, 4},
      {-2, 1, -1, 2, 3, 4},
      {-2, 1, 2, 3, 4, 5},
  };
  // For an unknown mode nPlace is left as it was. In mode 0, strips 1, 3, 4 and 5 take places 0 to
  // 3.
  if (nMode < 0 || nMode > 3)
    return false;
  for (int k = 0; k < LD_MUSIC_STRIPS; ++k)
    nPlace[k] = kPlaces[nMode][k];
  return true;
}

int LinkedDelayStep(int nDelay, int nStep, int nDisplayType) {
  int v = nDelay;
  switch (nDisplayType) {
    case 0: v = nDelay + nStep; break;
    case 1: v = StepDelayCm(nDelay, nStep); break;
    case 2: v = StepDelayInch(nDelay, nStep); break;
    default: break;
  }
  // The limits apply after the step, whatever the type: 958 plus 5 in type 0 gives 963 and is cut
  // to 960.
  if (v < 0)
    v = 0;
  if (v > KTV_DELAY_MAX)
    v = KTV_DELAY_MAX;
  return v;
}
