// One headless display frame of a busy tree: 300 clips (a third of them playing), 20 running
// tweens and 10 pending delays. Tweens and delays are topped up outside the timed region so
// every iteration measures the same load.
#include <benchmark/benchmark.h>

#include "platform/clip.h"
#include "platform/runtime.h"
#include "platform/shape.h"

using namespace velmora;

static void BM_HeadlessFrameStep(benchmark::State& state) {
  Runtime rt;
  auto sym = std::make_shared<Symbol>();
  sym->name = "spinner";
  sym->frames = 12;
  rt.content().addSymbol(sym);
  auto root = std::make_shared<Clip>();
  rt.setDisplayRoot(root);
  std::vector<std::shared_ptr<Clip>> clips;
  for (int i = 0; i < 30; ++i) {
    auto group = std::make_shared<Clip>();
    root->addChild(group);
    for (int j = 0; j < 9; ++j) {
      auto c = j % 3 == 0 ? std::make_shared<Clip>(sym) : std::make_shared<Clip>();
      Art a;
      a.w = a.h = 20;
      a.caption = "item";
      c->addChild(std::make_shared<Shape>(a));
      c->setX(j * 25.0);
      group->addChild(c);
      clips.push_back(c);
    }
    clips.push_back(group);
  }
  auto topUp = [&] {
    for (size_t i = 0; rt.tweens().count() < 20; ++i) {
      auto& c = clips[(rt.frameCount() * 7 + i) % clips.size()];
      rt.tweens().tween(c, TweenProp::Alpha, c->alpha() > 0.5 ? 0.2 : 1.0, 2.0);
    }
    while (rt.scheduler().pendingDelays() < 10) rt.scheduler().delay(5000, [] {});
  };
  for (auto _ : state) {
    state.PauseTiming();
    topUp();
    state.ResumeTiming();
    rt.advanceFrames(1);
  }
}
BENCHMARK(BM_HeadlessFrameStep)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
