// CException: the base of the framework's exceptions. They are thrown by value and
// caught by reference: catch (const CFileException &e), or catch (const CException &e)
// for any of them.
#pragma once

#include "framework/String.h"
#include "framework/WinTypes.h"

#include <exception>

class CException : public std::exception {
public:
  const char *what() const noexcept override { return m_strMessage.GetString(); }
  // Copies the message, cut to fit, into the buffer; FALSE when the buffer is unusable.
  BOOL GetErrorMessage(char *lpszError, UINT nMaxError) const;

protected:
  explicit CException(const CString &strMessage) : m_strMessage(strMessage) {}

private:
  CString m_strMessage;
};
