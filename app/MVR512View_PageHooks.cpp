// Page refreshes that the view's commands ask for. The output page is not in the view
// yet; when it is, these call it.
#include "app/MVR512View.h"

void CMVR512View::RefreshOutputEqRows() {}
