#pragma once
// Adverts and outbound links: the banner shown once at start-up, the interstitial request
// `interAdFun`, the store page (`rateFun`, `ratefun2`), the developer page (`decorefun`) and
// the walkthrough video of a level. Easy to break: the interstitial request never waits - it
// shows one only when the provider says one is ready, else it only asks for one to be cached.
#include <string>

#include "platform/event.h"

namespace velmora {

class Mainclass;

class Outbound {
 public:
  explicit Outbound(Mainclass& root) : root_(root) {}

  void showBanner();
  void interAdFun();
  void rateFun();
  // Opens the walkthrough of a level 1..21; any other number does nothing.
  void walkthrough(int level);
  // Opens the page of a links key ("store", "developer", "social"); any other key does nothing.
  void openLink(std::string_view key);

  void ratefun2(Event&) { rateFun(); }
  void decorefun(Event&);

 private:
  void open(const std::string& url);
  Mainclass& root_;
};

}  // namespace velmora
