// The speaker codes the program and the processor hold agree after a read, a remap, a paste,
// a file load and a lock reset: the soak's finds in a few steps.
#include "tests/soak/SoakFixture.h"

#include "framework/win/TestHooks.h"
#include "presets/JsonFile.h"
#include "presets/UnEncryption.h"

namespace {

// An output's code goes to the processor as system items 6 and 7 and in its level item,
// which a read takes into the output object: after a new code, a level change and a read
// the program and the processor hold the slot's code in both places.
TEST_F(SoakTest, SpeakerCodeCopiesAfterARead) {
  m_bFaults = false;
  m_nSeed = 1;
  StartLink(SOAK_USB);
  ASSERT_FALSE(HasFatalFailure());
  const int k = 6;
  ASSERT_FALSE(HeldByAnother(18, k) || HeldByAnother(15, k) || HeldByAnother(11, k));
  AssignSpeaker(k, 18);
  Check("after a new code");
  CKTV_OutData *pOut = Out(k);
  Edit(Key("out.level", k), [=] { return pOut->GetLevel(); }, [=] { pOut->SetLevel(450); });
  Check("after a level change");
  AssignSpeaker(k, 15);
  Check("after another code");
  AssignSpeaker(k, 11);
  ASSERT_TRUE(WaitQuiet()) << "the last code sent";
  ASSERT_TRUE(Drop());
  ASSERT_TRUE(Reconnect());
  Check("after the read");
  EXPECT_EQ(11, g_SpeakerAssign.bySlotCode[k]);
  EXPECT_EQ(11, pOut->GetSpeakerCode());
}

// A processor whose level items hold other codes than its slots (as one left by an older
// program does): the read gives each output its slot's code, and the level items that
// differed go back, so that the processor's two copies agree as well.
TEST_F(SoakTest, DisagreeingSpeakerCodesOfTheProcessorAgreeAfterARead) {
  m_bFaults = false;
  m_nSeed = 1;
  StartLink(SOAK_USB);
  ASSERT_FALSE(HasFatalFailure());
  BYTE bySlots[KTV_OUT_COUNT] = {};
  WithDevice([&](CSimDevice &d) {
    DEVICE_IMAGE *pCur = reinterpret_cast<DEVICE_IMAGE *>(d.Image(0));
    const SYSTEM_BLOCK *pSys = reinterpret_cast<const SYSTEM_BLOCK *>(d.System());
    for (int k = 0; k < KTV_OUT_COUNT; ++k) {
      bySlots[k] = pSys->system_spk_type[k];
      if (k == 2 || k == 6 || k == 7)
        pCur->out[k].bySpkCode = static_cast<BYTE>(bySlots[k] % KTV_SPK_CODE_MAX + 1);
    }
  });
  ASSERT_TRUE(Drop());
  ASSERT_TRUE(Reconnect());
  Check("after the read");
  for (int k = 0; k < KTV_OUT_COUNT; ++k) {
    EXPECT_EQ(bySlots[k], g_SpeakerAssign.bySlotCode[k]) << k;
    EXPECT_EQ(bySlots[k], Out(k)->GetSpeakerCode()) << k;
  }
}

// The remap button's two choices and a paste of one output onto another, through the view:
// each output's level item follows its new code in the processor.
TEST_F(SoakTest, SpeakerCodesAgreeAfterARemapAndAPaste) {
  m_bFaults = false;
  m_nSeed = 1;
  StartLink(SOAK_USB);
  ASSERT_FALSE(HasFatalFailure());
  m_pView->RemapOutputs(TRUE);
  Check("after the remap to empty slots");
  m_pView->RemapOutputs(FALSE);
  Check("after the remap to the default codes");
  m_pView->PasteOutputChannel(4, 6);
  Check("after a paste of output 4 onto output 6");
  for (int k = 0; k < KTV_OUT_COUNT; ++k)
    EXPECT_EQ(g_SpeakerAssignDefault.bySlotCode[k], Out(k)->GetSpeakerCode()) << k;
}

// A PC preset file whose level items hold other codes than its slots, and the reset of
// locked data to the factory output blocks, which carry the factory codes: after each the
// processor's two copies of every code agree, and the program's.
TEST_F(SoakTest, SpeakerCodesAgreeAfterAFileLoadAndALockReset) {
  m_bFaults = false;
  m_nSeed = 1;
  StartLink(SOAK_USB);
  ASSERT_FALSE(HasFatalFailure());
  DEVICE_IMAGE file;
  {
    CSingleLock lock(&g_csSend, TRUE);
    m_pView->m_pKtvData->SaveToImage();
    file = g_CurImage;
  }
  for (int k : {2, 6, 7})
    file.out[k].bySpkCode = static_cast<BYTE>(g_SpeakerAssign.bySlotCode[k] % KTV_SPK_CODE_MAX + 1);
  const char *pszPath = "soak_codes.jssh";
  ASSERT_TRUE(CJsonFile().WriteSingleFile(g_szDevVersion, &file, pszPath));
  CTestHooks::AnswerFileDialog(pszPath);
  m_pView->SendMessage(WM_COMMAND, 723, 0);
  Check("after a file load");

  // Locked with a password, then reset instead of unlocked.
  CTestHooks::SetModalAnswer([](CDialog *pDlg, UINT nId) -> INT_PTR {
    CUnEncryption *p = nId == CUnEncryption::IDD ? static_cast<CUnEncryption *>(pDlg) : nullptr;
    if (!p)
      return CTestHooks::kRunModal;
    if (!p->m_bUnlockMode) {
      p->m_strPassword = "123456";
      return IDOK;
    }
    p->m_bReset = 1;
    return IDCANCEL;
  });
  m_pView->OnLockButton();
  ASSERT_EQ(1, g_bDataLocked);
  ASSERT_TRUE(WaitQuiet());
  m_pView->OnLockButton();
  ASSERT_EQ(0, g_bDataLocked);
  CTestHooks::SetModalAnswer(nullptr);
  Check("after a lock reset");
  for (int k = 0; k < KTV_OUT_COUNT; ++k)
    EXPECT_EQ(g_SpeakerAssign.bySlotCode[k], Out(k)->GetSpeakerCode()) << k;
}

}  // namespace
