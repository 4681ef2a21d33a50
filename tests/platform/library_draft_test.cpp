// Drafting a library on several threads gives the draft, or the error, of drafting it on one.
#include "platform/library_format.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "platform/behaviour_vocabulary.h"

using namespace velmora;

namespace {

// Everything a draft holds, written out: the same text for the same draft.
std::string describe(const LibraryDraft& lib) {
  std::ostringstream out;
  out << lib.name << " " << lib.file << " " << lib.symbols.size() << "\n";
  for (const SymbolDraft& d : lib.symbols) {
    const Symbol& s = *d.symbol;
    out << s.name << " " << s.file << " " << s.frames << " " << s.behaviour << " " << s.params.dump() << "\n";
    for (auto& [label, frame] : s.labels) out << " label " << label << "=" << frame;
    for (auto& [frame, list] : s.actions) out << " actions " << frame << " " << list.dump();
    for (auto& [frame, key] : d.actionKeys) out << " key " << frame << " " << key;
    for (const Placement& p : s.children) out << " child " << p.name << " " << p.from << "-" << p.to;
    out << "\n";
  }
  return out.str();
}

// A draft's description, or its error's message.
std::string outcome(std::string_view text, WorkerPool* pool) {
  try {
    return describe(draftLibrary(text, "lib.json", pool));
  } catch (const ContentError& e) {
    return std::string("error: ") + e.what();
  }
}

// What the author wrote of a placement.
auto authored(const Placement& p) {
  return std::tie(p.name, p.kind, p.symbol, p.from, p.to, p.x, p.y, p.scaleX, p.scaleY, p.rotation, p.alpha,
                  p.visible, p.width, p.height, p.art, p.textStyle, p.text, p.textW, p.textH, p.handCursor,
                  p.pointerEnabled, p.childrenPointerEnabled, p.fields);
}

void expectSameDrafts(const LibraryDraft& a, const LibraryDraft& b) {
  ASSERT_EQ(describe(a), describe(b));
  for (size_t i = 0; i < a.symbols.size(); ++i) {
    const auto& x = a.symbols[i].symbol->children;
    const auto& y = b.symbols[i].symbol->children;
    ASSERT_EQ(x.size(), y.size());
    for (size_t k = 0; k < x.size(); ++k)
      EXPECT_TRUE(authored(x[k]) == authored(y[k])) << a.symbols[i].symbol->name << " children[" << k << "]";
  }
}

std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Symbols "s00".."s39" with `body` in place of the one named `at`.
std::string manySymbols(std::string_view at, std::string_view body) {
  std::string t = R"({"library": "t", "symbols": {)";
  for (int i = 0; i < 40; ++i) {
    std::string name = (i < 10 ? "s0" : "s") + std::to_string(i);
    if (i) t += ", ";
    t += "\"" + name + "\": ";
    t += name == at ? std::string(body)
                    : R"({"frames": 2, "children": [{"name": "k", "shape": "rect", "w": 4}]})";
  }
  return t + "}}";
}

// A body of well over 8 KB: labelled frames, eighty placements (the last on a labelled span), a
// behaviour and actions (`rest`, small unless given); `extra` is one more placement after the
// fortieth.
std::string largeBody(
    std::string_view extra,
    std::string_view rest =
        R"("behaviour": {"kind": "x", "n": 1}, "actions": {"a": ["stop"], "3": ["play"]})") {
  std::string children;
  for (int i = 0; i < 80; ++i) {
    if (i) children += ", ";
    children += R"({"name": "p)" + std::to_string(i) + R"(", "shape": "rect", "w": 40, "h": 20, )" +
                R"("fill": "#A89880", "caption": "a caption long enough to make this placement large", )" +
                (i == 79 ? R"("frames": "c")" : R"("frames": [1, 2])") + "}";
    if (i == 40 && !extra.empty()) children += ", " + std::string(extra);
  }
  return R"({"frames": 3, "labels": ["a", null, "c"], "children": [)" + children + "], " + std::string(rest) +
         "}";
}

// A behaviour and actions of well over 8 KB each, read in pieces too (the behaviour's list of
// steps and the second frame's script are large enough to be cut in turn): `fault` in place of
// the behaviour's forty-first step and `scriptFault` of the second frame's sixty-first.
std::string largeMembers(std::string_view fault, std::string_view scriptFault = {}) {
  auto list = [](int count, std::string_view text, int at, std::string_view instead) {
    std::string out = "[";
    for (int i = 0; i < count; ++i) {
      if (i) out += ", ";
      out += i == at && !instead.empty()
                 ? std::string(instead)
                 : R"({"say": ")" + std::string(text) + R"(", "n": )" + std::to_string(i) + "}";
    }
    return out + "]";
  };
  return R"("behaviour": {"kind": "x", "steps": )" +
         list(150, "a step long enough to make the list large", 40, fault) +
         R"(, "n": {"deep": [[1, 2], {"x": null}]}}, "actions": {"a": )" + list(50, "a script step", -1, {}) +
         R"(, "2": )" + list(150, "a script step of some length", 60, scriptFault) + R"(, "c": ["stop"]})";
}

}  // namespace

TEST(LibraryDraft, ShippedLibrariesDraftAlikeOnAnyNumberOfThreads) {
  for (auto& entry : std::filesystem::directory_iterator(VELMORA_ASSETS)) {
    if (entry.path().extension() != ".json" || entry.path().filename() == "settings.json") continue;
    SCOPED_TRACE(entry.path());
    std::string text = readText(entry.path());
    LibraryDraft serial = draftLibrary(text, entry.path().string(), nullptr);
    EXPECT_GT(serial.symbols.size(), 1u);
    for (int helpers : {2, 7}) {
      WorkerPool pool(helpers);
      expectSameDrafts(serial, draftLibrary(text, entry.path().string(), &pool));
    }
  }
}

