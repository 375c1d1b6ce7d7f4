// The soak's edits: a seeded random mix of the channel objects' setters and the view's send
// operations, each one noted with what the program must hold of it at the next check, and
// now and then a fault injected into the simulator.
#pragma once
#include "tests/soak/SoakInvariant.h"

#include <random>

#include "model/Filter.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/Music_InData.h"
#include "pages/input/MixSources.h"

// Replies that cost the program nothing but a resend or a hunt...
const SimFault kCheapFaults[] = {SIM_FAULT_RETRY, SIM_FAULT_GARBAGE, SIM_FAULT_SPLIT, SIM_FAULT_DOUBLE};
// ...and those it answers with a time-out: a reconnect (TCP) or a link failure (USB).
const SimFault kCostlyFaults[] = {SIM_FAULT_SILENCE,     SIM_FAULT_BAD_CHECKSUM,  SIM_FAULT_EMPTY_PAYLOAD,
                                  SIM_FAULT_WRONG_PRESET, SIM_FAULT_WRONG_CHANNEL, SIM_FAULT_OVERSIZED};

class SoakEdits : public SoakInvariant {
protected:
  int Rand(int nLo, int nHi) { return std::uniform_int_distribution<int>(nLo, nHi)(m_Rng); }
  bool Chance(double d) { return std::uniform_real_distribution<double>(0, 1)(m_Rng) < d; }

  // Whether an edit goes out now: the setters mark their changes only while the data are
  // the processor's (g_bDevOnline), the view's sends go out whenever it is connected (a
  // new speaker code during a read, too).
  bool SentNow(bool bViewSend) const { return m_pView->m_bConnected && (bViewSend || g_bDevOnline); }

  // One edit of one value: its setter, then what the program holds of it.
  void Edit(const std::string &key, const std::function<int()> &get, const std::function<void()> &set,
            bool bViewSend = false) {
    auto it = m_Model.find(key);
    if (it == m_Model.end()) {
      it = m_Model.emplace(key, Expectation()).first;
      it->second.get = get;
      it->second.nBefore = get();
    }
    const bool bUp = SentNow(bViewSend);
    set();
    Expectation &x = it->second;
    x.nLast = get();
    Note(key + " := " + std::to_string(x.nLast) + (bUp ? "" : " (link down)"));
    if (bUp) {
      x.upValues.push_back(x.nLast);
      x.bSetWhileUp = true;
    }
    ++m_Fig.nEdits;
    MaybeInjectFault();
  }

  // A value another edit changed with it (the filters a new speaker code brings): held
  // as if the user had set it.
  void Touch(const std::string &key, const std::function<int()> &get, int nBefore, bool bUp) {
    auto it = m_Model.find(key);
    if (it == m_Model.end()) {
      it = m_Model.emplace(key, Expectation()).first;
      it->second.get = get;
      it->second.nBefore = nBefore;
    }
    Expectation &x = it->second;
    x.nLast = get();
    if (bUp) {
      x.upValues.push_back(x.nLast);
      x.bSetWhileUp = true;
    }
  }

  void MaybeInjectFault() {
    if (!m_bFaults)
      return;
    SimFault fault;
    if (Chance(1.0 / 25))
      fault = kCheapFaults[Rand(0, 3)];
    else if (Chance(1.0 / 160))
      fault = kCostlyFaults[Rand(0, 5)];
    else
      return;
    ++m_Fig.nFaults;
    WithDevice([fault](CSimDevice &d) { d.InjectFault(fault, 1); });
  }

  // Between the steps of a drag or the edits of a burst.
  void Pace(bool bBurst) {
    if (!bBurst)
      PumpFor(static_cast<DWORD>(Rand(4, 16)));
  }

  static std::string Key(const char *pszWhat, int a, int b = -1) {
    char sz[64];
    if (b < 0)
      snprintf(sz, sizeof(sz), "%s[%d]", pszWhat, a);
    else
      snprintf(sz, sizeof(sz), "%s[%d][%d]", pszWhat, a, b);
    return sz;
  }

  // A value moved from where it is toward a target in a few steps, like a slider dragged.
  void Drag(const std::string &key, const std::function<int()> &get, const std::function<void(int)> &set, int nLo,
            int nHi, bool bBurst) {
    const int nFrom = get(), nTo = Rand(nLo, nHi), nSteps = Rand(2, 10);
    for (int s = 1; s <= nSteps; ++s) {
      const int v = nFrom + (nTo - nFrom) * s / nSteps;
      Edit(key, get, [&] { set(v); });
      Pace(bBurst);
    }
  }

