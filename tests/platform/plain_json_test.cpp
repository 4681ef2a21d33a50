// The quick reader of library JSON reads exactly what the general parser reads, or gives up.
#include "platform/plain_json.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/plain_pieces.h"

using namespace velmora;
using nlohmann::json;

namespace {

// Equal values of equal types: the general parser keeps 5 unsigned, -5 signed and 5.0 a double,
// and a check such as is_number_unsigned() tells them apart.
void expectSame(const json& a, const json& b, const std::string& where) {
  ASSERT_EQ(a.type(), b.type()) << where;
  if (a.is_object()) {
    ASSERT_EQ(a.size(), b.size()) << where;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
      ASSERT_EQ(ia.key(), ib.key()) << where;
      expectSame(ia.value(), ib.value(), where + "." + ia.key());
    }
  } else if (a.is_array()) {
    ASSERT_EQ(a.size(), b.size()) << where;
    for (size_t i = 0; i < a.size(); ++i) expectSame(a[i], b[i], where + "[" + std::to_string(i) + "]");
  } else if (a.is_number_float()) {
    EXPECT_EQ(std::signbit(a.get<double>()), std::signbit(b.get<double>())) << where;
    EXPECT_EQ(a.get<double>(), b.get<double>()) << where;
  } else {
    EXPECT_EQ(a, b) << where;
  }
}

// Whatever it reads, the general parser reads the same.
void expectReadAsGeneral(std::string_view text, int depth = 64) {
  json plain;
  if (!readPlainJson(text, depth, plain)) return;
  json general = json::parse(text.begin(), text.end(), nullptr, true, true);
  expectSame(plain, general, std::string(text.substr(0, 60)));
}

}  // namespace

TEST(PlainJson, ReadsPlainValuesAsTheGeneralParser) {
  const char* cases[] = {
      R"({"a": 1, "b": -2, "c": 2.5, "d": -0, "e": -0.0, "f": 1e3, "g": 0.1, "h": 18446744073709551615})",
      R"([true, false, null, "", "x", [], {}, [[1], {"k": [2]}]])",
      R"({"s": "tab\tquote\" slash\/ back\\ \b\f\n\r", "u": "é — 漢 😀"})",
      "// a note\n{ /* inline */ \"a\" : [ 1 , 2 ] // end\n}\r\n/* after */",
      "  \t\r\n 7  ",
      R"({"z": 1, "a": 2, "m": {"y": 3, "b": 4}})",
      R"([1.7976931348623157e308, 4.9e-324, 123456789012345678, -9223372036854775808])",
  };
  for (const char* c : cases) {
    json plain;
    EXPECT_TRUE(readPlainJson(c, 64, plain)) << c;
    expectReadAsGeneral(c);
  }
}

TEST(PlainJson, GivesUpOnAnythingTheGeneralParserMustJudge) {
  const std::string deep = std::string(65, '[') + std::string(65, ']');
  const std::string cases[] = {
      R"({"a": 1, "a": 2})",             // duplicate key
      R"({"a": "\u00e9"})",              // \u escape
      "{\"a\": \"\x80\"}",               // a lone continuation byte
      "{\"a\": \"\xC0\xAF\"}",           // an overlong sequence
      "{\"a\": \"\xED\xA0\x80\"}",       // a surrogate
      "{\"a\": \"\xF4\x90\x80\x80\"}",   // beyond U+10FFFF
      "{\"a\": \"\xE2\x82\"}",           // cut short
      "{\"a\": \"line\nbreak\"}",        // a control character in a text
      R"([1, 2,])",                      // trailing comma
      R"({"a": 01})",                    // leading zero
      R"({"a": 1.})",                    // a fraction without digits
      R"({"a": 1e})",                    // an exponent without digits
      R"({"a": 1e999})",                 // too large for a double
      R"({"a": 99999999999999999999})",  // too large for a whole number
      R"({"a": tru})",                   // a cut literal
      R"({"a": 1} {"b": 2})",            // two values
      std::string("{}\0x", 4),           // a NUL
      "\xEF\xBB\xBF{}",                  // a byte order mark
      "/* never closed",                 // an open comment
      "{} / 1",                          // a lone slash
      "",                                // nothing
      deep,                              // 65 containers deep
  };
  for (const auto& c : cases) {
    json plain;
    EXPECT_FALSE(readPlainJson(c, 64, plain)) << c;
  }
  json plain;
  EXPECT_TRUE(readPlainJson(std::string(64, '[') + std::string(64, ']'), 64, plain));
}

// A text's plain bytes are passed over in blocks: whatever ends a run (its closing quote, an
// escape, a UTF-8 sequence, a control byte, the end of the input) at every place in a block.
TEST(PlainJson, TextsReadAsTheGeneralParserWhereverTheirRunsEnd) {
  const std::string ends[] = {"\"",        "\\n\"",  "\\\"x\"", "\xC3\xA9\"", "\xF0\x9F\x98\x80z\"",
                              "\\u00e9\"", "\x01\"", "\x7F\"",  "\xC3\"",     ""};
  for (size_t before = 0; before <= 34; ++before) {
    for (const auto& end : ends) {
      std::string text = "[\"" + std::string(before, 'a') + end + "]";
      SCOPED_TRACE(text);
      json plain;
      bool read = readPlainJson(text, 64, plain);
      bool general = json::accept(text);
      EXPECT_LE(read, general);  // it may give up, never read what the general parser refuses
      if (read) expectReadAsGeneral(text);
      // Those it must read itself.
      if (end == ends[0] || end == ends[1] || end == ends[2] || end == ends[3] || end == ends[7]) {
        EXPECT_TRUE(read);
      }
    }
  }
}

