// The device link's state that the user-interface, device I/O, update poll and network
// watchdog threads share: the link type, its transports' open flags, a connect under way,
// the firmware update's mode, poll, cancel, finish and command, and the status report on
// its way to the view. Every change is one method that makes the whole transition under
// the object's lock; a reader of one flag reads it alone, a reader of several takes a copy.
#pragma once
#include <atomic>

#include "framework/CriticalSection.h"
#include "framework/WinTypes.h"

#define KTV_LINK_NONE 0
#define KTV_LINK_USB 1
#define KTV_LINK_NET 2
#define KTV_LINK_SERIAL 3

struct LINK_STATE_COPY {
  int nLinkType;
  BOOL bUsbOpen;
  BOOL bNetOpen;
  BOOL bConnecting;
  BOOL bUpgradeMode;
  BOOL bUpgradePolling;
  BOOL bUpgradeCancel;
  int nFwCommand;
};

// What the removal notice of the open USB device means for its link.
enum USB_REMOVAL {
  USB_REMOVAL_NOT_LINKED,  // no USB link is open
  USB_REMOVAL_IGNORED,     // already closed, or the wake in flight
  USB_REMOVAL_RESTART,     // the processor restarts after the apply; the update reconnects
  USB_REMOVAL_LOST,        // the link is gone
};

class CLinkState {
public:
  // A lost status post is posted again after this long.
  static const DWORD kStatusRepostMs = 3000;

  CLinkState() = default;
  CLinkState(const CLinkState &) = delete;
  CLinkState &operator=(const CLinkState &) = delete;

  LINK_STATE_COPY Copy();
  int LinkType() const { return m_nLinkType; }
  int UsbOpen() const { return m_bUsbOpen; }
  int NetOpen() const { return m_bNetOpen; }
  int Connecting() const { return m_bConnecting; }
  int UpgradeMode() const { return m_bUpgradeMode; }
  int UpgradePolling() const { return m_bUpgradePolling; }
  int UpgradeCancel() const { return m_bUpgradeCancel; }
  int UpgradeFinished() const { return m_bUpgradeFinished; }
  int FwCommand() const { return m_nFwCommand; }
  int StatusPosted() const { return m_bStatusPosted; }

  // ---- the link --------------------------------------------------------------------------
  // The link type with its transport's open flag; an open link ends the connect under
  // way, KTV_LINK_NONE closes both flags and ends it too.
  void SetLink(int nType, BOOL bOpen);
  // The legacy dialog's choice: only the type, the flags stay.
  void ChooseLinkType(int nType);
  // FALSE while a link is open or another connect is under way, whatever started it.
  BOOL BeginConnect(int nType);
  // No link is left by a failed connect, before any box shows.
  void FailConnect();
  void SetUsbOpen(BOOL bOpen);
  void SetNetOpen(BOOL bOpen);
  // The update reopened its device after the apply.
  void ReopenUsb();
  // The removal notice of the device the USB link holds (the caller matched the path).
  USB_REMOVAL TakeUsbRemoval(BOOL bConnected, int nApplyCommand, int nWakeCommand);
  // TRUE once per link: the first accepted version reply starts the full read.
  BOOL BeginFullRead();

  // ---- the firmware update ---------------------------------------------------------------
  void BeginUpgrade();
  // Whatever ended the update (done, failed, cancelled): nothing of it stays set.
  void EndUpgrade();
  void SetUpgradePolling(BOOL bOn);
  void CancelUpgrade();
  // The update's last reconnect failed: no update and no link are left.
  void AbandonUpgrade();
  // The update's end, read by the I/O thread that set it (and cleared by the next
  // update's start, before that thread runs). The network watchdog keeps a flag of its
  // own for the module's restart, which it clears once it has waited for it.
  void FinishUpgrade();
  int ModuleRestarting() const { return m_bModuleRestarting; }
  void EndModuleRestart();
  void SetFwCommand(int nCommand);

  // ---- the status report -----------------------------------------------------------------
  // TRUE when a report may be posted now: none is on its way, or the last one has waited
  // kStatusRepostMs and is taken as lost.
  BOOL BeginStatusPost();
  void EndStatusPost();
  // Milliseconds of a clock that only goes forward (wrapping); tests hold it still.
  typedef DWORD (*CLOCK)();
  void SetClock(CLOCK pfnClock);

private:
  void ClearLink();
  void ClearUpgrade();

  CCriticalSection m_cs;
  std::atomic<int> m_nLinkType{KTV_LINK_NONE};
  std::atomic<int> m_bUsbOpen{0};
  std::atomic<int> m_bNetOpen{0};
  std::atomic<int> m_bConnecting{0};
  std::atomic<int> m_bFullReadStarted{0};
  std::atomic<int> m_bUpgradeMode{0};
  std::atomic<int> m_bUpgradePolling{0};
  std::atomic<int> m_bUpgradeCancel{0};
  std::atomic<int> m_bUpgradeFinished{0};
  std::atomic<int> m_bModuleRestarting{0};
  std::atomic<int> m_nFwCommand{0};
  std::atomic<int> m_bStatusPosted{0};
  DWORD m_dwStatusPostedAt = 0;
  CLOCK m_pfnClock = nullptr;
};

CLinkState &LinkState();

// Read-only views under the names the readers use; a write to one does not compile.
class CLinkFlagView {
public:
  typedef int (CLinkState::*READER)() const;
  explicit constexpr CLinkFlagView(READER pfn) : m_pfn(pfn) {}
  CLinkFlagView(const CLinkFlagView &) = delete;
  CLinkFlagView &operator=(const CLinkFlagView &) = delete;
  operator int() const { return (LinkState().*m_pfn)(); }
  int load() const { return (LinkState().*m_pfn)(); }

private:
  READER m_pfn;
};

inline constexpr CLinkFlagView g_nLinkType{&CLinkState::LinkType};
inline constexpr CLinkFlagView g_bUsbOpen{&CLinkState::UsbOpen};
inline constexpr CLinkFlagView g_bNetConnected{&CLinkState::NetOpen};
inline constexpr CLinkFlagView g_bUpgradeMode{&CLinkState::UpgradeMode};
inline constexpr CLinkFlagView g_bUpgradePolling{&CLinkState::UpgradePolling};
inline constexpr CLinkFlagView g_bUpgradeCancel{&CLinkState::UpgradeCancel};
inline constexpr CLinkFlagView g_bUpgradeFinished{&CLinkState::UpgradeFinished};
inline constexpr CLinkFlagView g_nFwCommand{&CLinkState::FwCommand};
inline constexpr CLinkFlagView g_bStatusPosted{&CLinkState::StatusPosted};
