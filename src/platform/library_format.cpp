/*
 * Turns a library's JSON text into a draft of its symbols, checking names, ranges and keys on the
 * way. The serial route parses the whole text and walks it in readLibrary(), which throws on the
 * first problem with its path. The parallel route cuts a plain text into tasks for a worker pool
 * and gives up silently on trouble, whereupon draftLibrary() starts again serially. Both use the
 * same symbol and placement readers and must yield the same draft in the same order. A symbol's
 * timeline is read first, because placements and actions refer to its frames and labels.
 */
#include "platform/library_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <set>
#include <vector>

#include "platform/behaviour_vocabulary.h"
#include "platform/plain_json.h"
#include "platform/plain_pieces.h"

namespace velmora {

using nlohmann::json;
using Ctx = ValidationContext;

namespace {

// --- bounded parsing ------------------------------------------------------------------------------

// Tracks where the parser is, so that a duplicate key or a too deep value names its entry.
class ParseTracker {
 public:
  explicit ParseTracker(const std::string& file) : file_(file) {}

  // Called by the parser at each event. It returns true throughout, which keeps the parsed value;
  // a problem leaves by the exception that fail() throws.
  bool operator()(int depth, json::parse_event_t event, json& parsed) {
    using E = json::parse_event_t;
    switch (event) {
      case E::object_start:
      case E::array_start:
        // A container is itself an element of the array around it, so the outer index moves before
        // the new level is pushed; otherwise the path would name the element before it.
        element();
        // The outermost container has depth 0, so kMaxJsonDepth nested containers pass and one
        // more fails. The check precedes the push, so the path names the place that holds the
        // offending container.
        if (depth >= kMaxJsonDepth) fail("nesting is deeper than " + std::to_string(kMaxJsonDepth));
        // The index starts at -1 so that the first element makes it 0, and fail() can tell an
        // array with no element yet.
        stack_.push_back({event == E::array_start, {}, -1, {}});
        break;
      case E::object_end:
      case E::array_end:
        if (!stack_.empty()) stack_.pop_back();
        break;
      case E::key: {
        // A key event arises inside an object, whose start has pushed a level, so the stack is not
        // empty here.
        auto& top = stack_.back();
        top.key = parsed.get<std::string>();
        if (!top.keys.insert(top.key).second) {
          std::string key = top.key;
          // With the key cleared, the path ends at the object and the message names the key: a
          // second "x" in a.b is reported at a.b.
          top.key.clear();
          fail("duplicate key \"" + key + "\"");
        }
        break;
      }
      case E::value:
        element();
        break;
    }
    return true;
  }

 private:
  // An open container: arrays use `index`, objects use `key` (the member being read) and `keys`.
  struct Level {
    bool array;
    std::string key;
    long index;
    // Keys seen so far in this object. They are kept during the parse because the finished
    // document holds one member per key and would no longer show a duplicate.
    std::set<std::string> keys;
  };

  void element() {
    if (!stack_.empty() && stack_.back().array) ++stack_.back().index;
  }

  // Joins the open levels into a path such as symbols.door.children[2] and throws with it.
  [[noreturn]] void fail(const std::string& message) const {
    std::string path;
    for (const auto& l : stack_) {
      // Tested before a level is added, so the path may pass 80 characters by one piece before it
      // is cut short.
      if (path.size() > 80) {
        path += "...";
        break;
      }
      if (l.array) {
        if (l.index >= 0) path += "[" + std::to_string(l.index) + "]";
      } else if (!l.key.empty()) {
        if (!path.empty()) path += '.';
        path += l.key;
      }
    }
    Ctx(file_, path).fail(message);
  }

