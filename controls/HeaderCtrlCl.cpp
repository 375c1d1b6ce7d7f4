/*
 * Paints the list header: the gradient and text of its columns, then the gradient alone to the
 * right of the last one. The paint reads the owner's members afresh each time, so a changed text
 * or colour needs a repaint. The height factor acts only when the list lays out its header.
 */
#include "controls/HeaderCtrlCl.h"

#include "controls/ModelLink.h"
#include "controls/SharedGdi.h"
#include "framework/win/PaintDC.h"

IMPLEMENT_DYNAMIC(CHeaderCtrlCl, CHeaderCtrl)

BEGIN_MESSAGE_MAP(CHeaderCtrlCl, CHeaderCtrl)
  ON_WM_PAINT()
  ON_MESSAGE(HDM_LAYOUT, OnLayout)
END_MESSAGE_MAP()

void CHeaderCtrlCl::FillGradient(CDC *pDC, int left, int right, int top, int bottom) {
  int r = m_R, g = m_G, b = m_B;
  // Channels darken by m_Gradient a row and stop at 0: 180 less 3 a row is 120 after 20 rows.
  for (int y = top; y <= bottom; ++y) {
    pDC->FillSolidRect(left, y, right - left, 1, RGB(r, g, b));
    r = r - m_Gradient < 0 ? 0 : r - m_Gradient;
    g = g - m_Gradient < 0 ? 0 : g - m_Gradient;
    b = b - m_Gradient < 0 ? 0 : b - m_Gradient;
  }
}

UINT CHeaderCtrlCl::AlignmentOf(int nColumn, CRect &rect) const {
  // A column past the end of m_Format is centred: "02" gives left, right, then centre.
  const char c = nColumn < m_Format.GetLength() ? m_Format[nColumn] : '1';
  if (c == '0') {
    rect.left += 3;
    return DT_LEFT;
  }
  if (c == '2') {
    rect.right -= 3;
    return DT_RIGHT;
  }
  return DT_CENTER;
}

void CHeaderCtrlCl::OnPaint() {
  CPaintDC dc(this);
  CFont *font = g_bChinese ? &g_fontArial16Bold : &g_fontArial16b;
  CFont *oldFont = font->m_hObject ? dc.SelectObject(font) : nullptr;
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(m_color);
  TEXTMETRICW tm{};
  dc.GetTextMetrics(&tm);
  const int count = GetItemCount();
  CRect r;
  for (int i = 0; i < count; ++i) {
    GetItemRect(i, &r);
    FillGradient(&dc, r.left + 1, r.right, r.top, r.bottom);
    const UINT align = AlignmentOf(i, r);
    r.OffsetRect(0, (r.Height() - tm.tmHeight) / 2);
    if (i < m_HChar.GetSize()) dc.DrawText(m_HChar[i], &r, align);
  }
  if (count > 0) {
    GetItemRect(count - 1, &r);
    CRect client;
    GetClientRect(&client);
    FillGradient(&dc, r.right + 1, client.right, r.top, r.bottom);
  }
  if (oldFont) dc.SelectObject(oldFont);
}

LRESULT CHeaderCtrlCl::OnLayout(WPARAM, LPARAM lParam) {
  // The default handler must run first, as it fills in pwpos. A height of 20 with factor 1.5
  // becomes 30, and the rows start at 30.
  const LRESULT result = Default();
  HDLAYOUT *layout = reinterpret_cast<HDLAYOUT *>(lParam);
  if (!layout || !layout->pwpos || !layout->prc) return result;
  const int height = static_cast<int>(layout->pwpos->cy * m_fHeight);
  layout->pwpos->cy = height;
  layout->prc->top = height;
  return result;
}
