/*
 * Defines the link's shared state; SetHeader never writes template bytes 0..3, so they must be set
 * here.
 */
#include "link/LinkGlobals.h"

TX_FRAME g_TxFrame = {{KTV_PREAMBLE_BYTE, KTV_PREAMBLE_BYTE, KTV_PREAMBLE_BYTE, KTV_START_BYTE}};
std::atomic<int> g_bFwSecondPart{0};
CCriticalSection g_csUpgradeTargets;
CSendData *volatile g_pSerialRequest = nullptr;