  CKTV_OutData *Out(int i) { return m_pView->m_pKtvData->GetOutput(i); }
  CMusic_InData *Music(int i) { return m_pView->m_pKtvData->GetMusic(i); }

  // A name written into the image by the view and flagged for the scanner (the way the
  // view sends an output's name item); its bytes as the value.
  static int NameHash(const char *p) {
    int h = 0;
    for (int i = 0; i < 8; ++i)
      h = h * 31 + static_cast<unsigned char>(p[i]);
    return h;
  }

  static bool HeldByAnother(BYTE byCode, int nOutput) {
    for (int i = 0; i < KTV_OUT_COUNT; ++i)
      if (i != nOutput && g_SpeakerAssign.bySlotCode[i] == byCode)
        return true;
    return false;
  }

  void RandomEdit(bool bBurst) {
    const int k = Rand(0, KTV_OUT_COUNT - 1), m = Rand(0, KTV_MUSIC_COUNT - 1);
    CKTV_OutData *pOut = Out(k);
    const int nBand = Rand(0, pOut->GetBandCount() - 3);
    // A kept seed replays the edit kinds of its day.
    switch (Rand(0, m_bKeptSeed ? 22 : 26)) {
      case 0: case 1: case 2:
        Drag(Key("out.level", k), [=] { return pOut->GetLevel(); }, [=](int v) { pOut->SetLevel(static_cast<short>(v)); },
             1, 600, bBurst);
        break;
      case 3: case 4: {
        CFilter *pBand = pOut->GetBand(nBand);
        Drag(Key("out.band.gain", k, nBand), [=] { return pBand->GetGainCode(); },
             [=](int v) { pBand->SetGainCode(v); }, 0, 400, bBurst);
        break;
      }
      case 5: {
        CFilter *pBand = pOut->GetBand(nBand);
        const int f = Rand(20, 20000);
        Edit(Key("out.band.freq", k, nBand), [=] { return pBand->GetFreq(); }, [=] { pBand->SetFreq(f, TRUE); });
        break;
      }
      case 6: {
        CFilter *pBand = pOut->GetBand(nBand);
        const int s = Rand(0, 295);
        Edit(Key("out.band.bandwidth", k, nBand), [=] { return pBand->GetBandwidthStep(); },
             [=] { pBand->SetBandwidthStep(s); });
        break;
      }
      case 7: {
        CFilter *pFilter = Chance(0.5) ? pOut->GetHPF() : pOut->GetLPF();
        const int f = Rand(20, 20000);
        Edit(Key(pFilter == pOut->GetHPF() ? "out.hpf.freq" : "out.lpf.freq", k), [=] { return pFilter->GetFreq(); },
             [=] { pFilter->SetFreq(f, TRUE); });
        break;
      }
      case 8:
        Edit(Key("out.delay", k), [=] { return pOut->GetDelay(); },
             [=] { pOut->SetDelay(static_cast<short>(Rand(0, 960))); });
        break;
      case 9: case 10: {
        const int n = Rand(1, 16);
        Drag(Key("out.mix", k, n), [=] { return pOut->GetMixLevel(n); },
             [=](int v) { pOut->SetMixLevel(n, static_cast<BYTE>(v)); }, 0, 100, bBurst);
        break;
      }
      case 11:
        Edit(Key("out.limit", k), [=] { return pOut->GetLimitThreshold() * 1000 + pOut->GetLimitRelease(); }, [=] {
          pOut->SetLimitThreshold(static_cast<short>(Rand(0, 200)));
          pOut->SetLimitRelease(static_cast<short>(Rand(0, 200)));
        });
        break;
      case 12:
        Edit(Key("out.on_phase", k), [=] { return pOut->GetOn() * 2 + pOut->GetPhase(); }, [=] {
          pOut->SetOn(static_cast<BYTE>(Rand(0, 1)));
          pOut->SetPhase(static_cast<BYTE>(Rand(0, 1)));
        });
        break;
      case 13: {
        const int n = std::max(1, k);  // output 0's name item is the lock record
        char *pName = g_CurImage.out[n].szName;
        Edit(Key("out.name", n), [=] { return NameHash(pName); }, [=] {
          char sz[9] = {};
          snprintf(sz, sizeof(sz), "S%d-%d", n, Rand(0, 9999));
          {
            CSingleLock lock(&g_csSend, TRUE);
            memcpy(pName, sz, 8);
          }
          Out(n)->SetName(sz);
        });
        break;
      }
      case 14: case 15: {
        CMusic_InData *pMusic = Music(m);
        Drag(Key("music.level", m), [=] { return pMusic->GetLevel(); }, [=](int v) { pMusic->SetLevel(v); }, 1, 600,
             bBurst);
        break;
      }
      case 16: {
        CMusic_InData *pMusic = Music(m);
        if (Chance(0.5)) {
          Edit(Key("music.gate", m), [=] { return pMusic->GetGateThreshold(); },
               [=] { pMusic->SetGateThreshold(Rand(0, 90)); });
        } else {
          CFilter *pBand = pMusic->GetBand(Rand(0, pMusic->GetEQBandCount() - 1));
          Drag(Key("music.band.gain", m, pBand->GetIndex()), [=] { return pBand->GetGainCode(); },
               [=](int v) { pBand->SetGainCode(v); }, 0, 400, bBurst);
        }
        break;
      }
      case 17: {
        // Not a value the program keeps: the next channel edit renames the data "Custom".
        char sz[16];
        snprintf(sz, sizeof(sz), "Soak %d", Rand(0, 99999));
        m_pView->SetPresetName(sz);
        ++m_Fig.nEdits;
        break;
      }
      case 18: {
        // A code no other output holds, as the speaker-position menus offer.
        BYTE byCode = static_cast<BYTE>(Rand(1, KTV_SPK_CODE_MAX));
        for (int nTries = 0; nTries < KTV_SPK_CODE_MAX && HeldByAnother(byCode, k); ++nTries)
          byCode = static_cast<BYTE>(byCode % KTV_SPK_CODE_MAX + 1);
        if (!HeldByAnother(byCode, k))
          AssignSpeaker(k, byCode);
        break;
      }
      case 19:
        DefaultMixThroughTheMixPage(k);
        break;
      case 20:
        CopyThroughTheView(Rand(0, KTV_OUT_COUNT - 1), k);
        break;
      case 21:
        Drag("master.level", [] { return g_SysBlock.system_data[0] | (g_SysBlock.system_data[1] << 8); },
             [=](int v) {
               m_pView->m_GainStrip.SetValue(v);
               m_pView->SendMessage(WM_GAIN_STRIP_CHANGED, 0, v);
             },
             0, GAIN_LEVEL_MAX, bBurst);
        break;
      case 22:
        SourceThroughTheView();
        break;
      case 23: {
        const int nSource = g_SysBlock.pc_source_set[0];
        Drag(Key("source.level", nSource), [=] { return SourceLevel(nSource); },
             [=](int v) { m_pView->SetSourceLevel(v); }, 0, 60, bBurst);
        break;
      }
      case 24:
        MixThroughTheMixPage(bBurst);
        break;
      case 25:
        // The lock record's link byte, which mirrors the left/right link, goes out with
        // output 0's name item, as the link commands send it. The soak does not link the
        // outputs: a processor holding 1 makes the next read link the stereo pairs, which
        // its expectations do not follow.
        Edit("lock.linked", [] { return g_CurImage.out[0].lock.byLinked; }, [=] {
          m_pView->SetLockLinkByte(g_bOutLinked ? 1 : 0);
          Out(0)->SetName(g_strMachineType);
        });
        break;
      default:
        if (Chance(0.15))
          PresetOperation();
        break;
    }
  }