  // A reference, so the file name has to outlive the tracker.
  const std::string& file_;
  std::vector<Level> stack_;
};

// --- typed members ------------------------------------------------------------------------------

std::optional<int64_t> asInteger(const json& v) {
  // The library counts unsigned numbers as integers too, so they are taken first. Values above
  // INT64_MAX are clamped, which makes a later range check refuse them instead of seeing a wrapped
  // negative. A number written as 3.0 is not an integer here.
  if (v.is_number_unsigned()) return static_cast<int64_t>(std::min<uint64_t>(v.get<uint64_t>(), INT64_MAX));
  if (v.is_number_integer()) return v.get<int64_t>();
  return std::nullopt;
}

// The pointer leads into the object and lasts as long as that member stays in place.
const json* member(const json& o, std::string_view key) {
  auto it = o.find(key);
  return it == o.end() ? nullptr : &*it;
}

// Each reader takes the member (null when absent) and its key, for the message.
std::optional<double> number(const json* v, std::string_view key, const Ctx& at) {
  // Absence is not an error: the caller keeps its default. A member that is present with the wrong
  // type, null included, fails.
  if (!v) return std::nullopt;
  if (!v->is_number() || !std::isfinite(v->get<double>())) at.at(key).fail("must be a number");
  return v->get<double>();
}

std::optional<double> atLeastZero(const json* m, std::string_view key, const Ctx& at) {
  auto v = number(m, key, at);
  if (v && *v < 0) at.at(key).fail("must not be negative");
  return v;
}

std::optional<double> positive(const json* m, std::string_view key, const Ctx& at) {
  auto v = number(m, key, at);
  if (v && *v <= 0) at.at(key).fail("must be greater than 0");
  return v;
}

std::optional<bool> boolean(const json* v, std::string_view key, const Ctx& at) {
  if (!v) return std::nullopt;
  if (!v->is_boolean()) at.at(key).fail("must be true or false");
  return v->get<bool>();
}

const std::string* text(const json* v, std::string_view key, const Ctx& at) {
  if (!v) return nullptr;
  if (!v->is_string()) at.at(key).fail("must be a text");
  // Points at the text inside the document, without a copy, so it must be used before the document
  // is moved from or freed.
  return &v->get_ref<const std::string&>();
}

const std::string* text(const json& o, std::string_view key, const Ctx& at) {
  return text(member(o, key), key, at);
}

// "#RRGGBB" (opaque) or "#RRGGBBAA", as 0xAARRGGBB.
std::optional<uint32_t> colour(const json* m, std::string_view key, const Ctx& at) {
  const std::string* s = text(m, key, at);
  if (!s) return std::nullopt;
  uint32_t v = 0;
  bool ok = (s->size() == 7 || s->size() == 9) && (*s)[0] == '#';
  if (ok) {
    auto [end, ec] = std::from_chars(s->data() + 1, s->data() + s->size(), v, 16);
    // The parse has to reach the end of the text: "#12G456" stops at the G and is refused.
    ok = ec == std::errc() && end == s->data() + s->size() &&
         std::isxdigit(static_cast<unsigned char>((*s)[1]));
  }
  if (!ok) at.at(key).fail("bad colour \"" + *s + "\" (use \"#RRGGBB\" or \"#RRGGBBAA\")");
  if (s->size() == 7) return 0xFF000000u | v;
  // Moves alpha from the lowest byte to the highest: "#11223344" is read as 0x11223344, whose
  // parts 0x00112233 and 0x44000000 give 0x44112233.
  return (v >> 8) | (v << 24);
}

// Keeps the target's default when the member was absent.
template <class T>
void assign(T& target, const std::optional<T>& v) {
  if (v) target = *v;
}

// --- frames, labels and spans ---------------------------------------------------------------------

void readLabels(const json& v, Symbol& s, const Ctx& at) {
  // Ordered by frame, so that s.labels comes out in frame order whichever way the file lists them,
  // and a second label on a frame is noticed.
  std::map<int, std::string> byFrame;
  auto add = [&](const std::string& label, int64_t frame, const Ctx& here) {
    if (label.empty()) here.fail("a label must not be empty");
    if (frame < 1 || frame > s.frames) {
      here.fail("frame " + std::to_string(frame) + " is outside 1.." + std::to_string(s.frames));
    }
    // The list form can repeat a label, as in ["open", null, "open"], which the check for
    // duplicate object keys does not see.
    for (auto& [f, l] : byFrame) {
      if (l == label) here.fail("duplicate label \"" + label + "\"");
    }
    if (auto it = byFrame.find(static_cast<int>(frame)); it != byFrame.end()) {
      here.fail("frame " + std::to_string(frame) + " already has the label \"" + it->second + "\"");
    }
    byFrame[static_cast<int>(frame)] = label;
  };
  if (v.is_object()) {
    for (auto& [label, f] : v.items()) {
      auto frame = asInteger(f);
      if (!frame) at.at(label).fail("must be a frame number");
      add(label, *frame, at.at(label));
    }
  } else if (v.is_array()) {
    for (size_t i = 0; i < v.size(); ++i) {
      // A null keeps the place of a frame without a label: ["open", null, "shut"] labels frames 1
      // and 3.
      if (v[i].is_null()) continue;
      if (!v[i].is_string()) at.at(i).fail("must be a label or null");
      add(v[i].get<std::string>(), static_cast<int64_t>(i + 1), at.at(i));
    }
  } else {
    at.fail("must be an object {\"label\": frame} or a list of labels by frame");
  }
  for (auto& [f, l] : byFrame) s.labels.emplace_back(l, f);
}

// A label's section: its frame up to the frame before the next label.
std::pair<int, int> section(const Symbol& s, int frame) {
  // With 30 frames and labels at 1, 10 and 20, the section at 10 is 10..19 and the one at 20 runs
  // to 30.
  int to = s.frames;
  for (auto& [l, f] : s.labels) {
    if (f > frame) to = std::min(to, f - 1);
  }
  return {frame, to};
}

// Gives the first and last frame, both included. A lone label covers its whole section and a lone
// number a single frame, while a label inside a pair stands for one frame: ["open", "shut"] ends
// on the frame of "shut", not at the end of its section.
std::pair<int, int> readSpan(const json& v, const Symbol& parent, const Ctx& at) {
  Ctx c = at.forSymbol(&parent);
  if (v.is_string()) return section(parent, c.frame(v));
  if (v.is_number_integer()) {
    int f = c.frame(v);
    return {f, f};
  }
  if (!v.is_array() || v.size() != 2) at.fail("must be [from, to], a frame number or a label");
  int from = c.at(0).frame(v[0]);
  int to = c.at(1).frame(v[1]);
  if (from > to)
    at.fail("span " + std::to_string(from) + ".." + std::to_string(to) + " ends before it starts");
  return {from, to};
}

// --- placements ---------------------------------------------------------------------------------

// The keys a placement may have, and the placements each belongs to.
enum Use : uint8_t { kCommon = 1, kArt = 2, kTextual = 4 };
// The values index kKeys and the slots of Members, so the order here has to match the order of
// that table.
enum class Key : uint8_t {
  name,
  symbol,
  shape,
  text,
  button,
  frames,
  x,
  y,
  width,
  height,
  scaleX,
  scaleY,
  rotation,
  alpha,
  visible,
  handCursor,
  pointer,
  childPointer,
  fields,
  w,
  h,
  fill,
  stroke,
  strokeWidth,
  radius,
  caption,
  captionSize,
  captionColour,
  size,
  colour,
  align,
  bold,
  wrap,
  count
};
struct KeyInfo {
  std::string_view name;
  uint8_t uses;
};
constexpr KeyInfo kKeys[] = {{"name", kCommon},       {"symbol", kCommon},    {"shape", kCommon},
                             {"text", kCommon},       {"button", kCommon},    {"frames", kCommon},
                             {"x", kCommon},          {"y", kCommon},         {"width", kCommon},
                             {"height", kCommon},     {"scaleX", kCommon},    {"scaleY", kCommon},
                             {"rotation", kCommon},   {"alpha", kCommon},     {"visible", kCommon},
                             {"handCursor", kCommon}, {"pointer", kCommon},   {"childPointer", kCommon},
                             {"fields", kCommon},     {"w", kArt | kTextual}, {"h", kArt | kTextual},
                             {"fill", kArt},          {"stroke", kArt},       {"strokeWidth", kArt},
                             {"radius", kArt},        {"caption", kArt},      {"captionSize", kArt},
                             {"captionColour", kArt}, {"size", kTextual},     {"colour", kTextual},
                             {"align", kTextual},     {"bold", kTextual},     {"wrap", kTextual}};
// Catches a key added to one list and not the other. It cannot see two entries swapped, so a new
// key must go at the same position in both.
static_assert(std::size(kKeys) == static_cast<size_t>(Key::count));

// A placement's members by key, found in one pass over the object, with the first key (in the
// object's order) that a placement of each kind may not have.
class Members {
 public:
  // Stores pointers into o, so the object must outlive this and stay unchanged.
  explicit Members(const json& o) {
    for (auto it = o.begin(); it != o.end(); ++it) {
      int k = indexOf(it.key());
      // An unknown key has no uses and is therefore foreign to every kind of placement. "fill" has
      // kArt, so it is foreign to the plain and textual sets but not to the art set.
      uint8_t uses = k < 0 ? 0 : kKeys[static_cast<size_t>(k)].uses;
      if (k >= 0) slot_[static_cast<size_t>(k)] = &*it;
      for (uint8_t allowed : kAllowed) {
        // The first foreign key stays, as later ones find the entry taken; the message then names
        // the same key on each run.
        if (!(uses & allowed) && !foreign_[allowed]) foreign_[allowed] = &it.key();
      }
    }
  }
  const json* operator[](Key k) const { return slot_[static_cast<size_t>(k)]; }
  static std::string_view name(Key k) { return kKeys[static_cast<size_t>(k)].name; }
  // The first key outside `allowed` (one of kAllowed), or null.
  const std::string* foreign(uint8_t allowed) const { return foreign_[allowed]; }

