// The soak's invariant: at every quiet point the simulator's image equals the program's
// (g_CurImage after the channel objects' export) byte for byte, and each value the run set
// is still held by the program, as far as the program's rules keep it (see SoakFixture.h).
#pragma once
#include "tests/soak/SoakLinks.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "framework/SingleLock.h"
#include "model/SpeakerAssign.h"
#include "tests/soak/ImageFields.h"

// A value the run set: what the program must hold at the next check.
struct Expectation {
  std::function<int()> get;
  int nBefore = 0;            // held at the last check (or before the first edit)
  std::vector<int> upValues;  // set while the link was up
  int nLast = 0;              // the last value set
  bool bSetWhileUp = false;
};

class SoakInvariant : public SoakLinks {
protected:
  static std::string Hex(const BYTE *p, size_t n) {
    std::string s;
    char sz[4];
    for (size_t i = 0; i < n; ++i) {
      snprintf(sz, sizeof(sz), "%02X", p[i]);
      s += sz;
    }
    return s;
  }

  static std::string Differences(const BYTE *pDev, const BYTE *pMine, const char *pszWhere, size_t nFrom = 0) {
    for (size_t i = nFrom; i < sizeof(DEVICE_IMAGE); ++i) {
      if (ImageByteLeftOut(i) || pDev[i] == pMine[i])
        continue;
      // The whole 8-byte item, as it goes over the wire.
      const size_t nItem = i & ~static_cast<size_t>(7);
      char sz[300];
      snprintf(sz, sizeof(sz),
               "%s: first difference at byte %u, %s: processor %02X, program %02X (item bytes: processor "
               "%s, program %s)\n",
               pszWhere, static_cast<unsigned>(i), ImageFieldName(i).c_str(), pDev[i], pMine[i],
               Hex(pDev + nItem, 8).c_str(), Hex(pMine + nItem, 8).c_str());
      return sz;
    }
    return "";
  }

  static std::string SystemDifferences(const BYTE *pDev) {
    struct Part {
      const char *pszName;
      size_t nOffset, nSize;
    };
    // system_data[7] is the program's own copy of byte 3, kept when the item is read.
    static const Part kParts[] = {{"pc_source_set", offsetof(SYSTEM_BLOCK, pc_source_set), 8},
                                  {"system_data", offsetof(SYSTEM_BLOCK, system_data), 7},
                                  {"system_spk_type", offsetof(SYSTEM_BLOCK, system_spk_type), 16}};
    const BYTE *pMine = reinterpret_cast<const BYTE *>(&g_SysBlock);
    for (const Part &p : kParts)
      for (size_t i = 0; i < p.nSize; ++i)
        if (pDev[p.nOffset + i] != pMine[p.nOffset + i]) {
          char sz[160];
          snprintf(sz, sizeof(sz), "system block: %s[%u]: processor %02X, program %02X\n", p.pszName,
                   static_cast<unsigned>(i), pDev[p.nOffset + i], pMine[p.nOffset + i]);
          return sz;
        }
    return "";
  }

  // Each output's speaker code in its level item against its slot (system items 6 and 7),
  // in one side's image and system block; the program's slot record too.
  static std::string SpeakerCodeDifferences(const DEVICE_IMAGE &img, const SYSTEM_BLOCK &sys, const char *pszWhere,
                                            const BYTE *pSlots = nullptr) {
    std::string s;
    for (int k = 0; k < KTV_OUT_COUNT; ++k) {
      const int nSlot = pSlots ? pSlots[k] : sys.system_spk_type[k];
      if (img.out[k].bySpkCode == sys.system_spk_type[k] && nSlot == sys.system_spk_type[k])
        continue;
      char sz[160];
      snprintf(sz, sizeof(sz), "%s: out[%d]: level item's speaker code %d, system_spk_type[%d] %d, slot %d\n",
               pszWhere, k, img.out[k].bySpkCode, k, sys.system_spk_type[k], nSlot);
      s += sz;
    }
    return s;
  }

