// CCatalogueItem: one entry of a catalogue of the share server (a brand, a motorcycle, a
// model or a style), kept in the server's order.
#pragma once
#include "framework/String.h"

#include <vector>

struct CCatalogueItem {
  int nId = 0;
  CString strName;
};

typedef std::vector<CCatalogueItem> CCatalogueList;
