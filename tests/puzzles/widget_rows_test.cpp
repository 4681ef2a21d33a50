// Widget rows as the loader sees them: the family comes from the symbol's kind, a family
// without a gate refuses one, and every name a row takes from its level is that level's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "framework/framework_registry.h"
#include "platform/content_loader.h"
#include "puzzles/cell_lock.h"
#include "puzzles/clock_mark_dial.h"
#include "puzzles/pair_match.h"
#include "puzzles/register.h"

using namespace velmora;
using nlohmann::json;

namespace {

std::filesystem::path puzzleData(const std::string& name) {
  return std::filesystem::path(VELMORA_TEST_DATA) / "puzzles" / (name + ".json");
}

// The last two arguments let the parser throw on bad input and skip comments in the file. A file
// that cannot be opened reads as empty text, which fails to parse and throws too.
json readJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return json::parse(text.str(), nullptr, true, true);
}

// A library under another file name, with every quoted `from` renamed `to`.
json renamed(const json& doc, const std::string& from, const std::string& to) {
  std::string text = doc.dump();
  // Including the quotes restricts the match to whole strings, keys and values alike; a name
  // inside a dotted path stays as it is. The replacement starts one past the opening quote. The
  // search resumes on the last letter of the new name, so a new name that contains the old one
  // cannot loop: with a match at 10 and "vaultDigits" put in, it goes on from 21.
  for (size_t at = 0; (at = text.find("\"" + from + "\"", at)) != std::string::npos; at += to.size())
    text.replace(at + 1, from.size(), to);
  return json::parse(text);
}

// `file` is just the name handed to the loader, and the one its messages are expected to begin
// with; nothing is read from it.
struct Library {
  json doc;
  std::string file;
};

// Loads in order without the level framework, as the widget tests do.
std::shared_ptr<ContentSet> loadPuzzles(const std::vector<Library>& libraries) {
  // One content set takes all the libraries. Each has its classes installed before the next is
  // loaded, so the order of the list matters.
  auto content = std::make_shared<ContentSet>();
  BehaviourVocabulary vocabulary;
  addPuzzleVocabulary(vocabulary);
  vocabulary.addKind("fakeLevel");
  for (auto& l : libraries)
    installPuzzleClasses(*content, {loadLibraryText(*content, l.doc.dump(), l.file, vocabulary)});
  return content;
}

// Loads in order with the level framework and the puzzle families, as the game does.
std::shared_ptr<ContentSet> loadLevels(const std::vector<Library>& libraries) {
  // Differs from loadPuzzles in where kinds and classes come from: the registry supplies the
  // vocabulary and installs the classes, so real levels load here and the fake level kind is not
  // added.
  auto content = std::make_shared<ContentSet>();
  FrameworkRegistry registry;
  addPuzzleKinds(registry);
  BehaviourVocabulary vocabulary;
  registry.registerVocabulary(vocabulary);
  for (auto& l : libraries)
    registry.installClasses(*content, {loadLibraryText(*content, l.doc.dump(), l.file, vocabulary)});
  return content;
}

// Passes only if `load` throws a ContentError whose text contains every part, in whatever order.
// An exception of another type is not caught here and fails the test by escaping.
void expectRefused(const std::function<void()>& load, const std::vector<std::string>& parts) {
  try {
    load();
    ADD_FAILURE() << "loaded";
  } catch (const ContentError& e) {
    std::string m = e.what();
    for (auto& p : parts) EXPECT_NE(m.find(p), std::string::npos) << m << "\n  lacks: " << p;
  }
}

TEST(WidgetRows, AnySymbolOfAFamilyKindBecomesThatFamilysWidget) {
  // The symbol gets a name that no widget code knows, so the class can only have been chosen by
  // its kind.
  json cards = renamed(readJson(puzzleData("level8")), "swapPzl_lvl6", "memoryCards");
  auto content = loadPuzzles({{readJson(puzzleData("parts")), "parts.json"}, {cards, "cards.json"}});
  EXPECT_TRUE(std::dynamic_pointer_cast<PairMatch>(content->create("memoryCards")));

  json level2 =
      renamed(readJson(std::filesystem::path(VELMORA_ASSETS) / "level2.json"), "puzzleb1", "vaultDigits");
  // The same holds with the full framework: one symbol is renamed and the other keeps its own
  // name, and both become their family's widget.
  auto game = loadLevels({{level2, "level2.json"}});
  EXPECT_TRUE(std::dynamic_pointer_cast<CellLock>(game->create("vaultDigits")));
  EXPECT_TRUE(std::dynamic_pointer_cast<ClockMarkDial>(game->create("clockpuzzle")));
}

TEST(WidgetRows, FamiliesWithoutAGateRefuseOne) {
  json cards = readJson(puzzleData("level8"));
  cards["symbols"]["swapPzl_lvl6"]["behaviour"]["gate"] = {"open2"};
  expectRefused(
      [&] {
        loadPuzzles({{readJson(puzzleData("parts")), "parts.json"}, {cards, "cards.json"}});
      },
      {"cards.json: ", "symbols.swapPzl_lvl6.behaviour.gate", "has no gate"});

  // The same refusal in a second family. The parts library differs, as these wheels are loaded on
  // top of dialparts.
  json wheels = readJson(puzzleData("wheels"));
  wheels["symbols"]["rotatec2"]["behaviour"]["gate"] = "openweel1";
  expectRefused(
      [&] {
        loadPuzzles({{readJson(puzzleData("dialparts")), "dialparts.json"}, {wheels, "wheels.json"}});
      },
      {"wheels.json: ", "symbols.rotatec2.behaviour.gate", "has no gate"});
}

