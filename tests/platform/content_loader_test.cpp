/*
 * Loads JSON symbol libraries, from fixture files and from text written in the tests, and checks
 * what reaches a ContentSet, or which message a refused library gives. A small vocabulary of
 * behaviours and actions stands behind nearly every load, because the loader hands their
 * parameters to its checkers. Loads are all or nothing, so the failure tests look at the set
 * afterwards as well as at the error. The later tests go on from stored symbols to live objects:
 * timelines that add and drop children, names kept apart by library, and names or classes supplied
 * after the set was made.
 */
#include "platform/content_loader.h"

#include <gtest/gtest.h>

#include "platform/clip.h"
#include "platform/runtime.h"
#include "platform/shape.h"

using namespace velmora;
using nlohmann::json;

namespace {

// VELMORA_TEST_DATA has to be defined by the build as a string with the root of the fixtures.
const std::filesystem::path kData = std::filesystem::path(VELMORA_TEST_DATA) / "content";

// Builds the words a library may use in these tests. A checker gets the parameters and a context
// that knows the symbol being checked, and it reports a problem through that context, so the
// message carries the entry's path. An action added without a checker, such as "stop", has no
// parameter rules here.
BehaviourVocabulary testVocabulary() {
  BehaviourVocabulary v;
  v.addKind("zoomView", [](const json& params, const ValidationContext& ctx) {
    // "kind" is not in the list because it is held apart from the parameters: the directory test
    // finds "zoomView" in behaviour and only "back" in params.
    ctx.allowKeys(params, {"back"});
    // at("back") extends the path for the message and frame() resolves the value, which is how a
    // bad label is reported as "symbols.a.behaviour.back".
    ctx.at("back").frame(params.at("back"));
  });
  v.addAction("stop");
  v.addAction("gotoAfter", [](const json& params, const ValidationContext& ctx) {
    ctx.allowKeys(params, {"frame", "ms"});
    ctx.at("frame").frame(params.at("frame"));
  });
  v.addAction("show", [](const json& params, const ValidationContext& ctx) {
    // get_ref gives a reference into params without copying and throws if the value is not a
    // string.
    const auto& path = params.at("child").get_ref<const std::string&>();
    // Frame 1 is fixed here, not taken from the action's own frame. The "action path" case relies
    // on it: its child "k" exists only on frame 2, so the lookup fails.
    if (!ctx.reaches(path, 1)) ctx.at("child").fail("no child \"" + path + "\" on frame 1");
  });
  return v;
}

// Gives the first placement of that name, as a reference into the symbol, so the symbol must
// outlive it. Names may repeat on separate frames, in which case the earlier entry wins. A missing
// name throws, which fails the test instead of leaving an invalid reference.
const Placement& placement(const Symbol& s, std::string_view name) {
  for (auto& p : s.children) {
    if (p.name == name) return p;
  }
  throw std::runtime_error("no placement " + std::string(name));
}

}  // namespace

