// The tables and rules of the level and delay page that need no window: the speaker
// codes' delay fields and icons, the delay fields' ids, the music strips' places per
// input layout, and the step a linked delay takes in the unit shown.
#pragma once

#define LD_SPEAKER_CODES 25   // 0 none, 1..24
#define LD_DELAY_FIELDS 15
#define LD_OUTPUT_STRIPS 8
#define LD_MUSIC_STRIPS 6
#define LD_MUSIC_INPUTS 4     // strips 4 and 5 have no music input behind them
#define LD_NAV_COUNT 30

struct LD_SPEAKER_SLOT {
  int nField;        // delay field 0..14
  int nIcon;         // icon control id
  int nImage[3];     // normal, hover, pressed PNG
};

// Code 1..24 (0 and others: null).
const LD_SPEAKER_SLOT *SpeakerSlotOfCode(int nCode);
// The edit id of delay field k (its spin is 6020 + k); 0 outside 0..14.
int DelayFieldId(int k);
// Delay field of an edit id, -1 when none.
int DelayFieldOfId(int nId);
// The keyboard order of the page (30 ids).
int NavIdAt(int i);

// Where music strip k goes in input layout mode m (0..5; -1 hidden; -2 not moved).
// FALSE for a mode outside 0..3.
bool MusicStripPlaces(int nMode, int nPlace[LD_MUSIC_STRIPS]);

// One step of a linked member's delay in the display type of its field (0 ms, 1 cm,
// 2 inch; other types leave it), clamped to 0..960.
int LinkedDelayStep(int nDelay, int nStep, int nDisplayType);
