/*
 * Fetches the brand, motorcycle, model and style lists from the share server, offers them on
 * drop-down buttons and records the picks in m_form. LoadCatalogue and FetchMotorcycles both send
 * through FetchCatalogue, which fills the lists; FillLists and FillMotorcycles copy the names to
 * the buttons, and Selected turns a button's index back into a list entry. A list and its button
 * must therefore be refilled together. Picking a brand posts a message whose handler fetches that
 * brand's motorcycles. Requests run on the window's thread, so the page does not respond until
 * each one ends.
 */
#include "presets/win/UpDownDataDlg.h"

#include "controls/PaintSkinBitmap.h"
#include "model/PrivateMessages.h"
#include "controls/SharedGdi.h"
#include "framework/win/DataExchange.h"
#include "framework/win/FileDialog.h"
#include "framework/win/PaintDC.h"
#include "model/Globals.h"
#include "presets/CloudReply.h"
#include "presets/FormBody.h"
#include "presets/ShareServer.h"
#include "presets/win/CloudLayout.h"
#include "presets/win/LoadingAndUpDownDlg.h"
#include "res/resource.h"

namespace {

const int kNameChars = 100;
const int kPriceChars = 11;
// Label and patterns alternate between single bars, semicolons separate the patterns of one entry,
// and the double bar ends the list.
const char kPresetFilter[] = "(*.jssh,*.jsah)|*.jssh;*.jsah|*.*|*.*||";
const char kPictureFilter[] = "(*.bmp *.jpg *jpeg)|*.bmp;*.jpg;*jpeg|*.*|*.*||";

struct DropButton {
  CComBoxBtn CUpDownDataDlg::*pButton;
  UINT nBitmap;
  UINT nNotify;
};

// InitControls sets up the five buttons from this table. The notify id is what OnListPicked
// switches on, so a button added here needs a case there too.
const DropButton kDropButtons[] = {
    {&CUpDownDataDlg::m_btnMotorcycle, 1353, CUpDownDataDlg::NOTIFY_MOTORCYCLE},
    {&CUpDownDataDlg::m_btnBrand, 1353, CUpDownDataDlg::NOTIFY_BRAND},
    {&CUpDownDataDlg::m_btnModel, 1352, CUpDownDataDlg::NOTIFY_MODEL},
    {&CUpDownDataDlg::m_btnStyle, 1352, CUpDownDataDlg::NOTIFY_STYLE},
    {&CUpDownDataDlg::m_btnPriceType, 1352, CUpDownDataDlg::NOTIFY_PRICE_TYPE},
};

// Names are added in list order because Selected uses the button's index directly as the list
// index. An empty list gets a blank text in place of a selection.
void FillButton(CComBoxBtn &btn, const CCatalogueList &list) {
  btn.ResetContent();
  for (const CCatalogueItem &item : list)
    btn.AddString(item.strName);
  if (!list.empty())
    btn.SetCurSel(0);
  else
    btn.SetWindowText("");
}

}  // namespace

BEGIN_MESSAGE_MAP(CUpDownDataDlg, CDialog)
ON_WM_PAINT()
ON_BN_CLICKED(IDC_UPLOAD_SUBMIT, OnSubmit)
ON_BN_CLICKED(IDC_UPLOAD_CANCEL, OnCancelButton)
ON_BN_CLICKED(IDC_UPLOAD_ADD_FILE, OnBrowseFile)
ON_BN_CLICKED(IDC_UPLOAD_ADD_PICTURE, OnBrowsePicture)
ON_MESSAGE(WM_COMBOXBTN_SELCHANGE, OnListPicked)
ON_MESSAGE(WM_BRAND_CHANGED, OnBrandChanged)
END_MESSAGE_MAP()

CUpDownDataDlg::CUpDownDataDlg() : CDialog(IDD) {}

CUpDownDataDlg::~CUpDownDataDlg() = default;

void CUpDownDataDlg::DoDataExchange(CDataExchange *pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_UPLOAD_MOTORCYCLE, m_btnMotorcycle);
  DDX_Control(pDX, IDC_UPLOAD_PICTURE, m_picture);
  DDX_Control(pDX, IDC_UPLOAD_INTRODUCE, m_editIntroduce);
  DDX_Control(pDX, IDC_UPLOAD_NAME, m_editName);
  DDX_Control(pDX, IDC_UPLOAD_FILE, m_editFile);
  DDX_Control(pDX, IDC_UPLOAD_PRICE, m_editPrice);
  DDX_Control(pDX, IDC_UPLOAD_SUBMIT, m_btnOK);
  DDX_Control(pDX, IDC_UPLOAD_MODEL, m_btnModel);
  DDX_Control(pDX, IDC_UPLOAD_ADD_PICTURE, m_btnAddPicture);
  DDX_Control(pDX, IDC_UPLOAD_STYLE, m_btnStyle);
  DDX_Control(pDX, IDC_UPLOAD_ADD_FILE, m_btnAddFile);
  DDX_Control(pDX, IDC_UPLOAD_PRICE_TYPE, m_btnPriceType);
  DDX_Control(pDX, IDC_UPLOAD_BRAND, m_btnBrand);
  DDX_Control(pDX, IDC_UPLOAD_CANCEL, m_btnCancel);
}

