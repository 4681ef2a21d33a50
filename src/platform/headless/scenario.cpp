/*
 * Turns the text of a scenario into a list of commands and a list of errors, one line at a time.
 * Each line is cut into tokens, the first token selects an entry of a command table, and that
 * entry's parser fills a ScenarioCommand from the remaining tokens. A step that fails returns a
 * non-empty reason, which is recorded for that line before the next one is read, so one pass
 * collects the errors of the whole text. Nothing is run here, and paths are checked for their
 * form, not for whether the object exists.
 */
#include "platform/headless/scenario.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <span>
#include <utility>

namespace velmora {

namespace {

// Quoting changes the meaning, so it is remembered: a bare 12 is a number, a quoted one is text,
// and a quoted first word never matches a command.
struct Token {
  std::string text;
  bool quoted = false;
};

// A parse step reports its reason here; an empty reason means success.
using Reason = std::string;

// Counting '\r' as space lets lines that end in CR LF parse like the others, since parseScenario
// splits at '\n' only.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Splits a line into tokens and cuts its comment; `text` receives the line without it.
Reason tokenize(std::string_view line, std::vector<Token>& out, std::string& text) {
  size_t i = 0, end = line.size();
  // The first problem is kept and scanning goes on, because `text` can be cut correctly only once
  // the start of the comment is known.
  Reason reason;
  while (i < end) {
    char c = line[i];
    if (isSpace(c)) {
      ++i;
      continue;
    }
    if (c == '#') break;
    Token t;
    if (c == '"') {
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < end) {
        char q = line[i++];
        if (q == '"') {
          closed = true;
          break;
        }
        if (q == '\\') {
          if (i < end && (line[i] == '"' || line[i] == '\\')) {
            t.text += line[i++];
            continue;
          }
          if (reason.empty()) reason = "only \\\" and \\\\ may follow a backslash";
          continue;
        }
        t.text += q;
      }
      // Without a closing quote a '#' cannot be told from quoted text, so the whole line is
      // reported, comment included.
      if (!closed) {
        text = std::string(trim(line));
        return "unterminated quoted text";
      }
      // A space, a comment or the end of the line must follow: "a"b is refused instead of becoming
      // two tokens.
      if (i < end && !isSpace(line[i]) && line[i] != '#' && reason.empty()) {
        reason = "text after a closing quote";
      }
    } else {
      size_t start = i;
      while (i < end && !isSpace(line[i]) && line[i] != '#') ++i;
      t.text.assign(line.substr(start, i - start));
      if (reason.empty() && t.text.find('"') != std::string::npos) reason = "a quote inside a word";
    }
    out.push_back(std::move(t));
  }
  text = std::string(trim(line.substr(0, i)));
  return reason;
}

// The number must fill the whole text: 1.5 passes, while 1.5x and +1 fail. from_chars also reads
// inf and nan, which the isfinite test turns away.
std::optional<double> parseNumber(std::string_view s) {
  double d = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
  if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(d)) return std::nullopt;
  return d;
}

// 1.5 fails because reading stops at the dot, and a value too large for int64_t fails with a range
// error. A minus sign passes here; parseAmount rejects negative values.
std::optional<int64_t> parseCount(std::string_view s) {
  int64_t n = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return std::nullopt;
  return n;
}

// Quotes are tested first, so a quoted true stays text. A bare word that is neither a boolean nor
// a number falls through to text as well.
Value literal(const Token& t) {
  if (t.quoted) return t.text;
  if (t.text == "true") return true;
  if (t.text == "false") return false;
  if (auto d = parseNumber(t.text)) return *d;
  return t.text;
}

struct ServiceKeys {
  std::string_view service;
  std::array<std::string_view, 3> names;  // empty: any non-empty name
};

// Unused slots of `names` stay empty. An empty first slot therefore means that the service takes
// any name, and later empty slots are skipped when matching.
constexpr ServiceKeys kServices[] = {
    {"store", {}},
    {"ads", {"banners", "interstitials", "caches"}},
    {"urls", {"count", "last"}},
    {"sound", {"playing", "starts"}},
    {"app", {"exited"}},
};

// Which paths a command accepts.
enum class PathUse { Object, Read, Write };

// An empty result alone does not mean a valid key: foo:bar gives no reason but known = false,
// whereas ads:foo gives known = true and a reason. Callers must look at both.
Reason checkService(std::string_view service, std::string_view name, bool& known) {
  for (const auto& s : kServices) {
    if (s.service != service) continue;
    known = true;
    if (name.empty()) return "a service key needs a name after ':'";
    if (s.names[0].empty()) return {};
    for (auto n : s.names) {
      if (!n.empty() && n == name) return {};
    }
    return "unknown service key " + std::string(service) + ":" + std::string(name);
  }
  known = false;
  return {};
}