TEST(ContentLoader, DirectoryLoadFillsSymbols) {
  ContentSet content;
  // Makes the name known to the set before the files are read, with no symbol behind it; nothing
  // in this test creates one.
  content.registerClass("Keypad", [](SymbolPtr) { return std::make_shared<Clip>(); });
  auto libs = loadAssetDirectory(content, kData / "valid", testVocabulary());
  ASSERT_EQ(libs.size(), 2u);  // settings.json is skipped
  // The results are read by index, so the loader must return the libraries in a fixed order,
  // whatever order the file system lists them in.
  EXPECT_EQ(libs[0].name, "props");
  EXPECT_EQ(libs[1].symbols, std::vector<std::string>{"room"});
  EXPECT_EQ(content.symbolCount(), 3u);

  auto room = content.symbol("room");
  ASSERT_TRUE(room);
  EXPECT_EQ(room->frames, 3);
  EXPECT_EQ(room->file, (kData / "valid" / "rooms.json").string());
  EXPECT_EQ(room->labels, (std::vector<std::pair<std::string, int>>{{"s1", 1}, {"s2", 2}}));
  ASSERT_EQ(room->children.size(), 5u);
  EXPECT_EQ(room->children[0].name, "bgClip");
  EXPECT_EQ(std::pair(room->children[0].from, room->children[0].to), std::pair(1, 3));

  const Placement& drawer = placement(*room, "drawer");
  // Section "s2" starts at frame 2 and no label follows it, so it runs to the last of the room's
  // three frames.
  EXPECT_EQ(std::pair(drawer.from, drawer.to), std::pair(2, 3));  // a label spans its section
  EXPECT_EQ(drawer.x, 10);
  EXPECT_EQ(drawer.y, -4.5);
  EXPECT_EQ(drawer.scaleX, 2);
  EXPECT_EQ(drawer.rotation, 90);
  EXPECT_EQ(drawer.alpha, 0.5);
  EXPECT_FALSE(drawer.visible);
  // Fields are variants, and two variants are equal only if they hold the same type: a JSON true
  // stays a bool and the number 7 is held as a double.
  EXPECT_EQ(drawer.fields.at("free"), Value(true));
  EXPECT_EQ(drawer.fields.at("objId"), Value(7.0));
  EXPECT_EQ(drawer.fields.at("tag"), Value(std::string("d")));

  const Placement& door = placement(*room, "door");
  EXPECT_EQ(door.kind, Placement::Kind::Button);
  EXPECT_EQ(std::pair(door.from, door.to), std::pair(1, 1));
  // The whole Art is compared, so a member not set here must still have its default in the loaded
  // one.
  Art art;
  art.form = ArtForm::Ellipse;
  // Colours hold alpha in the top byte, then red, green and blue: 0x44112233 has alpha 0x44. Six
  // digits in a file give full alpha, as "#00FF00" becoming 0xFF00FF00 in the timeline test shows.
  art.w = 44, art.h = 60, art.fill = 0x44112233, art.stroke = 0xFF000000, art.strokeWidth = 3, art.radius = 4;
  art.caption = "a door", art.captionSize = 12, art.captionColour = 0xFFFFFFFF;
  EXPECT_EQ(door.art, art);
  EXPECT_EQ(door.handCursor, false);

  const Placement& clock = placement(*room, "clock");
  EXPECT_EQ(clock.kind, Placement::Kind::Text);
  EXPECT_EQ(std::pair(clock.from, clock.to), std::pair(1, 2));
  EXPECT_EQ(clock.text, "00:00");
  EXPECT_EQ(std::pair(clock.textW, clock.textH), std::pair(80.0, 24.0));
  EXPECT_EQ(clock.textStyle, (TextStyle{20, 0xFFFF0000, TextAlign::Centre, true, false}));
  EXPECT_EQ(clock.pointerEnabled, true);

  const Placement& pad = placement(*room, "pad");
  EXPECT_EQ(pad.width, 120);
  EXPECT_EQ(pad.height, 80);
  EXPECT_EQ(pad.childrenPointerEnabled, false);

  EXPECT_EQ(room->behaviour, "zoomView");
  EXPECT_EQ(room->params, json({{"back", "s1"}}));
  // Actions are held by frame number and keep their "do" key. A file may use a number or a label
  // as the key, so two keys can mean one frame, which the "action twice" case refuses.
  EXPECT_EQ(room->actions.at(1), json::parse(R"([{"do": "stop"}])"));
  EXPECT_EQ(room->actions.at(2), json::parse(R"([{"do": "gotoAfter", "frame": "s1", "ms": 500}])"));
  EXPECT_EQ(content.symbol("drawer")->labels,
            (std::vector<std::pair<std::string, int>>{{"shut", 1}, {"open", 2}}));
  EXPECT_EQ(content.symbol("wall")->children[0].art.fill, 0xFFC0B090);
}

// One library that must be refused. The expected part usually holds the path of the entry, so a
// case fails if the right complaint is made about the wrong place.
struct ErrorCase {
  const char* name;
  std::string text;      // a whole library, or the body of symbol "a" when it starts with '@'
  std::string expected;  // a substring of the message
};

