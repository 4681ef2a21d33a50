/*
 * Builds placements and symbols in code and stages them on a Runtime, so tests need no content
 * files. Placements go into symbol(), which registers the result with a ContentSet where
 * instance() placements can refer to it by name.
 */
#pragma once
// Small builders for runtime tests: symbols made in code, a runtime with a root on the stage.
#include <memory>
#include <string>
#include <vector>

#include "platform/clip.h"
#include "platform/runtime.h"
#include "platform/shape.h"

namespace velmora::test {

// Frames count from 1 and `to` is included, so the defaults show the box on frame 1 only. An empty
// name is allowed.
inline Placement box(std::string name, double x, double y, double w, double h, int from = 1, int to = 1) {
  Placement p;
  p.name = std::move(name);
  p.kind = Placement::Kind::Shape;
  p.x = x, p.y = y;
  p.art.w = w, p.art.h = h;
  p.from = from, p.to = to;
  return p;
}

inline Placement instance(std::string name, std::string symbol, int from, int to, double x = 0, double y = 0) {
  Placement p;
  p.name = std::move(name);
  p.symbol = std::move(symbol);
  p.from = from, p.to = to;
  p.x = x, p.y = y;
  return p;
}

inline std::shared_ptr<Symbol> symbol(ContentSet& content, std::string name, int frames,
                                      std::vector<Placement> children = {},
                                      std::vector<std::pair<std::string, int>> labels = {}) {
  auto s = std::make_shared<Symbol>();
  s->name = std::move(name);
  s->file = "test";
  s->frames = frames;
  s->children = std::move(children);
  s->labels = std::move(labels);
  // The caller shares ownership with the content set.
  content.addSymbol(s);
  return s;
}

// A clip with a 100x100 art box so that it has area and takes presses.
inline std::shared_ptr<Clip> solidClip(std::string name, double x = 0, double y = 0, double size = 100) {
  auto c = std::make_shared<Clip>();
  c->setName(std::move(name));
  c->setX(x), c->setY(y);
  Art a;
  a.w = size, a.h = size;
  c->addChild(std::make_shared<Shape>(a));
  return c;
}

struct StagedRuntime {
  Runtime rt;
  // Kept here as well so that tests can add children directly.
  std::shared_ptr<Clip> root = std::make_shared<Clip>();
  StagedRuntime() {
    root->setName("root");
    rt.setDisplayRoot(root);
  }
  // Press and release are queued together and handled within the single frame that follows.
  void tap(Point p) {
    rt.queueInput({InputEvent::Kind::Press, p});
    rt.queueInput({InputEvent::Kind::Release, p});
    rt.advanceFrames(1);
  }
};

}  // namespace velmora::test
