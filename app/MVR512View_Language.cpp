// The language switch and the user settings of the view.
#include "app/MVR512View.h"

#include <cstdio>

#include "controls/ShellGlobals.h"
#include "app/ShellResources.h"
#include "app/ViewSkins.h"
#include "app/ViewTexts.h"
#include "model/DataDefine.h"
#include "model/Globals.h"
#include "res/resource.h"

// ---- language -----------------------------------------------------------------------

void CMVR512View::ToggleLanguage(BOOL bToggle) {
  // With FALSE the language stays as it is and the call only reapplies every text and skin, so it
  // also serves after the flag was set elsewhere.
  if (bToggle)
    g_bChinese = !g_bChinese;
  ApplyLanguage();
  Invalidate();
}

void CMVR512View::ApplyLanguage() {
  for (CBitButton &btn : m_btnPage)
    btn.ShowWindow(SW_HIDE);
  m_stcLink.ShowWindow(SW_HIDE);
  // The settings keep this word, not the flag. It must be set before SaveUserSettings below, which
  // takes it from g_strLanguage through SettingsValues.
  g_strLanguage = g_bChinese ? "Chinese" : "English";

  SetSkins();
  FillSourceList();
  FillLayoutList();
  ApplyInputPagesLanguage();  // the input-mix page and the gain strip's background
  ApplyConnectSkin();
  ApplyMenuTexts();

  // Slots count from 1, so a 0 here matches none of them. The caption is swapped only when it is
  // exactly the "custom" text of the language just left; any other name is the user's own and
  // stays untranslated.
  if (g_bDevOnline && g_SysBlock.cur_password_data[0] == 0) {
    CString caption = m_btnPresetName.GetWindowText();
    if (g_bChinese && caption == g_TextCustom.pszEn)
      m_btnPresetName.SetWindowText(g_TextCustom.pszCn);
    else if (!g_bChinese && caption == g_TextCustom.pszCn)
      m_btnPresetName.SetWindowText(g_TextCustom.pszEn);
  }
  ApplyStripsLanguage();
  FillModeList(g_SysBlock.pc_source_set[0], FALSE);
  SaveUserSettings();
  m_OutputPage.ApplyLanguage();
  if (m_LevelDelayPage.GetSafeHwnd())  // its levels' "OFF" and its pictures, shown or not
    m_LevelDelayPage.ApplyLanguage();
}

namespace {

// Gives a button the six bitmaps of its skin in the current language. An id that FindViewSkin does
// not know leaves the button's present bitmaps alone.
template <class TButton>
void ApplySkin(TButton &button, int nId) {
  if (const ViewSkin *pSkin = FindViewSkin(nId)) {
    const UINT *ids = SkinIds(*pSkin, g_bChinese);
    button.SetBitmaps(ids[0], ids[1], ids[2], ids[3], ids[4], ids[5]);
  }
}

}  // namespace

// The skins of the view's own buttons for the current language.
void CMVR512View::SetSkins() {
  // Array order and id order differ here: element 0 takes the skin of PAGE1 and element 1 that of
  // PAGE0.
  ApplySkin(m_btnPage[0], IDC_VIEW_PAGE1);
  ApplySkin(m_btnPage[1], IDC_VIEW_PAGE0);
  ApplySkin(m_btnPage[2], IDC_VIEW_PAGE2);
  ApplySkin(m_btnLock, IDC_VIEW_LOCK);
  ApplySkin(m_btnLoadPreset, IDC_VIEW_LOAD_PRESET);
  ApplySkin(m_btnSavePreset, IDC_VIEW_SAVE_PRESET);
  ApplySkin(m_btnMixPage, IDC_VIEW_MIX_PAGE);
  ApplySkin(m_btnRemap, IDC_VIEW_REMAP);
  ApplySkin(m_btnHidden4700, IDC_VIEW_HIDDEN);
  ApplySkin(m_btnLinkLR, IDC_VIEW_LINK_LR);
  ApplySkin(m_btnPresetMenu, IDC_VIEW_PRESET_MENU);
  ApplySkin(m_btnSystemMenu, IDC_VIEW_SYSTEM_MENU);
  ApplySkin(m_btnCloud, IDC_VIEW_CLOUD);
}