TEST(ContentLoader, ErrorsNameFileAndEntry) {
  const ErrorCase cases[] = {
      {"parse", R"({"library": )", "lib.json: parse error at line 1"},
      {"huge number", R"({"library": "t", "symbols": {"a": {"frames": 1e999}}})",
       "lib.json: number overflow parsing '1e999'"},
      {"top key", R"({"library": "t", "symbols": {}, "extra": 1})", "lib.json: unknown key \"extra\""},
      {"no library", R"({"symbols": {}})", "lib.json: needs \"library\""},
      {"depth", std::string(70, '[') + std::string(70, ']'), "nesting is deeper than 64"},
      {"size", std::string(kMaxLibraryBytes + 1, ' '), "lib.json: larger than 8388608 bytes"},
      {"symbol key", R"(@{"frame": 2})", "lib.json: symbols.a: unknown key \"frame\""},
      {"frames type", R"(@{"frames": "2"})", "symbols.a.frames: must be a whole number"},
      {"frames zero", R"(@{"frames": 0})", "symbols.a.frames: must be within 1..100000, not 0"},
      {"label frame", R"(@{"frames": 2, "labels": {"x": 3}})", "symbols.a.labels.x: frame 3 is outside 1..2"},
      {"label twice", R"(@{"frames": 2, "labels": ["x", "x"]})",
       "symbols.a.labels[1]: duplicate label \"x\""},
      {"label key twice", R"(@{"frames": 2, "labels": {"x": 1, "x": 2}})",
       "symbols.a.labels: duplicate key \"x\""},
      {"symbol twice", R"({"library": "t", "symbols": {"a": {}, "a": {}}})",
       "lib.json: symbols: duplicate key \"a\""},
      {"span outside", R"(@{"frames": 2, "children": [{"name": "k", "shape": "rect", "frames": [1, 3]}]})",
       "symbols.a.children[0] (\"k\").frames[1]: frame 3 is outside 1..2"},
      {"span reversed", R"(@{"frames": 2, "children": [{"shape": "rect", "frames": [2, 1]}]})",
       "symbols.a.children[0].frames: span 2..1 ends before it starts"},
      {"span label", R"(@{"children": [{"shape": "rect", "frames": "s9"}]})",
       "symbols.a.children[0].frames: unknown label \"s9\""},
      {"name overlap",
       R"(@{"frames": 3, "children": [{"name": "k", "shape": "rect", "frames": [1, 2]},
                                      {"name": "k", "shape": "rect", "frames": [2, 3]}]})",
       "symbols.a.children[1] (\"k\"): instance name \"k\" is also used by children[0] on frame 2"},
      {"unknown symbol", R"(@{"children": [{"name": "hitobj1", "symbol": "hitobjX"}]})",
       "lib.json: symbols.a.children[0] (\"hitobj1\"): unknown symbol \"hitobjX\""},
      {"two kinds", R"(@{"children": [{"symbol": "b", "shape": "rect"}]})",
       "symbols.a.children[0]: needs exactly one of"},
      {"kind key", R"(@{"children": [{"text": "hi", "fill": "#000000"}]})",
       "symbols.a.children[0]: unknown key \"fill\" for a text placement"},
      {"wrong type", R"(@{"children": [{"name": "k", "symbol": "b", "x": "1"}]})",
       "symbols.a.children[0] (\"k\").x: must be a number"},
      {"bad colour", R"(@{"children": [{"shape": "rect", "fill": "#12345G"}]})",
       "symbols.a.children[0].fill: bad colour \"#12345G\""},
      {"negative size", R"(@{"children": [{"shape": "rect", "w": -1}]})",
       "symbols.a.children[0].w: must not be negative"},
      {"dotted name", R"(@{"children": [{"name": "a.b", "shape": "rect"}]})",
       "symbols.a.children[0].name: an instance name must not contain \".\""},
      {"cycle",
       R"({"library": "t", "symbols": {"a": {"children": [{"symbol": "b"}]}, "b": {"children": [{"symbol": "a"}]}}})",
       "symbols.b.children[0]: symbol \"a\" contains itself (a -> b -> a)"},
      {"deep nesting",
       [] {
         // A chain in which each symbol holds the one before it. c0 is one level deep, so c63 has
         // 64 levels and is still allowed, and c64 with 65 is the first one over. Going on to c70
         // shows that the message names the symbol that first breaks the limit, not the end of the
         // chain.
         std::string t = R"({"library": "t", "symbols": {"c0": {})";
         for (int i = 1; i <= 70; ++i) {
           t += ", \"c" + std::to_string(i) + "\": {\"children\": [{\"symbol\": \"c" + std::to_string(i - 1) +
                "\"}]}";
         }
         return t + "}}";
       }(),
       "lib.json: symbols.c64: clips nest deeper than 64 levels"},
      {"too many objects",
       [] {
         // Each symbol holds ten of the one before, and a clip counts itself too: s0 makes 1
         // object, s1 makes 11, s2 makes 111, s5 makes 111111 and s6 makes 1111111, the first
         // above a million. The chain is only eight levels deep, so the nesting limit cannot be
         // what stops it.
         std::string t = R"({"library": "t", "symbols": {"s0": {})";
         std::string ten =
             R"([{"symbol": "sN"}, {"symbol": "sN"}, {"symbol": "sN"}, {"symbol": "sN"}, {"symbol": "sN"},
                              {"symbol": "sN"}, {"symbol": "sN"}, {"symbol": "sN"}, {"symbol": "sN"}, {"symbol": "sN"}])";
         for (int i = 1; i <= 7; ++i) {
           // A fresh copy for each level, since the replacement below uses up the markers.
           std::string kids = ten;
           // The search starts from the front each time and still ends, because the text put in,
           // such as "s5", never contains "sN".
           for (size_t at; (at = kids.find("sN")) != std::string::npos;)
             kids.replace(at, 2, "s" + std::to_string(i - 1));
           t += ", \"s" + std::to_string(i) + "\": {\"children\": " + kids + "}";
         }
         return t + "}}";
       }(),
       "symbols.s6: one clip of it would create more than 1000000 objects"},
      {"unknown kind", R"(@{"behaviour": {"kind": "fly"}})",
       "symbols.a.behaviour.kind: unknown behaviour kind \"fly\""},
      {"kind params", R"(@{"behaviour": {"kind": "zoomView", "back": "s9"}})",
       "symbols.a.behaviour.back: unknown label \"s9\""},
      {"unknown action", R"(@{"actions": {"1": ["stop", "fly"]}})",
       "symbols.a.actions.1[1]: unknown action \"fly\""},
      {"action frame", R"(@{"actions": {"s2": ["stop"]}})", "symbols.a.actions.s2: unknown label \"s2\""},
      {"action twice", R"(@{"labels": ["s1"], "actions": {"1": ["stop"], "s1": ["stop"]}})",
       "symbols.a.actions.s1: frame 1 already has actions under \"1\""},
      {"action path", R"(@{"frames": 2, "children": [{"name": "k", "symbol": "b", "frames": 2}],
                           "actions": {"1": [{"do": "show", "child": "k"}]}})",
       "symbols.a.actions.1[0].child: no child \"k\" on frame 1"},
  };
  BehaviourVocabulary vocabulary = testVocabulary();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = c.text;
    // The body becomes symbol "a" beside an empty "b" that it may place: @{"frames": 0} turns into
    // {"library": "t", "symbols": {"b": {}, "a": {"frames": 0}}}. The two closing braces end the
    // symbols and the library.
    if (text[0] == '@') text = R"({"library": "t", "symbols": {"b": {}, "a": )" + text.substr(1) + "}}";
    // A new set for each case, so that nothing taken in by one can change the outcome of the next.
    ContentSet content;
    try {
      loadLibraryText(content, text, "lib.json", vocabulary);
      // Records a failure without leaving the loop, so the remaining cases still run. An exception
      // other than ContentError is not caught here and ends the test.
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
    // The "b" added to the short cases is valid by itself, so a count of zero also shows that the
    // good part of a bad library is not kept.
    EXPECT_EQ(content.symbolCount(), 0u);
  }
}

