// The rules of the input page and its mode bar that need no window: which music input a
// source shows, the source an AUX mode falls back to, the mix-source byte, the mode bar's
// button of a source, the input buttons' slots per input set and the keyboard cycles.
#pragma once
#include "res/resource.h"  // the band rows' control ids (band k = 0..30)

#define INPUT_SOURCE_COUNT 6   // S/PDIF, Hi.Level, Phone, AUX1, AUX2, AUX3
#define INPUT_SOURCE_NONE 6
#define INPUT_BAND_COUNT 31
#define INPUT_BANDS_SHOWN 15

// The music input whose EQ a source shows. The data set holds four inputs, the page six
// sources: AUX2 and AUX3 (and none) show the AUX input, never one past the fourth.
int MusicInputOfSource(int nSource);

// Whether the equaliser a source shows is its own. AUX2 and AUX3 show the AUX input's,
// read-only: an edit made there would change AUX1's.
bool SourceOwnsEq(int nSource);

// The source after a change of AUX mode: AUX1 when the mode has no place for it.
int AuxModeSource(int nMode, int nSource);

// pc_source_set[4] for a mix source 0..6 (6 = OFF is sent as 0xFF).
unsigned char MixSourceByte(int nMixSource);

// Takes the mixing rules of a source and AUX mode into g_InputModes; a mix source they do
// not allow becomes OFF in g_InputModes and in pc_source_set[4]. FALSE when it changed.
// Sends nothing: the callers send pc_source_set.
bool KeepMixSourceAllowed(int nSource, int nMode);

// The mode bar's button that shows a source in an AUX mode; 0 for none.
int ModeBarButton(int nSource, int nSubMode);

// The slot 0..5 each input button 3960 + i takes for an input set (-1: hidden; the slot
// it had at set-up when it does not move). FALSE for an input set outside 0..3.
bool InputButtonSlots(int nInputSet, int nSlot[INPUT_SOURCE_COUNT]);

// Keyboard cycles over the edits of bands 0..14: P.EQ frequency, Q then gain rows; G.EQ
// the gain row only. 0 when the id is not an edit of the cycle.
int InputNavNext(int nId, bool bGeq);
int InputNavPrevious(int nId, bool bGeq);
// Enter in P.EQ: frequency -> Q -> gain -> frequency of the next band (14 wraps to 0).
int InputCommitNext(int nId);
// The band 0..14 of an edit of the three rows, else -1.
int InputEditBand(int nId);