Reason parsePath(std::string_view tok, PathUse use, ScenarioPath& out) {
  // For root.a.b:x the head is root.a.b, the first name root, the rest a.b and the property x.
  // Where a separator is absent, find returns npos and substr takes everything.
  size_t colon = tok.find(':');
  std::string_view head = tok.substr(0, colon);
  std::string_view first = head.substr(0, head.find('.'));
  if (first == "root" || first == "level") {
    out.base = first == "root" ? ScenarioPath::Base::Root : ScenarioPath::Base::Level;
    if (head.size() > first.size()) {
      std::string_view rest = head.substr(first.size() + 1);
      out.rest = std::string(rest);
      size_t from = 0;
      // Checks each piece between dots, so root. and root..a are refused. After a trailing dot
      // `from` equals the size of `rest`, where substr still gives an empty piece instead of
      // throwing.
      while (true) {
        size_t dot = rest.find('.', from);
        if (rest.substr(from, dot - from).empty()) return "an empty name in the path";
        if (dot == std::string_view::npos) break;
        from = dot + 1;
      }
    }
    if (colon != std::string_view::npos) {
      std::string_view prop = tok.substr(colon + 1);
      if (use == PathUse::Object) return "a pointer step takes an object, not a property";
      if (prop.empty()) return "a property name is missing after ':'";
      if (prop.find(':') != std::string_view::npos) return "more than one ':' in the path";
      out.prop = std::string(prop);
    } else if (use == PathUse::Write) {
      return "set needs PATH:FIELD";
    }
    return {};
  }
  if (colon != std::string_view::npos && use == PathUse::Read) {
    bool known = false;
    Reason r = checkService(head, tok.substr(colon + 1), known);
    if (known) {
      out.base = ScenarioPath::Base::Service;
      out.key = std::string(tok);
      return r;
    }
  }
  // A service that checkService does not know also ends here, so foo:bar gets this general
  // message.
  return use == PathUse::Read ? "a path starts at root or level, or names a service key"
                              : "a path starts at root or level";
}

bool parseOp(std::string_view s, CompareOp& op) {
  static constexpr std::pair<std::string_view, CompareOp> kOps[] = {
      {"==", CompareOp::Eq}, {"!=", CompareOp::Ne}, {"<", CompareOp::Lt},
      {"<=", CompareOp::Le}, {">", CompareOp::Gt},  {">=", CompareOp::Ge},
  };
  // Whole tokens are compared, so < cannot match the start of <= and the order of the table does
  // not matter.
  for (auto& [text, o] : kOps) {
    if (s == text) {
      op = o;
      return true;
    }
  }
  return false;
}

using Args = std::span<const Token>;  // the tokens after the command word

Reason argCount(const Args& a, size_t want, const char* usage) {
  if (a.size() == want) return {};
  if (a.size() < want) return std::string("missing arguments: ") + usage;
  // a[want] is the first surplus token; it exists because the size is greater than `want` here.
  return "unexpected '" + a[want].text + "' (" + usage + ")";
}

Reason parseAmount(const Args& a, const char* usage, int64_t max, ScenarioCommand& c) {
  if (Reason r = argCount(a, 1, usage); !r.empty()) return r;
  auto n = a[0].quoted ? std::nullopt : parseCount(a[0].text);
  if (!n || *n < 0) return "'" + a[0].text + "' is not a whole non-negative number";
  if (*n > max) return "'" + a[0].text + "' is more than a day";
  c.count = *n;
  return {};
}

// `press PATH`, `press X Y` and the same for `move`.
Reason parsePointer(const Args& a, const char* usage, ScenarioCommand& c) {
  // Two arguments are always taken as coordinates, so two paths fail with the message about
  // numbers, not with one about the count.
  if (a.size() == 2) {
    auto x = a[0].quoted ? std::nullopt : parseNumber(a[0].text);
    auto y = a[1].quoted ? std::nullopt : parseNumber(a[1].text);
    if (!x || !y) return std::string("X and Y must be numbers (") + usage + ")";
    c.point = Point{*x, *y};
    return {};
  }
  if (Reason r = argCount(a, 1, usage); !r.empty()) return r;
  // A quoted path is accepted like a bare one, which lets an object's name contain spaces or '#'.
  return parsePath(a[0].text, PathUse::Object, c.path);
}

Reason parseNoArgs(const Args& a, const char* usage) { return argCount(a, 0, usage); }

// `parse` receives the tokens after the command word. When it returns a reason the command is
// dropped, so it may fill fields before all checks are done.
struct CommandSyntax {
  std::string_view word;
  std::function<Reason(const Args&, ScenarioCommand&)> parse;
};

