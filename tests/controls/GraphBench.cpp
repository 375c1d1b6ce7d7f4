// Benchmark, run by hand under Wine: build/win/tests/controls/graph_bench.exe [frames]
// Times the graph's plot redraw on each mouse move of a band drag, with the current
// output's curve and the eleven others overlaid, and prints the median and the 99th
// percentile per frame.
#include "controls/FStatic.h"
#include "controls/SharedGdi.h"
#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/KTVEQ.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "tests/bench/BenchLine.h"

#include <objidl.h>
#include <gdiplus.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

int main(int argc, char **argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 500;
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  Gdiplus::GdiplusStartup(&token, &input, nullptr);
  InitData();
  g_nEditMode = 1;
  std::unique_ptr<CKTV_Data> data(new CKTV_Data);
  data->LoadFromImage(reinterpret_cast<const BYTE *>(&g_CurImage), 0);
  for (int i = 0; i < 12; ++i) {
    g_bCurveShow[i] = 1;
    CFilter *f = data->GetOutput(i)->GetEQ()->GetFilter(3 + 2 * i);
    f->SetGain(i % 2 ? -5.0 : 5.0);
    f->SetFlat(FALSE);
  }
  CWnd host;
  host.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, 860, 440), nullptr, 0);
  CFStatic graph;
  graph.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(0, 0, 850, 430), &host, 1);
  graph.BindChannelData(data.get(), FSTATIC_MODE_OUTPUT);
  graph.SelectOutputChannel(0);
  graph.SetMode(FSTATIC_MODE_OUTPUT);
  CFilter *band = data->GetOutput(0)->GetEQ()->GetFilter(12);
  graph.Redraw(12);
  CPoint grab = band->GetHandleRect().CenterPoint();
  band->SetHandleDragged(TRUE);
  band->BeginDrag(grab);

  LARGE_INTEGER freq, t0, t1;
  ::QueryPerformanceFrequency(&freq);
  std::vector<double> ms;
  for (int i = 0; i < frames; ++i) {
    // The pointer sweeps right and left over the plot and up and down in gain.
    const int x = 80 + (i * 7) % 700, y = 60 + (i * 3) % 300;
    band->DragHandle(CPoint(x, y));
    ::QueryPerformanceCounter(&t0);
    graph.Redraw(-1);
    ::GdiFlush();
    ::QueryPerformanceCounter(&t1);
    ms.push_back(1000.0 * (t1.QuadPart - t0.QuadPart) / freq.QuadPart);
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
  }
  std::sort(ms.begin(), ms.end());
  std::printf("plot redraw with 12 curves, %d frames: median %.2f ms, 99th percentile %.2f ms, max %.2f ms\n",
              frames, ms[ms.size() / 2], ms[ms.size() * 99 / 100], ms.back());
  BenchLine("graph: plot redraw with 12 curves", BenchNumber(ms[ms.size() / 2], "ms"),
            BenchNumber(ms[ms.size() * 99 / 100], "ms"), "-");
  graph.DestroyWindow();
  host.DestroyWindow();
  Gdiplus::GdiplusShutdown(token);
  return 0;
}
