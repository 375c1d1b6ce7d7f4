// Page refreshes that the view's commands ask for.
#include "app/MVR512View.h"

// After an equaliser reset the band rows show the reset bands.
void CMVR512View::RefreshOutputEqRows() {
  if (m_OutputPage.GetSafeHwnd())
    m_OutputPage.RefreshEqRows();
}