const std::vector<CommandSyntax>& commandTable() {
  using K = ScenarioCommand::Kind;
  // Built at the first call and kept, so the functions are not constructed again for each line.
  static const std::vector<CommandSyntax> table = {
      {"wait",
       [](const Args& a, ScenarioCommand& c) {
         c.kind = K::Wait;
         return parseAmount(a, "wait MS", kScenarioMaxWaitMs, c);
       }},
      {"frames",
       [](const Args& a, ScenarioCommand& c) {
         c.kind = K::Frames;
         return parseAmount(a, "frames N", kScenarioMaxFrames, c);
       }},
      {"tap",
       [](const Args& a, ScenarioCommand& c) {
         c.kind = K::Tap;
         if (Reason r = argCount(a, 1, "tap PATH"); !r.empty()) return r;
         return parsePath(a[0].text, PathUse::Object, c.path);
       }},
      {"press",
       [](const Args& a, ScenarioCommand& c) {
         c.kind = K::Press;
         return parsePointer(a, "press PATH or press X Y", c);
       }},
      {"move",
       [](const Args& a, ScenarioCommand& c) {
         c.kind = K::Move;
         return parsePointer(a, "move PATH or move X Y", c);
       }},
      {"release",
       [](const Args& a, ScenarioCommand& c) {
         c.kind = K::Release;
         return parseNoArgs(a, "release");
       }},
      {"key",
       [](const Args& a, ScenarioCommand& c) {
         c.kind = K::KeyBack;
         if (Reason r = argCount(a, 1, "key back"); !r.empty()) return r;
         return a[0].text == "back" && !a[0].quoted ? Reason{} : "the only key is back";
       }},
      {"deactivate",
       [](const Args& a, ScenarioCommand& c) {
         c.kind = K::Deactivate;
         return parseNoArgs(a, "deactivate");
       }},
      {"activate",
       [](const Args& a, ScenarioCommand& c) {
         c.kind = K::Activate;
         return parseNoArgs(a, "activate");
       }},
      {"set",
       [](const Args& a, ScenarioCommand& c) {
         c.kind = K::Set;
         if (Reason r = argCount(a, 2, "set PATH:FIELD VALUE"); !r.empty()) return r;
         c.value = literal(a[1]);
         return parsePath(a[0].text, PathUse::Write, c.path);
       }},
      {"expect",
       [](const Args& a, ScenarioCommand& c) {
         c.kind = K::Expect;
         // The operator must stand apart: root:x==3 is a single token and fails this count.
         if (Reason r = argCount(a, 3, "expect PATH[:PROP] OP VALUE"); !r.empty()) return r;
         if (a[1].quoted || !parseOp(a[1].text, c.op)) {
           return "'" + a[1].text + "' is not one of == != < <= > >=";
         }
         c.value = literal(a[2]);
         return parsePath(a[0].text, PathUse::Read, c.path);
       }},
      {"screenshot",
       [](const Args& a, ScenarioCommand& c) {
         c.kind = K::Screenshot;
         if (Reason r = argCount(a, 1, "screenshot FILE"); !r.empty()) return r;
         // Reason is spelled out because a lambda's return type is deduced and all its returns
         // must agree; a plain literal would not compile.
         if (a[0].text.empty()) return Reason("the file name is empty");
         c.file = a[0].text;
         return Reason{};
       }},
  };
  return table;
}

}  // namespace

std::string ScenarioError::message() const {
  return "line " + std::to_string(line) + ": " + text + ": " + reason;
}

const char* compareOpText(CompareOp op) {
  switch (op) {
    case CompareOp::Eq:
      return "==";
    case CompareOp::Ne:
      return "!=";
    case CompareOp::Lt:
      return "<";
    case CompareOp::Le:
      return "<=";
    case CompareOp::Gt:
      return ">";
    case CompareOp::Ge:
      return ">=";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

Scenario parseScenario(std::string_view source) {
  Scenario s;
  int number = 0;
  bool more = true;
  std::vector<Token> tokens;  // one line's, reused
  // What follows the last newline is a line too, possibly an empty one. Empty input thus makes one
  // blank line and yields neither commands nor errors.
  while (more) {
    size_t nl = source.find('\n');
    std::string_view line = source.substr(0, nl);
    more = nl != std::string_view::npos;
    if (more) source.remove_prefix(nl + 1);
    ++number;

    ScenarioCommand c;
    c.line = number;
    tokens.clear();
    Reason reason = tokenize(line, tokens, c.text);
    // Blank and comment lines are skipped but still counted, so reported numbers match the source.
    // The reason is tested too, because a line holding just an unterminated quote has no tokens
    // yet is an error.
    if (reason.empty() && tokens.empty()) continue;
    if (reason.empty()) {
      const auto& table = commandTable();
      auto syntax = std::find_if(table.begin(), table.end(), [&](const CommandSyntax& x) {
        return !tokens[0].quoted && x.word == tokens[0].text;
      });
      // At least one token exists here, so tokens[0] is valid and a lone command word passes an
      // empty span to its parser.
      reason = syntax == table.end() ? "unknown command '" + tokens[0].text + "'"
                                     : syntax->parse(Args(tokens).subspan(1), c);
    }
    if (reason.empty()) {
      s.commands.push_back(std::move(c));
    } else {
      s.errors.push_back({number, c.text, std::move(reason)});
    }
  }
  return s;
}

}  // namespace velmora
