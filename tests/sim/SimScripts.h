// Request sequences the view queues, as the tests and the benchmark replay them.
#pragma once

class CKTVCommand;

// Hello and version read (the handshake); sets g_bAwaitHello.
void QueueHandshake(CKTVCommand &engine);
// The full read after an accepted version: six stored names, system items 0, 52, 2, 5,
// 6, 7, then the blocks of the four music inputs and twelve outputs; 28 counted
// requests, the last marked as the end of a bulk read.
void QueueFullRead(CKTVCommand &engine);