// Each opening starts from an empty form: no picture is kept that the page does not show.
void CUpDownDataDlg::ResetForm() {
  m_form = CSoundForm();
  m_strPicPath.Empty();
  m_bPicShown = FALSE;
  m_picture.UnLoad();
}

BOOL CUpDownDataDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  ResetForm();
  if (g_bChinese) {
    m_btnCancel.SetBitmaps(1331, 1330, 1330);
    m_btnOK.SetBitmaps(1337, 1336, 1336);
  } else {
    m_btnCancel.SetBitmaps(1345, 1344, 1344);
    m_btnOK.SetBitmaps(1350, 1349, 1349);
  }
  // Sets the remaining bitmaps, so it comes before Place, which gives the controls their final
  // rectangles.
  InitControls();
  CCloudLayout::Place(this, IDD);
  m_rcPicture = CCloudLayout::Find(IDD, IDC_UPLOAD_PICTURE);
  m_picture.SetPaintRect(m_rcPicture);
  // The page is created together with the cloud window, logged in or not, so these requests go out
  // at each opening; a login loads the lists again.
  LoadCatalogue();
  FillLists();
  m_editName.SetFocus();
  return FALSE;
}

void CUpDownDataDlg::InitControls() {
  m_editName.LimitText(kNameChars);
  m_editName.SetFont(&g_fontArial18);
  for (const DropButton &d : kDropButtons) {
    CComBoxBtn &btn = this->*d.pButton;
    btn.SetBitmaps(d.nBitmap, d.nBitmap);
    btn.CreateDropList(this, d.nNotify);
    btn.EnableMoveNotify(TRUE);
    btn.SetFonts(&g_fontArial18, &g_fontArial18);
    btn.SetTextColors(0, 0);
  }
  m_editPrice.LimitText(kPriceChars);
  m_editPrice.SetFont(&g_fontArial18);
  m_editFile.SetFont(&g_fontArial18);
  m_editIntroduce.SetFont(&g_fontArial18);
  if (g_bChinese) {
    m_btnAddFile.SetBitmaps(1329, 1328, 1328);
    m_btnAddPicture.SetBitmaps(1327, 1326, 1326);
  } else {
    m_btnAddFile.SetBitmaps(1343, 1342, 1342);
    m_btnAddPicture.SetBitmaps(1341, 1340, 1340);
  }
}

void CUpDownDataDlg::OnPaint() {
  CPaintDC dc(this);
  PaintSkinBitmap(dc, m_Back.Current());
  // Drawn after the skin, which would otherwise cover it.
  if (m_bPicShown)
    m_picture.Draw();
}

void CUpDownDataDlg::ShowMessage(CloudTextId id) { MessageBox(CloudText(id, g_bChinese != 0)); }

// Only the lists and the picture go. The buttons keep their texts until FillLists runs, and
// meanwhile Selected returns null because every index is past the end of an empty list.
void CUpDownDataDlg::ResetCatalogue() {
  m_Brands.clear();
  m_Motorcycles.clear();
  m_Models.clear();
  m_Styles.clear();
  m_picture.UnLoad();
}

// One catalogue request. A refused, failed or unreadable reply leaves the list empty and
// the next request follows; a request that never got its reply stops the whole operation.
CUpDownDataDlg::Fetch CUpDownDataDlg::FetchCatalogue(const char *pszPath, const CString &strBody, const char *pszId,
                                                     const char *pszName, CCatalogueList *pList) {
  pList->clear();
  CHttpClient client;
  client.SetServer(SHARE_SERVER_ADDRESS, pszPath, SHARE_SERVER_PORT);
  const char *pReply = nullptr;
  int nReply = 0;
  const int nResult = client.PostForm(strBody, strBody.GetLength(), &pReply, &nReply, 1, 1);
  switch (nResult) {
    case CHttpClient::RESULT_OK:
      break;
    case CHttpClient::RESULT_STATUS:
      return FETCH_SERVER_ERROR;
    default:
      // The message is shown here, so callers that get FETCH_STOP return without adding one of
      // their own.
      ShowMessage(CHttpClient::FailureText(nResult, CT_CONNECT_FAILED));
      return FETCH_STOP;
  }
  // The reply is parsed while the local client that handed it out still exists; what the caller
  // needs is in the list by the time this returns.
  switch (CCloudReply::ParseCatalogue(CCloudReply::FirstLine(pReply, nReply), pszId, pszName, pList)) {
    case CCloudReply::REPLY_OK:
      return FETCH_DONE;
    case CCloudReply::REPLY_REFUSED:
      return FETCH_SKIPPED;
    case CCloudReply::REPLY_BAD:
      break;
  }
  // Drops entries that parsing may have added before it met the unreadable part.
  pList->clear();
  return FETCH_BAD;
}

