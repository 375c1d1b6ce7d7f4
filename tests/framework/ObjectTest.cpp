/*
 * Small test classes, one for each level of the runtime class macros, show what each level
 * provides: type checks, creation by class record, or serialization. IsKindOf follows the base
 * recorded by the macro, not the C++ inheritance. Serialize uses one method for both directions,
 * so its two branches must list the fields in the same order.
 */
#include "framework/Archive.h"
#include "framework/MemFile.h"
#include "framework/Object.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class CTestBand : public CObject {
  DECLARE_SERIAL(CTestBand)
public:
  int m_nFreq = 1000;
  double m_dGain = 0.0;
  void Serialize(CArchive &ar) override {
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
      ar << m_nFreq << m_dGain;
    } else {
      ar >> m_nFreq >> m_dGain;
    }
  }
};
IMPLEMENT_SERIAL(CTestBand, CObject, 1)

// Recorded with a base other than its C++ base, as some classes are.
class CTestLoudBand : public CTestBand {
  DECLARE_DYNCREATE(CTestLoudBand)
};
IMPLEMENT_DYNCREATE(CTestLoudBand, CObject)

class CTestPlain : public CObject {
  DECLARE_DYNAMIC(CTestPlain)
};
IMPLEMENT_DYNAMIC(CTestPlain, CObject)

TEST(CObject, RuntimeClassesAnswerKindSchemaAndFactory) {
  const CRuntimeClass *band = RUNTIME_CLASS(CTestBand);
  EXPECT_STREQ(band->m_lpszClassName, "CTestBand");
  EXPECT_EQ(band->m_wSchema, 1u);
  EXPECT_EQ(band->m_pBaseClass, RUNTIME_CLASS(CObject));
  // CreateObject returns a new object that the caller has to delete, hence the unique_ptr.
  std::unique_ptr<CObject> made(band->CreateObject());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetRuntimeClass(), band);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CTestBand)));
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_FALSE(made->IsKindOf(RUNTIME_CLASS(CTestPlain)));
  EXPECT_TRUE(made->IsSerializable());

  CTestLoudBand loud;
  // Its record names CObject as base, so the walk up the chain skips CTestBand although the C++
  // class derives from it.
  EXPECT_FALSE(loud.IsKindOf(RUNTIME_CLASS(CTestBand)));
  EXPECT_FALSE(loud.IsSerializable());
  std::unique_ptr<CObject> loudMade(CTestLoudBand::CreateObject());
  EXPECT_EQ(loudMade->GetRuntimeClass(), RUNTIME_CLASS(CTestLoudBand));

  CTestPlain plain;
  // The dynamic macros record a name and a base but no factory, so there is nothing to create.
  EXPECT_EQ(RUNTIME_CLASS(CTestPlain)->CreateObject(), nullptr);
  EXPECT_FALSE(plain.IsSerializable());
}

TEST(CObject, SerializeWritesOnlyTheDerivedRecord) {
  CTestBand band;
  band.m_nFreq = 20000;
  band.m_dGain = -6.5;
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    band.Serialize(ar);
  }
  // An int of 4 bytes and a double of 8: the call to CObject::Serialize adds nothing.
  EXPECT_EQ(file.GetLength(), 12u);
  file.SeekToBegin();
  CTestBand back;
  CArchive ar(&file, CArchive::load);
  back.Serialize(ar);
  EXPECT_EQ(back.m_nFreq, 20000);
  EXPECT_EQ(back.m_dGain, -6.5);
}

}  // namespace
