// What the filtered edits let through, decided on the character and the edit's text.
#pragma once

enum PriceCharAction {
  PRICE_CHAR_REFUSE = 0,
  PRICE_CHAR_ACCEPT = 1,
  PRICE_CHAR_ZERO_FIRST = 2  // a point in an empty field: the field first reads "0"
};

// The price field: digits, one decimal point, a leading minus sign, backspace and the
// control character 16. Lengths and the selection count the edit's own characters.
PriceCharAction PriceEditFilter(unsigned ch, int textLength, bool hasPoint, int selStart, int selEnd);

// The password field: letters and digits and backspace.
bool PassWordEditAccepts(unsigned ch);

// The mixed-language name field keeps double-byte characters at even byte positions:
// a lead byte typed on a line of odd length needs a space before it.
bool ChEnEditNeedsSpace(int lineLength);