  // The processor's image against the program's, and every value set since the last check
  // against what the program holds. nStoredPreset: also the stored preset just written.
  void Check(const char *pszWhen, int nStoredPreset = 0) {
    ASSERT_TRUE(WaitQuiet()) << LinkName() << " link not quiet " << pszWhen << " (connected "
                             << m_pView->m_bConnected << ", queue " << QueueCount() << ")\n"
                             << Transcript();
    ++m_Fig.nChecks;
    if (m_nHellos != m_nHellosSeen) {
      m_Fig.nReads += m_nHellos - m_nHellosSeen;
      m_nHellosSeen = m_nHellos;
      m_bReadSinceCheck = true;
    }
    std::string diff;
    WithDevice([&](CSimDevice &d) {
      CSingleLock lock(&g_csSend, TRUE);
      m_pView->m_pKtvData->SaveToImage();
      const BYTE *pMine = reinterpret_cast<const BYTE *>(&g_CurImage);
      diff = Differences(d.Image(0), pMine, "current image");
      if (nStoredPreset)
        diff += Differences(d.Image(nStoredPreset), pMine, "stored preset written (its blocks; the name is the "
                            "preset's own)", KTV_IMG_MUSIC);
      diff += SystemDifferences(d.System());
      diff += SpeakerCodeDifferences(*reinterpret_cast<const DEVICE_IMAGE *>(d.Image(0)),
                                     *reinterpret_cast<const SYSTEM_BLOCK *>(d.System()), "processor");
      diff += SpeakerCodeDifferences(g_CurImage, g_SysBlock, "program", g_SpeakerAssign.bySlotCode);
    });
    EXPECT_EQ("", diff) << LinkName() << ", " << pszWhen << ", after " << m_Fig.nEdits << " edits, seed "
                        << m_nSeed << "\n"
                        << Transcript();
    CheckExpectations(pszWhen);
    if (!diff.empty())
      m_bFailed = true;
  }

  // A value of an output that a copy or a default mix rewrote since the last check: those
  // values are not followed one by one, so after a read the image comparison alone holds.
  bool ManyEdited(const std::string &key) const {
    int k = -1;
    const size_t nAt = key.find('[');
    return key.compare(0, 4, "out.") == 0 && nAt != std::string::npos &&
           sscanf(key.c_str() + nAt, "[%d]", &k) == 1 && m_ManyEdited.count(k) != 0;
  }

  // A read raises a tweeter output's low-pass that lies below its high-pass to 20000 Hz
  // and sends the repair back (the speaker code as the image holds it).
  bool RepairedByTheRead(const std::string &key, int v) {
    int k = -1;
    return v == 20000 && sscanf(key.c_str(), "out.lpf.freq[%d]", &k) == 1 && k >= 0 && k < KTV_OUT_COUNT &&
           IsTweeterCode(g_CurImage.out[k].bySpkCode);
  }

  void CheckExpectations(const char *pszWhen) {
    for (auto &e : m_Model) {
      Expectation &x = e.second;
      const int v = x.get();
      bool bOk;
      if (m_bPresetRead) {
        bOk = true;  // the stored preset's data replaced the edits
      } else if (m_bReadSinceCheck && ManyEdited(e.first)) {
        bOk = true;  // values a copy set that may not have gone out: the image comparison
      } else if (m_bReadSinceCheck && RepairedByTheRead(e.first, v)) {
        bOk = true;
      } else if (m_bReadSinceCheck && e.first.find(".freq") != std::string::npos) {
        // A far frequency goes out in octave steps: a read may find any step on the way.
        int nLo = x.nBefore, nHi = x.nBefore;
        for (int u : x.upValues) {
          nLo = std::min(nLo, u);
          nHi = std::max(nHi, u);
        }
        bOk = v >= nLo && v <= nHi;
      } else if (m_bReadSinceCheck) {
        bOk = v == x.nBefore || std::find(x.upValues.begin(), x.upValues.end(), v) != x.upValues.end();
      } else {
        bOk = v == (x.bSetWhileUp ? x.nLast : x.nBefore);
      }
      EXPECT_TRUE(bOk) << LinkName() << ", " << pszWhen << ": " << e.first << " holds " << v << ", set "
                       << x.nLast << " (before " << x.nBefore << (m_bReadSinceCheck ? ", read again since" : "")
                       << "), seed " << m_nSeed << "\n"
                       << Transcript();
      if (!bOk)
        m_bFailed = true;
    }
    m_Model.clear();
    m_ManyEdited.clear();
    m_bReadSinceCheck = false;
    m_bPresetRead = false;
  }

  unsigned m_nSeed = 0;
  std::map<std::string, Expectation> m_Model;
  std::set<int> m_ManyEdited;  // outputs rewritten by a copy or a default mix since the last check
  int m_nHellosSeen = 0;
  bool m_bReadSinceCheck = false;
  bool m_bPresetRead = false;
  bool m_bFailed = false;
};
