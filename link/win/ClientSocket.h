// The view's second socket object, from an earlier design: it is handed the command
// engine when the view is set up, but nothing creates, connects or reads its socket, so
// in the running program only its close (from the network disconnect) and its
// destructor run. What it offers is kept small and safe on a socket that is not open.
#pragma once
#include "framework/WinTypes.h"

class CKTVCommand;

class CClientSocket {
public:
  CClientSocket() = default;
  ~CClientSocket() { Close(); }
  CClientSocket(const CClientSocket &) = delete;
  CClientSocket &operator=(const CClientSocket &) = delete;

  void SetCommand(CKTVCommand *pCommand) { m_pCommand = pCommand; }
  BOOL IsOpen() const;
  void Close();  // nothing to do while never opened; safe to repeat

  // Data arrived: up to 400 bytes into g_byNetRxBuf, handed to the engine when any came.
  void OnReceive(int nErrorCode);
  // The blocking-call guard: armed with a start time; a wait longer than 1 s cancels.
  UINT StartTimeout();
  void StopTimeout();
  BOOL IsTimedOut() const;
  int Send(const void *, int) { return 0; }
  int QueryState() const { return 0; }

private:
  CKTVCommand *m_pCommand = nullptr;
  UINT m_nTimerId = 0;
  int m_bArmed = 0;
  DWORD m_dwStart = 0;
  DWORD m_dwElapsed = 0;
  UINT_PTR m_hSocket = ~static_cast<UINT_PTR>(0);  // never created
};
