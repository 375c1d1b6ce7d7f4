// The main view (form 101): the program's one working window. It paints the skin,
// owns the top bar's controls (CViewTopBar), every page and strip, the device engine and
// the links, and keeps the view-wide state. Its handlers are spread over files by concern,
// MVR512View_<concern>.cpp, each named with its part of the class below; MVR512View.cpp
// holds construction, set-up, layout, painting, keys and the refresh.
#pragma once
#include "framework/win/FormView.h"
#include "controls/PageHost.h"
#include "app/MsgBox.h"
#include "app/PagePlaceholder.h"
#include "pages/output/OutputDlg.h"
#include "app/UserSettings.h"
#include "app/ViewIoThread.h"
#include "app/ViewTopBar.h"
#include "app/ViewLayout.h"
#include "app/ViewSkins.h"
#include "controls/LanguageSkin.h"
#include "framework/win/Bitmap.h"
#include "framework/win/Brush.h"
#include "framework/win/Font.h"
#include "framework/win/Menu.h"
#include "link/KTVCommand.h"
#include "app/LinkFailTarget.h"
#include "link/win/HwndMsgTarget.h"
#include "link/win/NetLink.h"
#include "link/win/Net_Socket.h"
#include "app/ViewProgressTarget.h"
#include "presets/Encryption.h"
#include "presets/JsonFile.h"

#include <atomic>
#include <functional>
#include "link/win/UsbHidLink.h"
#include "link/FirmwareImage.h"
#include "link/win/NetUpgradeLink.h"
#include "link/win/SerialPort.h"
#include "link/win/EnumSerialPorts.h"
#include "link/win/UsbUpgradeLink.h"
#include "app/StandInHidEnum.h"
#include "presets/win/LoadingAndUpDownDlg.h"
#include "pages/input/InPutDlg.h"
#include "pages/output/Level_Delay_Dlg.h"
#include "pages/input/GainDlg.h"
#include "pages/input/MixInPutCom.h"
#include "pages/output/OutRoute_Dlg.h"

class CKTV_Data;
class CKTV_OutData;
class CMVR512Doc;
class CUsbHidLink;
class CSendData;
class CProgressTarget;
class CStatusTextTarget;

class CMVR512View : public CFormView, public CPageHost, public CViewTopBar {
  DECLARE_DYNCREATE(CMVR512View)
  DECLARE_MESSAGE_MAP()
public:
  enum { IDD = 101 };
  CMVR512View();
  ~CMVR512View() override;

  CMVR512Doc *GetDocument() const;

  void OnInitialUpdate() override;
  BOOL PreTranslateMessage(MSG *pMsg) override;
  void RefreshAll();
  // A numeric control refused a value of the image: the device hears of it (item 98).
  void ReportValueOutOfRange() override;

  // What the pages ask of the view besides the operations below (MVR512View_PageHost.cpp).
  CWnd *HostWnd() override { return this; }
  void MarkSourcePending() override { m_bSourcePending = 1; }
  BOOL IsConnected() const override { return m_bConnected; }
  BOOL IsProgressShown() const override;
  COutputDlg &OutputPage() override { return m_OutputPage; }
  COutRoute_Dlg &OutStrip(int nOutput) override { return m_OutStrips[nOutput]; }
  CWnd *SourceLevelWnd() override { return &m_edtSourceLevel; }
  CWnd *GainStripItem(int nId) override { return m_GainStrip.GetDlgItem(nId); }
  int *LinkTable(int nTable) override;
  OutLinkState *OutLinkStates() override;
  int FindFreeLinkSlot() const override;

  // Preset caption, pages and window (MVR512View_Window.cpp).
  void SetPresetName(const char *pszName);
  void ShowPresetName(BOOL bSend);
  void ShowReceivedPresetName();
  void SelectPage(int nPage, BOOL bChange);
  void ApplyOutputLinkState(BOOL bCopyPairs = TRUE);
  BOOL LinkStereoPairs(int nDirection);
  BOOL LinkStereoPairDelays();
  void RebuildPairDelayLinks();

