/*
 * Owns one request's frame and cuts it into HID reports, with m_nCursor marking how far it has
 * been sent.
 */
#include "link/SendData.h"

#include <cstring>

#include "link/LinkGlobals.h"

CSendData::~CSendData() { delete[] m_pData; }

void CSendData::SetData(BYTE *pData) {
  // Setting the same buffer again must not free it, or m_pData would dangle.
  if (pData != m_pData) delete[] m_pData;
  m_pData = pData;
}

BOOL CSendData::HasMore() const {
  // With no link type set, the cursor decides whether data remain; otherwise the stored flag does.
  if (g_nLinkType != KTV_LINK_NONE) return m_bMore;
  return m_nCursor < m_nLength;
}

BOOL CSendData::GetEndOfRead() const {
  return (g_nLinkType != KTV_LINK_NONE || m_nCursor == m_nLength) ? m_bEndOfRead : FALSE;
}

BOOL CSendData::GetEndOfWrite() const {
  return (g_nLinkType != KTV_LINK_NONE || m_nCursor >= m_nLength) ? m_bEndOfWrite : FALSE;
}

BOOL CSendData::NextHidReport(BYTE *pReport) {
  if (!pReport || !m_pData || m_nCursor >= m_nLength) return FALSE;
  memset(pReport, 0, KTV_HID_REPORT_SIZE);
  int n = m_nLength - m_nCursor;
  if (n > KTV_HID_DATA_SIZE) n = KTV_HID_DATA_SIZE;
  // Data start at report byte 1; byte 0 and the unused tail of a short last report stay 0 from the
  // memset.
  memcpy(pReport + 1, m_pData + m_nCursor, (size_t)n);
  m_nCursor += n;
  return TRUE;
}

BOOL CSendData::NextHidReport() { return NextHidReport(g_byHidOutReport); }
