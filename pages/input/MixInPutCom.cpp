// The input-mix page: set-up, loading the current output, painting and the keys. The
// level editing is in MixInPutCom_Levels.cpp.
#include "pages/input/MixInPutCom.h"

#include "controls/PageHost.h"
#include "controls/PaintSkinBitmap.h"
#include "controls/PostEditNavigate.h"
#include "framework/SingleLock.h"
#include "framework/win/DC.h"
#include "framework/win/DataExchange.h"
#include "framework/win/PaintDC.h"
#include "model/DataDefine.h"
#include "model/Globals.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "controls/SharedGdi.h"
#include "model/PrivateMessages.h"
#include "res/resource.h"

// The edits and spins are routed on notification code 0, so an ordinary EN_CHANGE does not reach
// OnLevelEdit. The level handlers look the id up in g_MixSourceIds again and ignore one that has
// no source.
BEGIN_MESSAGE_MAP(CMixInPutCom, CDialog)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_CTLCOLOR()
  ON_CONTROL_RANGE(0, IDC_MIX_EDIT_FIRST, IDC_MIX_EDIT_LAST, OnLevelEdit)
  ON_CONTROL_RANGE(0, IDC_MIX_SPIN_FIRST, IDC_MIX_SPIN_LAST, OnLevelSpin)
  ON_CONTROL_RANGE(0, IDC_MIX_SPIN2_FIRST, IDC_MIX_SPIN2_LAST, OnLevelSpin)
  ON_BN_EVERY_CLICK_RANGE(IDC_MIX_DOWN_FIRST, IDC_MIX_DOWN_LAST, OnLevelDown)
  ON_BN_EVERY_CLICK_RANGE(IDC_MIX_UP_FIRST, IDC_MIX_UP_LAST, OnLevelUp)
  ON_BN_EVERY_CLICK_RANGE(IDC_MIX_UP2_FIRST, IDC_MIX_UP2_LAST, OnLevelUp)
  ON_CONTROL_RANGE(0, IDC_MIX_SPARE_FIRST, IDC_MIX_SPARE_LAST, OnNothing)  // spare buttons and sliders: nothing
  ON_CONTROL_RANGE(0, IDC_MIX_SPARE2_FIRST, IDC_MIX_SPARE2_LAST, OnNothing)
  ON_MESSAGE(WM_MIX_REDRAW_METER, OnMixRedrawMeter)
  ON_MESSAGE(WM_MIX_REQUEST_CHANNEL, OnMixRequestChannel)
  ON_MESSAGE(WM_MIX_SET_LEVEL, OnMixSetLevel)
  ON_MESSAGE(WM_SLIDER_MOVING, OnSliderMoving)
  ON_MESSAGE(WM_SLIDER_MOVED, OnSliderMoved)
  ON_MESSAGE(WM_EDIT_NAVIGATE, OnEditNavigate)
  ON_MESSAGE(WM_EDIT_COMMIT, OnEditCommit)
END_MESSAGE_MAP()

namespace {

const UINT kThumb = 1305, kThumbActive = 1306, kTwinThumb = 1278, kTwinChannel = 1277;
const UINT kMinus[3] = {1252, 1253, 1254};
const UINT kPlus[3] = {1249, 1250, 1251};
const COLORREF kLabelInk = RGB(126, 128, 130);
const RECT kMeterRect = {10, 20, 80, 448};

// Channel and active-channel bitmaps of source k's level slider.
void ChannelBitmaps(int nSource, UINT *pNormal, UINT *pActive) {
  // nSource counts from 1 here. Only sources up to 8 get a separate bitmap for the active channel.
  if (nSource <= 8) {
    *pNormal = 1182;
    *pActive = 1311;
  } else if (nSource <= 12) {
    *pNormal = *pActive = 1183;
  } else if (nSource <= 14) {
    *pNormal = *pActive = 1184;
  } else {
    *pNormal = *pActive = 1185;
  }
}

}  // namespace

CMixInPutCom::CMixInPutCom(CWnd *pParent) : CDialog(IDD, pParent) {}

CMixInPutCom::~CMixInPutCom() = default;

