// One request on its way to the processor: the finished frame (owned), how far it has
// been cut into USB reports, how often it was tried, and the flags by which the engine
// reports progress and results when its reply comes. It derives from the object array
// without using its elements.
#pragma once
#include <functional>
#include <utility>

#include "framework/ObArray.h"
#include "framework/WinTypes.h"
#include "model/PrivateMessages.h"

#define KTV_HID_REPORT_SIZE 65  // report id 0, then 64 data bytes
#define KTV_HID_DATA_SIZE 64

class CSendData : public CObArray {
public:
  CSendData() = default;
  ~CSendData() override;

  void SetData(BYTE *pData);  // takes ownership
  BYTE *GetData() const { return m_pData; }
  void SetLength(int n) { m_nLength = n; }
  int GetLength() const { return m_nLength; }
  void SetTries(int n) { m_nTries = n; }
  int GetTries() const { return m_nTries; }
  void SetMore(BOOL b) { m_bMore = b; }
  BOOL HasMore() const;
  void SetCounted(BOOL b) { m_bCounted = b; }
  BOOL IsCounted() const { return m_bCounted; }
  void SetIndex(int n) { m_nIndex = n; }
  int GetIndex() const { return m_nIndex; }
  void SetEndOfRead(BOOL b) { m_bEndOfRead = b; }
  void SetEndOfWrite(BOOL b) { m_bEndOfWrite = b; }
  BOOL GetEndOfRead() const;
  BOOL GetEndOfWrite() const;
  void SetCommand(int n) { m_nCommand = n; }
  int GetCommand() const { return m_nCommand; }
  void SetEndOfOperation(BOOL b) { m_bEndOfOperation = b; }
  BOOL GetEndOfOperation() const { return m_bEndOfOperation; }
  // A request the processor answers late (the network module's reset, which restarts the
  // module): over USB the long time limits apply; over the network, where the module goes
  // away, its answer is not waited for.
  void SetLongWait(BOOL b) { m_bLongWait = b; }
  BOOL HasLongWait() const { return m_bLongWait; }
  // The message by which the engine reports the processor's answer (lParam 1 accepted, 0
  // refused). "R" is a demand to send again, as for any request; only the answer to the
  // last of RESULT_MAX_SENDS sends is a refusal, and the request then leaves the queue.
  enum { RESULT_MAX_SENDS = 2 };
  void SetResultMessage(UINT nMsg) { m_nResultMsg = nMsg; }
  UINT GetResultMessage() const { return m_nResultMsg; }
  int CountRetryAnswer() { return ++m_nRetryAnswers; }
  // What the acceptance changes at once: the engine runs it under the send lock on the
  // thread that took the reply, before the next request can be built.
  void SetOnAccepted(std::function<void()> fn) { m_fnOnAccepted = std::move(fn); }
  void RunOnAccepted() const {
    if (m_fnOnAccepted) m_fnOnAccepted();
  }
  void SetRetryMark(BOOL b) { m_bRetryMark = b; }
  BOOL GetRetryMark() const { return m_bRetryMark; }

  // Fills the next 65-byte USB report from the send cursor; FALSE once all is sent.
  BOOL NextHidReport(BYTE *pReport);
  BOOL NextHidReport();  // into g_byHidOutReport
  void Rewind() { m_nCursor = 0; }
  int GetCursor() const { return m_nCursor; }

private:
  BYTE *m_pData = nullptr;
  int m_nLength = 0;
  int m_nTries = 0;
  BOOL m_bMore = TRUE;
  BOOL m_bCounted = FALSE;
  int m_nIndex = 0;
  BOOL m_bEndOfRead = FALSE;
  BOOL m_bEndOfWrite = FALSE;
  int m_nCursor = 0;
  int m_nCommand = 0;
  BOOL m_bEndOfOperation = FALSE;
  BOOL m_bLongWait = FALSE;
  UINT m_nResultMsg = 0;
  int m_nRetryAnswers = 0;
  std::function<void()> m_fnOnAccepted;
  BOOL m_bRetryMark = FALSE;
};
