#include "pages/output/OutputLinkGlobals.h"

int g_nSpkDelayUnit = 1;
int g_bPairDelayLink = 0;
int g_bAllDelayLink = 0;
int g_bPairLinkShown = 0;
int g_bPairLinkApplied = 0;
int g_nLinkFormStrip = -1;
int g_bLinkForming = 0;