void CMixInPutCom::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  for (int k = 0; k < MIX_SOURCE_COUNT; ++k) {
    // Row k of the id table belongs to source k + 1, and every control array uses the same index.
    // Reordering the table would therefore tie a row to another source.
    const MixSourceIds &ids = g_MixSourceIds[k];
    DDX_Control(pDX, ids.nShadow, m_sliderShadow[k]);
    DDX_Control(pDX, ids.nLabel, m_stcValue[k]);
    DDX_Control(pDX, ids.nDown, m_btnDown[k]);
    DDX_Control(pDX, ids.nUp, m_btnUp[k]);
    DDX_Control(pDX, ids.nSpin, m_spinLevel[k]);
    DDX_Control(pDX, ids.nSlider, m_sliderLevel[k]);
    DDX_Control(pDX, ids.nEdit, m_editLevel[k]);
    DDX_Control(pDX, ids.nSpare, m_btnSpare[k]);
  }
}

void CMixInPutCom::InitLevels() {
  m_Change.nOutput = g_nCurOut;
  m_bTipsChinese = g_bChinese;
  // This must come before the loop: it loads the sources above MIX_REMEMBERED_LOW, which the loop
  // leaves alone. The loop then fills the lower sources of all outputs, the current one included,
  // from the device image.
  LoadCurrentOutput();
  for (int o = 0; o < KTV_OUT_COUNT; ++o)
    for (int k = 1; k <= MIX_REMEMBERED_LOW; ++k)
      m_nSourceLevel[k - 1][o] = ImageLevel(o, k);
}

void CMixInPutCom::InitControls() {
  m_tip.Create(this);
  for (int k = 1; k <= MIX_SOURCE_COUNT; ++k) {
    m_tip.AddTool(&m_editLevel[k - 1], MixSourceName(k, m_bTipsChinese));
    m_tip.AddTool(&m_sliderLevel[k - 1], MixSourceName(k, m_bTipsChinese));
  }
  m_tip.Activate(TRUE);
  // Skins, ranges and links are set before ShowHeldLevels gives the controls their positions,
  // because a position only makes sense within the range set by PairControls.
  SkinControls();
  for (int k = 0; k < MIX_SOURCE_COUNT; ++k)
    PairControls(k);
  ShowHeldLevels();
  for (int k = 0; k < MIX_SOURCE_COUNT; ++k) {
    m_sliderShadow[k].ShowWindow(SW_HIDE);
    m_stcValue[k].ShowWindow(SW_HIDE);
  }
  // A type asked for before the window existed is applied now; -1 means none was asked for and the
  // template's visibility stays.
  if (m_nSourceType >= 0)
    ShowLevelSourceRows(m_nSourceType);
}

// What the page held without its window; the question about a level out of range was
// asked when the level came.
void CMixInPutCom::ShowHeldLevels() {
  for (int k = 1; k <= MIX_SOURCE_COUNT; ++k) {
    const int v = m_nShown[k - 1];
    // The spin gets a clamped value so that it does not raise the range question a second time: a
    // held 130 reaches it as 100, a held -5 as 0.
    m_spinLevel[k - 1].SetPos(v < 0 ? 0 : v > MIX_LEVEL_MAX ? MIX_LEVEL_MAX : v);
    ShowTwins(k, v);
  }
}

void CMixInPutCom::SkinControls() {
  for (int k = 0; k < MIX_SOURCE_COUNT; ++k) {
    UINT nChannel = 0, nActive = 0;
    ChannelBitmaps(k + 1, &nChannel, &nActive);
    m_sliderLevel[k].SetBitmapChannel(nChannel, nActive);
    m_sliderLevel[k].SetBitmapThumb(kThumb, kThumbActive);
    m_sliderShadow[k].SetBitmapChannel(kTwinChannel, kTwinChannel);
    m_sliderShadow[k].SetBitmapThumb(kTwinThumb, kTwinThumb);
    m_btnDown[k].SetBitmaps(kMinus[0], kMinus[1], kMinus[2]);
    m_btnUp[k].SetBitmaps(kPlus[0], kPlus[1], kPlus[2]);
  }
}

