#pragma once
// Property tweens, updated once per display frame on the scheduler's clock.
//
// One tween per (object, property): a new tween on a property replaces the running one, starts
// from the current value, and the replaced tween's completion never runs. Setting a property
// directly does not stop its tween. Tweens hold their object, so a tween on a detached object
// runs to its end and its completion still runs.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace velmora {

class DisplayObject;

enum class TweenProp { X, Y, Width, Height, ScaleX, ScaleY, Rotation, Alpha };
enum class Ease { QuadOut, Linear, QuadIn, QuadInOut, StrongOut, BackOut };

double easeValue(Ease ease, double t);  // t in 0..1
double readProp(const DisplayObject& o, TweenProp p);
void writeProp(DisplayObject& o, TweenProp p, double v);

struct TweenTarget {
  TweenProp prop;
  double to;
};

class Tweener {
 public:
  using Done = std::function<void()>;

  // Several properties as one tween with one completion (it runs when the last one ends, and
  // never if one of them was replaced).
  void tween(const std::shared_ptr<DisplayObject>& object, const std::vector<TweenTarget>& targets,
             double seconds, Ease ease = Ease::QuadOut, Done done = {});
  void tween(const std::shared_ptr<DisplayObject>& object, std::initializer_list<TweenTarget> targets,
             double seconds, Ease ease = Ease::QuadOut, Done done = {}) {
    tween(object, std::vector<TweenTarget>(targets), seconds, ease, std::move(done));
  }
  void tween(const std::shared_ptr<DisplayObject>& object, TweenProp prop, double to, double seconds,
             Ease ease = Ease::QuadOut, Done done = {}) {
    tween(object, {{prop, to}}, seconds, ease, std::move(done));
  }
  // Ends the tweens of an object (or of one property) where they stand; no completion runs.
  void stop(const DisplayObject* object);
  void stop(const DisplayObject* object, TweenProp prop);
  bool running(const DisplayObject* object) const;
  bool running(const DisplayObject* object, TweenProp prop) const;
  size_t count() const;

  void update(int64_t nowMs);
  void setClock(int64_t nowMs) { now_ = nowMs; }

 private:
  struct Group {
    Done done;
    int remaining = 0;
    bool cancelled = false;
  };
  struct Track {
    std::shared_ptr<DisplayObject> object;
    TweenProp prop;
    double from, to;
    int64_t start;
    double durationMs;
    Ease ease;
    std::shared_ptr<Group> group;
    bool finished = false;
  };
  void cancel(Track& t);

  int64_t now_ = 0;
  std::vector<Track> tracks_;
};

}  // namespace velmora