TEST(ContentLoader, FailedLoadLeavesContentUnchanged) {
  ContentSet content;
  BehaviourVocabulary vocabulary = testVocabulary();
  // Gives the set something to lose and a name for a later library to clash with.
  loadLibraryText(content, R"({"library": "base", "symbols": {"wall": {}}})", "base.json", vocabulary);

  // A good file and a bad one in one load: neither is taken.
  EXPECT_THROW(
      loadLibraries(content, {kData / "valid" / "props.json", kData / "broken_reference.json"}, vocabulary),
      ContentError);
  EXPECT_EQ(content.symbolCount(), 1u);
  // "drawer" comes from the good file, which is listed first, so it would be here if files were
  // taken in one by one.
  EXPECT_FALSE(content.symbol("drawer"));

  try {
    loadLibraryText(content, R"({"library": "more", "symbols": {"lamp": {}, "wall": {}}})", "more.json",
                    vocabulary);
    ADD_FAILURE() << "loaded";
  } catch (const ContentError& e) {
    // The whole message is compared: it has to name both the file being loaded and the one that
    // holds the name already.
    EXPECT_STREQ(e.what(), "more.json: symbols.wall: symbol \"wall\" is already defined in base.json");
  }
  // "lamp" is valid and stands before the clashing "wall", so it shows that nothing is added until
  // the whole library has passed.
  EXPECT_FALSE(content.symbol("lamp"));

  // What the set holds can be referred to by a later load.
  loadLibraryText(content, R"({"library": "ok", "symbols": {"room": {"children": [{"symbol": "wall"}]}}})",
                  "ok.json", vocabulary);
  // The count is "wall" from the start plus "room"; the two refused loads added nothing.
  EXPECT_EQ(content.symbolCount(), 2u);
}

