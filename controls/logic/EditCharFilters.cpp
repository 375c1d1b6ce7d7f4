/*
 * Judges typed characters for a price, a password and a mixed-language edit. It changes no text
 * itself; the caller acts on the answer.
 */
#include "controls/logic/EditCharFilters.h"

namespace {
const unsigned kBackspace = 8;
const unsigned kCtrlP = 16;

bool IsDigit(unsigned ch) { return ch >= '0' && ch <= '9'; }
bool IsLetter(unsigned ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }
}  // namespace

PriceCharAction PriceEditFilter(unsigned ch, int textLength, bool hasPoint, int selStart, int selEnd) {
  if (ch == kBackspace || ch == kCtrlP || IsDigit(ch)) return PRICE_CHAR_ACCEPT;
  if (ch == '-') {
    // With everything selected the typed minus replaces the text, so it still ends up in front.
    bool wholeSelected = selStart == 0 && selEnd == textLength;
    return textLength == 0 || wholeSelected ? PRICE_CHAR_ACCEPT : PRICE_CHAR_REFUSE;
  }
  if (ch == '.') {
    if (hasPoint) return PRICE_CHAR_REFUSE;
    return textLength == 0 ? PRICE_CHAR_ZERO_FIRST : PRICE_CHAR_ACCEPT;
  }
  return PRICE_CHAR_REFUSE;
}

bool PassWordEditAccepts(unsigned ch) { return ch == kBackspace || IsDigit(ch) || IsLetter(ch); }

// On a line of 3 bytes the space fills position 3, and the lead byte goes to position 4.
bool ChEnEditNeedsSpace(int lineLength) { return lineLength % 2 != 0; }