// Follows g_bDevOnline and leaves the flashing of the link text alone; ShowConnectionState sets
// the same skin and text from its argument and also starts or stops the flash.
void CMVR512View::ApplyConnectSkin() {
  const ViewSkin &skin = g_bDevOnline ? g_ConnectSkinOnline : g_ConnectSkinOffline;
  const UINT *ids = SkinIds(skin, g_bChinese);
  m_btnConnect.SetBitmaps(ids[0], ids[1], ids[2], ids[3], ids[4], ids[5]);
  if (g_bDevOnline)
    m_stcLink.SetText(g_bChinese ? g_strConnCn : g_strConnEn);
  else
    m_stcLink.SetText(g_bChinese ? g_strNotConnCn : g_strNotConnEn);
}

// Emptying the list loses its selection, so it is set again from byte 0 of pc_source_set.
// SourceListEntry turns that code into a list position; a negative result leaves the list without
// a selection.
void CMVR512View::FillSourceList() {
  m_cmbSource.ResetContent();
  for (const TextPair &t : g_SourceListTexts)
    m_cmbSource.AddString(Pick(t, g_bChinese));
  const int nEntry = SourceListEntry(g_SysBlock.pc_source_set[0]);
  if (nEntry >= 0)
    m_cmbSource.SetCurSel(nEntry);
}

// The layout number is used directly as the list position, so g_LayoutListTexts must stay in the
// order of the layout numbers.
void CMVR512View::FillLayoutList() {
  m_cmbLayout.ResetContent();
  for (const TextPair &t : g_LayoutListTexts)
    m_cmbLayout.AddString(Pick(t, g_bChinese));
  m_cmbLayout.SetCurSel(g_nSpeakerLayout);
}

// The input-mode list in the current language, showing byte 4 of pc_source_set.
void CMVR512View::FillModeList(int /*nSource*/, BOOL /*bUser*/) {
  m_cmbMode.ResetContent();
  for (const TextPair &t : g_ModeListTexts)
    m_cmbMode.AddString(Pick(t, g_bChinese));
  const int nEntry = SourceListEntry(g_SysBlock.pc_source_set[4]);
  // Unlike the source list, this one falls back to its fifth entry (position 4) when the code has
  // no entry.
  m_cmbMode.SetCurSel(nEntry >= 0 ? nEntry : 4);
}

void CMVR512View::ApplyMenuTexts() {
  const LCID lcid = ::GetSystemDefaultLCID();
  if (CMenu *pPopup = m_PresetMenu.GetSubMenu(0)) {
    // The command ids from first to last must be consecutive and both string blocks must follow
    // the same order: the third command, first id + 2, takes string base + 2. A new id in between
    // needs a string at the same place in each language.
    for (UINT nItem = ID_PRESET_MANAGER_FIRST; nItem <= ID_PRESET_SAVE_ALL; ++nItem) {
      const UINT nString = (g_bChinese ? IDS_PRESET_MENU_CN : IDS_PRESET_MENU_EN) + (nItem - ID_PRESET_MANAGER_FIRST);
      pPopup->ModifyMenu(nItem, MF_BYCOMMAND | MF_STRING, nItem, LoadResourceString(nString));
    }
  }
  // The preset menu is finished by now, so a missing system popup skips only the system texts.
  CMenu *pPopup = m_SystemMenu.GetSubMenu(0);
  if (!pPopup)
    return;
  // Offsets 0 to 4 from this base are shared by both languages. The factory reset text comes from
  // a TextPair and takes up no offset, so the language item is base + 2.
  const UINT base = g_bChinese ? IDS_SYSTEM_MENU_CN : IDS_SYSTEM_MENU_EN;
  pPopup->ModifyMenu(ID_SYSTEM_FIRMWARE, MF_BYCOMMAND | MF_STRING, ID_SYSTEM_FIRMWARE, LoadResourceString(base + 0));
  pPopup->ModifyMenu(ID_SYSTEM_MIX_PARAMETERS, MF_BYCOMMAND | MF_STRING, ID_SYSTEM_MIX_PARAMETERS,
                     LoadResourceString(base + 1));
  pPopup->ModifyMenu(ID_SYSTEM_FACTORY_RESET, MF_BYCOMMAND | MF_STRING, ID_SYSTEM_FACTORY_RESET,
                     Pick(g_TextFactoryMenu, g_bChinese));
  // Item 729 names the other language.
  CString strOther = LoadResourceString(base + 2);
  // The Chinese spelling replaces the resource text only when the system's default locale, not the
  // user's, is the Chinese one.
  if (!g_bChinese && lcid == KTV_LCID_CHINESE)
    strOther = "中文";
  pPopup->ModifyMenu(ID_SYSTEM_LANGUAGE, MF_BYCOMMAND | MF_STRING, ID_SYSTEM_LANGUAGE, strOther);
  pPopup->ModifyMenu(ID_SYSTEM_HELP, MF_BYCOMMAND | MF_STRING, ID_SYSTEM_HELP, LoadResourceString(base + 3));
  pPopup->ModifyMenu(ID_SYSTEM_VERSION, MF_BYCOMMAND | MF_STRING, ID_SYSTEM_VERSION, LoadResourceString(base + 4));
}