  static constexpr uint8_t kAllowed[] = {kCommon, kCommon | kArt, kCommon | kTextual};

 private:
  static int indexOf(std::string_view key) {
    // By length first: most keys are told apart by it, the rest by a few comparisons.
    static const auto bySize = [] {
      std::array<std::vector<int>, 16> out;
      // The name's length is the index, so a name in kKeys must stay below 16 characters; the
      // longest now has 13.
      for (size_t i = 0; i < std::size(kKeys); ++i) out[kKeys[i].name.size()].push_back(static_cast<int>(i));
      return out;
    }();
    // A key too long for the table cannot be a known one, and this keeps the index below in range.
    if (key.size() >= bySize.size()) return -1;
    for (int i : bySize[key.size()]) {
      if (kKeys[static_cast<size_t>(i)].name == key) return i;
    }
    return -1;
  }
  std::array<const json*, static_cast<size_t>(Key::count)> slot_{};
  // The index is a set of use bits: 1, 3 and 5 are filled, for the three sets in kAllowed.
  std::array<const std::string*, 8> foreign_{};  // by allowed uses
};

const char* kindWord(Placement::Kind k) {
  switch (k) {
    case Placement::Kind::Symbol:
      return "symbol";
    case Placement::Kind::Shape:
      return "shape";
    case Placement::Kind::Text:
      return "text";
    case Placement::Kind::Button:
      return "button";
  }
  return "";
}

// The readers above for the member `k` of a placement.
std::optional<double> number(const Members& m, Key k, const Ctx& at) {
  return number(m[k], Members::name(k), at);
}
std::optional<double> atLeastZero(const Members& m, Key k, const Ctx& at) {
  return atLeastZero(m[k], Members::name(k), at);
}
std::optional<double> positive(const Members& m, Key k, const Ctx& at) {
  return positive(m[k], Members::name(k), at);
}
std::optional<bool> boolean(const Members& m, Key k, const Ctx& at) {
  return boolean(m[k], Members::name(k), at);
}
const std::string* text(const Members& m, Key k, const Ctx& at) { return text(m[k], Members::name(k), at); }
std::optional<uint32_t> colour(const Members& m, Key k, const Ctx& at) {
  return colour(m[k], Members::name(k), at);
}

// The member k must be present, because its text is dereferenced unchecked. readPlacement() picks
// k from the members it found.
ArtForm readForm(const Members& m, Key k, const Ctx& at) {
  const std::string* f = text(m, k, at);
  if (*f == "rect") return ArtForm::Rect;
  if (*f == "ellipse") return ArtForm::Ellipse;
  at.at(Members::name(k)).fail("unknown form \"" + *f + "\" (use \"rect\" or \"ellipse\")");
}

// Overwrites what the file gives and leaves the other defaults of the art in place. The form has
// been read separately by readForm().
void readArt(const Members& m, Art& art, const Ctx& at) {
  assign(art.w, atLeastZero(m, Key::w, at));
  assign(art.h, atLeastZero(m, Key::h, at));
  assign(art.fill, colour(m, Key::fill, at));
  assign(art.stroke, colour(m, Key::stroke, at));
  assign(art.strokeWidth, atLeastZero(m, Key::strokeWidth, at));
  assign(art.radius, atLeastZero(m, Key::radius, at));
  if (auto* c = text(m, Key::caption, at)) art.caption = *c;
  assign(art.captionSize, positive(m, Key::captionSize, at));
  assign(art.captionColour, colour(m, Key::captionColour, at));
}

void readText(const Members& m, Placement& p, const Ctx& at) {
  // Dereferenced without a check: the caller gets here when the "text" member is present, and a
  // member of another type has thrown.
  p.text = *text(m, Key::text, at);
  assign(p.textW, atLeastZero(m, Key::w, at));
  assign(p.textH, atLeastZero(m, Key::h, at));
  assign(p.textStyle.size, positive(m, Key::size, at));
  assign(p.textStyle.colour, colour(m, Key::colour, at));
  if (auto* a = text(m, Key::align, at)) {
    if (*a == "left") {
      p.textStyle.align = TextAlign::Left;
    } else if (*a == "centre") {
      p.textStyle.align = TextAlign::Centre;
    } else if (*a == "right") {
      p.textStyle.align = TextAlign::Right;
    } else {
      at.at("align").fail("unknown alignment \"" + *a + "\" (use \"left\", \"centre\" or \"right\")");
    }
  }
  assign(p.textStyle.bold, boolean(m, Key::bold, at));
  assign(p.textStyle.wrap, boolean(m, Key::wrap, at));
}

void readFields(const json& v, Placement& p, const Ctx& at) {
  if (!v.is_object()) at.fail("must be an object of named values");
  for (auto& [k, x] : v.items()) {
    if (k.empty()) at.fail("a field name must not be empty");
    if (x.is_boolean()) {
      p.fields[k] = x.get<bool>();
    } else if (x.is_number() && std::isfinite(x.get<double>())) {
      // Whole numbers become double as well, so a field's number has one type however it was
      // written.
      p.fields[k] = x.get<double>();
    } else if (x.is_string()) {
      p.fields[k] = x.get<std::string>();
    } else {
      at.at(k).fail("must be a number, true, false or a text");
    }
  }
}

// Reads one placement within its parent symbol. The parent's frames and labels must already be
// filled in, since the default span and the "frames" member depend on them; its other contents are
// not consulted.
Placement readPlacement(const json& o, const Symbol& parent, const Ctx& entry) {
  if (!o.is_object()) entry.fail("a placement must be an object");
  Members m(o);
  Placement p;
  // The name comes first so that the context made from it can be used in the messages about the
  // remaining members.
  if (auto* n = text(m, Key::name, entry)) {
    if (n->empty()) entry.at("name").fail("an instance name must not be empty");
    // Dots separate the names of a display path, as in cupboard1.tabcup, so a name that contains
    // one would be ambiguous there.
    if (n->find('.') != std::string::npos) entry.at("name").fail("an instance name must not contain \".\"");
    p.name = *n;
  }
  Ctx at = entry.named(p.name);
  int kinds = 0;
  // Presence is counted, not validity: "symbol": null counts as a symbol and is then refused as
  // not being a text.
  for (Key k : {Key::symbol, Key::shape, Key::text, Key::button}) kinds += m[k] ? 1 : 0;
  if (kinds != 1) at.fail("needs exactly one of \"symbol\", \"shape\", \"text\" or \"button\"");
  if (m[Key::symbol]) {
    p.kind = Placement::Kind::Symbol;
    p.symbol = *text(m, Key::symbol, at);
    if (p.symbol.empty()) at.at("symbol").fail("a symbol name must not be empty");
  } else if (m[Key::shape]) {
    p.kind = Placement::Kind::Shape;
  } else if (m[Key::text]) {
    p.kind = Placement::Kind::Text;
  } else {
    p.kind = Placement::Kind::Button;
  }
  bool art = p.kind == Placement::Kind::Shape || p.kind == Placement::Kind::Button;
  // Must come out as one of the sets in kAllowed, since foreign() has no entry for others. Shape
  // or button gives 3, text gives 5 and symbol gives 1; art and textual exclude each other because
  // exactly one kind was found.
  uint8_t allowed = kCommon | (art ? kArt : 0) | (p.kind == Placement::Kind::Text ? kTextual : 0);
  if (const std::string* key = m.foreign(allowed))
    at.fail("unknown key \"" + *key + "\" for a " + kindWord(p.kind) + " placement");

  if (art) {
    p.art.form = readForm(m, p.kind == Placement::Kind::Shape ? Key::shape : Key::button, at);
    readArt(m, p.art, at);
  }
  if (p.kind == Placement::Kind::Text) readText(m, p, at);

  // Without "frames" a placement lasts through the parent's whole timeline.
  std::tie(p.from, p.to) = std::pair{1, parent.frames};
  if (auto* f = m[Key::frames]) std::tie(p.from, p.to) = readSpan(*f, parent, at.at("frames"));
  assign(p.x, number(m, Key::x, at));
  assign(p.y, number(m, Key::y, at));
  // The target is itself optional and stays unset when the member is absent, so a missing width
  // remains distinct from a width of 0.
  if (auto w = atLeastZero(m, Key::width, at)) p.width = w;
  if (auto h = atLeastZero(m, Key::height, at)) p.height = h;
  assign(p.scaleX, number(m, Key::scaleX, at));
  assign(p.scaleY, number(m, Key::scaleY, at));
  assign(p.rotation, number(m, Key::rotation, at));
  if (auto a = number(m, Key::alpha, at)) {
    if (*a < 0 || *a > 1) at.at("alpha").fail("must be within 0..1");
    p.alpha = *a;
  }
  assign(p.visible, boolean(m, Key::visible, at));
  if (auto v = boolean(m, Key::handCursor, at)) p.handCursor = v;
  if (auto v = boolean(m, Key::pointer, at)) p.pointerEnabled = v;
  if (auto v = boolean(m, Key::childPointer, at)) p.childrenPointerEnabled = v;
  if (auto* f = m[Key::fields]) readFields(*f, p, at.at("fields"));
  return p;
}

// Two live children of one name on one frame would make lookup by name ambiguous.
void checkNameOverlaps(const Symbol& s, const Ctx& at) {
  // The keys are views of the names held in s.children, so the children must not be changed while
  // this map is in use.
  std::map<std::string_view, std::vector<size_t>> byName;
  for (size_t i = 0; i < s.children.size(); ++i) {
    if (!s.children[i].name.empty()) byName[s.children[i].name].push_back(i);
  }
  for (auto& [name, indices] : byName) {
    // Sorted by first frame, with the index breaking ties, so that a placement need only be
    // compared with the one reaching furthest before it, not with every other.
    std::sort(indices.begin(), indices.end(), [&](size_t a, size_t b) {
      return std::pair(s.children[a].from, a) < std::pair(s.children[b].from, b);
    });
    size_t reach = indices.front();
    for (size_t k = 1; k < indices.size(); ++k) {
      const Placement& p = s.children[indices[k]];
      // Both ends of a span are included, so touching counts. If children[0] lasts 10..20 and
      // children[1] of the same name 1..10, the error stands at children[1], the later in the
      // file, and names children[0] and frame 10.
      if (p.from <= s.children[reach].to) {
        at.at(std::max(indices[k], reach))
            .named(p.name)
            .fail("instance name \"" + p.name + "\" is also used by children[" +
                  std::to_string(std::min(indices[k], reach)) + "] on frame " + std::to_string(p.from));
      }
      if (p.to > s.children[reach].to) reach = indices[k];
    }
  }
}

// --- symbols ------------------------------------------------------------------------------------

int actionFrame(const std::string& key, const Symbol& s, const Ctx& at) {
  int f = 0;
  // A key made of digits is a frame number even if a label is spelled the same way; "12a" is
  // looked up as a label.
  if (!key.empty() && std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), f);
    // A number too large for int sets ec and gets the same message as one outside the timeline.
    if (ec != std::errc() || end != key.data() + key.size() || f < 1 || f > s.frames) {
      at.fail("frame " + key + " is outside 1.." + std::to_string(s.frames));
    }
    return f;
  }
  // Frame numbers start at 1, so 0 from frameOf() means that the label is unknown.
  if ((f = s.frameOf(key))) return f;
  at.fail("unknown label \"" + key + "\"");
}