  // Language and settings (MVR512View_Language.cpp).
  void ToggleLanguage(BOOL bToggle);
  void ApplyLanguage() override;
  void ApplyEditMode();
  // After start-up and after every load of device or file data: nothing left to do.
  void AfterLoad() {}
  BOOL LoadUserSettings();
  BOOL SaveUserSettings();
  BOOL LoadLineSetting();
  BOOL SaveLineSetting() override;
  static BOOL IsMissingFolder(const char *pszPath);
  void ResetUsbRegistry();
  void CreateUsbRegistry();
  BOOL LoadPcFolder(int nWhich);
  BOOL SavePcFolder(int nWhich);
  void FillModeList(int nSource, BOOL bUser);

  // ---- Device I/O thread and connection (MVR512View_Link.cpp) ----
  // The thread runs one transaction per cycle on the link of g_nLinkType; a link type
  // takes part through its transaction (NetTransact, UsbTransact) and its firmware step.
  BOOL CreateIoThread();
  void ResumeIoThread();
  void SuspendIoThread();
  BOOL StartIoThread(int nUnused = 0);
  BOOL StopIoThread(BOOL bWaitAndReset);
  BOOL EndIoThread();
  BOOL IsIoThreadAlive() const { return m_IoThread.m_bAlive; }
  HANDLE IoThreadHandle() const { return static_cast<HANDLE>(m_IoThread.m_pThread); }
  CViewIoThread m_IoThread;
  BOOL DropLink();
  int CloseLink();
  void DisconnectByLinkType();
  void ShowLinkFailure(int nLinkType = g_nLinkType);
  void ShowUsbFailure();
  void ReconnectLink();
  int ToggleConnection() override;
  void ShowConnectionState(BOOL bConnected);
  // USB steps: the USB link object is wired by its own code (m_pUsbLink); while none
  // is, there is no USB device.
  BOOL ConnectUsb();
  BOOL DisconnectUsb();
  BOOL UsbTransact();
  // Once a USB device is open: a fresh queue, link type USB, the handshake queued, the
  // connected look, the thread started (the common steps of every USB connect).
  void StartUsbExchange();
  CUsbHidLink *m_pUsbLink = nullptr;
  // Firmware steps of each link (none: the step waits).
  std::function<BOOL()> m_fnUsbUpgradeStep;
  std::function<BOOL()> m_fnNetUpgradeStep;

  // ---- Serial link (MVR512View_Serial.cpp): built, but no path selects it ----
  BOOL ConnectSerial(const char *pszPort);
  BOOL DisconnectSerial();
  BOOL SerialTransact();
  CSerialPort m_SerialPort;

  // ---- Firmware update (MVR512View_Firmware.cpp) ----
  void InitUpgradeLinks();
  void SetUpgradeTargets(CProgressTarget *pProgress, CStatusTextTarget *pTip);
  BOOL LoadFirmwareImage();
  BOOL ChooseFirmwareFile();
  BOOL OpenUsbForUpgrade(const char *pszPath);
  BOOL OpenNetForUpgrade();
  // bNetOpened: the poll thread has already connected the network link for this attempt.
  BOOL ReconnectForUpgrade(BOOL bQuiet, BOOL bNetOpened = FALSE);
  // The poll thread's part of a network attempt (ping and connect); FALSE for USB.
  BOOL ConnectForUpgradePoll();
  // Ends a network attempt in progress at once (TRUE), or allows them again (FALSE).
  void InterruptUpgradePoll(BOOL bOn);
  void CancelUpgradeLink();
  LRESULT OnFirmwareUpdateDone(WPARAM wParam, LPARAM lParam);
  LRESULT OnUpgradeReconnectFailed(WPARAM wParam, LPARAM lParam);
  void OnUpdateFirmware(CCmdUI *pCmdUI);
  CFirmwareImage m_FwImage;

  // ---- Network link (MVR512View_Net.cpp) ----
  BOOL ConnectNetwork(BOOL bShowFailure = TRUE);
  BOOL DisconnectNetwork();
  BOOL NetTransact();
  BOOL NetSend();
  BOOL NetReceive();
  BOOL NetReconnect();
  int m_nNetRxLen = 0;

