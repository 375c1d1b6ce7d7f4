// The connect button (control 1413): closes the link that is up, or offers what can be
// opened (OfferConnections: the free USB processors and the network).
#include "app/MVR512View.h"

#include "link/LinkGlobals.h"

namespace {
const DWORD kDisconnectPauseMs = 500;
}  // namespace

void CMVR512View::OnConnectButton() {
  g_bAwaitHello = 0;
  if (m_bConnected) {
    StopIoThread(TRUE);
    ::Sleep(kDisconnectPauseMs);
    DisconnectByLinkType();
    return;
  }
  OfferConnections();
}