// A refusal (FETCH_SKIPPED) shows no message: the list is empty and FillMotorcycles hides the
// button.
BOOL CUpDownDataDlg::FetchMotorcycles(int nBrandId) {
  CFormBody body;
  body.AddInt("brand_id", nBrandId);
  const Fetch f = FetchCatalogue(SHARE_PATH_MOTORCYCLE, body.GetText(), "motorcycle_id", "motorcycle_name",
                                 &m_Motorcycles);
  if (f == FETCH_BAD)
    ShowMessage(CT_BAD_REPLY);
  if (f == FETCH_SERVER_ERROR)
    ShowMessage(CT_SERVER_ERROR);
  return f != FETCH_STOP;
}

// The four catalogues in order, over one request each; the motorcycles are those of the
// first brand (0 when there is none).
BOOL CUpDownDataDlg::LoadCatalogue() {
  struct Request {
    const char *pszPath, *pszId, *pszName;
    CCatalogueList CUpDownDataDlg::*pList;
    bool bBrandBody;
  };
  // The order matters: the motorcycle request takes its brand id from m_Brands, which the first
  // request fills.
  static const Request kRequests[] = {
      {SHARE_PATH_BRAND, "brand_id", "brand_name", &CUpDownDataDlg::m_Brands, false},
      {SHARE_PATH_MOTORCYCLE, "motorcycle_id", "motorcycle_name", &CUpDownDataDlg::m_Motorcycles, true},
      {SHARE_PATH_MODEL, "model_id", "model_type", &CUpDownDataDlg::m_Models, false},
      {SHARE_PATH_STYLE, "style_id", "style_name", &CUpDownDataDlg::m_Styles, false},
  };
  ResetCatalogue();
  bool bBad = false, bServerError = false;
  for (const Request &r : kRequests) {
    CFormBody body;
    // With brands 7 and 9 in that order the body asks for brand 7, the one FillLists will select;
    // the other three requests send an empty body.
    if (r.bBrandBody)
      body.AddInt("brand_id", m_Brands.empty() ? 0 : m_Brands.front().nId);
    const Fetch f = FetchCatalogue(r.pszPath, body.GetText(), r.pszId, r.pszName, &(this->*r.pList));
    // Lists fetched so far stay filled and the rest stay empty from the reset above. Server errors
    // or bad replies noted earlier are not reported in this case.
    if (f == FETCH_STOP)
      return FALSE;
    bBad = bBad || f == FETCH_BAD;
    bServerError = bServerError || f == FETCH_SERVER_ERROR;
  }
  if (bServerError)
    ShowMessage(CT_SERVER_ERROR);  // once for the whole load
  if (bBad)
    ShowMessage(CT_BAD_REPLY);
  return TRUE;
}

void CUpDownDataDlg::FillMotorcycles() {
  FillButton(m_btnMotorcycle, m_Motorcycles);
  m_btnMotorcycle.ShowWindow(m_Motorcycles.empty() ? SW_HIDE : SW_SHOW);
}

// The price type starts as free, so the price is "0" and greyed, as OnListPicked would leave it.
void CUpDownDataDlg::FillLists() {
  FillMotorcycles();
  FillButton(m_btnBrand, m_Brands);
  FillButton(m_btnModel, m_Models);
  FillButton(m_btnStyle, m_Styles);
  m_btnPriceType.ResetContent();
  // The two entries must stay in this order: their indexes are PRICE_CHARGED (0) and PRICE_FREE
  // (1).
  m_btnPriceType.AddString(g_bChinese ? "收费" : "charge");
  m_btnPriceType.AddString(g_bChinese ? "免费" : "Free");
  m_btnPriceType.SetCurSel(PRICE_FREE);
  m_editPrice.SetWindowText("0");
  m_editPrice.EnableWindow(FALSE);
}

// The range check covers both a button without a selection and a list shorter than the button's.
// With three entries, 0 to 2 give an entry; -1 and 3 give null. The pointer is into the list and
// is good only until the list changes.
const CCatalogueItem *CUpDownDataDlg::Selected(const CComBoxBtn &btn, const CCatalogueList &list) {
  const int n = btn.GetCurSel();
  return n >= 0 && n < static_cast<int>(list.size()) ? &list[static_cast<size_t>(n)] : nullptr;
}

