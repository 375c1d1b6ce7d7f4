/*
 * Takes the oldest request out of the array without deleting it; null when empty.
 */
#include "link/SendDataQueue.h"

CSendData *CSendDataQueue::TakeHead() {
  CSendData *p = GetHead();
  if (p) RemoveAt(0);
  return p;
}
