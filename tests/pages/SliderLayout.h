// What a slider's layout gives it: the rectangle of its control in its dialog template, as
// the dialog manager makes it at this display's resolution, and the travel of its thumb.
#pragma once
#include <windows.h>

#include <cstdlib>
#include <map>
#include <tuple>

#include "controls/BitmapSlider.h"
#include "framework/win/WinApp.h"
#include "pages/input/DialogScale.h"

namespace slider_layout {

inline INT_PTR CALLBACK QuietDialog(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// Every control of template nTemplate in pixels of its dialog, by id: a copy of the dialog
// made from the same template and never shown; a page that places its controls at pixels
// of its own (dPxPerDluX > 0) is scaled as it scales itself. Made once per template and
// scale: under Wine a copy of a page takes about half a second.
inline const std::map<int, RECT> &TemplateRects(UINT nTemplate, double dPxPerDluX, double dPxPerDluY) {
  static std::map<std::tuple<UINT, double, double>, std::map<int, RECT>> s_made;
  const auto key = std::make_tuple(nTemplate, dPxPerDluX, dPxPerDluY);
  const auto found = s_made.find(key);
  if (found != s_made.end()) return found->second;
  std::map<int, RECT> &rects = s_made[key];
  HINSTANCE hInst = AfxGetResourceHandle();
  HRSRC hRes = ::FindResourceW(hInst, MAKEINTRESOURCEW(nTemplate), MAKEINTRESOURCEW(5));
  if (!hRes) return rects;
  const auto *pTemplate = static_cast<const DLGTEMPLATE *>(::LockResource(::LoadResource(hInst, hRes)));
  HWND hHost = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, hInst, nullptr);
  HWND hDlg = ::CreateDialogIndirectParamW(hInst, pTemplate, hHost, &QuietDialog, 0);
  if (hDlg) {
    if (dPxPerDluX > 0) {
      CWnd dlg;
      dlg.Attach(hDlg);
      ScaleDialogToPixels(&dlg, dPxPerDluX, dPxPerDluY);
      dlg.Detach();
    }
    // The first child of an id is the one GetDlgItem finds.
    for (HWND hCtrl = ::GetWindow(hDlg, GW_CHILD); hCtrl; hCtrl = ::GetWindow(hCtrl, GW_HWNDNEXT)) {
      RECT rc;
      ::GetWindowRect(hCtrl, &rc);
      ::MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT *>(&rc), 2);
      rects.emplace(::GetDlgCtrlID(hCtrl), rc);
    }
    ::DestroyWindow(hDlg);
  }
  ::DestroyWindow(hHost);
  return rects;
}

// Control nId of template nTemplate in pixels of its dialog (none: an empty rectangle).
inline RECT TemplateRect(UINT nTemplate, int nId, double dPxPerDluX = 0, double dPxPerDluY = 0) {
  const std::map<int, RECT> &rects = TemplateRects(nTemplate, dPxPerDluX, dPxPerDluY);
  const auto found = rects.find(nId);
  return found != rects.end() ? found->second : RECT{0, 0, 0, 0};
}

// The slider's rectangle in its parent's client pixels.
inline RECT PlaceOf(CBitmapSlider &s) {
  RECT rc;
  ::GetWindowRect(s.GetSafeHwnd(), &rc);
  ::MapWindowPoints(nullptr, ::GetParent(s.GetSafeHwnd()), reinterpret_cast<POINT *>(&rc), 2);
  return rc;
}

// Pixels the thumb's centre moves from one end of the range to the other.
inline int Travel(CBitmapSlider &s) { return std::abs(s.PositionToPixel(s.GetMaximum()) - s.PositionToPixel(0)); }

// The slider's length along its axis, and its thumb's.
inline int Length(const RECT &rc, bool bVertical) { return bVertical ? rc.bottom - rc.top : rc.right - rc.left; }
inline int ThumbLength(CBitmapSlider &s, bool bVertical) {
  BITMAP bm = {};
  if (HBITMAP h = ::LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(s.GetThumbId()))) {
    ::GetObjectW(h, sizeof(bm), &bm);
    ::DeleteObject(h);
  }
  return bVertical ? bm.bmHeight : bm.bmWidth;
}

// The travel the layout gives: the template's length less what the slider keeps for its
// thumb and its ends (its own length less its travel).
inline int TravelOfTemplate(CBitmapSlider &s, const RECT &rcTemplate, bool bVertical) {
  return Length(rcTemplate, bVertical) - (Length(PlaceOf(s), bVertical) - Travel(s));
}

}  // namespace slider_layout