// Level 5's safe dials under a real level that declares what the dials name.
json safeDialLevel() {
  json doc = readJson(puzzleData("safedials"));
  json& level = doc["symbols"]["level5"]["behaviour"];
  // `level` refers into `doc`, so this assignment rewrites the document in place. The right side
  // is built in full first, which is why it can still read the old flags, fields and lists. Keys
  // not repeated here, such as the fake level's steps, are dropped.
  level = {{"kind", "level"},
           {"number", 5},
           {"items", 0},
           {"flags", level["flags"]},
           {"fields", level["fields"]},
           {"lists", level["lists"]}};
  return doc;
}

// One way to break good content. `spoil` edits the symbols object in place, and every string in
// `message` must turn up in the refusal. `name` also becomes the test's suffix, so it may hold
// only letters, digits and underscores.
struct RowCase {
  const char* name;
  bool shipped;  // the shipped level 2, else the safe dials' level
  std::function<void(json& symbols)> spoil;
  std::vector<std::string> message;
};

// Each row changes one name that a widget takes from its level and leaves the rest valid. The
// first gives the step as a number, which the message reports as a name: 9 becomes "freefun9". The
// second gives the name outright and also expects the level's own step count, 4, in the text.
const RowCase kRows[] = {
    {"UnknownConsumingStep",
     true,
     [](json& s) { s["clockpuzzle"]["behaviour"]["consume"] = 9; },
     {"level2.json: ", "symbols.clockpuzzle.behaviour.consume", "unknown consuming step \"freefun9\""}},
    {"UnknownConsumingStepByName",
     true,
     [](json& s) { s["puzzleb2"]["behaviour"]["consume"] = "freefun7"; },
     {"symbols.puzzleb2.behaviour.consume",
      "unknown consuming step \"freefun7\" (the level \"level2\" has 4)"}},
    {"UnknownMoveOnLabel",
     true,
     [](json& s) {
       // Replaces the whole moveOn object, so the bad label is the only entry left in it; the path
       // case below changes just `send`.
       s["puzzleb1"]["behaviour"]["moveOn"] = {{"jump", "s99"}};
     },
     {"symbols.puzzleb1.behaviour.moveOn.jump", "unknown view label \"s99\""}},
    {"UnknownMoveOnPath",
     false,
     [](json& s) { s["blackpuz2"]["behaviour"]["moveOn"]["send"] = "panel7_mc.blackcase"; },
     {"safe.json: ", "symbols.blackpuz2.behaviour.moveOn.send", "no child \"panel7_mc.blackcase\""}},
    {"UnknownCounter",
     false,
     [](json& s) { s["blackpuz3"]["behaviour"]["counter"] = "cut9"; },
     {"symbols.blackpuz3.behaviour.counter", "unknown field \"cut9\""}},
    {"UnknownTargetList",
     false,
     [](json& s) { s["blackpuz1"]["behaviour"]["targetList"] = "pushlist"; },
     {"symbols.blackpuz1.behaviour.targetList", "unknown list \"pushlist\""}},
    {"UnknownText",
     false,
     [](json& s) { s["blackpuz4"]["behaviour"]["text"] = "panel7_mc.blackbox.ft_txt9"; },
     {"symbols.blackpuz4.behaviour.text", "no child \"panel7_mc.blackbox.ft_txt9\""}},
};

class LevelNamesOfRows : public testing::TestWithParam<RowCase> {};

TEST_P(LevelNamesOfRows, AreCheckedAgainstTheLevelThatPlacesTheWidget) {
  const RowCase& c = GetParam();
  json doc = c.shipped ? readJson(std::filesystem::path(VELMORA_ASSETS) / "level2.json") : safeDialLevel();
  std::vector<Library> libs;
  if (!c.shipped) {
    // The shared parts go in ahead of the safe dials; level 2 is loaded alone.
    libs.push_back({readJson(puzzleData("parts")), "parts.json"});
    libs.push_back({readJson(puzzleData("dialparts")), "dialparts.json"});
  }
  libs.push_back({doc, c.shipped ? "level2.json" : "safe.json"});
  // Loading the good content first shows that the later refusal comes from the spoiled name alone.
  // Each load builds its own content set, so the first leaves nothing behind for the second.
  ASSERT_NO_THROW(loadLevels(libs)) << "the unspoiled content loads";
  // The library holds a copy of `doc`, so the edit must go to that copy, which is the last entry
  // in either case.
  c.spoil(libs.back().doc["symbols"]);
  expectRefused([&] { loadLevels(libs); }, c.message);
}

INSTANTIATE_TEST_SUITE_P(WidgetRows, LevelNamesOfRows, testing::ValuesIn(kRows),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
