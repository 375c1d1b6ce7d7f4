#include "app/DisplayProgress.h"

CDisplayProgress::CDisplayProgress() : m_nBlink(0), m_nOwnerKind(0), m_bFactoryMode(0), m_nCounter(0) {}

void CDisplayProgress::Reset() {
  m_nOwnerKind = 0;
  m_bFactoryMode = 0;
  m_nBlink = 0;
}

void CDisplayProgress::BeginShow(int nOwnerKind) {
  m_nOwnerKind = nOwnerKind;
  m_nBlink = 1;
}

void CDisplayProgress::BeginFactoryDefault() {
  m_bFactoryMode = 1;
  m_nCounter = 0;
}

DisplayTick CDisplayProgress::OnTick(BOOL bBusy, int nBarPos, int nBarUpper) {
  DisplayTick t = {FALSE, 0, -1, DISPTEXT_UNCHANGED, FALSE};
  if (bBusy) {
    m_nBlink = !m_nBlink;
    t.bSetColour = TRUE;
    t.crText = m_nBlink ? TEXT_BLUE : TEXT_RED;
    if (m_bFactoryMode) {
      // The bar creeps on by itself and waits two short of the end.
      m_nCounter = nBarPos;
      if (m_nCounter < nBarUpper - 2)
        ++m_nCounter;
      t.nBarPos = m_nCounter;
    }
    return t;
  }
  if (!m_bFactoryMode) {
    t.eText = DISPTEXT_END_OF_TRANSFER;
    t.bHide = TRUE;
    return t;
  }
  // Done: the bar jumps to the end and stays there for a moment before hiding.
  if (m_nCounter > nBarUpper + 10) {
    t.eText = DISPTEXT_FACTORY_SUCCESS;
    t.bHide = TRUE;
  } else if (m_nCounter >= nBarUpper) {
    ++m_nCounter;
  } else {
    m_nCounter = nBarUpper;
    t.nBarPos = nBarUpper;
  }
  return t;
}