TEST(ContentLoader, LoadedTimelineSettlesChildrenAcrossFrames) {
  Runtime rt;
  loadLibraryText(rt.content(), R"({"library": "t", "symbols": {
      "room": {"frames": 3, "children": [
        {"name": "stay", "symbol": "box"},
        {"name": "first", "symbol": "box", "frames": 1},
        {"name": "late", "symbol": "box", "frames": [2, 3]},
        {"name": "wall", "shape": "rect", "w": 5, "h": 5, "fill": "#00FF00"}]},
      "box": {"frames": 2}}})",
                  "t.json", testVocabulary());
  auto room = std::dynamic_pointer_cast<Clip>(rt.content().create("room"));
  ASSERT_TRUE(room);
  rt.setDisplayRoot(room);
  // From here only the explicit jumps change the room's frame.
  room->stop();
  // These pointers keep both clips alive after the room lets go of them. The parent of "first" can
  // then still be read, and a later instance cannot have the same address by chance.
  auto stay = room->childAs<Clip>("stay");
  auto first = room->childAs<Clip>("first");
  ASSERT_TRUE(stay && first);
  EXPECT_FALSE(room->child("late"));
  ASSERT_TRUE(room->childAs<Shape>("wall"));
  EXPECT_EQ(room->childAs<Shape>("wall")->art().fill, 0xFF00FF00);
  // A new clip starts on frame 1, so being on frame 2 is the mark that tells a kept "stay" from
  // one made again.
  stay->gotoAndStop(2);

  room->gotoAndStop(2);
  EXPECT_EQ(room->child("stay"), stay);  // spans both frames: kept with its state
  EXPECT_EQ(stay->currentFrame(), 2);
  EXPECT_FALSE(room->child("first"));
  EXPECT_EQ(first->parent(), nullptr);  // detached, not destroyed
  auto late = room->childAs<Clip>("late");
  ASSERT_TRUE(late);
  EXPECT_EQ(late->currentFrame(), 1);          // created fresh and entered
  // On frame 2 the room holds stay, late and wall, in that order. Appending the newcomer at the
  // top would give index 2.
  EXPECT_EQ(room->childIndex(late.get()), 1);  // depth order follows the placements

  room->gotoAndStop(1);
  EXPECT_FALSE(room->child("late"));
  ASSERT_TRUE(room->child("first"));
  EXPECT_NE(room->child("first"), first);  // a new instance, not the old one
}

