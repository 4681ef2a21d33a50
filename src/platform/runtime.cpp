#include "platform/runtime.h"

#include "platform/clip.h"

namespace velmora {

Runtime::Runtime() : stage_(std::make_shared<Stage>(this)) {}

Runtime::~Runtime() {
  // Nodes may outlive the runtime in callbacks still held elsewhere: cut them off the stage.
  while (!stage_->children().empty()) stage_->removeChild(stage_->children().back());
}

void Runtime::setDisplayRoot(const DisplayObject::Ptr& root) { stage_->addChildAt(root, 0); }

void Runtime::objectLeftStage(const DisplayObject& o) { scheduler_.ownerLeft(&o); }

void Runtime::advanceTo(int64_t ms) {
  while (true) {
    int64_t nextFrame = frameTime(frames_ + 1);
    auto due = scheduler_.nextDue();
    if (due && *due <= ms && *due < nextFrame) {
      scheduler_.runNext(*due);
      continue;
    }
    if (nextFrame > ms) break;
    scheduler_.setNow(nextFrame);
    runFrame();
  }
  scheduler_.setNow(ms);
  tweens_.setClock(ms);
}

void Runtime::advanceFrames(int n) {
  for (int i = 0; i < n; ++i) advanceTo(frameTime(frames_ + 1));
}

void Runtime::runFrame() {
  ++frames_;
  uint64_t tick = Clip::beginTick();
  if (services_.downloader) services_.downloader->poll();
  auto input = std::move(input_);
  input_.clear();
  for (auto& e : input) {
    deliver(e);
    scheduler_.runDue(now());  // 0 ms delays of a handler run before the next event
  }
  scheduler_.runDue(now());

  // One walk collects the playing clips and per-frame listeners present at the start, in tree
  // order; it enters only the subtrees that hold any.
  // The lists reuse the last frame's storage (taken, so that a frame run from inside a frame
  // gets lists of its own).
  auto playing = std::move(scratch_.playing);
  auto ticking = std::move(scratch_.ticking);
  auto stack = std::move(scratch_.stack);
  stack.push_back(stage_.get());
  while (!stack.empty()) {
    DisplayObject* o = stack.back();
    stack.pop_back();
    if (!o->hasFrameWork()) continue;
    if (o->kind() == DisplayObject::Kind::Clip) {
      auto* c = static_cast<Clip*>(o);
      if (c->isPlaying() && c->totalFrames() > 1 && c->enteredOnTick() != tick) {
        playing.push_back(std::static_pointer_cast<Clip>(c->shared_from_this()));
      }
    }
    if (o->hasListeners(EventType::EnterFrame)) ticking.push_back(o->shared_from_this());
    const auto& kids = o->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      if ((*it)->hasFrameWork()) stack.push_back(it->get());
    }
  }
  for (auto& c : playing) {
    if (c->onStage() && c->isPlaying()) c->advance();
  }
  for (auto& o : ticking) {
    if (!o->onStage()) continue;
    Event e{EventType::EnterFrame, o};
    o->dispatchHere(e);
  }
  tweens_.update(now());
  if (onFrameDrawn) onFrameDrawn();
  // Released in the order the lists of one frame always were.
  ticking.clear();
  playing.clear();
  scratch_ = {std::move(playing), std::move(ticking), std::move(stack)};
}

void Runtime::broadcast(EventType type) {
  std::vector<DisplayObject::Ptr> targets;
  std::vector<DisplayObject*> stack{stage_.get()};
  while (!stack.empty()) {
    DisplayObject* o = stack.back();
    stack.pop_back();
    if (o->hasListeners(type)) targets.push_back(o->shared_from_this());
    for (auto& k : o->children()) stack.push_back(k.get());
  }
  for (auto& o : targets) {
    Event e{type, o};
    o->dispatchHere(e);
  }
}

DisplayObject::Ptr Runtime::targetAt(Point p) {
  uint64_t version = stage_->version(), rules = DisplayObject::pointerRulesEpoch();
  LastHit& last = lastHit_;
  if (last.stageVersion == version && last.pointerRules == rules && last.point.x == p.x &&
      last.point.y == p.y) {
    if (auto t = last.target.lock()) return t;
  }
  auto t = stage_->targetAt(p);
  last = {p, version, rules, t};
  return t;
}

void Runtime::deliver(const InputEvent& in) {
  switch (in.kind) {
    case InputEvent::Kind::Press: {
      auto target = targetAt(in.point);
      pressTarget_ = target;
      Event e{EventType::MouseDown, target, nullptr, in.point};
      target->dispatchBubbling(e);
      break;
    }
    case InputEvent::Kind::Move: {
      Event e{EventType::MouseMove, targetAt(in.point), nullptr, in.point};
      stage_->dispatchHere(e);
      break;
    }
    case InputEvent::Kind::Release: {
      auto target = targetAt(in.point);
      Event up{EventType::MouseUp, target, nullptr, in.point};
      target->dispatchBubbling(up);  // the chain ends at the stage: stage-wide listeners hear it
      auto pressed = pressTarget_.lock();
      pressTarget_.reset();
      if (pressed && pressed == target) {
        Event click{EventType::Click, target, nullptr, in.point};
        target->dispatchBubbling(click);
      }
      break;
    }
    case InputEvent::Kind::Key: {
      Event e{EventType::KeyDown, stage_, nullptr, {}, in.key};
      stage_->dispatchHere(e);
      break;
    }
    case InputEvent::Kind::Activate:
      broadcast(EventType::Activate);
      break;
    case InputEvent::Kind::Deactivate:
      broadcast(EventType::Deactivate);
      break;
  }
}

}  // namespace velmora
