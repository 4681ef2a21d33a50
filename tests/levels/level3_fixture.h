#pragma once
// Level 3 loaded from its shipped library with the framework and the puzzle families, shown
// under a fake shell root.
#include <filesystem>

#include "framework/framework_registry.h"
#include "level_harness.h"
#include "platform/content_loader.h"
#include "puzzles/register.h"

namespace velmora::test {

class Level3Test : public LevelHarness {
 public:
  void SetUp() override {
    addPuzzleKinds(registry);
    registry.registerVocabulary(vocabulary);
    auto libs =
        loadLibraries(rt.content(), {std::filesystem::path(VELMORA_ASSETS) / "level3.json"}, vocabulary);
    registry.installClasses(rt.content(), libs);
    show("level3");
  }
};

}  // namespace velmora::test