  // ---- Handshake, bulk transfers and device commands (MVR512View_Transfers.cpp) ----
  void RequestDeviceInfo(BOOL bFull);
  void ReadWholeDevice();
  void ShowVersionMismatch();
  void ReadPreset(int nPreset, int nUnused = 0) override;
  BOOL ReadAllPresetsToFile();
  void QueueReadAllPresets();  // the reads of ReadAllPresetsToFile, once the file is chosen
  void SendPreset(int nPreset, BOOL bWithName);
  void SendAllPresets();
  void ResendMusicInput(int nInput, int nUnused = 0) override;
  void ResendOutput(int nOutput, int nUnused = 0) override;
  void ResendOutputNoLock(int nOutput) override;
  void MuteOutputOnce(int nOutput) override;
  void ResetProgress(int nUnused = 0);
  void SendCommand(int nItem, int nPreset) override;
  void SendSpeakerAssignment(int nOutput, BOOL bAll) override;
  void SendPresetName(int nPreset);
  void EnableMasterOutput(BOOL bOn);
  // Output copy and paste, and the equaliser resets (MVR512View_OutputCommands.cpp).
  void CopyOutputChannel(int nFrom, int nTo) override;
  void PasteOutputChannel(int nFrom, int nTo) override;
  void ResetOutputEq() override;
  void ResetLinkedOutputEq();
  void ResetOutputEqBands(int nOutput);
  void ResetMusicEq(int nMusic) override;
  void QueueOutputBlock(int nOutput);
  BOOL CopyOutputObjects(int nFrom, int nTo);
  // The output page's equaliser rows show the channel again (MVR512View_PageHooks.cpp).
  void RefreshOutputEqRows();
  void MarkSystemDataDirty(BOOL b) override;
  void MarkSourceSetDirty(BOOL b) override;
  void OnSourceSent() override {}  // the source set needs nothing more once queued
  int WantResendReport(int) { return 0; }
  // The "complete" preset file: the PC preset-file commands choose it before the read of
  // all stored presets and write it when the read has ended (unset: nothing is written).
  std::function<BOOL()> m_fnChooseAllPresetsFile;
  std::function<BOOL()> m_fnWriteAllPresetsFile;

  // ---- Machine presets (MVR512View_MachinePresets.cpp) ----
  // The slot picker's operations: a load returns empty, a save the name it stored (empty
  // when refused or cancelled); a delete TRUE once the name is gone.
  CString LoadOrSaveMachinePreset(BOOL bLoad, int nSlot) override;
  BOOL DeleteMachinePreset(int nSlot) override;
  // What the manager shares with them: each checks and reports, FALSE when refused.
  BOOL LoadMachinePreset(int nSlot) override;
  BOOL StoreMachinePreset(int nSlot, const CString &strName, BOOL bTimedEmptyPrompt) override;
  BOOL RefuseWhileOffline();
  BOOL RefuseWhileLocked();
  void OnLoadMachinePresetSlots();
  void OnSaveMachinePresetSlots();
  void OnMachinePresetManager(UINT nID);

  // ---- PC preset files (MVR512View_PresetFiles.cpp) ----
  BOOL SavePresetFile();
  BOOL LoadPresetFile();
  BOOL LoadAllPresetsFile();
  BOOL ChooseAllPresetsFile();
  BOOL RunAllPresetsSaveDialog();
  BOOL WriteAllPresetsFile();
  void ShowImagePresetName();
  CJsonFile m_JsonFile;

  // ---- Data lock (MVR512View_Lock.cpp) ----
  void OnLockButton();
  void LockOrUnlock(BOOL bLock);
  void TakeOverLockState(int nPreset);
  // Lock button, overlay and editing pages as the lock flag says.
  void ShowPagesForLock();

  // ---- The output page (MVR512View_OutputPage.cpp) ----
  void CreateOutputPage(const CRect &rc);
  void InitOutputPage();
  BOOL RefreshOutputPage();
  // The page toggle, the page buttons and the data lock show or hide the page here.
  void ShowOutputPage(BOOL bShow);

  // ---- Remap of the speaker map (MVR512View_Remap.cpp) ----
  void OnRemapOutputs();
  void RemapOutputs(BOOL bEmpty);
  void RemapOutput(int i, BYTE byCode, BOOL bRoutes);
  void ResetLinksAfterRemap();

  // ---- Repairs of data just read (MVR512View_ReadRepairs.cpp) ----
  void EnforceTweeterHighPassAndSend();
  void SendRepairedFilters();
  BOOL m_bRepairedFilters[KTV_OUT_COUNT] = {};
  static const int NO_LINK = -1;  // data that came by no link (a file)
  int RepairOutOfRangeOutputs(BOOL bStoredPresets = FALSE, int nLink = NO_LINK);
  void SendRepairedOutputs();
  BOOL IsClosing() const;
  BOOL m_bRepairedOutputs[KTV_OUT_COUNT] = {};
  // While a read is shown the range report goes out once.
  BOOL m_bShowingRead = FALSE;
  BOOL m_bRangeReported = FALSE;