// A symbol's frames and labels: what its placements and actions refer to.
void readTimeline(const json& o, Symbol& s, const Ctx& at) {
  if (auto* f = member(o, "frames")) {
    auto n = asInteger(*f);
    if (!n) at.at("frames").fail("must be a whole number");
    if (*n < 1 || *n > kMaxFrames) {
      at.at("frames").fail("must be within 1.." + std::to_string(kMaxFrames) + ", not " + std::to_string(*n));
    }
    // Narrowed after the range check, so the value fits.
    s.frames = static_cast<int>(*n);
  }
  if (auto* l = member(o, "labels")) readLabels(*l, s, at.at("labels"));
}

// Reads a whole symbol and takes o apart as it goes: the behaviour object and the action lists are
// moved out, so o must not be used for them afterwards.
SymbolDraft readSymbol(const std::string& name, json& o, const std::string& file, const Ctx& at) {
  at.allowKeys(o, {"frames", "labels", "children", "behaviour", "actions"});
  SymbolDraft d{std::make_shared<Symbol>(), {}};
  Symbol& s = *d.symbol;
  s.name = name;
  s.file = file;
  // Has to precede the placements and actions, which resolve labels and check frames against s.
  readTimeline(o, s, at);

  if (auto* c = member(o, "children")) {
    Ctx cat = at.at("children");
    if (!c->is_array()) cat.fail("must be a list of placements");
    // Checked before the reservation and the reading, so that an oversized list is refused before
    // work is spent on it.
    if (c->size() > kMaxChildrenPerSymbol) {
      cat.fail("more than " + std::to_string(kMaxChildrenPerSymbol) + " placements");
    }
    s.children.reserve(c->size());
    for (size_t i = 0; i < c->size(); ++i) s.children.push_back(readPlacement((*c)[i], s, cat.at(i)));
    checkNameOverlaps(s, cat);
  }

  if (auto b = o.find("behaviour"); b != o.end()) {
    Ctx bat = at.at("behaviour");
    if (!b->is_object()) bat.fail("must be an object {\"kind\": ..., parameters}");
    const std::string* kind = text(*b, "kind", bat);
    if (!kind || kind->empty()) bat.fail("needs \"kind\": \"<behaviour kind>\"");
    // Copied before the move below, because `kind` points into the object that is moved. The
    // "kind" member is then erased, leaving just the parameters.
    s.behaviour = *kind;
    s.params = std::move(*b);  // the document is ours: move, do not copy
    s.params.erase("kind");
  }

  if (auto a = o.find("actions"); a != o.end()) {
    Ctx aat = at.at("actions");
    if (!a->is_object()) aat.fail("must be an object {\"frame or label\": [actions]}");
    for (auto& [key, list] : a->items()) {
      int f = actionFrame(key, s, aat.at(key));
      // Two different keys can mean one frame, such as "5" and a label on frame 5. The spelling
      // used first is kept in actionKeys so that the message can quote it.
      if (d.actionKeys.count(f)) {
        aat.at(key).fail("frame " + std::to_string(f) + " already has actions under \"" + d.actionKeys[f] +
                         "\"");
      }
      if (!list.is_array()) aat.at(key).fail("must be a list of actions");
      d.actionKeys[f] = key;
      // The list is handed on as it stands: here it is checked to be an array, and its entries are
      // not looked at.
      s.actions[f] = std::move(list);
    }
  }
  return d;
}

}  // namespace

