// CKTV_Data: the channel set (the effect, one microphone, four music inputs and twelve
// outputs), moved as a whole between the objects and the current image, and the change
// scanner that turns one pending change per call into one request.
#pragma once

#include "framework/Object.h"
#include "framework/Rect.h"
#include "framework/String.h"
#include "framework/WinTypes.h"
#include "model/DataDefine.h"
#include "model/Effect_Data.h"
#include "model/KTV_MicRoute.h"
#include "model/KTV_MusicRoute.h"
#include "model/KTV_OutRoute.h"

class CArchive;
class CKTV_OutData;
class CMIC_InData;
class CMsgTarget;
class CMusic_InData;
class CSendData;

class CKTV_Data : public CObject {
  DECLARE_SERIAL(CKTV_Data)

public:
  CKTV_Data();
  ~CKTV_Data() override;
  void Serialize(CArchive &ar) override;

  CEffect_Data *GetEffect() { return &m_Effect; }
  CMIC_InData *GetMic(int i) const { return m_MicRoute.GetAt(i); }
  CMusic_InData *GetMusic(int i) const { return m_MusicRoute.GetAt(i); }
  CKTV_OutData *GetOutput(int i) const { return m_OutRoute.GetAt(i); }
  CKTV_MicRoute *GetMicRoute() { return &m_MicRoute; }
  CKTV_MusicRoute *GetMusicRoute() { return &m_MusicRoute; }
  CKTV_OutRoute *GetOutRoute() { return &m_OutRoute; }

  void BuildOutputTable();
  void LoadFromImage(const BYTE *pImage, int nPreset);
  void SaveToImage();
  // The image for a file: the targets the user sees, while what is sent next stays as it
  // was (a band still stepping toward a far frequency goes on stepping).
  void SaveTargetsToImage();
  void SetAllChanged(BOOL b);
  void ExportCrossoverTable();

  // One request for the first pending change, or the idle status read; never null.
  // Called on the device I/O thread while it holds g_csSend.
  CSendData *SendNextChange();

  void SetOutputGraphRect(CRect rect);
  void SetMusicGraphRect(CRect rect);
  void SetGraphRectAll(CRect rect);

  // Where the scanner posts WM_PRESET_NAME_CHANGED (the view; null: nowhere).
  static void SetMsgTarget(CMsgTarget *pTarget);

  // g_strGroupName is shared by the scanner (device I/O thread) and the view: both read
  // and write it only through these, which hold g_csSend.
  static CString GetGroupName();
  static void SetGroupName(const CString &strName);

private:
  CSendData *SendSystemChange();
  CSendData *CheckGroupName();
  CSendData *SendMusicChange(CMusic_InData *pMusic);
  CSendData *SendOutputChange(CKTV_OutData *pOut);
  CSendData *SendOutputFilterOrMix(CKTV_OutData *pOut);
  CSendData *SendChannelChange();
  void PostNameChanged();

  CEffect_Data m_Effect;
  CKTV_MicRoute m_MicRoute;
  CKTV_MusicRoute m_MusicRoute;
  CKTV_OutRoute m_OutRoute;
  CString m_strName;  // the text of m_byName, the image's name as last checked
  BYTE m_byName[KTV_NAME_SIZE] = {};
  // The change marks counted before the last walk of the channels that found nothing.
  unsigned m_nIdleMarks = 0;
  BOOL m_bIdleMarksValid = FALSE;
};