  BOOL m_bRepairedLevelItems[KTV_OUT_COUNT] = {};
  void WriteSlotCodesToImage(BOOL bChanged[KTV_OUT_COUNT]);
  BOOL RepairLoadedImage(BOOL bStoredPresets);
  // Each output takes its slot's speaker code; the level item that carries it goes to the
  // processor with every new code.
  void ApplyOutputSpeakerCodes();
  void QueueSpeakerCodeItem(int nOutput);

  // ---- Input source bar, page toggles, input-mix page, gain strip (MVR512View_InputMix.cpp) ----
  // The output page as a window: the page toggles show and hide it through this alone.
  CWnd &OutputPageWnd() override { return m_OutputPage; }
  void InitMixPage();
  // The input-mix page, its window made on first need; ShowMixPage shows or hides it.
  CMixInPutCom &MixPage();
  void ShowMixPage(BOOL bShow);
  void CreateGainStrip();
  void RefreshInputPages();
  void LoadMixPage() override;
  void ApplyInputPagesLanguage();
  void SelectInputSource(int nType, BOOL bUser);
  void SetSourceLevel(int nValue);
  void SelectSpeakerLayout(int nLayout);
  void ShowLayoutCode(int nOutput, BYTE byCode);
  void ClearSpeakerButtons(BOOL bShownAgain = FALSE);
  void ShowEditPage(int nIgnored, BOOL bMixPage);
  void ApplyDefaultMix(int nOutput, int nCode);
  LRESULT OnComboSelChange(WPARAM wParam, LPARAM lParam);
  LRESULT OnLevelSliderMoving(WPARAM wParam, LPARAM lParam);
  LRESULT OnLevelSliderMoved(WPARAM wParam, LPARAM lParam);
  void OnLevelEdit();
  void OnLevelSpin();
  LRESULT OnShowEditPage(WPARAM wParam, LPARAM lParam);
  void OnMixPageButton();
  void OnSecondPageButton();
  LRESULT OnMixLevelChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnMixSelectChannel(WPARAM wParam, LPARAM lParam);
  LRESULT OnGainStripChanged(WPARAM wParam, LPARAM lParam);

  // ---- Device events (MVR512View_DeviceEvents.cpp) ----
  void ReloadSpeakerSlots(BOOL bKeepLinkView);
  void TakeSystemSpeakerCodes();
  // The current input mode from pc_source_set byte 4 (255: none).
  static void TakeInputMode();
  void ShowDeviceSource(int nSource);
  void SelectDelaySet(int nSet, BOOL bSelect);
  void SelectDelaySetAndSend(int nSet);
  void SetDelayValue(int nValue, int nIndex);
  int ReadDelayValues();
  void EnableDemoTimer(BOOL bOn);
  void OnDemoTick();
  int m_bSourcePending = 0;

  std::atomic<int> m_bConnected{0};  // read by the I/O thread too
  // Counts the links closed: a handler that ran a modal question goes on only for the
  // link it began with (a link may fail, or close and open again, while the question is up).
  std::atomic<int> m_nLinkGeneration{0};  // read by the links' threads as they post a failure
  BOOL IsSameLink(int nGeneration) const { return m_bConnected && m_nLinkGeneration == nGeneration; }
  BOOL ReadStillShown(int nLink);
  int m_nTransferCount = 0;   // requests of the current bulk transfer
  int m_nSavedMasterOn = 0;   // values kept while a block is resent muted
  int m_nSavedLevel = 0;
  int m_bLocked = 0;
  int m_bClosed = 0;
  int m_bDragging = 0;
  CKTV_Data *m_pKtvData = nullptr;
  CKTV_OutData *m_pCurOutput = nullptr;  // the output a loop works on
  char m_szAppDir[MAX_PATH] = {};
  char m_szDataFilter[6][MAX_PATH] = {};
  char m_szPcFolder[PC_FOLDER_COUNT][PC_FOLDER_BYTES] = {};
  char *const m_szFolder = m_szPcFolder[3];  // the firmware folder ("Path") is the fourth PC folder

