// The upload page's submission: the form's checks, the two file uploads and the added
// sound.
#include "presets/win/UpDownDataDlg.h"

#include "model/Globals.h"
#include "presets/CloudReply.h"
#include "presets/MultipartBody.h"
#include "presets/ShareServer.h"
#include "presets/win/LoadingAndUpDownDlg.h"

// Runs a submission as a chain in which a step starts only when the one before it returned 1: the
// form is checked, the sound file and then the picture are uploaded, and last a request adds the
// sound. m_form carries the state between the steps: ReadForm fills it from the controls, the
// uploads put the server's two keys in it, and the add request's body is built from it. The parent
// window closes only after the add succeeded, so a failed step leaves the page open for another
// try.
void CUpDownDataDlg::OnSubmit() {
  if (ValidateForm() == 1 && UploadSound() == 1 && m_pParentDlg)
    m_pParentDlg->CloseWindow();
}

CSoundForm::Lists CUpDownDataDlg::ListState() const {
  CSoundForm::Lists lists;
  lists.bBrands = Selected(m_btnBrand, m_Brands) != nullptr;
  // An empty motorcycle list counts as chosen, because a brand without motorcycles offers nothing
  // to select and could not pass the check otherwise.
  lists.bMotorcycle = m_Motorcycles.empty() || Selected(m_btnMotorcycle, m_Motorcycles) != nullptr;
  lists.bModels = Selected(m_btnModel, m_Models) != nullptr;
  lists.bStyles = Selected(m_btnStyle, m_Styles) != nullptr;
  return lists;
}

// The form from the fields; the ids from the selected entries (a brand without
// motorcycles sends motorcycle 0).
void CUpDownDataDlg::ReadForm() {
  m_editName.GetWindowText(m_form.strName);
  m_editPrice.GetWindowText(m_form.strPrice);
  m_editFile.GetWindowText(m_form.strFilePath);
  m_editIntroduce.GetWindowText(m_form.strIntroduce);
  m_form.strPicPath = m_strPicPath;
  const CCatalogueItem *pBrand = Selected(m_btnBrand, m_Brands);
  const CCatalogueItem *pMotorcycle = Selected(m_btnMotorcycle, m_Motorcycles);
  const CCatalogueItem *pModel = Selected(m_btnModel, m_Models);
  const CCatalogueItem *pStyle = Selected(m_btnStyle, m_Styles);
  m_form.nBrandId = pBrand ? pBrand->nId : 0;
  m_form.nMotorcycleId = pMotorcycle && !m_Motorcycles.empty() ? pMotorcycle->nId : 0;
  m_form.nModelId = pModel ? pModel->nId : 0;
  m_form.nStyleId = pStyle ? pStyle->nId : 0;
}

int CUpDownDataDlg::ValidateForm() {
  ReadForm();
  const CSoundForm::CheckResult r = m_form.Check(ListState());
  if (r.bPassed)
    return 1;
  ShowMessage(r.text);
  switch (r.field) {
    case CSoundForm::FIELD_NAME:
      m_editName.SetWindowText("");
      m_editName.SetFocus();
      break;
    case CSoundForm::FIELD_PRICE: m_editPrice.SetWindowText(""); break;
    case CSoundForm::FIELD_FILE: m_editFile.SetWindowText(""); break;
    case CSoundForm::FIELD_INTRO: m_editIntroduce.SetWindowText(""); break;
    // No edit is cleared here; the message has been shown and 0 still stops the submission.
    case CSoundForm::FIELD_NONE: break;
  }
  return 0;
}

// One file to the server under its own base name; the key is taken exactly as sent.
BOOL CUpDownDataDlg::UploadFile(const CString &strPath, CloudTextId unreadable, CloudTextId failed,
                                CString *pstrKey) {
  m_http.SetServer(SHARE_SERVER_ADDRESS, SHARE_PATH_UPLOAD, SHARE_SERVER_PORT);
  m_http.AddFormField("Forname", CMultipartBody::BaseName(strPath));
  const char *pReply = nullptr;
  int nReply = 0;
  const int nResult = m_http.PostMultipart(strPath, "filename", &pReply, &nReply, 1, 1);
  switch (nResult) {
    case CHttpClient::RESULT_OK:
      break;
    case CHttpClient::RESULT_BAD_FILE:
      ShowMessage(unreadable);
      return FALSE;
    default:
      ShowMessage(CHttpClient::FailureText(nResult, failed));
      return FALSE;
  }
  // A completed transfer is not enough: the reply's first line must also yield a key, or the
  // caller gets FALSE and its own failure text is shown.
  if (CCloudReply::ParseKey(CCloudReply::FirstLine(pReply, nReply), pstrKey) != CCloudReply::REPLY_OK) {
    ShowMessage(failed);
    return FALSE;
  }
  return TRUE;
}

int CUpDownDataDlg::UploadSound() {
  // Reads the controls again, so the uploads do not depend on what ValidateForm left in m_form.
  ReadForm();
  // The || stops at the first failure: without a sound key the picture is not sent, and without
  // both keys nothing is added.
  if (!UploadFile(m_form.strFilePath, CT_SOUND_UNREADABLE, CT_UPLOAD_SOUND_FAILED, &m_form.strSoundKey) ||
      !UploadFile(m_form.strPicPath, CT_PICTURE_UNREADABLE, CT_UPLOAD_PICTURE_FAILED, &m_form.strPicKey))
    return 0;
  const CString body = m_form.BuildAddSoundBody();
  CHttpClient client;
  client.SetServer(SHARE_SERVER_ADDRESS, SHARE_PATH_ADD_SOUND, SHARE_SERVER_PORT);
  const char *pReply = nullptr;
  int nReply = 0;
  const int nResult = client.PostForm(body, body.GetLength(), &pReply, &nReply, 1, 1);
  if (nResult != CHttpClient::RESULT_OK) {
    // A sound the server may have added must not be sent again blindly: it would be
    // added twice.
    if (nResult == CHttpClient::RESULT_GATEWAY)
      ShowMessage(CT_ADD_GATEWAY_ERROR);
    else
      ShowMessage(CHttpClient::OutcomeUnknown(nResult) ? CT_ADD_UNCONFIRMED
                                                       : CHttpClient::FailureText(nResult, CT_ADD_FAILED));
    return 0;
  }
  // The post succeeding says only that a reply came; the code in its first line decides whether
  // the sound counts as added.
  if (CCloudReply::ParseCode(CCloudReply::FirstLine(pReply, nReply)) != CCloudReply::REPLY_OK) {
    ShowMessage(CT_ADD_FAILED);
    return 0;
  }
  ShowMessage(CT_ADD_OK);
  return 1;
}