// ---- user settings ------------------------------------------------------------------

UserSettingsValues CMVR512View::SettingsValues() const {
  // SettingsValues and TakeSettingsValues mirror each other: a setting added to one must be added
  // to the other, or it is saved but not taken back.
  UserSettingsValues v;
  v.strFwPath = g_strFwPath.str();
  v.strFolder = m_szFolder;
  v.strLanguage = g_strLanguage.str();
  return v;
}

void CMVR512View::TakeSettingsValues(const UserSettingsValues &v) {
  g_strFwPath = v.strFwPath;
  CUserSettings::StoreFolder(v.strFolder, m_szFolder);
  // Only the word changes here. g_bChinese keeps its value, and the next ApplyLanguage writes the
  // word anew from that flag.
  g_strLanguage = v.strLanguage;
}

BOOL CMVR512View::LoadUserSettings() {
  // Load starts from the current values, so a field it does not fill keeps what the view had. The
  // TRUE returned tells nothing about whether Load found anything.
  UserSettingsValues v = SettingsValues();
  CUserSettings::Load(&v);
  TakeSettingsValues(v);
  return TRUE;
}

BOOL CMVR512View::SaveUserSettings() {
  CUserSettings::Save(SettingsValues());
  return TRUE;
}

BOOL CMVR512View::LoadLineSetting() {
  CUserSettings::LoadLineSetting(&g_nLineSet);
  return TRUE;
}

BOOL CMVR512View::SaveLineSetting() {
  CUserSettings::SaveLineSetting(g_nLineSet);
  // The output page's response graph redraws here once it exists.
  return TRUE;
}

BOOL CMVR512View::IsMissingFolder(const char *pszPath) {
  // A null path is passed on as an empty one.
  return CUserSettings::IsMissingFolder(pszPath ? pszPath : "");
}

// The folders live in fixed buffers, while CUserSettings works on strings: all of them are copied
// out, handed over with nWhich, and all copied back, so the buffers match whatever the call left
// in the array.
BOOL CMVR512View::LoadPcFolder(int nWhich) {
  std::string folders[PC_FOLDER_COUNT];
  for (int i = 0; i < PC_FOLDER_COUNT; ++i)
    folders[i] = m_szPcFolder[i];
  CUserSettings::LoadPcFolder(nWhich, folders);
  for (int i = 0; i < PC_FOLDER_COUNT; ++i)
    CUserSettings::StoreFolder(folders[i], m_szPcFolder[i]);
  return TRUE;
}

BOOL CMVR512View::SavePcFolder(int nWhich) {
  std::string folders[PC_FOLDER_COUNT];
  for (int i = 0; i < PC_FOLDER_COUNT; ++i)
    folders[i] = m_szPcFolder[i];
  CUserSettings::SavePcFolder(nWhich, folders);
  // Copied back after a save too, so a folder that SavePcFolder changes in the array also reaches
  // the view.
  for (int i = 0; i < PC_FOLDER_COUNT; ++i)
    CUserSettings::StoreFolder(folders[i], m_szPcFolder[i]);
  return TRUE;
}
