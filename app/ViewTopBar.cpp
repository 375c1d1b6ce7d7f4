/*
 * Connects the top bar's member objects with the form's child windows by control id. One call
 * binds the whole bar during the form's data exchange, and the members have no window to act on
 * until it has run. The two button arrays are bound element by element, and their index order is
 * not the order of the numbers in the id names.
 */
#include "app/ViewTopBar.h"

#include "framework/win/DataExchange.h"
#include "res/resource.h"

void CViewTopBar::BindTopBar(CDataExchange *pDX) {
  DDX_Control(pDX, IDC_VIEW_CLOUD, m_btnCloud);
  DDX_Control(pDX, IDC_VIEW_LAYOUT, m_cmbLayout);
  // The three source level controls are bound one by one; nothing here links them to each other.
  DDX_Control(pDX, IDC_VIEW_SOURCE_LEVEL_SPIN, m_spinSourceLevel);
  DDX_Control(pDX, IDC_VIEW_SOURCE_LEVEL_SLIDER, m_sldSourceLevel);
  DDX_Control(pDX, IDC_VIEW_SOURCE_LEVEL, m_edtSourceLevel);
  DDX_Control(pDX, IDC_VIEW_MODE, m_cmbMode);
  DDX_Control(pDX, IDC_VIEW_SAVE_PRESET, m_btnSavePreset);
  DDX_Control(pDX, IDC_VIEW_LOAD_PRESET, m_btnLoadPreset);
  DDX_Control(pDX, IDC_VIEW_LOCK, m_btnLock);
  DDX_Control(pDX, IDC_VIEW_SECOND_PAGE, m_btnPageToggle2);
  DDX_Control(pDX, IDC_VIEW_LINK_STATUS, m_stcLink);
  DDX_Control(pDX, IDC_VIEW_MINIMIZE, m_btnMinimize);
  DDX_Control(pDX, IDC_VIEW_CLOSE, m_btnClose);
  DDX_Control(pDX, IDC_VIEW_PRESET_NAME_BUTTON, m_btnPresetName);
  // Element 0 is the PAGE1 button and element 1 the PAGE0 button. Code that indexes the array
  // depends on this order, so do not sort it by name.
  DDX_Control(pDX, IDC_VIEW_PAGE1, m_btnPage[0]);
  DDX_Control(pDX, IDC_VIEW_PAGE0, m_btnPage[1]);
  DDX_Control(pDX, IDC_VIEW_PAGE2, m_btnPage[2]);
  // The sets run backwards: element i takes DELAY_SET(4 - i), so element 0 is SET4 and element 3
  // is SET1.
  DDX_Control(pDX, IDC_VIEW_DELAY_SET4, m_btnDelaySet[0]);
  DDX_Control(pDX, IDC_VIEW_DELAY_SET3, m_btnDelaySet[1]);
  DDX_Control(pDX, IDC_VIEW_DELAY_SET2, m_btnDelaySet[2]);
  DDX_Control(pDX, IDC_VIEW_DELAY_SET1, m_btnDelaySet[3]);
  DDX_Control(pDX, IDC_VIEW_PRESET_NAME, m_edtPresetName);
  DDX_Control(pDX, IDC_VIEW_PRESET_MENU, m_btnPresetMenu);
  DDX_Control(pDX, IDC_VIEW_SYSTEM, m_btnSystem);
  DDX_Control(pDX, IDC_VIEW_REPORT, m_btnReport);
  DDX_Control(pDX, IDC_VIEW_SYSTEM_MENU, m_btnSystemMenu);
  DDX_Control(pDX, IDC_VIEW_CONNECT, m_btnConnect);
  DDX_Control(pDX, IDC_VIEW_PROGRESS, m_prgTransfer);
  DDX_Control(pDX, IDC_VIEW_TABS, m_tabPages);
  DDX_Control(pDX, IDC_VIEW_SOURCE, m_cmbSource);
  DDX_Control(pDX, IDC_VIEW_MIX_PAGE, m_btnMixPage);
  DDX_Control(pDX, IDC_VIEW_REMAP, m_btnRemap);
  DDX_Control(pDX, IDC_VIEW_LINK_LR, m_btnLinkLR);
  DDX_Control(pDX, IDC_VIEW_HIDDEN, m_btnHidden4700);
}
