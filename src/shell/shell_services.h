#pragma once
// What levels, scene clips and puzzle widgets may ask of the shell. The display root implements
// it; everything reaches it through shellOf(), which follows the design's detach rule: from a
// clip that is not on the stage there is no root, so there is no shell and the call does nothing.
#include <memory>
#include <string_view>

#include "platform/display_object.h"
#include "platform/lifetime_epoch.h"

namespace velmora {

class ShellServices : public LifetimeEpoch<ShellServices> {
 public:
  virtual ~ShellServices() = default;
  // The most recently created built-in level scene (`bgClip`); never null (an empty clip at start).
  virtual DisplayObject::Ptr bgClip() const = 0;
  // `tIdN` becomes a repeating 1000 ms interval running `timerFuncN`; a running one stops first.
  virtual void startClock(int level) = 0;
  virtual void stopClock(int level) = 0;
  // `scoreFuncN`: stops the clock of level N and computes its score.
  virtual void scoreFunc(int level) = 0;
  // `incFunc`: raises the unlocked count, records scores and seconds, flushes the store.
  virtual void incFunc() = 0;
  // `interAdFun`: shows an interstitial when one is ready, else asks for one to be cached.
  virtual void interAdFun() = 0;
  // Jumps the root to a page label ("escapepage", "scorepage", "levelpage").
  virtual void gotoPage(std::string_view label) = 0;
  // Opens the configured link `links.<key>` (one of kLinkKeys) in the browser; an empty or
  // unknown one opens nothing.
  virtual void openLink(std::string_view key) { (void)key; }
};

// The links a level may open: the settings keys links.store, links.developer, links.social.
inline constexpr std::string_view kLinkKeys[] = {"store", "developer", "social"};

// The shell of the tree `o` is attached to, or null when `o` is detached. The root is the same
// object for a whole game while every scene clip asks for it at every script, so its cast is
// kept while no shell is made or destroyed (see lifetime_epoch.h). A root still being made or
// unmade (no owner yet, or none any more) is cast anew each time, as its cast is not yet final.
inline ShellServices* shellOf(const DisplayObject& o) {
  DisplayObject* root = o.root();
  if (!root) return nullptr;
  thread_local struct {
    const DisplayObject* raw;
    uint64_t epoch;
    ShellServices* shell;
  } last{};
  const uint64_t epoch = LifetimeEpoch<ShellServices>::current();
  if (root == last.raw && epoch == last.epoch) return last.shell;
  auto* shell = dynamic_cast<ShellServices*>(root);
  if (root->weak_from_this().expired()) {
    last = {};
  } else {
    last = {root, epoch, shell};
  }
  return shell;
}

}  // namespace velmora
