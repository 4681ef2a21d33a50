// Pictures of every level 1 room, view and lock panel, written as PNG files under the build
// tree so that a person can judge the placeholder art (tests/levels/pictures/level1-*.png).
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "framework/framework_registry.h"
#include "level1_fixture.h"
#include "levels/level1/register.h"
#include "platform/content_loader.h"
#ifdef VELMORA_HAS_CAIRO
#include "platform/cairo/renderer.h"
#endif

namespace velmora::test {
namespace {

#ifdef VELMORA_HAS_CAIRO
// Writes fourteen views and then sixteen panels with one renderer. A picture that can't be written
// ends the test at once.
TEST(Level1Pictures, EveryViewAndLockPanelDraws) {
  Level1Stage s;
  s.startShippedLevel1();
  std::filesystem::create_directories(VELMORA_PICTURES);
  Renderer renderer;
  std::vector<std::string> labels = {"bg1", "bg2"};
  for (int n = 1; n <= 12; ++n) labels.push_back("zs" + std::to_string(n));
  for (auto& label : labels) {
    s.level->gotoAndStop(std::string_view(label));
    std::string file = std::string(VELMORA_PICTURES) + "/level1-" + label + ".png";
    ASSERT_TRUE(renderer.writePng(s.rt.stage(), file)) << file;
    // A very small file counts as a failed drawing, but the rest of the views are still written.
    EXPECT_GT(std::filesystem::file_size(file), 1000u) << file;
  }
  // The panels are all drawn over this one room.
  s.level->gotoAndStop(std::string_view("bg2"));
  for (int n : {6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22, 23}) {
    auto panel = s.level->child("panelMc" + std::to_string(n));
    ASSERT_TRUE(panel) << n;
    // This puts the panel's local point 300, 210 on 549.9, 303.85 after scaling: x is 549.9 -
    // 280.5 = 269.4 and y is 303.85 - 196.35 = 107.5.
    panel->setX(549.9 - 300 * 0.935), panel->setY(303.85 - 210 * 0.935);
    panel->setScaleX(0.935), panel->setScaleY(0.935);
    std::string file = std::string(VELMORA_PICTURES) + "/level1-panel" + std::to_string(n) + ".png";
    ASSERT_TRUE(renderer.writePng(s.rt.stage(), file)) << file;
    // Moved well down out of the way, or this panel would show in the pictures of the next ones.
    panel->setX(580), panel->setY(1500);
  }
}
#endif

}  // namespace
}  // namespace velmora::test