// Two libraries with names of their own define the same names; each placement sees its own
// library first, then the shared names, and a class registered for one symbol stays with it.
TEST(ContentLoader, OwnNamesKeepEachLibrarysSymbols) {
  Runtime rt;
  ContentSet& content = rt.content();
  BehaviourVocabulary vocabulary = testVocabulary();
  // Loaded without the last argument, so "frame" goes into the shared names, where both levels
  // below can find it.
  loadLibraryText(content, R"({"library": "shell", "symbols": {"frame": {"children": [
      {"shape": "rect", "w": 2, "h": 2, "fill": "#000000"}]}}})",
                  "shell.json", vocabulary);
  // Writes the same library under another name and with another fill. The symbol names are
  // identical, so only the colour and the library name show whose symbol was used. "frame" is
  // placed but not defined, which forces the search on to the shared names.
  auto levelText = [](const char* library, const char* fill) {
    return std::string(R"({"library": ")") + library + R"(", "symbols": {
        "room": {"children": [{"name": "probe", "symbol": "jtu_2449"}, {"name": "edge", "symbol": "frame"}]},
        "jtu_2449": {"children": [{"name": "art", "shape": "rect", "w": 5, "h": 5, "fill": ")" +
           fill + R"("}]}}})";
  };
  auto two =
      loadLibraryText(content, levelText("level2", "#FF0000"), "level2.json", vocabulary, LibraryNames::Own);
  auto six =
      loadLibraryText(content, levelText("level6", "#0000FF"), "level6.json", vocabulary, LibraryNames::Own);
  // Both loads succeeded with the same list of names, where shared names would have been refused
  // as already defined.
  EXPECT_EQ(two.symbols, six.symbols);
  EXPECT_FALSE(content.symbol("room")) << "own names stay out of the shared names";
  EXPECT_TRUE(content.hasOwnNames("level2") && content.hasOwnNames("level6"));

  auto sixRoom = content.symbolOf("level6", "room");
  ASSERT_TRUE(sixRoom);
  int made = 0;
  // Registered for the symbol itself, not for its name, because both levels have a symbol of that
  // name. The counter shows how often this maker is used.
  content.registerClassFor(*content.symbolOf("level6", "jtu_2449"), [&made](SymbolPtr s) {
    ++made;
    return std::make_shared<Clip>(std::move(s));
  });

  const std::pair<const char*, uint32_t> rooms[] = {{"level2", 0xFFFF0000}, {"level6", 0xFF0000FF}};
  for (auto [library, fill] : rooms) {
    SCOPED_TRACE(library);
    auto room =
        std::dynamic_pointer_cast<Clip>(content.create("room", content.symbolOf(library, "room").get()));
    ASSERT_TRUE(room);
    rt.setDisplayRoot(room);
    auto probe = room->childAs<Clip>("probe");
    ASSERT_TRUE(probe && probe->childAs<Shape>("art"));
    // The probe is placed by name alone, so its library shows where that name was looked up first.
    EXPECT_EQ(probe->symbol()->library, library);
    EXPECT_EQ(probe->childAs<Shape>("art")->art().fill, fill);
    auto edge = room->childAs<Clip>("edge");
    ASSERT_TRUE(edge) << "the shared names come second";
    EXPECT_EQ(edge->symbol()->library, "shell");
  }
  EXPECT_EQ(made, 1) << "the class registered for level 6's symbol makes level 6's alone";

  // A library with names of its own is loaded once; loading it again is refused and changes nothing.
  size_t before = content.symbolCount();
  // The file name and the colour differ from the first load, so it is the library's name that gets
  // it refused.
  try {
    loadLibraryText(content, levelText("level2", "#00FF00"), "again.json", vocabulary, LibraryNames::Own);
    ADD_FAILURE() << "loaded";
  } catch (const ContentError& e) {
    EXPECT_STREQ(e.what(), "again.json: library: library \"level2\" is already loaded");
  }
  EXPECT_EQ(content.symbolCount(), before);
}

// Names are resolved afresh on each creation: a name the resolver supplies, and a class
// registered after a symbol of its name was already created, are both found.
TEST(ContentSet, CreationSeesNamesAddedLater) {
  ContentSet content;
  std::vector<std::string> asked;
  // Called with a name the set does not have. It returns nothing and answers by adding a symbol,
  // so create() has to look again after the call. For other names it adds nothing, and create()
  // then gives null.
  content.setResolver([&](std::string_view name) {
    asked.emplace_back(name);
    if (name != "door") return;
    auto s = std::make_shared<Symbol>();
    s->name = "door";
    s->library = "late";
    content.addSymbol(s);
  });
  // Asking whether a name is known must not call the resolver, which would have added the symbol
  // and made this true.
  EXPECT_FALSE(content.knows("door"));
  auto first = std::dynamic_pointer_cast<Clip>(content.create("door"));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->symbol()->name, "door");
  EXPECT_FALSE(content.create("nowhere"));
  // One entry for each name: the resolver was asked by the two calls to create() and not by
  // knows().
  EXPECT_EQ(asked, (std::vector<std::string>{"door", "nowhere"}));

  SymbolPtr given;
  content.registerClass("door", [&given](SymbolPtr s) {
    given = s;
    // A Shape where the symbol alone gave a Clip, so the cast below tells which of the two made
    // the object.
    return std::make_shared<Shape>(Art{});
  });
  // "door" was created as a Clip earlier, so the choice made then must not have been remembered.
  EXPECT_TRUE(std::dynamic_pointer_cast<Shape>(content.create("door"))) << "the class wins over the symbol";
  EXPECT_EQ(given, content.symbol("door")) << "and receives it";
  // Returns null if it is given a symbol, so a non-null result from create() proves that none was
  // passed.
  content.registerClass("lamp", [](SymbolPtr s) { return s ? nullptr : std::make_shared<Shape>(Art{}); });
  EXPECT_TRUE(content.knows("lamp"));
  EXPECT_TRUE(content.create("lamp")) << "a class without a symbol gets none";
  EXPECT_EQ(asked.size(), 2u) << "known names are not offered to the resolver";
}
