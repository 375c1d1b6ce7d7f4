// The choice boxes of the main window a user opens lists from: the top bar's and the
// output page's filter lists.
#pragma once
#include <functional>
#include <vector>

#include "app/MVR512View.h"
#include "controls/ComBoxBtn.h"
#include "pages/output/OutputDlg.h"

struct ChoiceBox {
  const char *pszName;
  std::function<CComBoxBtn &(CMVR512View &)> box;
};

inline std::vector<ChoiceBox> ChoiceBoxes() {
  return {
      {"Source", [](CMVR512View &v) -> CComBoxBtn & { return v.m_cmbSource; }},
      {"Mode", [](CMVR512View &v) -> CComBoxBtn & { return v.m_cmbMode; }},
      {"Layout", [](CMVR512View &v) -> CComBoxBtn & { return v.m_cmbLayout; }},
      {"high-pass family", [](CMVR512View &v) -> CComBoxBtn & { return v.m_OutputPage.m_HpfFamilyCmb; }},
      {"low-pass family", [](CMVR512View &v) -> CComBoxBtn & { return v.m_OutputPage.m_LpfFamilyCmb; }},
      {"high-pass slope", [](CMVR512View &v) -> CComBoxBtn & { return v.m_OutputPage.m_HpfSlopeCmb; }},
      {"low-pass slope", [](CMVR512View &v) -> CComBoxBtn & { return v.m_OutputPage.m_LpfSlopeCmb; }},
  };
}