TEST(LibraryDraft, ParallelDraftsMatchTheSerialOneErrorsIncluded) {
  const std::string cases[] = {
      // plain texts the parallel path drafts itself
      manySymbols("s05", R"({"children": [{"shape": "rect", "caption": "} ] { [ \" //"}]})"),
      manySymbols("s07", "/* } */ {\"frames\": 3, // ]\n \"labels\": [\"a\", null, \"c\"]}"),
      manySymbols("s11",
                  R"({"behaviour": {"kind": "x", "steps": [{"a": "{"}]}, "actions": {"1": ["stop"]}})"),
      "// a note {\n" + manySymbols("", "") + " /* after } */ ",
      R"({"symbols": {"b": {}, "a": {"frames": 2}}, "library": "t"})",
      // errors found by one symbol's checks, early or late in name order
      manySymbols("s39", R"({"frame": 2})"),
      manySymbols("s00", R"({"frames": 0})"),
      manySymbols("s02", R"({"frames": "2"})") + " ",
      [] {
        std::string t = manySymbols("s38", R"({"frames": 0})");
        return t.replace(t.find(R"("s03": {)"), 8, R"("s03": {"labels": {"x": 9}, )");
      }(),
      // texts the quick reader gives up on, in one symbol
      manySymbols("s20", R"({"children": [{"shape": "rect", "caption": "\u00e9"}]})"),
      manySymbols("s30", R"({"frames": 2,})"),
      manySymbols("s31", R"({"frames": 2 "labels": []})"),
      manySymbols("s32", R"({"frames": 1e999})"),
      manySymbols("s33", R"({"labels": {"x": 1, "x": 1}})"),
      manySymbols("s34", "{\"children\": [{\"text\": \"a\nb\"}]}"),
      manySymbols("s35", "{\"frames\": 1} // unclosed /*"),
      manySymbols("s36", "{\"frames\": 1 /* unclosed"),
      manySymbols("s37", std::string(61, '[') + std::string(61, ']')),
      manySymbols("s37", std::string(62, '[') + std::string(62, ']')),
      // duplicate symbols, however far apart
      [] {
        std::string t = manySymbols("", "");
        return t.insert(t.size() - 2, R"(, "s01": {"frames": 3})");
      }(),
      // unusual tops
      R"({"library": "t", "symbols": {"a": {}, "b": {}}, "extra": 1})",
      R"({"library": "t", "library": "u", "symbols": {"a": {}, "b": {}}})",
      R"({"library": "", "symbols": {"a": {}, "b": {}}})",
      R"({"library": 7, "symbols": {"a": {}, "b": {}}})",
      R"({"library": "t", "symbols": [{"a": {}}, {"b": {}}]})",
      R"({"library": "t", "symbols": {"": {}, "b": {}}})",
      R"({"library": "t", "symbols": {"a": {}, "b": {}}} {})",
      R"({"library": "t", "symbols": {"a": {}, "b": 3}})",
      "\xEF\xBB\xBF" + manySymbols("", ""),
      // a symbol large enough to be read in pieces, and each piece's own faults
      manySymbols("s12", largeBody("")),
      manySymbols("s12", largeBody(R"({"name": "p70", "shape": "rect", "frames": "nowhere"})")),
      manySymbols("s12", largeBody(R"({"name": "p3", "shape": "rect", "frames": [1, 2]})")),
      manySymbols("s12", largeBody(R"({"name": "late", "shape": "rect", "caption": "\u00e9"})")),
      manySymbols("s12", largeBody(R"({"name": "late", "shape": "rect", "w": 1e999})")),
      manySymbols("s12", largeBody(R"({"name": "late", "text": "x", "sparkle": 1})")),
      manySymbols("s12", largeBody("7")),
      // and its large behaviour and actions, cut into pieces of their own
      manySymbols("s12", largeBody("", largeMembers(""))),
      manySymbols("s12", largeBody("", largeMembers(R"({"say": "\u00e9"})"))),
      manySymbols("s12", largeBody("", largeMembers(R"({"n": 1e999})"))),
      manySymbols("s12", largeBody("", largeMembers(R"({"n": 1, "n": 2})"))),
      manySymbols("s12", largeBody("", largeMembers(std::string(60, '[') + std::string(60, ']')))),
      manySymbols("s12", largeBody("", largeMembers("", R"(["stop", {"at": 1,}])"))),
      manySymbols("s12", largeBody("", largeMembers("", R"("\u00e9")"))),
      [] {
        std::string t = manySymbols("s12", largeBody(""));
        return t.replace(t.find(R"("frames": 3)"), 11, R"("frames": 0)");
      }(),
      [] {
        std::string t = manySymbols("s12", largeBody(""));
        return t.replace(t.find(R"("kind": "x")"), 11, R"("kind": 5)");
      }(),
      std::string(R"({"library": "t", /* a NUL: )") + '\0' + R"( */ "symbols": {"a": {}, "b": {}}})",
  };
  for (const auto& text : cases) {
    SCOPED_TRACE(text.substr(0, 200));
    std::string serial = outcome(text, nullptr);
    for (int helpers : {1, 3, 7}) {
      WorkerPool pool(helpers);
      EXPECT_EQ(outcome(text, &pool), serial);
    }
  }
  // The large members' own case drafts: the faults above are their pieces' faults.
  EXPECT_EQ(outcome(manySymbols("s12", largeBody("", largeMembers(""))), nullptr).find("error"),
            std::string::npos);
}
