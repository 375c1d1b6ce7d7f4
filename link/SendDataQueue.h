// The first-in, first-out array of queued requests; element 0 is the head, the only one
// ever on the wire. Like its base it holds pointers only: CKTVCommand deletes the requests.
#pragma once
#include "framework/ObArray.h"
#include "link/SendData.h"

class CSendDataQueue : public CObArray {
public:
  CSendData *GetHead() const { return IsEmpty() ? nullptr : static_cast<CSendData *>(GetAt(0)); }
  CSendData *TakeHead();  // removes the head from the array and returns it
};
