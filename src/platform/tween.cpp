/*
 * Moves properties of display objects from their current value to a target over time. A call to
 * tween() adds one track per target, all sharing a group that holds the completion and the number
 * of tracks still to end. update() sets the clock, writes the value of each live track and runs
 * the completions of groups whose tracks all got to their ends. Replaced and stopped tracks are
 * only marked finished until the next update() erases them, so the queries skip them.
 */
#include "platform/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/display_object.h"

namespace velmora {

double easeValue(Ease ease, double t) {
  // A clock behind the track's start gives a negative progress, which counts as 0 here.
  t = std::clamp(t, 0.0, 1.0);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::QuadIn:
      return t * t;
    case Ease::QuadOut:
      return t * (2 - t);
    case Ease::QuadInOut:
      // Both halves give 0.5 at t = 0.5 (2 * 0.25, and -1 + 3 * 0.5), so the motion has no jump
      // there.
      return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::StrongOut: {
      double u = 1 - t;
      return 1 - u * u * u * u * u;
    }
    case Ease::BackOut: {
      const double s = 1.70158;
      double u = t - 1;
      // Goes past 1 and comes back: t = 0.5 already gives about 1.09, so the property overshoots
      // its target before settling.
      return u * u * ((s + 1) * u + s) + 1;
    }
  }
  return t;
}

double readProp(const DisplayObject& o, TweenProp p) {
  switch (p) {
    case TweenProp::X:
      return o.x();
    case TweenProp::Y:
      return o.y();
    case TweenProp::Width:
      return o.width();
    case TweenProp::Height:
      return o.height();
    case TweenProp::ScaleX:
      return o.scaleX();
    case TweenProp::ScaleY:
      return o.scaleY();
    case TweenProp::Rotation:
      return o.rotation();
    case TweenProp::Alpha:
      return o.alpha();
  }
  return 0;
}

void writeProp(DisplayObject& o, TweenProp p, double v) {
  switch (p) {
    case TweenProp::X:
      return o.setX(v);
    case TweenProp::Y:
      return o.setY(v);
    case TweenProp::Width:
      return o.setWidth(v);
    case TweenProp::Height:
      return o.setHeight(v);
    case TweenProp::ScaleX:
      return o.setScaleX(v);
    case TweenProp::ScaleY:
      return o.setScaleY(v);
    case TweenProp::Rotation:
      return o.setRotation(v);
    case TweenProp::Alpha:
      return o.setAlpha(v);
  }
}

// The group's other tracks run on to their own ends; only the shared completion is lost.
void Tweener::cancel(Track& t) {
  t.finished = true;
  if (t.group) t.group->cancelled = true;
}

void Tweener::tween(const std::shared_ptr<DisplayObject>& object, const std::vector<TweenTarget>& targets,
                    double seconds, Ease ease, Done done) {
  if (!object) return;
  auto group = std::make_shared<Group>();
  group->done = std::move(done);
  for (const TweenTarget& target : targets) {
    for (auto& t : tracks_) {
      if (!t.finished && t.object == object && t.prop == target.prop) cancel(t);
    }
    // The track starts at the last clock reading, so even a duration of zero or less lands at the
    // next update(), not here.
    tracks_.push_back({object, target.prop, readProp(*object, target.prop), target.to, now_,
                       std::max(0.0, seconds * 1000.0), ease, group});
    ++group->remaining;
  }
}

void Tweener::stop(const DisplayObject* object) {
  for (auto& t : tracks_) {
    if (!t.finished && t.object.get() == object) cancel(t);
  }
}

void Tweener::stop(const DisplayObject* object, TweenProp prop) {
  for (auto& t : tracks_) {
    if (!t.finished && t.object.get() == object && t.prop == prop) cancel(t);
  }
}

bool Tweener::running(const DisplayObject* object) const {
  return std::any_of(tracks_.begin(), tracks_.end(),
                     [&](auto& t) { return !t.finished && t.object.get() == object; });
}

bool Tweener::running(const DisplayObject* object, TweenProp prop) const {
  return std::any_of(tracks_.begin(), tracks_.end(),
                     [&](auto& t) { return !t.finished && t.object.get() == object && t.prop == prop; });
}

size_t Tweener::count() const {
  return static_cast<size_t>(
      std::count_if(tracks_.begin(), tracks_.end(), [](auto& t) { return !t.finished; }));
}

void Tweener::update(int64_t nowMs) {
  now_ = nowMs;
  std::vector<std::shared_ptr<Group>> completed;
  // Completions may start new tweens: step the tracks present now, by index.
  size_t n = tracks_.size();
  for (size_t i = 0; i < n; ++i) {
    Track& t = tracks_[i];
    if (t.finished) continue;
    double progress = t.durationMs <= 0 ? 1.0 : static_cast<double>(nowMs - t.start) / t.durationMs;
    if (progress >= 1.0) {
      writeProp(*t.object, t.prop, t.to);
      t.finished = true;
      if (t.group && --t.group->remaining == 0 && !t.group->cancelled && t.group->done) {
        completed.push_back(t.group);
      }
    } else {
      // From 100 to 200 over 500 ms with QuadOut, 250 ms in: progress 0.5 eases to 0.75, so 175 is
      // written.
      writeProp(*t.object, t.prop, t.from + (t.to - t.from) * easeValue(t.ease, progress));
    }
  }
  std::erase_if(tracks_, [](const Track& t) { return t.finished; });
  // These groups outlive their erased tracks through the shared pointers, and a stop() made by one
  // completion no longer holds back the others.
  for (auto& g : completed) {
    Done done = std::move(g->done);
    done();
  }
}

}  // namespace velmora
