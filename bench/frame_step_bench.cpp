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

// One headless display frame of frame-by-frame animation, as level 11's aquarium has it: nine
// playing clips of 20 frames, each frame its own shape, so every frame each clip lets one shape
// go and makes the next. The argument: how many clips lie between the root and the tanks
// (level 11 has three: the level, its room image and the aquarium).
static void BM_FrameByFrameTurnover(benchmark::State& state) {
  Runtime rt;
  auto fish = std::make_shared<Symbol>();
  fish->name = "fish";
  fish->frames = 20;
  Placement water;
  water.kind = Placement::Kind::Shape;
  water.art.w = 300, water.art.h = 80;
  water.to = fish->frames;
  fish->children.push_back(water);
  for (int f = 1; f <= fish->frames; ++f) {
    Placement body;
    body.kind = Placement::Kind::Shape;
    body.art.w = 44, body.art.h = 30;
    body.x = 10 + 12 * (f - 1), body.y = 25;
    body.from = body.to = f;
    fish->children.push_back(body);
  }
  rt.content().addSymbol(fish);
  auto root = std::make_shared<Clip>();
  rt.setDisplayRoot(root);
  std::shared_ptr<DisplayObject> holder = root;
  for (int d = 0; d < state.range(0); ++d) {
    auto c = std::make_shared<Clip>();
    holder->addChild(c);
    holder = c;
  }
  for (int i = 0; i < 9; ++i) {
    auto tank = rt.content().create("fish");
    tank->setY(i * 84.0);
    holder->addChild(tank);
  }
  for (auto _ : state) rt.advanceFrames(1);
}
BENCHMARK(BM_FrameByFrameTurnover)->Arg(0)->Arg(3)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