LRESULT CUpDownDataDlg::OnListPicked(WPARAM wParam, LPARAM) {
  switch (wParam) {
    case NOTIFY_BRAND:
      if (const CCatalogueItem *p = Selected(m_btnBrand, m_Brands)) {
        m_form.nBrandId = p->nId;
        // Posted, not called, so that this handler returns to the button before the blocking
        // request starts.
        PostMessage(WM_BRAND_CHANGED, static_cast<WPARAM>(p->nId));
      }
      break;
    case NOTIFY_MOTORCYCLE:
      if (const CCatalogueItem *p = Selected(m_btnMotorcycle, m_Motorcycles))
        m_form.nMotorcycleId = p->nId;
      break;
    case NOTIFY_MODEL:
      if (const CCatalogueItem *p = Selected(m_btnModel, m_Models))
        m_form.nModelId = p->nId;
      break;
    case NOTIFY_STYLE:
      if (const CCatalogueItem *p = Selected(m_btnStyle, m_Styles))
        m_form.nStyleId = p->nId;
      break;
    case NOTIFY_PRICE_TYPE:
      // Each pick of a price type resets the price: 25 typed under "charge" is "0" again after
      // switching to free and back.
      m_editPrice.SetWindowText("0");
      m_editPrice.EnableWindow(m_btnPriceType.GetCurSel() == PRICE_CHARGED);
      break;
    default:
      break;
  }
  return 0;
}

LRESULT CUpDownDataDlg::OnBrandChanged(WPARAM wParam, LPARAM) {
  m_Motorcycles.clear();
  // The cast through INT_PTR undoes the widening done when the id was posted, so a negative id
  // such as -1 comes back unchanged.
  FetchMotorcycles(static_cast<int>(static_cast<INT_PTR>(wParam)));
  // Runs whatever the fetch gave: after a failure the button is emptied and hidden, so no
  // motorcycle of the previous brand can be picked.
  FillMotorcycles();
  return 0;
}

void CUpDownDataDlg::OnBrowseFile() {
  // A local copy, because the dialog is given a pointer into this text and the text has to last
  // until DoModal returns.
  const CString pattern = m_pParentDlg ? m_pParentDlg->m_strPresetPattern : CString();
  CFileDialog dlg(TRUE, nullptr, pattern.IsEmpty() ? nullptr : pattern.GetString(), OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT,
                  kPresetFilter, this);
  if (dlg.DoModal() == IDOK)
    m_editFile.SetWindowText(dlg.GetPathName());
}

void CUpDownDataDlg::OnBrowsePicture() {
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kPictureFilter, nullptr);
  if (dlg.DoModal() != IDOK)
    return;
  // Lowered first, so that OnPaint does not draw the picture while it is being replaced; a
  // cancelled dialog has returned above and keeps the old picture.
  m_bPicShown = FALSE;
  m_picture.UnLoad();
  m_strPicPath = dlg.GetPathName();
  m_picture.Load(m_strPicPath);  // a file that is no picture leaves the area empty
  m_picture.MoveWindow(&m_rcPicture, FALSE);  // loading sized the control to the picture
  m_picture.SetPaintRect(m_rcPicture);
  m_bPicShown = TRUE;
  Invalidate();
}

void CUpDownDataDlg::OnCancelButton() {
  if (m_pParentDlg)
    m_pParentDlg->CloseWindow();
}

// Enter submits wherever the focus is; Tab steps through the four edits (past the price
// while it is greyed). Both stay with this page.
BOOL CUpDownDataDlg::PreTranslateMessage(MSG *pMsg) {
  if (pMsg->message != WM_KEYDOWN)
    return FALSE;
  if (pMsg->wParam == VK_RETURN) {
    OnSubmit();
    return TRUE;
  }
  if (pMsg->wParam != VK_TAB)
    return FALSE;
  CWnd *pFocus = GetFocus();
  int nNext = 0;
  switch (pFocus ? pFocus->GetDlgCtrlID() : 0) {
    // With a price to enter, the ring is name, price, file, introduction; with the price greyed,
    // name goes straight to file.
    case IDC_UPLOAD_NAME: nNext = m_editPrice.IsWindowEnabled() ? IDC_UPLOAD_PRICE : IDC_UPLOAD_FILE; break;
    case IDC_UPLOAD_FILE: nNext = IDC_UPLOAD_INTRODUCE; break;
    case IDC_UPLOAD_PRICE: nNext = IDC_UPLOAD_FILE; break;
    case IDC_UPLOAD_INTRODUCE: nNext = IDC_UPLOAD_NAME; break;
    default: break;
  }
  if (nNext)
    GetDlgItem(nNext)->SetFocus();
  // From any other control, such as a button, Tab is not consumed.
  return nNext != 0;
}