  // Pages and strips. They stand empty in their places until their windows exist; the
  // input-mix page's is made by MixPage().
  COutputDlg m_OutputPage;
  CEncryption m_EncryptPage;  // made by EncryptPage() when the data are first shown locked
  CEncryption &EncryptPage();
  CMixInPutCom m_MixPage;
  CGainDlg m_GainStrip;
  COutRoute_Dlg m_OutStrips[STRIP_COUNT];

  // ---- Output strips and their reports (MVR512View_Strips.cpp) ----
  void CreateOutputStrips();
  void RefreshStrips();
  void ApplyStripsLanguage();
  void ClearStripSelection() override;
  void SelectLinkedStrips(int n) override;
  void UnhighlightLinkedOutputs(int n);
  void HighlightLinkedOutputs(int n);
  void SyncLinkedStrips(int n, int g) override;
  void ApplyLinkView();
  void ShowStripRoutes(int n);
  void OnLinkLeftRight();
  // The lock record's link byte mirrors g_bOutLinked; the I/O thread reads the image.
  void SetLockLinkByte(BYTE b);
  LRESULT OnSelectChannel(WPARAM wParam, LPARAM lParam);
  LRESULT OnAssignSpeaker(WPARAM wParam, LPARAM lParam);
  LRESULT OnApplyDefaultMix(WPARAM wParam, LPARAM lParam);
  LRESULT OnOutputLevelChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnOutputDelayChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnOutputLinkChanged(WPARAM wParam, LPARAM lParam);
  void SwitchPairDelayLinkOn();
  void SwitchPairDelayLinkOff();
  LRESULT OnStripOnChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnOutputPhaseChanged(WPARAM wParam, LPARAM lParam);
  void OnStripMix(int k, WPARAM wParam, LPARAM lParam);
  LRESULT OnStripMix1(WPARAM wParam, LPARAM lParam);
  LRESULT OnStripMix2(WPARAM wParam, LPARAM lParam);
  LRESULT OnStripMix3(WPARAM wParam, LPARAM lParam);
  LRESULT OnStripMix4(WPARAM wParam, LPARAM lParam);
  LRESULT OnStripMix5(WPARAM wParam, LPARAM lParam);
  LRESULT OnStripMix6(WPARAM wParam, LPARAM lParam);
  LRESULT OnStripMix7(WPARAM wParam, LPARAM lParam);
  LRESULT OnStripMix8(WPARAM wParam, LPARAM lParam);
  LRESULT OnStripMixIgnored(WPARAM, LPARAM) { return 0; }

  // ---- Input page and level and delay page (MVR512View_InputPages.cpp) ----
  // Each window is made by its opener the first time; the pages cover the page area.
  CInPutDlg m_InputPage;
  CLevel_Delay_Dlg m_LevelDelayPage;
  BOOL OpenInputPage();
  BOOL OpenLevelDelayPage();
  void CloseInputPages();
  void RefreshOpenInputPages();

  CKTVCommand m_Command;
  CHwndMsgTarget m_CommandTarget;  // the engine's messages come to this view
  CNet_Socket m_NetSocket;         // its construction starts the network watchdog
  CNetLink m_NetLink{m_Command, m_NetSocket};
  CMenu m_PresetMenu;
  CMenu m_SystemMenu;
  CMenu m_LinkMenu;
  CMsgBox m_MsgBox;
  CLoadingAndUpDownDlg m_CloudDlg;  // the cloud share window, run by the upload button
  void OnCloudButton();

  // ---- Dialogs no menu reaches (MVR512View_Dialogs.cpp) ----
  void ShowParameterList();
  // The link choice; after IDOK g_nLinkType and m_strComPort hold it.
  INT_PTR ShowConnectDialog();
  // 0 or 1: whose data the channel pair takes over; -1 after Cancel.
  int AskChannelLinkSource(int nPair);
  // The link group 1..4 chosen among the enabled ones; 0 after Cancel.
  int AskLinkGroup(const BOOL bEnable[4]);
  // The quick-settings panel; TRUE when it closed with the settings password accepted.
  BOOL ShowQuickSettings();
  // The advanced settings dialog, on the view's data.
  INT_PTR ShowAdvancedSettings();
  CString m_strComPort;  // the COM port chosen last
  std::function<void(COM_PORT_LIST &)> m_fnEnumComPorts;  // none: the system's ports

