/*
 * Copies an exception's message into a caller's buffer, cut to nMaxError - 1 characters and always
 * terminated when it returns TRUE.
 */
#include "framework/Exception.h"

#include <algorithm>
#include <cstring>

BOOL CException::GetErrorMessage(char *lpszError, UINT nMaxError) const {
  if (!lpszError || nMaxError == 0) return FALSE;
  const size_t n = std::min(static_cast<size_t>(m_strMessage.GetLength()), static_cast<size_t>(nMaxError - 1));
  std::memcpy(lpszError, m_strMessage.GetString(), n);
  lpszError[n] = '\0';
  return TRUE;
}
