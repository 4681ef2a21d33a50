// Level 1 in the real window with the advert banner showing: every inventory slot takes a real
// press, on the lower part of the slot where a banner laid over the stage would sit. Prints
// "SLOT k X Y" (window coordinates to click) for each slot and then "READY"; "SLOT k OK" when a
// press reached slot k; exits 0 once every slot had one, 1 after a bounded time.
// level1_banner_test.sh drives it with real X input under Xvfb.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "held_graphics.h"
#include "window_game.h"

using namespace velmora;

namespace {

constexpr int kSlots = 5;

// Into level 1 on the virtual clock, as the walkthrough starts.
constexpr const char* kEnterLevel1 =
    "wait 4500\n"
    "tap root.play_btn\n"
    "frames 1\n"
    "tap root.coml.comlevel.levl1\n"
    "frames 2\n"
    "expect level:label == bg1\n";

void say(const std::string& line) { std::cout << line << std::endl; }

}  // namespace

int main(int argc, char** argv) {
  int64_t limitMs = argc > 1 ? std::atoll(argv[1]) : 30000;
  test::holdGraphicsLibraries();
  std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("velmora-banner-" + std::to_string(getpid()));
  std::filesystem::create_directories(data);
  test::WindowGame game(data, /*readAhead=*/false);
  Runtime& rt = game.rt;
  if (runScenario(kEnterLevel1, rt, game.host, std::cout, std::cerr).status != ScenarioOutcome::kPassed)
    return 1;
  if (game.ads.banners() == 0) {
    say("NO BANNER");
    return 1;
  }
  auto level = game.root->currentLevel();
  std::set<int> reached;
  for (int k = 1; k <= kSlots; ++k) {
    auto slot = level->find("inventory.pos" + std::to_string(k));
    if (!slot) {
      say("NO SLOT " + std::to_string(k));
      return 1;
    }
    slot->addListener(EventType::MouseDown, {nullptr, "banner check"}, [&, k](Event&) {
      if (!reached.insert(k).second) return;
      say("SLOT " + std::to_string(k) + " OK");
      if (static_cast<int>(reached.size()) == kSlots) game.app.exit();
    });
  }
  rt.scheduler().delay(rt.now() + limitMs, [&] {
    say("TIMEOUT");
    game.app.exit();
  });

  WindowOptions opts = game.windowOptions();
  bool ready = false;
  opts.onPresented = [&](const std::vector<uint32_t>&, int w, int h) {
    if (ready) return;
    ready = true;
    int rows = stagePixelRows(h, opts.stripHeight);
    for (int k = 1; k <= kSlots; ++k) {
      Rect r = level->find("inventory.pos" + std::to_string(k))->stageBounds();
      double x = r.centre().x, y = r.bottom() - r.h / 5;
      say("SLOT " + std::to_string(k) + " " + std::to_string(static_cast<int>(x * w / Stage::kWidth)) + " " +
          std::to_string(static_cast<int>(y * rows / Stage::kHeight)));
    }
    say("READY");
  };
  Renderer renderer;
  int rc = runWindow(rt, renderer, opts);
  std::filesystem::remove_all(data);
  if (rc != 0) return rc;
  return static_cast<int>(reached.size()) == kSlots ? 0 : 1;
}