// Parses a library text into a document, or throws with the file's name. The size is checked
// before parsing, so an oversized text costs nothing more.
json parseLibraryJson(std::string_view text, const std::string& file) {
  if (text.size() > kMaxLibraryBytes) {
    Ctx(file).fail("larger than " + std::to_string(kMaxLibraryBytes) + " bytes");
  }
  // Nearly every file is plain: read it quickly, and let the tracked parser name any problem.
  if (json doc; readPlainJson(text, kMaxJsonDepth, doc)) return doc;
  ParseTracker tracker(file);
  try {
    // std::ref makes the parser call this tracker and not a copy of it. The last two arguments let
    // errors throw and allow comments in the text.
    return json::parse(text.begin(), text.end(), std::ref(tracker), true, true);
  } catch (const json::exception& e) {  // parse errors, and numbers too large for a double
    std::string m = e.what();
    if (auto close = m.find("] "); m.rfind("[json.exception", 0) == 0 && close != std::string::npos) {
      m.erase(0, close + 2);
    }
    Ctx(file).fail(m);
  }
}

namespace {

// A symbol whose body is this large is read in pieces side by side: each of its other members,
// and its placements in runs of about this many bytes. A level's own symbol holds a third of its
// library, and read whole it kept the other threads waiting.
constexpr size_t kPieceBytes = 4 << 10;

// The document is depth 0, its members 1, each symbol's body 2, the body's members 3 and each
// placement 4: cut out, each is read as deep as it stands.
constexpr int kBodyDepth = kMaxJsonDepth - 2, kMemberDepth = kMaxJsonDepth - 3,
              kPlacementDepth = kMaxJsonDepth - 4;

// One symbol's body cut into pieces, and the pieces as they are read.
struct PiecedSymbol {
  size_t symbol = 0;                 // in the library's members
  std::vector<PlainMember> members;  // of the body; the placements are read in runs instead
  std::vector<json> values;          // one per member (the placements' stays empty)
  std::vector<PlainPieces> large;    // per member: a large one's pieces (its scripts, its data)
  std::vector<std::string_view> placements;
  std::vector<std::pair<size_t, size_t>> runs;  // [from, to) of placements
  std::vector<std::vector<Placement>> read;     // one per run
  Symbol timeline;                              // the frames and labels its placements read
};

bool isPlacements(const PlainMember& m) { return m.key == "children"; }

// Cuts a large symbol's body into pieces and reads its frames and labels; false when anything
// is unusual (the symbol is then read whole, or the serial path names the problem).
bool cutIntoPieces(std::string_view body, const Ctx& at, PiecedSymbol& p) {
  if (!splitPlainObject(body, p.members)) return false;
  auto children = std::find_if(p.members.begin(), p.members.end(), isPlacements);
  // A symbol without placements, or with a list that cannot be split plainly, is left to be read
  // whole.
  if (children == p.members.end() || !splitPlainArray(children->value, p.placements)) return false;
  json timeline = json::object();
  for (const PlainMember& m : p.members) {
    // These two are needed before the runs can be read, since each run resolves its spans against
    // them. They are read again with the body in assemble().
    if (m.key != "frames" && m.key != "labels") continue;
    if (!readPlainJson(m.value, kMemberDepth, timeline[m.key])) return false;
  }
  readTimeline(timeline, p.timeline, at);
  size_t from = 0, bytes = 0;
  for (size_t i = 0; i < p.placements.size(); ++i) {
    bytes += p.placements[i].size();
    // A run closes once it holds 4096 bytes, or at the last placement. Placements of 3000, 2000
    // and 500 bytes give the runs [0, 2) and [2, 3); an empty list gives none.
    if (bytes >= kPieceBytes || i + 1 == p.placements.size()) {
      p.runs.emplace_back(from, i + 1);
      from = i + 1, bytes = 0;
    }
  }
  // The result lists get their full size now, before the tasks start, so that each task fills its
  // own slot and nothing is reallocated under another thread.
  p.values.resize(p.members.size());
  p.large.resize(p.members.size());
  for (size_t m = 0; m < p.members.size(); ++m) {
    // Members from 8192 bytes up are cut further. When the cut fails, the entry is reset to have
    // no pieces, and the member is then read as one task.
    if (!isPlacements(p.members[m]) && p.members[m].value.size() >= 2 * kPieceBytes &&
        !p.large[m].cut(p.members[m].value, kMemberDepth, kPieceBytes))
      p.large[m] = {};
  }
  p.read.resize(p.runs.size());
  return true;
}

// A pieced symbol's draft from its pieces, as readSymbol makes it from the whole body.
SymbolDraft assemble(PiecedSymbol& p, const std::string& name, const std::string& file, const Ctx& at) {
  json body = json::object();
  for (size_t m = 0; m < p.members.size(); ++m) {
    // The placements are already read, so they are left out of the rebuilt body, and readSymbol()
    // then applies its checks to the other members.
    if (isPlacements(p.members[m])) continue;
    body[p.members[m].key] = p.large[m].pieces() ? p.large[m].assemble() : std::move(p.values[m]);
  }
  SymbolDraft d = readSymbol(name, body, file, at);
  Symbol& s = *d.symbol;
  size_t count = 0;
  for (const auto& run : p.read) count += run.size();
  if (count > kMaxChildrenPerSymbol) at.fail("too many placements");  // the serial path words it
  s.children.reserve(count);
  // Runs are joined in order, which restores the placements' order in the file and with it the
  // indices used in messages.
  for (auto& run : p.read) std::move(run.begin(), run.end(), std::back_inserter(s.children));
  // readSymbol() saw no children, so its own overlap check did not happen. It has to wait until
  // the runs are joined, as two placements of one name may lie in different runs.
  checkNameOverlaps(s, at.at("children"));
  return d;
}

// The symbols of a plain library text parsed and read in parallel; empty when the text is not
// plain, is unusual in any way or has an error anywhere (the serial path then names it).
std::optional<LibraryDraft> draftInParallel(std::string_view text, const std::string& file,
                                            WorkerPool& pool) {
  if (text.size() > kMaxLibraryBytes) return std::nullopt;
  std::vector<PlainMember> top, members;
  // Splits the document and, in the same call, its "symbols" member.
  if (!splitPlainObject(text, top, "symbols", &members) || top.size() != 2) return std::nullopt;
  std::string_view nameText, symbolsText;
  for (const PlainMember& m : top) {
    if (m.key == "library") {
      nameText = m.value;
    } else if (m.key == "symbols") {
      symbolsText = m.value;
    } else {
      return std::nullopt;
    }
  }
  json name;
  // Read one level less deep than the document may be, because the name is a member of it.
  if (!readPlainJson(nameText, kMaxJsonDepth - 1, name) || !name.is_string() ||
      name.get_ref<const std::string&>().empty())
    return std::nullopt;
  if (symbolsText.front() != '{' || members.size() > kMaxSymbolsPerLoad) return std::nullopt;
  auto at = [&](size_t i) { return Ctx(file).at("symbols").at(members[i].key); };

  // What the threads do: a symbol whole, a member of a pieced one (or a piece of a large
  // member), or a run of its placements.
  struct Task {
    // For Whole, symbolOrPiece indexes the library's members; for the other kinds it indexes
    // `pieced`. `part` is a member of the body, or a run for Run, and `piece` is used by
    // MemberPiece alone.
    size_t bytes, symbolOrPiece, part, piece = 0;
    enum { Whole, Member, MemberPiece, Run } kind;
  };
  std::vector<PiecedSymbol> pieced;
  std::vector<Task> tasks;
  try {
    for (size_t i = 0; i < members.size(); ++i) {
      if (members[i].key.empty()) return std::nullopt;
      // Symbols below 8192 bytes stay whole. If a larger one cannot be cut, the half-filled p is
      // dropped and the symbol becomes a single task too.
      if (PiecedSymbol p;
          members[i].value.size() >= 2 * kPieceBytes && cutIntoPieces(members[i].value, at(i), p)) {
        p.symbol = i;
        // The tasks carry pieced.size() as their index, which is the place p takes when it is
        // pushed afterwards, so the push has to come after them.
        for (size_t m = 0; m < p.members.size(); ++m) {
          if (isPlacements(p.members[m])) continue;
          for (size_t k = 0; k < p.large[m].pieces(); ++k)
            tasks.push_back({p.large[m].bytes(k), pieced.size(), m, k, Task::MemberPiece});
          if (!p.large[m].pieces())
            tasks.push_back({p.members[m].value.size(), pieced.size(), m, 0, Task::Member});
        }
        for (size_t r = 0; r < p.runs.size(); ++r) {
          auto [from, to] = p.runs[r];
          // Measured from the start of the first placement to the end of the last, separators
          // included; the size serves to order the tasks.
          size_t bytes = static_cast<size_t>(p.placements[to - 1].end() - p.placements[from].begin());
          tasks.push_back({bytes, pieced.size(), r, 0, Task::Run});
        }
        pieced.push_back(std::move(p));
      } else {
        tasks.push_back({members[i].value.size(), i, 0, 0, Task::Whole});
      }
    }
  } catch (...) {
    // A bad timeline throws while a symbol is cut. The exception is dropped because the serial
    // route meets the problem again and reports it.
    return std::nullopt;
  }
  // The largest first, so that the last to finish is a small one.
  std::stable_sort(tasks.begin(), tasks.end(),
                   [](const Task& a, const Task& b) { return a.bytes > b.bytes; });

  // One slot per symbol, in file order, so tasks can finish in whatever order without sharing a
  // slot.
  std::vector<std::optional<SymbolDraft>> drafts(members.size());
  bool read = runUntilFailure(pool, tasks.size(), [&](size_t k) {
    const Task& t = tasks[k];
    if (t.kind == Task::Whole) {
      json body;  // what the symbol does not keep is freed on this thread
      if (!readPlainJson(members[t.symbolOrPiece].value, kBodyDepth, body)) return false;
      drafts[t.symbolOrPiece] = readSymbol(members[t.symbolOrPiece].key, body, file, at(t.symbolOrPiece));
      return true;
    }
    PiecedSymbol& p = pieced[t.symbolOrPiece];
    if (t.kind == Task::Member) return readPlainJson(p.members[t.part].value, kMemberDepth, p.values[t.part]);
    if (t.kind == Task::MemberPiece) return p.large[t.part].read(t.piece);
    Ctx placements = at(p.symbol).at("children");
    auto [from, to] = p.runs[t.part];
    p.read[t.part].reserve(to - from);
    // The index counts in the whole list, not in the run, so a placement's context is the same as
    // in a serial read. p.timeline is shared by the runs and is not changed while they are read.
    for (size_t i = from; i < to; ++i) {
      json o;
      if (!readPlainJson(p.placements[i], kPlacementDepth, o)) return false;
      p.read[t.part].push_back(readPlacement(o, p.timeline, placements.at(i)));
    }
    return true;
  });
  if (!read) return std::nullopt;
  try {
    // Done after the tasks have ended, since a symbol needs its members and its runs complete.
    // Duplicate action frames, overlapping names and similar problems can still throw here.
    for (PiecedSymbol& p : pieced) drafts[p.symbol] = assemble(p, members[p.symbol].key, file, at(p.symbol));
  } catch (...) {
    return std::nullopt;
  }

  LibraryDraft lib;
  lib.name = name.get<std::string>();
  lib.file = file;
  std::vector<size_t> byName(members.size());
  for (size_t i = 0; i < byName.size(); ++i) byName[i] = i;
  // The serial route walks a JSON object whose keys are kept sorted, so the drafts are put in key
  // order here to give the same list. Indices are sorted because the drafts still stand in file
  // order.
  std::sort(byName.begin(), byName.end(),
            [&](size_t a, size_t b) { return members[a].key < members[b].key; });
  lib.symbols.reserve(byName.size());
  // The slots are all filled by now: whole symbols by their tasks and cut ones by assemble().
  for (size_t i : byName) lib.symbols.push_back(std::move(*drafts[i]));
  return lib;
}

}  // namespace