void CMixInPutCom::PairControls(int k) {
  // The display type first: the spin takes its step rule from it with the range.
  m_editLevel[k].SetScale(1.0);
  m_editLevel[k].SetDisplayType(NUMTYPE_INT_CLAMPED, "");
  m_spinLevel[k].SetBuddy(&m_editLevel[k]);
  m_spinLevel[k].SetRange(0, MIX_LEVEL_MAX);
  m_editLevel[k].SetLinkedSlider(&m_sliderLevel[k]);
  m_editLevel[k].SetFont(&g_fontArial14);
  m_sliderLevel[k].SetValueMode(33);
  m_sliderLevel[k].SetVertical(FALSE);
  // Spin, slider and hidden twin share the range 0..MIX_LEVEL_MAX, so one level can be passed to
  // all three without conversion.
  m_sliderLevel[k].SetRange(0, MIX_LEVEL_MAX, FALSE);
  m_sliderLevel[k].SetMargin(5, 5, 4, 0);
  m_sliderLevel[k].SetLinkedEdit(&m_editLevel[k]);
  m_stcValue[k].SetFont(&g_fontArial14);
  m_sliderShadow[k].SetValueMode(33);
  m_sliderShadow[k].SetVertical(FALSE);
  m_sliderShadow[k].SetRange(0, MIX_LEVEL_MAX, FALSE);
  m_sliderShadow[k].SetMargin(5, 3, 4, 0);
}

// The panels of the route-mix dialog take the language here once they are part of the page.
void CMixInPutCom::ApplyLanguage() {
  for (CRouteMixCom &panel : m_RouteMix)
    panel.ApplyLanguage();
}

void CMixInPutCom::BeforeOutputChange() {
  for (CRouteMixCom &panel : m_RouteMix)
    panel.BeforeOutputChange();
}

void CMixInPutCom::AfterOutputChange() {
  for (CRouteMixCom &panel : m_RouteMix)
    panel.AfterOutputChange();
}

void CMixInPutCom::ShowLevelSourceRows(int nSourceType) {
  // Stored before the window test, so that InitControls can apply the choice when the window is
  // made later.
  m_nSourceType = nSourceType;
  if (!GetSafeHwnd())
    return;
  const int nShow = nSourceType == 1 ? SW_SHOW : SW_HIDE;
  for (int k = 0; k < MIX_SHOWN_SOURCES; ++k) {
    m_btnDown[k].ShowWindow(nShow);
    m_btnUp[k].ShowWindow(nShow);
    m_editLevel[k].ShowWindow(nShow);
    // The qualified call runs CWnd's ShowWindow directly, whatever the slider class itself
    // declares under that name.
    m_sliderLevel[k].CWnd::ShowWindow(nShow);
  }
  Invalidate(TRUE);
}

// ---- loading ------------------------------------------------------------------------

int CMixInPutCom::ImageLevel(int nOutput, int nSource) const {
  // Sources count from 1, the image bytes from 0. Neither index is checked, so callers must pass a
  // valid output and source.
  return g_CurImage.out[nOutput].byMix[nSource - 1];
}

// The I/O thread sends from the image: the byte changes under its lock.
void CMixInPutCom::SetImageLevel(int nOutput, int nSource, int nLevel) {
  // The lock is held until the function returns, so it covers just this one byte; a loop over
  // sources takes it anew for each. The cast keeps the low eight bits, so the level has to be in
  // range already.
  CSingleLock lock(&g_csSend, TRUE);
  g_CurImage.out[nOutput].byMix[nSource - 1] = static_cast<BYTE>(nLevel);
}

void CMixInPutCom::Remember(int nSource, int nLevel) {
  // Lower sources keep a level per output; the higher ones have a single slot, which belongs to
  // whichever output was loaded or edited last. With the limit at 8, source 9 goes to index 0 of
  // m_nSourceLevelHi.
  if (nSource <= MIX_REMEMBERED_LOW)
    m_nSourceLevel[nSource - 1][g_nCurOut] = nLevel;
  else
    m_nSourceLevelHi[nSource - MIX_REMEMBERED_LOW - 1] = nLevel;
}

// Edit, level slider and hidden twin show the level; the hidden label the edit's text.
void CMixInPutCom::ShowTwins(int nSource, int nLevel) {
  // Kept before the window test: without a window this is the only copy ShowHeldLevels can later
  // put into the controls.
  m_nShown[nSource - 1] = nLevel;
  if (!GetSafeHwnd())
    return;
  m_editLevel[nSource - 1].SetValue(nLevel);
  m_sliderLevel[nSource - 1].SetPos(nLevel);
  m_sliderShadow[nSource - 1].SetPos(nLevel);
  // Has to follow SetValue on the edit, since the label copies the text the edit has just
  // formatted.
  m_stcValue[nSource - 1].SetWindowText(m_editLevel[nSource - 1].GetWindowText());
}