TEST(PlainJson, ReadsEveryShippedLibraryAsTheGeneralParser) {
  for (auto& entry : std::filesystem::directory_iterator(VELMORA_ASSETS)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    json plain;
    EXPECT_TRUE(readPlainJson(text.str(), 64, plain)) << entry.path();
    expectReadAsGeneral(text.str());
  }
}

namespace {

// Values of every kind, plain or not, for cutting containers around them.
const std::string kValues[] = {
    R"({"a": [1, {"b": "}{]["}], "c": null})",
    R"("x // not a comment /* nor this */")",
    "-2.5e3",
    "true",
    "[ /* } */ 1, // ]\n 2]",
    R"("quote \" and brace }")",
    R"({"a": "\u00e9"})",
    R"([1, 2,])",
    "tru",
    "1/2",
    R"({"a": 1, "a": 2})",
    "\"\xC0\xAF\"",
    "[\"unclosed]",
    "{\"a\": 1",
    std::string("[1, \0]", 7),
    std::string(62, '[') + std::string(62, ']'),
    std::string(63, '[') + std::string(63, ']'),
    "{} x",
    R"(["a\\", "}", "\\\"]", {"b": "\\"}])",
    R"({"long": "a text of more than sixteen bytes with ] and } in it", "s": "a/b}"})",
    "[\"" + std::string(40, '{') + "\", [[[]]], {\"c\": [\"]\"]}]",
    ""};

}  // namespace

// Cutting an object into its members (or an array into its items) and reading each gives what
// reading the whole text gives, or gives up where reading the whole text gives up.
TEST(PlainJson, SplitMembersReadAsTheWhole) {
  // Every text again behind 0..16 blanks, so that a 16-byte block may begin anywhere in it.
  for (const auto& v : kValues) {
    const std::string texts[] = {
        "{\"k\": " + v + "}",
        "// note {\n{\"a\": 1, \"symbols\": {\"x\": " + v + ", \"y\": {}}, \"z\": [" + v + "]} /* } */",
        "{\"symbols\": " + v + ", \"b\": " + v + "}",
        "{\"symbols\": {\"x\": 1, \"x\": " + v + "}}",
    };
    for (int pad = 0; pad <= 16; ++pad)
      for (const auto& unpadded : texts) {
        std::string text = std::string(static_cast<size_t>(pad), ' ') + unpadded;
        SCOPED_TRACE(text);
        json whole;
        bool wholeRead = readPlainJson(text, 64, whole);
        std::vector<PlainMember> top, nested;
        bool split = splitPlainObject(text, top, "symbols", &nested);
        json parts = json::object();
        bool partsRead = split;
        for (const auto& m : top) {
          json value;
          if (m.key == "symbols" && m.value.front() == '{') {
            value = json::object();
            for (const auto& n : nested) partsRead = partsRead && readPlainJson(n.value, 62, value[n.key]);
          } else {
            partsRead = partsRead && readPlainJson(m.value, 63, value);
          }
          parts[m.key] = std::move(value);
        }
        ASSERT_EQ(partsRead, wholeRead);
        if (wholeRead) expectSame(parts, whole, "split");

        // An array of the value twice, cut into its items.
        std::string list = std::string(static_cast<size_t>(pad), ' ') + "[" + v + ", " + v + "]";
        json wholeList;
        bool listRead = readPlainJson(list, 64, wholeList);
        std::vector<std::string_view> items;
        bool itemsRead = splitPlainArray(list, items);
        json read = json::array();
        for (auto item : items) itemsRead = itemsRead && readPlainJson(item, 63, read.emplace_back());
        ASSERT_EQ(itemsRead, listRead) << list;
        if (listRead) expectSame(read, wholeList, "items");
      }
  }
}

// A container read in pieces of any size (down to one member each, containers within cut in
// turn) and put together is what reading it whole gives, and a piece gives up where the whole
// would; as deep as the whole may be read and no deeper.
TEST(PlainJson, PiecesPutTogetherReadAsTheWhole) {
  for (const auto& v : kValues) {
    const std::string texts[] = {
        "{\"k\": " + v + ", \"list\": [" + v + ", 7, {\"in\": [" + v + ", \"" + std::string(30, 'x') +
            "\"]}], \"e\": {}, \"f\": []}",
        "[" + v + ", {\"a\": " + v + "}, [[" + v + "]]]",
        "{}",
        "[]",
    };
    for (const auto& text : texts)
      for (size_t pieceBytes : {size_t{1}, size_t{4}, size_t{16}, size_t{1} << 20})
        for (int depth : {64, 3, 1}) {
          SCOPED_TRACE(text + " in pieces of " + std::to_string(pieceBytes) + ", " + std::to_string(depth) +
                       " deep");
          json whole;
          bool wholeRead = readPlainJson(text, depth, whole);
          PlainPieces pieces;
          if (!pieces.cut(text, depth, pieceBytes)) {
            EXPECT_FALSE(wholeRead);
            continue;
          }
          bool piecesRead = true;
          for (size_t i = 0; i < pieces.pieces(); ++i) {
            EXPECT_GT(pieces.bytes(i), 0u);
            piecesRead = pieces.read(i) && piecesRead;
          }
          ASSERT_EQ(piecesRead, wholeRead);
          if (wholeRead) expectSame(pieces.assemble(), whole, "pieces");
        }
  }
  PlainPieces notAContainer;
  EXPECT_FALSE(notAContainer.cut("\"text\"", 64, 4));
  EXPECT_FALSE(notAContainer.cut("12", 64, 4));
}
