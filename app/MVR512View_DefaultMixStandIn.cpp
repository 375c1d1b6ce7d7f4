// The default mix of an output for its speaker code belongs to the input-mix page, which
// is not part of this view yet: until it is, an assignment leaves the mix levels as they are.
#include "app/MVR512View.h"

void CMVR512View::ApplyDefaultMix(int, int) {}
