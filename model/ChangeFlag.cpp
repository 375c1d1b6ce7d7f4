#include "model/ChangeFlag.h"

#include <atomic>

namespace {
// Raised by the window thread, read by the I/O thread: the flag is written first, so a
// walk that missed it always sees a newer count afterwards.
std::atomic<unsigned> s_nMarks{0};
}  // namespace

unsigned CChangeFlag::Marks() { return s_nMarks.load(); }

void CChangeFlag::Raised() { s_nMarks.fetch_add(1); }