  // The level byte of a source in system item 7 (the view sets the current source's).
  static int SourceLevel(int nSource) {
    static const int kLevelByte[] = {15, 12, 13, 14};
    return nSource >= 0 && nSource < 4 ? g_SysBlock.system_spk_type[kLevelByte[nSource]] : -1;
  }

  // The source list or the input-mode list chose another entry (system item 2).
  void SourceThroughTheView() {
    if (Chance(0.5)) {
      const int nSource = Rand(0, 3);
      if (nSource != g_SysBlock.pc_source_set[0])
        Edit("source", [] { return g_SysBlock.pc_source_set[0]; }, [=] { m_pView->SelectInputSource(nSource, TRUE); },
             true);
    } else {
      const int nEntry = Rand(0, 4);
      Edit("source.mode", [] { return g_SysBlock.pc_source_set[4]; },
           [=] { m_pView->OnComboSelChange(1310, nEntry); }, true);
    }
  }

  // The minus and plus buttons of the input-mix page, which edits the current output.
  void MixThroughTheMixPage(bool bBurst) {
    const int k = g_nCurOut;
    if (k < 0 || k >= KTV_OUT_COUNT)
      return;
    CMixInPutCom *pPage = &m_pView->MixPage();  // its window, as its first showing makes it
    if (!pPage->ShowsOutput(k))
      m_pView->LoadMixPage();
    CKTV_OutData *pOut = Out(k);
    const int n = Rand(1, MIX_SOURCE_COUNT);
    const bool bUp = Chance(0.5);
    const int nId = bUp ? g_MixSourceIds[n - 1].nUp : g_MixSourceIds[n - 1].nDown;
    for (int nClicks = Rand(1, 6); nClicks > 0; --nClicks) {
      Edit(Key("out.mix", k, n), [=] { return pOut->GetMixLevel(n); }, [=] {
        CWnd *pButton = pPage->GetDlgItem(nId);
        pPage->SendMessage(WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED),
                           reinterpret_cast<LPARAM>(pButton ? pButton->GetSafeHwnd() : nullptr));
      });
      Pace(bBurst);
    }
  }

  // Every value of output k the run has set: another edit of the output changed them with it.
  void TouchOutput(int k, bool bUp) {
    char sz[16];
    snprintf(sz, sizeof(sz), "[%d]", k);
    for (auto &e : m_Model) {
      const size_t nAt = e.first.find('[');
      if (e.first.compare(0, 4, "out.") == 0 && nAt != std::string::npos && e.first.compare(nAt, strlen(sz), sz) == 0)
        Touch(e.first, e.second.get, e.second.nBefore, bUp);
    }
  }

  // An edit of many values at once, left to the image comparison: the values the run set
  // before on that output follow it.
  void EditMany(const std::string &what, int k, bool bViewSend, const std::function<void()> &set) {
    const bool bUp = SentNow(bViewSend);
    set();
    Note(what + (bUp ? "" : " (link down)"));
    ++m_Fig.nEdits;
    TouchOutput(k, bUp);
    m_ManyEdited.insert(k);
    MaybeInjectFault();
  }

  // The mix page's default mix of a speaker code: the channel object and the image bytes
  // of all sixteen sources at once.
  void DefaultMixThroughTheMixPage(int k) {
    const int nCode = Rand(0, KTV_SPK_CODE_MAX);
    EditMany("out[" + std::to_string(k) + "] := default mix of code " + std::to_string(nCode), k, false,
             [=] { m_pView->ApplyDefaultMix(k, nCode); });
  }

  // The view's copy of one output's equaliser and filters onto another (the link-group
  // copy); the whole block goes out while connected.
  void CopyThroughTheView(int nFrom, int nTo) {
    if (nFrom == nTo)
      return;
    EditMany("out[" + std::to_string(nTo) + "] := copy of out[" + std::to_string(nFrom) + "]", nTo, true,
             [=] { m_pView->CopyOutputChannel(nFrom, nTo); });
  }

  // A new speaker code for output k, as the speaker-position menus assign it; it brings the
  // default filters of its kind. The code the program holds is its slot's: the one the
  // strips show and system items 6 and 7 carry.
  void AssignSpeaker(int k, BYTE byCode) {
    CKTV_OutData *pOut = Out(k);
    CFilter *pHigh = pOut->GetHPF(), *pLow = pOut->GetLPF();
    auto high = [=] { return pHigh->GetFreq(); };
    auto low = [=] { return pLow->GetFreq(); };
    const int nHigh = high(), nLow = low();
    const bool bUp = SentNow(true);
    Edit(Key("speaker code", k), [=] { return g_SpeakerAssign.bySlotCode[k]; }, [&] {
      {
        CSingleLock lock(&g_csSend, TRUE);
        g_SpeakerAssign.bySlotCode[k] = byCode;
        g_SysBlock.system_spk_type[k] = byCode;
      }
      m_pView->SendSpeakerAssignment(k, FALSE);
    }, true);
    Touch(Key("out.hpf.freq", k), high, nHigh, bUp);
    Touch(Key("out.lpf.freq", k), low, nLow, bUp);
  }

  // A stored preset read into the current data, or the current data stored as a preset.
  void PresetOperation() {
    if (!Online())
      return;
    Check("before a preset operation");
    const int p = Rand(1, KTV_PRESET_COUNT);
    ++m_Fig.nEdits;
    if (Chance(0.5)) {
      m_pView->ReadPreset(p);
      m_bPresetRead = true;
      Check("after reading a stored preset");
    } else {
      m_pView->SendPreset(p, TRUE);
      Check("after storing the current data", p);
    }
  }

  std::mt19937 m_Rng;
  bool m_bFaults = true;
  bool m_bKeptSeed = false;
};
