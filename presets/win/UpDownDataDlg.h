// CUpDownDataDlg: the upload page of the cloud share window. The logged-in user names a
// sound preset, picks its brand, motorcycle, model and style from the share server's
// catalogues, sets free or a price, chooses the preset file and a cover picture and
// writes a description; OK checks the form, uploads both files and adds the sound.
#pragma once
#include "model/PrivateMessages.h"
#include "controls/BitButton.h"
#include "controls/ComBoxBtn.h"
#include "controls/LanguageSkin.h"
#include "controls/PictureEx.h"
#include "controls/PriceEdit.h"
#include "framework/win/Dialog.h"
#include "framework/win/Edit.h"
#include "presets/CatalogueItem.h"
#include "presets/SoundForm.h"
#include "presets/win/HttpClient.h"


class CLoadingAndUpDownDlg;

class CUpDownDataDlg : public CDialog {
  DECLARE_MESSAGE_MAP()

 public:
  enum { IDD = 1356 };
  // Notify ids of the drop-down buttons.
  enum { NOTIFY_MOTORCYCLE = 3095, NOTIFY_BRAND = 3096, NOTIFY_MODEL = 3097, NOTIFY_STYLE = 3098,
         NOTIFY_PRICE_TYPE = 3099 };
  enum { PRICE_CHARGED = 0, PRICE_FREE = 1 };

  CUpDownDataDlg();
  ~CUpDownDataDlg() override;

  CLoadingAndUpDownDlg *m_pParentDlg = nullptr;
  CComBoxBtn m_btnMotorcycle;  // 2825
  CPictureEx m_picture;        // 2942
  CEdit m_editIntroduce;       // 2941
  CEdit m_editName;            // 2818
  CEdit m_editFile;            // 2937
  CPriceEdit m_editPrice;      // 2940
  CBitButton m_btnOK;          // 2944
  CComBoxBtn m_btnModel;       // 2819
  CBitButton m_btnAddPicture;  // 2823
  CComBoxBtn m_btnStyle;       // 2938
  CBitButton m_btnAddFile;     // 2821
  CComBoxBtn m_btnPriceType;   // 2820
  CComBoxBtn m_btnBrand;       // 2824
  CBitButton m_btnCancel;      // 2943
  CLanguageSkin m_Back{1338, 1351};  // loaded when first painted, not with the view
  CCatalogueList m_Brands, m_Motorcycles, m_Models, m_Styles;
  CHttpClient m_http;          // the uploads of files
  CSoundForm m_form;           // the form as last submitted, with the server's keys
  CString m_strPicPath;        // the chosen picture; emptied at each opening
  BOOL m_bPicShown = FALSE;
  CRect m_rcPicture;

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG *pMsg) override;
  void ResetCatalogue();
  // Fetches the four catalogues; FALSE when the server could not be reached (a message
  // has been shown).
  BOOL LoadCatalogue();
  void FillLists();
  void OnSubmit();
  int ValidateForm();
  int UploadSound();
  static int HasForbiddenChar(const CString &strText) { return CSoundForm::HasForbiddenChar(strText) ? 1 : 0; }
  // Uploads that no command calls, through m_http. One preset file (.jssh, .jsah) or
  // picture (.bmp, .jpg, .jpeg) to the test server of the local network: the key it gives,
  // empty on any failure. A preset file as the single preset of a pair to the share
  // server: 1 when stored; 0 when refused, or after a message when the file cannot be
  // read or the request failed.
  CString UploadFileToTestServer(const char *pszFilePath);
  int UploadPresetPair(const char *pszFilePath);
  // The extension of the path's last component (after its last dot); empty without one.
  static CString GetNamePart(const char *pszPath);
  static CString BuildTestPartHeader(const char *pszField, const char *pszFileName, const char *pszExt);
  static CString BuildPairHeader();
  static CString BuildPairPartHeader(const char *pszField, const char *pszFileName, const char *pszType);
  static CString BuildPairClosing();

 protected:
  void DoDataExchange(CDataExchange *pDX) override;
  void OnPaint();
  void OnCancelButton();
  void OnBrowseFile();
  void OnBrowsePicture();
  LRESULT OnListPicked(WPARAM wParam, LPARAM lParam);
  LRESULT OnBrandChanged(WPARAM wParam, LPARAM lParam);
  // A child page: Enter and Escape must not close it.
  void OnOK() override {}
  void OnCancel() override {}

 private:
  // Done; refused ("code" not 0); answered with a status other than 200; not readable;
  // no reply at all.
  enum Fetch { FETCH_DONE, FETCH_SKIPPED, FETCH_SERVER_ERROR, FETCH_BAD, FETCH_STOP };
  Fetch FetchCatalogue(const char *pszPath, const CString &strBody, const char *pszId, const char *pszName,
                       CCatalogueList *pList);
  BOOL FetchMotorcycles(int nBrandId);
  void FillMotorcycles();
  void ResetForm();
  void InitControls();
  void ShowMessage(CloudTextId id);
  // The entry of the button's selected item, or null.
  static const CCatalogueItem *Selected(const CComBoxBtn &btn, const CCatalogueList &list);
  CSoundForm::Lists ListState() const;
  void ReadForm();
  BOOL UploadFile(const CString &strPath, CloudTextId unreadable, CloudTextId failed, CString *pstrKey);
};
