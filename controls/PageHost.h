// What the pages, the preset dialogs and the legacy panels may ask of the main view that
// owns them. The view implements it; a page holds it as its m_pView and never reaches the
// view's members or the application object. Requests leave only through these calls.
#pragma once
#include "framework/String.h"
#include "framework/WinTypes.h"

class CWnd;
class CSendData;
class COutputDlg;
class COutRoute_Dlg;

// What the strips' link badge keeps of one output between clicks.
struct OutLinkState {
  int bSuspended;
  int nLastGroup;
};

class CPageHost {
public:
  // The view's window: the target of the pages' posted messages.
  virtual CWnd *HostWnd() = 0;

  // Sending to the processor.
  virtual void QueueRequest(CSendData *pRequest, BOOL bCounted) = 0;
  virtual void SendCommand(int nItem, int nPreset) = 0;
  virtual void ReportValueOutOfRange() = 0;
  virtual void ResendMusicInput(int nInput, int nUnused = 0) = 0;
  virtual void ResendOutput(int nOutput, int nUnused = 0) = 0;
  virtual void ResendOutputNoLock(int nOutput) = 0;
  virtual void MuteOutputOnce(int nOutput) = 0;
  virtual void SendSpeakerAssignment(int nOutput, BOOL bAll) = 0;
  virtual void CopyOutputChannel(int nFrom, int nTo) = 0;
  virtual void PasteOutputChannel(int nFrom, int nTo) = 0;
  virtual void ResetOutputEq() = 0;
  virtual void ResetMusicEq(int nMusic) = 0;
  virtual void MarkSystemDataDirty(BOOL b) = 0;
  virtual void MarkSourceSetDirty(BOOL b) = 0;
  // The source set was sent by a page: an older report of it is not taken.
  virtual void MarkSourcePending() = 0;
  virtual void OnSourceSent() = 0;
  virtual BOOL SaveLineSetting() = 0;

  // The link and the presets.
  virtual int ToggleConnection() = 0;
  virtual BOOL IsConnected() const = 0;
  virtual BOOL IsProgressShown() const = 0;
  virtual void ReadPreset(int nPreset, int nUnused = 0) = 0;
  virtual void ApplyLanguage() = 0;
  virtual CString LoadOrSaveMachinePreset(BOOL bLoad, int nSlot) = 0;
  virtual BOOL DeleteMachinePreset(int nSlot) = 0;
  virtual BOOL LoadMachinePreset(int nSlot) = 0;
  virtual BOOL StoreMachinePreset(int nSlot, const CString &strName, BOOL bTimedEmptyPrompt) = 0;

  // The pages the view holds and what they share with it.
  virtual COutputDlg &OutputPage() = 0;
  virtual CWnd &OutputPageWnd() = 0;
  virtual COutRoute_Dlg &OutStrip(int nOutput) = 0;
  virtual CWnd *SourceLevelWnd() = 0;
  virtual CWnd *GainStripItem(int nId) = 0;
  virtual void LoadMixPage() = 0;
  virtual void ClearStripSelection() = 0;
  virtual void SelectLinkedStrips(int n) = 0;
  virtual void SyncLinkedStrips(int n, int g) = 0;

  // The application's link tables, 1..4: per output the edited flag; per group the in-use
  // flag, the active members and the member mask. Twelve entries each.
  virtual int *LinkTable(int nTable) = 0;
  virtual OutLinkState *OutLinkStates() = 0;
  virtual int FindFreeLinkSlot() const = 0;

protected:
  ~CPageHost() = default;
};
