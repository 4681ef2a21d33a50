#pragma once
// The display root that tests put under a level or a widget in place of the game shell: it
// records what is asked of it, in call order, and has the shell's "ophide" and "options" clips
// for the level to show and hide. The rule that is easy to break: set `level` to the scene the
// test shows, since bgClip is how levels and widgets find their level (an empty clip otherwise,
// never null, as the real shell promises).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clip.h"
#include "shell/shell_services.h"

namespace velmora::test {

class FakeShell : public Clip, public ShellServices {
 public:
  FakeShell() {
    for (const char* n : {"ophide", "options"}) {
      auto c = std::make_shared<Clip>();
      c->setName(n);
      addChild(c);
    }
  }

  DisplayObject::Ptr bgClip() const override { return level ? level : std::make_shared<Clip>(); }
  void startClock(int n) override { calls.push_back("startClock" + std::to_string(n)); }
  void stopClock(int n) override { calls.push_back("stopClock" + std::to_string(n)); }
  void scoreFunc(int n) override { calls.push_back("scoreFunc" + std::to_string(n)); }
  void incFunc() override { calls.push_back("incFunc"); }
  void interAdFun() override { calls.push_back("interAdFun"); }
  void gotoPage(std::string_view label) override { calls.push_back("gotoPage " + std::string(label)); }
  void openLink(std::string_view key) override { calls.push_back("openLink " + std::string(key)); }

  DisplayObject::Ptr level;
  std::vector<std::string> calls;  // "startClock2", "gotoPage escapepage", ...
};

}  // namespace velmora::test