void CMixInPutCom::ShowLevel(int nSource, int nLevel) {
  if (nSource < 1 || nSource > MIX_SOURCE_COUNT)
    return;
  // The answer is ignored here: a refused level is still shown by the twins and kept in m_nShown.
  SetSpinLevel(nSource, nLevel);
  ShowTwins(nSource, nLevel);
}

// The spin's answer for a level: FALSE when out of range and the defaults were asked for.
BOOL CMixInPutCom::SetSpinLevel(int nSource, int nLevel) {
  if (GetSafeHwnd())
    return m_spinLevel[nSource - 1].SetPos(nLevel);
  // With no spin to ask, the same 0..MIX_LEVEL_MAX check is made statically, so callers get an
  // answer before the window exists too.
  return CNumSpin::TakesCode(nLevel, 0, MIX_LEVEL_MAX);
}

int CMixInPutCom::SwitchSource(int nSource, BOOL bOn) {
  if (nSource < 1 || nSource > MIX_REMEMBERED_LOW || g_nCurOut < 0 || g_nCurOut >= KTV_OUT_COUNT)
    return 0;
  // A reference, so raising 0 to MIX_LEVEL_MAX also changes the remembered level. Switching off
  // does not: a level of 60 is shown as 0 but stays 60, and is back when the source is switched
  // on. Nothing is sent from here; the caller gets the level.
  int &nLevel = m_nSourceLevel[nSource - 1][g_nCurOut];
  if (bOn && nLevel == 0)
    nLevel = MIX_LEVEL_MAX;
  if (ShowsOutput(g_nCurOut))
    ShowLevel(nSource, bOn ? nLevel : 0);
  return nLevel;
}

// Every source is shown even when a spin refused its level: stopping half way would
// leave the page showing a mixture of two outputs.
BOOL CMixInPutCom::LoadCurrentOutput() {
  if (g_nCurOut < 0 || g_nCurOut >= KTV_OUT_COUNT || !m_pData)
    return FALSE;
  // The output number and its channel object change together, because Commit writes through the
  // pointer but posts the number. If they differed, an edit would reach two outputs.
  m_Change.nOutput = g_nCurOut;
  m_pOutData = m_pData->GetOutput(g_nCurOut);
  BOOL bAllTaken = TRUE;
  for (int k = 1; k <= MIX_SOURCE_COUNT; ++k) {
    // The channel object is the source for the rows the page shows; the rest, or all of them when
    // there is no object, come from the device image.
    int v = (k <= MIX_SHOWN_SOURCES && m_pOutData) ? m_pOutData->GetMixLevel(k) : ImageLevel(g_nCurOut, k);
    if (!SetSpinLevel(k, v)) {
      // Only the first refused level is reported, so a load with several bad levels queues one
      // report.
      if (bAllTaken && m_pView)
        m_pView->ReportValueOutOfRange();
      bAllTaken = FALSE;
    }
    if (v > MIX_LEVEL_MAX)
      v = MIX_LEVEL_MAX;  // what the spin put into the edit
    Remember(k, v);
    ShowTwins(k, v);
  }
  return bAllTaken;
}

BOOL CMixInPutCom::ShowsOutput(int n) const {
  // The output number alone is not enough: the held pointer must also be the object the data set
  // hands out now, so a page still holding a replaced object answers FALSE.
  return m_pData && m_Change.nOutput == n && m_pOutData && m_pOutData == m_pData->GetOutput(n);
}

void CMixInPutCom::ShowRememberedLevels() {
  // Switches the page to g_nCurOut from its own memory, without rereading channel object or image.
  // The index is not tested here, so g_nCurOut must already be a valid output.
  m_Change.nOutput = g_nCurOut;
  m_pOutData = m_pData ? m_pData->GetOutput(g_nCurOut) : nullptr;
  for (int k = 1; k <= MIX_SOURCE_COUNT; ++k) {
    const int v = k <= MIX_REMEMBERED_LOW ? m_nSourceLevel[k - 1][g_nCurOut]
                                          : m_nSourceLevelHi[k - MIX_REMEMBERED_LOW - 1];
    ShowLevel(k, v);
  }
}

// ---- drawing ------------------------------------------------------------------------

BOOL CMixInPutCom::OnEraseBkgnd(CDC *) {
  return TRUE;  // the paint covers the page
}

