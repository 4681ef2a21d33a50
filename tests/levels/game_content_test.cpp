// The shipped content as the program loads it: every library in the source tree's assets, with
// every class and kind the game registers.
#include "levels/game_content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>
#include <vector>

#include "framework/level_scene.h"
#include "platform/clip.h"
#include "platform/runtime.h"
#include "platform/shape.h"
#include "platform/symbol.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// A folder of this process's own: test runs of several checkouts share the temporary folder.
fs::path scratchDir(const std::string& name) {
  return fs::path(testing::TempDir()) / (name + "-" + std::to_string(getpid()));
}

std::string problemsText(const std::vector<ContentProblem>& problems) {
  std::string out;
  for (auto& p : problems) out += p.file + ": " + p.message + "\n";
  return out;
}

TEST(GameContent, EveryShippedLibraryLoadsWithoutAProblem) {
  ContentSet content;
  auto problems = installGameContent(content, VELMORA_ASSETS);
  EXPECT_TRUE(problems.empty()) << problemsText(problems);
  // Each level library on disk gives a level scene under its registered name.
  for (auto& entry : fs::directory_iterator(VELMORA_ASSETS)) {
    std::string stem = entry.path().stem().string();
    if (stem.rfind("level", 0) != 0 || stem == "level1") continue;  // level 1 has its own host
    auto scene = std::dynamic_pointer_cast<LevelScene>(content.create(stem));
    EXPECT_TRUE(scene) << stem << " is no level scene";
  }
}

TEST(GameContent, ARefusedLibraryCostsOnlyItself) {
  fs::path dir = scratchDir("velmora-assets-one-broken");
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (auto& entry : fs::directory_iterator(VELMORA_ASSETS))
    fs::copy(entry.path(), dir / entry.path().filename());
  std::ofstream(dir / "level2.json") << "{\"library\": \"level2\", \"symbols\": {\"x\": {\"behaviour\": "
                                        "{\"kind\": \"noSuchKind\"}}}}\n";
  ContentSet content;
  auto problems = installGameContent(content, dir);
  ASSERT_EQ(problems.size(), 1u) << problemsText(problems);
  EXPECT_EQ(fs::path(problems[0].file).filename(), "level2.json");
  EXPECT_NE(problems[0].message.find("noSuchKind"), std::string::npos) << problems[0].message;
  EXPECT_TRUE(content.hasLibrary("level1"));
  EXPECT_FALSE(content.hasLibrary("level2"));
  fs::remove_all(dir);
}

// Read on demand, or read ahead on a worker (as the window does): the same loads either way.
TEST(GameContent, OnDemandLoadsALevelLibraryWhenItsSceneIsFirstAskedFor) {
  for (bool readAhead : {false, true}) {
    SCOPED_TRACE(readAhead ? "read ahead" : "read on demand");
    ContentSet content;
    installGameContentOnDemand(content, VELMORA_ASSETS, readAhead);
    EXPECT_TRUE(content.symbol("Mainclass")) << "the pages load at once";
    EXPECT_FALSE(content.hasLibrary("level2")) << "levels wait until they are chosen";
    EXPECT_TRUE(std::dynamic_pointer_cast<LevelScene>(content.create("level2")));
    EXPECT_TRUE(content.hasLibrary("level2"));
    EXPECT_TRUE(std::dynamic_pointer_cast<LevelScene>(content.create("level1")));
    for (const char* name : {"level99", "../settings", "settings", ""}) {
      EXPECT_FALSE(content.create(name)) << name;
    }
  }
}

// Level 3 as a copy of level 2 under its own number: every symbol name is defined twice, and a
// probe of the same name shows each level's own caption.
TEST(GameContent, TwoLevelsWithTheSameNamesLoadInOneRunAndEachShowsItsOwn) {
  fs::path dir = scratchDir("velmora-assets-same-names");
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy(fs::path(VELMORA_ASSETS) / "shell.json", dir / "shell.json");
  std::ifstream in(fs::path(VELMORA_ASSETS) / "level2.json");
  const nlohmann::json level2 = nlohmann::json::parse(in, nullptr, true, true);
  for (int number : {2, 3}) {
    nlohmann::json doc = level2;
    std::string name = "level" + std::to_string(number);
    doc["library"] = name;
    nlohmann::json& symbols = doc["symbols"];
    nlohmann::json level = symbols["level2"];
    symbols.erase("level2");
    level["behaviour"]["number"] = number;
    level["children"].push_back({{"name", "probe"}, {"symbol", "Symbol8_2239"}});
    symbols[name] = level;
    symbols["Symbol8_2239"] = {
        {"children", {{{"name", "art"}, {"shape", "rect"}, {"w", 50}, {"h", 50}, {"caption", name}}}}};
    std::ofstream(dir / (name + ".json")) << doc.dump();
  }
  Runtime rt;
  installGameContentOnDemand(rt.content(), dir);
  for (const char* name : {"level2", "level3", "level2"}) {
    SCOPED_TRACE(name);
    auto scene = std::dynamic_pointer_cast<LevelScene>(rt.content().create(name));
    ASSERT_TRUE(scene);
    rt.setDisplayRoot(scene);
    auto probe = std::dynamic_pointer_cast<Clip>(scene->child("probe"));
    ASSERT_TRUE(probe);
    auto art = probe->childAs<Shape>("art");
    ASSERT_TRUE(art);
    EXPECT_EQ(art->art().caption, name);
  }
  EXPECT_TRUE(rt.content().hasOwnNames("level2") && rt.content().hasOwnNames("level3"));
  fs::remove_all(dir);
}

// What the program does with a broken built-in library: an error naming the file and the entry,
// which the program turns into exit status 1, and nothing of that library half loaded.
struct BrokenLibraryCase {
  const char* file;
  const char* text;
  const char* entry;  // a word the message must carry besides the file name
};

TEST(GameContent, OnDemandRefusalOfABuiltInLibraryIsFatalAndNamesFileAndEntry) {
  const std::vector<BrokenLibraryCase> cases = {
      {"level2.json",
       "{\"library\": \"level2\", \"symbols\": {\"level2\": {\"behaviour\": {\"kind\": \"noSuchKind\"}}}}\n",
       "noSuchKind"},
      {"shell.json", "{\"library\": \"shell\", \"symbols\": {\"Mainclass\": {\"frames\": \"many\"}}}\n",
       "Mainclass"},
      {"level2.json", "{ not json", "level2.json"},
      {"shell.json", "{ not json", "shell.json"},
      {"shell.json", nullptr, "shell.json"},  // missing altogether
  };
  for (bool readAhead : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(readAhead ? "read ahead" : "read on demand");
      fs::path dir = scratchDir("velmora-assets-on-demand-broken");
      fs::remove_all(dir);
      fs::create_directories(dir);
      fs::copy(fs::path(VELMORA_ASSETS) / "shell.json", dir / "shell.json");
      fs::remove(dir / c.file);
      if (c.text) std::ofstream(dir / c.file) << c.text;
      ContentSet content;
      try {
        installGameContentOnDemand(content, dir, readAhead);
        content.create("level2");
        ADD_FAILURE() << c.file << ": no error";
      } catch (const BuiltInContentError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find((dir / c.file).string()), std::string::npos) << what;
        EXPECT_NE(what.find(c.entry), std::string::npos) << what;
      }
      EXPECT_FALSE(content.symbol("level2")) << c.file;
      fs::remove_all(dir);
    }
  }
}

}  // namespace
}  // namespace velmora