// True from 32768 bytes up. draftLibrary() does not ask this itself, so a caller that wants the
// threshold has to apply it when it chooses whether to pass a pool.
bool worthDraftingInParallel(size_t textBytes) { return textBytes >= (32u << 10); }

// Without a pool, or with one thread, the text is read serially. A failed parallel attempt costs
// its time and nothing else: its partial results are discarded and the serial read starts from the
// text.
LibraryDraft draftLibrary(std::string_view text, const std::string& file, WorkerPool* pool) {
  if (pool && pool->threads() > 1) {
    if (auto lib = draftInParallel(text, file, *pool)) return std::move(*lib);
  }
  return readLibrary(parseLibraryJson(text, file), file);
}

// Takes the document by value because readSymbol() moves parts out of it; a caller that still
// needs its document must pass a copy.
LibraryDraft readLibrary(json doc, const std::string& file) {
  Ctx at(file);
  at.allowKeys(doc, {"library", "symbols"});
  LibraryDraft lib;
  lib.file = file;
  const std::string* name = text(doc, "library", at);
  if (!name || name->empty()) at.fail("needs \"library\": \"<name>\"");
  lib.name = *name;
  json* symbols = doc.contains("symbols") ? &doc["symbols"] : nullptr;
  if (!symbols || !symbols->is_object()) at.fail("needs \"symbols\": {\"<name>\": {...}, ...}");
  Ctx sat = at.at("symbols");
  if (symbols->size() > kMaxSymbolsPerLoad)
    sat.fail("more than " + std::to_string(kMaxSymbolsPerLoad) + " symbols");
  // The entries come in key order, not in the order of the file, so with several faulty symbols
  // the one with the smallest name is reported.
  for (auto& [symbolName, body] : symbols->items()) {
    if (symbolName.empty()) sat.fail("a symbol name must not be empty");
    lib.symbols.push_back(readSymbol(symbolName, body, file, sat.at(symbolName)));
  }
  return lib;
}

}  // namespace velmora
