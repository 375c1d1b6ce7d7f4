// Helpers of the channel tests: a clean model state per test, archive bytes, and
// decoding a request frame.
#pragma once

#include "framework/Archive.h"
#include "framework/MemFile.h"
#include "framework/Object.h"
#include "link/SendData.h"
#include "model/DataDefine.h"
#include "model/Globals.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

// Factory defaults, device not ready, nothing pending; device ready on request.
class ModelStateTest : public ::testing::Test {
protected:
  void SetUp() override {
    InitData();
    g_bDevOnline = 0;
    g_bSendSystemData = g_bSendSourceSet = g_bSendGroupName = g_bCheckGroupName = 0;
    g_nScanOrder = 0;
    g_bDataLocked = 0;
    g_bChinese = 0;
  }
  void TearDown() override { g_bDevOnline = 0; }
};

inline std::vector<BYTE> StoreObject(CObject &obj) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    obj.Serialize(ar);
    ar.Close();
  }
  std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
  file.Seek(0, CFile::begin);
  file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

inline void LoadObject(CObject &obj, std::vector<BYTE> bytes) {
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  obj.Serialize(ar);
  ar.Close();
}

// The fields of a request frame the scanner tests look at.
struct Frame {
  int nType, nPreset, nCategory, nChannel, nItem, nLength;
  std::vector<BYTE> payload;
};

inline Frame Decode(CSendData *pRequest) {
  std::unique_ptr<CSendData> owned(pRequest);
  EXPECT_NE(pRequest, nullptr);
  if (!pRequest)
    return Frame{};
  const BYTE *d = pRequest->GetData();
  Frame f{d[4], d[6], d[7], d[8], d[9], pRequest->GetLength(), {}};
  int payload = d[12] | (d[13] << 8);
  f.payload.assign(d + 14, d + 14 + payload);
  return f;
}

inline int PayloadWord(const Frame &f, int nOffset) { return f.payload[nOffset] | (f.payload[nOffset + 1] << 8); }

// Fills memory with a reproducible pattern, so untouched bytes can be told from written ones.
inline void FillPattern(void *p, size_t n, unsigned seed) {
  BYTE *b = static_cast<BYTE *>(p);
  for (size_t i = 0; i < n; i++) {
    seed = seed * 1103515245u + 12345u;
    b[i] = static_cast<BYTE>(seed >> 16);
  }
}