void CMixInPutCom::OnPaint() {
  // Constructing the paint DC validates the update region; without it Windows would keep sending
  // WM_PAINT.
  CPaintDC dc(this);
  PaintSkinBitmap(dc, m_Back.Current());
}

HBRUSH CMixInPutCom::OnCtlColor(CDC *pDC, CWnd *pWnd, UINT nCtlColor) {
  const int nId = pWnd ? pWnd->GetDlgCtrlID() : 0;
  for (const MixSourceIds &ids : g_MixSourceIds) {
    if (ids.nLabel == nId) {
      pDC->SetTextColor(kLabelInk);
      pDC->SetBkMode(TRANSPARENT);
      // The null brush leaves the background unpainted, so the page's picture stays visible behind
      // the label text.
      return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    }
  }
  return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

LRESULT CMixInPutCom::OnMixRedrawMeter(WPARAM, LPARAM) {
  InvalidateRect(&kMeterRect, TRUE);
  return 0;
}

// ---- keys ---------------------------------------------------------------------------

BOOL CMixInPutCom::PreTranslateMessage(MSG *pMsg) {
  if (pMsg->message == WM_KEYDOWN) {
    CWnd *pFocus = CWnd::GetFocus();
    const bool bEdit = CEdit::IsEditWindow(pFocus);
    // Id 0 stands for a focus outside the edits. It matches no source, so Enter then applies no
    // level.
    const WPARAM nId = bEdit ? static_cast<WPARAM>(pFocus->GetDlgCtrlID()) : 0;
    switch (pMsg->wParam) {
      case VK_RETURN: {
        // Enter applies a typed level at once, whether or not the focus can move on.
        const int k = MixSourceOfEdit(static_cast<int>(nId));
        if (k && m_editLevel[k - 1].IsModified())
          ApplyEdit(k);
        PostEditNavigate(*this, VK_RIGHT);
        // FALSE lets the key go on to normal dispatch but skips the base class, whose dialog
        // handling would otherwise act on Enter, Tab and the arrows.
        return FALSE;
      }
      case VK_TAB:
      case VK_RIGHT:
      case VK_LEFT:
        PostEditNavigate(*this, pMsg->wParam);
        return FALSE;
      case VK_ESCAPE:
        // The focus moves from the edit to the page itself, and TRUE swallows the key before the
        // dialog can treat it as Cancel.
        SetFocus();
        return TRUE;
      default:
        break;
    }
  }
  return CDialog::PreTranslateMessage(pMsg);
}

LRESULT CMixInPutCom::OnEditNavigate(WPARAM wParam, LPARAM lParam) {
  // 37 and 39 are the virtual-key codes of the left and right arrows; other values move nothing.
  if (lParam == 37)
    FocusPrevLevelEdit(static_cast<int>(wParam));
  else if (lParam == 39)
    FocusNextLevelEdit(static_cast<int>(wParam));
  return 0;
}

LRESULT CMixInPutCom::OnEditCommit(WPARAM wParam, LPARAM) {
  // Only the focus moves here; a typed level is applied by the Enter branch of PreTranslateMessage
  // or by OnLevelEdit.
  FocusNextLevelEdit(static_cast<int>(wParam));
  return 0;
}

void CMixInPutCom::FocusNextLevelEdit(int nId) { StepLevelEdit(nId, 1); }

void CMixInPutCom::FocusPrevLevelEdit(int nId) { StepLevelEdit(nId, -1); }

// The focus goes round the edits a user can see: the rows the page hides (and disables)
// are passed over.
void CMixInPutCom::StepLevelEdit(int nId, int nStep) {
  const int k = MixSourceOfEdit(nId);
  // An unknown id gives k = 0 and ends the loop at once. Otherwise each of the other edits is
  // tried once, and the focus stays put when none can take it.
  for (int n = 1; k && n < MIX_SOURCE_COUNT; ++n) {
    // Adding MIX_SOURCE_COUNT keeps the remainder from going negative: from source 1 one step
    // back, (0 - 1 + 16) % 16 is 15, the edit of source 16.
    CNumEdit &edit = m_editLevel[(k - 1 + nStep * n + MIX_SOURCE_COUNT) % MIX_SOURCE_COUNT];
    if (edit.IsWindowVisible() && edit.IsWindowEnabled()) {
      edit.SetFocus();
      return;
    }
  }
}