  // ---- USB HID link (MVR512View_Usb.cpp) ----
  static CString UsbInUseKey();
  void InitUsbLink();
  BOOL FindHidDevices();
  BOOL IsUsbPathFree(const char *pszPath);
  BOOL ChooseFreeHidPath();
  BOOL OpenHidDevice();
  void RegisterUsbPath();
  void UnregisterUsbPath();
  BOOL ReopenUsb();
  BOOL UsbWrite();
  BOOL UsbRead();
  BOOL FeedUsbReport(int nLength);
  void RegisterHidNotification();
  BOOL ConnectUsbPath(const char *pszPath);
  LRESULT OnUsbReopen(WPARAM wParam, LPARAM lParam);
  // ---- Choosing a link (MVR512View_Connect.cpp) ----
  void OfferConnections();
  BOOL ConnectListedProcessor();
  void ShowUsbPopup(BOOL bWithNetwork);
  void TrackConnectPopup(CMenu *pPopup);
  void ShowUsbConnectFailure();
  void OnUsbMenuItem(UINT nID);
  void OnConnectUsbItem();
  void OnConnectNetworkItem();
  LRESULT OnDeviceChange(WPARAM wParam, LPARAM lParam);
  // The enumeration first: the link holds a reference to it.
  std::unique_ptr<CHidDeviceEnum> m_pHidEnum{CreateHidDeviceEnum()};
  CUsbHidLink m_UsbLink{m_Command, *m_pHidEnum, UsbInUseKey()};
  CLinkFailTarget m_UsbTarget{m_nLinkGeneration};  // the USB link's failures come to this view
  CUsbUpgradeLink m_UsbUpgrade{m_Command, m_UsbLink, m_FwImage};
  CNetUpgradeLink m_NetUpgrade{m_Command, m_NetSocket, m_FwImage};

protected:
  void DoDataExchange(CDataExchange *pDX) override;

  void OnPaint();
  BOOL OnEraseBkgnd(CDC *pDC);
  HBRUSH OnCtlColor(CDC *pDC, CWnd *pWnd, UINT nCtlColor);
  void OnTimer(UINT_PTR nIDEvent);
  void OnSetFocus(CWnd *pOldWnd);
  void OnDestroy();
  void PostNcDestroy() override;
  LRESULT OnWinIniChange(WPARAM wParam, LPARAM lParam);
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  void OnPageSelChange(NMHDR *pNMHDR, LRESULT *pResult);
  LRESULT OnPresetNameChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnPresetReceived(WPARAM wParam, LPARAM lParam);
  LRESULT OnXpButtonRepeat(WPARAM wParam, LPARAM lParam);
  LRESULT OnEditNavigate(WPARAM wParam, LPARAM lParam);
  LRESULT OnEditCommit(WPARAM wParam, LPARAM lParam);
  void OnPage1Button();
  void OnPage0Button();
  void OnPage2Button();
  void OnMinimize();
  void OnCloseButton();
  void OnSystemMenuButton();
  void OnPresetButton();
  void OnSystemButton();
  void OnUpdateMixParameters(CCmdUI *pCmdUI);
  void OnUpdateHelp(CCmdUI *pCmdUI);
  void OnUpdateFactoryReset(CCmdUI *pCmdUI);
  void OnUpdateLanguage(CCmdUI *pCmdUI);
  void OnUpdateVersion(CCmdUI *pCmdUI);
  void OnUpdateLoadPresetFile(CCmdUI *pCmdUI);
  void OnUpdateSavePresetFile(CCmdUI *pCmdUI);
  void OnUpdateLoadAllPresets(CCmdUI *pCmdUI);
  void OnUpdateSaveAllPresets(CCmdUI *pCmdUI);
  LRESULT OnPresetFileLoaded(WPARAM wParam, LPARAM lParam);
  // Link, handshake and device events.
  LRESULT OnAutoConnect(WPARAM wParam, LPARAM lParam);
  LRESULT OnLinkFailed(WPARAM wParam, LPARAM lParam);
  LRESULT OnDeviceNeedsUpdate(WPARAM wParam, LPARAM lParam);
  LRESULT OnTransferProgress(WPARAM wParam, LPARAM lParam);
  LRESULT OnNetDeviceFound(WPARAM wParam, LPARAM lParam);
  LRESULT OnNetConnected(WPARAM wParam, LPARAM lParam);
  LRESULT OnNetReconnect(WPARAM wParam, LPARAM lParam);
  LRESULT OnWifiResetResult(WPARAM wParam, LPARAM lParam);
  // Restore factory settings (MVR512View_FactoryReset.cpp).
  enum {
    FACTORY_RESET_REFUSED = 0, FACTORY_RESET_DONE = 1, FACTORY_RESET_NO_ANSWER = 2, FACTORY_RESET_RESTARTING = 3
  };
  void RequestFactoryReset();
  void EndFactoryResetWait();
  LRESULT OnFactoryResetResult(WPARAM wParam, LPARAM lParam);
  int m_bFactoryResetPending = 0;  // the reset went out and its answer has not come
  // The link closed after the processor took the reset: it is restarting, which is no
  // link failure; set until that is said.
  int m_bFactoryResetRestart = 0;
  LRESULT OnDeviceVersion(WPARAM wParam, LPARAM lParam);
  LRESULT OnAllPresetsReceived(WPARAM wParam, LPARAM lParam);
  LRESULT OnRoutingReceived(WPARAM wParam, LPARAM lParam);
  LRESULT OnDeviceStatus(WPARAM wParam, LPARAM lParam);
  LRESULT OnReloadEffect(WPARAM wParam, LPARAM lParam);
  LRESULT OnDeviceUnused120(WPARAM wParam, LPARAM lParam);
  LRESULT OnNetData(WPARAM wParam, LPARAM lParam);
  void OnDelaySet1();
  void OnDelaySet2();
  void OnDelaySet3();
  void OnDelaySet4();
  void OnDelaySet(int nSet);
public:
  void OnConnectButton();
protected:

private:
  void InitControls();
  void PlaceControls();
  void FillDataFilters();
  void CreatePages();
  void CreateStrips();
  void SetSkins();
  void FillSourceList();
  void FillLayoutList();
  void ApplyMenuTexts();
  void RunMachinePresetSlots(BOOL bLoad);
  BOOL AcceptMachinePresetName(const CString &strName, int nSlot, BOOL bTimedEmptyPrompt);
  void ShowSourceLevel();
  void ReleaseLinks();
  void CreateLogDialog();
  void ApplyConnectSkin();
  UserSettingsValues SettingsValues() const;
  void TakeSettingsValues(const UserSettingsValues &v);

