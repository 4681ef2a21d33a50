/*
 * Ties a puzzle widget to the stage, the scheduler and its level. The first arrival on the stage
 * calls created(), where a family sets itself up. A met goal goes through solveAfter, which notes
 * the level and delays the task, and then runSolve, which applies the effects to that level if it
 * is still current.
 */
#include "puzzles/widget_host.h"

#include <charconv>
#include <memory>

#include "platform/runtime.h"
#include "shell/shell_services.h"

namespace velmora {

DisplayObject::Ptr PuzzleWidget::level() const {
  ShellServices* shell = shellOf(*this);
  return shell ? shell->bgClip() : nullptr;
}

bool PuzzleWidget::levelFlag(std::string_view name) const {
  auto lvl = level();
  if (!lvl) return false;
  auto v = lvl->field(name);
  // Any nonzero number counts as set, so a counter at 3 passes and one at 0 does not.
  return v && toNumber(*v) != 0;
}

bool PuzzleWidget::allSet(const std::vector<std::string>& flags) const {
  for (const auto& f : flags) {
    if (!levelFlag(f)) return false;
  }
  return true;
}

DisplayObject::Ptr PuzzleWidget::solveLevel() const {
  if (auto lvl = level()) return lvl;
  auto lvl = solvedIn_.lock();
  ShellServices* shell = lvl ? shellOf(*lvl) : nullptr;
  // The noted level is asked for its own shell, because the widget may have none by now. A level
  // that has been replaced as the shell's current clip gives null.
  return shell && shell->bgClip() == lvl ? lvl : nullptr;
}

void PuzzleWidget::runSolve(const SolveEffects& effects) {
  auto lvl = solveLevel();
  if (!lvl) return;
  // The solved flags are written before the consume step runs, so the step can already read them.
  for (const auto& f : effects.solved) lvl->setField(f, true);
  if (!effects.consume.empty()) {
    if (auto* steps = dynamic_cast<PuzzleLevel*>(lvl.get())) steps->callStep(effects.consume);
  }
  // The consume step may have moved the level on; look it up again.
  lvl = solveLevel();
  if (!lvl) return;
  // Tested after the flags and the step, so it sees what they changed. One unset flag cancels the
  // move-on but undoes nothing done before.
  for (const auto& f : effects.moveOn.when) {
    auto v = lvl->field(f);
    if (!v || toNumber(*v) == 0) return;
  }
  const MoveOn& m = effects.moveOn;
  switch (m.kind) {
    case MoveOn::Kind::None:
      break;
    case MoveOn::Kind::Jump:
      if (auto c = std::dynamic_pointer_cast<Clip>(lvl)) c->gotoAndStop(std::string_view(m.target));
      break;
    case MoveOn::Kind::Send:
      sendTo(lvl->find(m.target), m.frame);
      break;
    case MoveOn::Kind::Play:
      if (auto c = std::dynamic_pointer_cast<Clip>(lvl->find(m.target))) c->gotoAndPlay(m.frame);
      break;
  }
}

void PuzzleWidget::after(int64_t ms, std::function<void()> task) {
  Runtime* rt = runtime();
  if (!rt) return;
  // This copy is what keeps the widget alive for tasks that capture a plain this. It needs a
  // widget already owned by a shared_ptr, so after() cannot be called from a constructor. Without
  // a runtime the task is dropped.
  auto keep = shared_from_this();
  rt->scheduler().delay(ms, [keep, task = std::move(task)] { task(); });
}

void PuzzleWidget::solveAfter(int64_t ms, std::function<void()> task) {
  // Off the stage level() is null, and the level noted earlier is kept.
  if (auto lvl = level()) solvedIn_ = lvl;
  after(ms, std::move(task));
}

Random& PuzzleWidget::random() const {
  // One fallback serves all widgets, so its sequence runs on from one to the next.
  static Random fallback;
  Runtime* rt = runtime();
  return rt && rt->services().random ? *rt->services().random : fallback;
}

int PuzzleWidget::numberIn(const DisplayObject& control) {
  const std::string& n = control.name();
  int value = 0;
  // Names too short to hold a digit give 0, and so does "sx", because from_chars leaves value
  // untouched when it finds no number.
  if (n.size() < 2) return 0;
  std::from_chars(n.data() + 1, n.data() + n.size(), value);
  return value;
}

void PuzzleWidget::addedToStage() {
  Clip::addedToStage();
  // Coming back to the stage skips the set-up, so a family does not wire its controls or deal its
  // tiles a second time.
  if (created_) return;
  created_ = true;
  // A widget and its controls hold the frames they are sent to; none of them plays on.
  stop();
  for (const auto& c : children()) {
    if (c->kind() == Kind::Clip) static_cast<Clip&>(*c).stop();
  }
  created();
}

void PuzzleWidget::removedFromStage() { discarded(); }

std::string partName(std::string_view prefix, int k) { return std::string(prefix) + std::to_string(k); }

std::vector<std::string> partNames(std::string_view prefix, int count) {
  std::vector<std::string> out;
  for (int k = 1; k <= count; ++k) out.push_back(partName(prefix, k));
  return out;
}

void sendTo(const DisplayObject::Ptr& o, int frame) {
  if (auto c = std::dynamic_pointer_cast<Clip>(o)) c->gotoAndStop(frame);
}

}  // namespace velmora