  CLanguageSkin m_Back{IDB_VIEW_BKG_CN, IDB_VIEW_BKG_EN};
  CFont m_fontView20;
  CBrush m_brField;
  CFont m_fontView20Medium;
  CRect m_rcStripArea;
  CRect m_rcDragArea;
  CPoint m_ptDragStart;
  // The I/O thread (MVR512View_Link.cpp).
  static DWORD WINAPI IoThreadProc(LPVOID pView);
  void RunFirmwareStep();
  void RunNormalSteps(HANDLE hNormal);
  void RunNormalStep();
  void InitLinks();
  void CountHelloCycle();
  void ResetLinkState();
  void QueueRequest(CSendData *pRequest, BOOL bCounted) override;
  void QueueBlockReads(int nPreset, BOOL bCurrent, BOOL bEndOfRead, BOOL bAdvanceLast = FALSE);
  void QueueBlockWrites(int nPreset, BOOL bCurrent, BOOL bAdvanceLast);
  void SetBothProgressRanges();
  void QueueTransferCtl(int nBegin, int nPreset);
  void CloseForVersion();
  void StartUpgradeTransfer();
  void StartNetUpgradeTransfer();
  void ShowUpgradeBarFull();
  void ReconnectAfterUpgrade();
  void SetUpgradeStatus(const char *pszEn, const char *pszCn);
  CStatusTextTarget *m_pUpgradeTip = nullptr;
  CLinkFailTarget m_LinkTarget{m_nLinkGeneration};  // the links' messages come to this view
  CViewProgressTarget m_XferTarget;  // the transfer bars the engine moves
};

// Timers of the view.
const UINT VIEW_TIMER_STATUS = 1;         // the link's status poll
const UINT VIEW_TIMER_AUTO_CONNECT = 1024;  // once, 300 ms after start
const UINT VIEW_TIMER_LOG_DIALOG = 1025;    // once, when the first paint is done

// The view and its window, set when the view starts.
extern CMVR512View *g_pView;
extern CWnd *g_pViewWnd;
