#include "platform/plain_json.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velmora {

using nlohmann::json;

namespace {

// Reads one value; every member returns false to give up.
class PlainReader {
 public:
  PlainReader(std::string_view text, int maxDepth)
      : p_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth) {}

  bool document(json& out) {
    if (p_ != end_ && static_cast<unsigned char>(*p_) == 0xEF) return false;  // a byte order mark
    if (!blanks() || !value(out, 0) || !blanks()) return false;
    return p_ == end_;
  }

  // A document that is one object: its members, and those of its member `nestedKey` when that
  // is an object. Keys are read and blanks skipped as document() does; values only skipped.
  bool split(std::vector<PlainMember>& out, std::string_view nestedKey, std::vector<PlainMember>* nested) {
    if (p_ != end_ && static_cast<unsigned char>(*p_) == 0xEF) return false;
    if (!blanks() || p_ == end_ || *p_ != '{' || !members(out, nestedKey, nested)) return false;
    return blanks() && p_ == end_;
  }

  bool splitArray(std::vector<std::string_view>& out) {
    if (p_ != end_ && static_cast<unsigned char>(*p_) == 0xEF) return false;
    if (!blanks() || p_ == end_ || *p_ != '[') return false;
    if (Next n = opened(']'); n != Next::More) return n == Next::End && blanks() && p_ == end_;
    for (;;) {
      const char* start = p_;
      if (!skipValue()) return false;
      out.emplace_back(start, static_cast<size_t>(p_ - start));
      if (Next n = afterItem(']'); n != Next::More) return n == Next::End && blanks() && p_ == end_;
    }
  }

 private:
  static bool endsWord(char c) {
    switch (c) {
      case ',':
      case ':':
      case '{':
      case '}':
      case '[':
      case ']':
      case '"':
      case '/':
      case ' ':
      case '\t':
      case '\n':
      case '\r':
        return true;
      default:
        return false;
    }
  }

  bool members(std::vector<PlainMember>& out, std::string_view nestedKey, std::vector<PlainMember>* nested) {
    if (Next n = opened('}'); n != Next::More) return n == Next::End;
    for (;;) {
      std::string key;
      if (!memberKey(key)) return false;
      const char* start = p_;
      if (nested && key == nestedKey && p_ != end_ && *p_ == '{') {
        if (!members(*nested, {}, nullptr)) return false;
        nested = nullptr;
      } else if (!skipValue()) {
        return false;
      }
      out.push_back({std::move(key), std::string_view(start, static_cast<size_t>(p_ - start))});
      if (Next n = afterItem('}'); n != Next::More) return n == Next::End;
    }
  }

  enum class Next { End, More, Bad };
  // Past the opening bracket of an object or an array: an empty one ends at once.
  Next opened(char close) {
    ++p_;
    if (!blanks()) return Next::Bad;
    if (p_ != end_ && *p_ == close) {
      ++p_;
      return Next::End;
    }
    return Next::More;
  }
  // A member's key and its colon, with the blanks around them.
  bool memberKey(std::string& key) {
    if (p_ == end_ || *p_ != '"' || !text(key) || !blanks()) return false;
    if (p_ == end_ || *p_ != ':') return false;
    ++p_;
    return blanks();
  }
  // After an item of an object or an array: its closing bracket ends it, a comma asks for
  // another item.
  Next afterItem(char close) {
    if (!blanks() || p_ == end_) return Next::Bad;
    if (*p_ == close) {
      ++p_;
      return Next::End;
    }
    if (*p_ != ',') return Next::Bad;
    ++p_;
    return blanks() ? Next::More : Next::Bad;
  }

  // Passes over one value without judging it: brackets matched, texts and comments passed
  // over; false only where the value cannot end. Whatever it passes over is read again.
  bool skipValue() {
    if (p_ == end_) return false;
    if (*p_ != '{' && *p_ != '[') {  // a text, a number or a literal: up to what ends it
      if (*p_ == '"') return skipText();
      const char* start = p_;
      while (p_ != end_ && !endsWord(*p_)) ++p_;
      return p_ != start;
    }
    size_t depth = 0;
    bool inText = false;  // the fast path left off inside a text
    while (p_ != end_) {
      if (skipBlocks(depth, inText)) return true;
      if (inText) {
        if (!skipText(p_)) return false;
        inText = false;
        continue;
      }
      skipPlain();
      if (p_ == end_) break;
      switch (*p_) {
        case '"':
          if (!skipText(p_ + 1)) return false;
          continue;
        case '/':
          if (!blanks()) return false;
          continue;
        case '{':
        case '[':
          ++depth;
          break;
        case '}':
        case ']':
          if (--depth == 0) {
            ++p_;
            return true;
          }
          break;
        default:
          break;
      }
      ++p_;
    }
    return false;
  }

  // The fast path of skipValue: whole blocks of 16 bytes at a time, as long as a block holds no
  // backslash and no slash (escapes and comments are left to the byte by byte path, which then
  // finds its texts' ends on its own, since the blocks before held no backslash). Within a block,
  // a byte is inside a text when an odd number of quotes comes before it (counting from the
  // text the block began in). True when the value's closing bracket was found, with p_ past it.
  bool skipBlocks([[maybe_unused]] size_t& depth, [[maybe_unused]] bool& inText) {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\'), slash = _mm_set1_epi8('/'),
                  lower = _mm_set1_epi8(0x20), open = _mm_set1_epi8('{'), close = _mm_set1_epi8('}');
    while (end_ - p_ >= 16) {
      __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p_));
      auto bits = [](__m128i m) { return static_cast<unsigned>(_mm_movemask_epi8(m)); };
      if (bits(_mm_or_si128(_mm_cmpeq_epi8(v, backslash), _mm_cmpeq_epi8(v, slash)))) return false;
      __m128i folded = _mm_or_si128(v, lower);  // '[' and ']' as '{' and '}'
      unsigned quotes = bits(_mm_cmpeq_epi8(v, quote));
      unsigned inside = quotes;  // each bit: an odd number of quotes up to and including it
      inside ^= inside << 1, inside ^= inside << 2, inside ^= inside << 4, inside ^= inside << 8;
      if (inText) inside = ~inside;
      unsigned opens = bits(_mm_cmpeq_epi8(folded, open)) & ~inside;
      unsigned closes = bits(_mm_cmpeq_epi8(folded, close)) & ~inside;
      if (bitCount(closes) < depth) {
        depth += bitCount(opens);
        depth -= bitCount(closes);
      } else {
        for (unsigned brackets = opens | closes; brackets; brackets &= brackets - 1) {
          unsigned at = static_cast<unsigned>(__builtin_ctz(brackets));
          if (opens >> at & 1) {
            ++depth;
          } else if (--depth == 0) {
            p_ += at + 1;
            return true;
          }
        }
      }
      inText = (inside >> 15 & 1) != 0;  // the block's last byte inside a text
      p_ += 16;
    }
#endif
    return false;
  }

  // Passes over a text's plain bytes (not a quote, a backslash, a control byte or one of UTF-8)
  // 16 at a time, up to the first block that holds another.
  void skipPlainText() {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\'), lower = _mm_set1_epi8(0x20);
    while (end_ - p_ >= 16) {
      __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p_));
      // Signed, bytes of 0x80 and above are below 0x20 too.
      __m128i stops = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)),
                                   _mm_cmplt_epi8(v, lower));
      if (unsigned bits = static_cast<unsigned>(_mm_movemask_epi8(stops))) {
        p_ += __builtin_ctz(bits);
        return;
      }
      p_ += 16;
    }
#endif
  }

  // The bits set in a block's mask (without the library call a build for any x86-64 makes of it).
  static size_t bitCount(unsigned x) {
    x = x - ((x >> 1) & 0x5555u);
    x = (x & 0x3333u) + ((x >> 2) & 0x3333u);
    x = (x + (x >> 4)) & 0x0F0Fu;
    return (x + (x >> 8)) & 0x1Fu;
  }

  // Up to the closing quote: the first one not escaped by an odd run of backslashes.
  // `from` is the text's first byte, or where a text was taken up again (no backslash before it).
  bool skipText() { return skipText(p_ + 1); }
  bool skipText(const char* from) {
    for (const char* q = from; q != end_; ++q) {
      q = static_cast<const char*>(std::memchr(q, '"', static_cast<size_t>(end_ - q)));
      if (!q) return false;
      const char* run = q;
      while (run != from && run[-1] == '\\') --run;
      if ((q - run) % 2 == 0) {
        p_ = q + 1;
        return true;
      }
    }
    return false;
  }

  // Past what skipValue need not look at: anything but quotes, slashes and brackets.
  void skipPlain() {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"'), slash = _mm_set1_epi8('/'), lower = _mm_set1_epi8(0x20),
                  open = _mm_set1_epi8('{'), close = _mm_set1_epi8('}');
    while (end_ - p_ >= 16) {
      __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p_));
      __m128i folded = _mm_or_si128(v, lower);  // '[' and ']' as '{' and '}'
      __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, slash)),
                                  _mm_or_si128(_mm_cmpeq_epi8(folded, open), _mm_cmpeq_epi8(folded, close)));
      if (int bits = _mm_movemask_epi8(hits)) {
        p_ += __builtin_ctz(static_cast<unsigned>(bits));
        return;
      }
      p_ += 16;
    }
#endif
    while (p_ != end_ && !kStructural[static_cast<unsigned char>(*p_)]) ++p_;
  }

  // What skipValue looks at inside a container.
  static constexpr auto kStructural = [] {
    std::array<bool, 256> is{};
    for (unsigned char c : std::string_view("\"/{}[]")) is[c] = true;
    return is;
  }();

  // Blanks and comments as the general parser skips them.
  bool blanks() {
    while (p_ != end_) {
      char c = *p_;
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
        ++p_;
      } else if (c == '/') {
        if (end_ - p_ < 2) return false;
        if (p_[1] == '/') {
          p_ += 2;
          while (p_ != end_ && *p_ != '\n' && *p_ != '\r') {
            if (*p_ == '\0') return false;
            ++p_;
          }
          if (p_ != end_) ++p_;
        } else if (p_[1] == '*') {
          p_ += 2;
          for (;;) {
            if (p_ == end_ || *p_ == '\0') return false;
            if (*p_ == '*' && p_ + 1 != end_ && p_[1] == '/') break;
            ++p_;
          }
          p_ += 2;
        } else {
          return false;
        }
      } else {
        return true;
      }
    }
    return true;
  }

  bool literal(std::string_view word) {
    if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
      return false;
    p_ += word.size();
    return true;
  }

  bool value(json& out, int depth) {
    if (p_ == end_) return false;
    switch (*p_) {
      case '{':
        return object(out, depth);
      case '[':
        return array(out, depth);
      case '"': {
        std::string s;
        if (!text(s)) return false;
        out = std::move(s);
        return true;
      }
      case 't':
        out = true;
        return literal("true");
      case 'f':
        out = false;
        return literal("false");
      case 'n':
        out = nullptr;
        return literal("null");
      default:
        return number(out);
    }
  }

  bool object(json& out, int depth) {
    if (depth >= maxDepth_) return false;
    out = json::object();
    auto& members = out.get_ref<json::object_t&>();
    if (Next n = opened('}'); n != Next::More) return n == Next::End;
    for (;;) {
      std::string key;
      if (!memberKey(key)) return false;
      auto [it, fresh] = members.emplace(std::move(key), nullptr);
      if (!fresh) return false;  // a duplicate key: the general parser names it
      if (!value(it->second, depth + 1)) return false;
      if (Next n = afterItem('}'); n != Next::More) return n == Next::End;
    }
  }

  bool array(json& out, int depth) {
    if (depth >= maxDepth_) return false;
    out = json::array();
    auto& items = out.get_ref<json::array_t&>();
    if (Next n = opened(']'); n != Next::More) return n == Next::End;
    for (;;) {
      items.emplace_back();
      if (!value(items.back(), depth + 1)) return false;
      if (Next n = afterItem(']'); n != Next::More) return n == Next::End;
    }
  }

  // One well-formed UTF-8 sequence of two to four bytes, as the general parser accepts them.
  bool utf8() {
    auto byte = [this](ptrdiff_t i) { return static_cast<unsigned char>(p_[i]); };
    unsigned char c = byte(0);
    auto ok = [&](int n, unsigned char lo, unsigned char hi) {
      if (end_ - p_ < n) return false;
      if (byte(1) < lo || byte(1) > hi) return false;
      for (int i = 2; i < n; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return false;
      }
      p_ += n;
      return true;
    };
    if (c >= 0xC2 && c <= 0xDF) return ok(2, 0x80, 0xBF);
    if (c == 0xE0) return ok(3, 0xA0, 0xBF);
    if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return ok(3, 0x80, 0xBF);
    if (c == 0xED) return ok(3, 0x80, 0x9F);
    if (c == 0xF0) return ok(4, 0x90, 0xBF);
    if (c >= 0xF1 && c <= 0xF3) return ok(4, 0x80, 0xBF);
    if (c == 0xF4) return ok(4, 0x80, 0x8F);
    return false;
  }

  bool text(std::string& out) {
    ++p_;  // the opening quote
    for (;;) {
      const char* run = p_;
      skipPlainText();
      while (p_ != end_) {
        auto c = static_cast<unsigned char>(*p_);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
        ++p_;
      }
      out.append(run, p_);
      if (p_ == end_) return false;
      auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        ++p_;
        return true;
      }
      if (c >= 0x80) {
        const char* start = p_;
        if (!utf8()) return false;
        out.append(start, p_);
        continue;
      }
      if (c != '\\' || end_ - p_ < 2) return false;
      char e = p_[1];
      p_ += 2;
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out += e;
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        default:
          return false;  // \u escapes and bad escapes: the general parser
      }
    }
  }

  static bool digit(char c) { return c >= '0' && c <= '9'; }

  // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)? as an unsigned, a signed or a double number,
  // as the general parser stores it.
  bool number(json& out) {
    const char* start = p_;
    bool negative = p_ != end_ && *p_ == '-';
    if (negative) ++p_;
    if (p_ == end_ || !digit(*p_)) return false;
    if (*p_ == '0') {
      ++p_;
    } else {
      while (p_ != end_ && digit(*p_)) ++p_;
    }
    bool whole = true;
    if (p_ != end_ && *p_ == '.') {
      whole = false;
      ++p_;
      if (p_ == end_ || !digit(*p_)) return false;
      while (p_ != end_ && digit(*p_)) ++p_;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      whole = false;
      ++p_;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_ || !digit(*p_)) return false;
      while (p_ != end_ && digit(*p_)) ++p_;
    }
    if (whole && negative) {
      int64_t v = 0;
      auto [end, ec] = std::from_chars(start, p_, v);
      if (ec != std::errc() || end != p_) return false;  // too large: the general parser
      out = v;
      return true;
    }
    if (whole) {
      uint64_t v = 0;
      auto [end, ec] = std::from_chars(start, p_, v);
      if (ec != std::errc() || end != p_) return false;
      out = v;
      return true;
    }
    double d = 0;
    auto [end, ec] = std::from_chars(start, p_, d);
    if (ec != std::errc() || end != p_) return false;
    out = d;
    return true;
  }

  const char* p_;
  const char* end_;
  int maxDepth_;
};

bool hasDuplicateKey(const std::vector<PlainMember>& members) {
  std::vector<std::string_view> keys;
  keys.reserve(members.size());
  for (const auto& m : members) keys.push_back(m.key);
  std::sort(keys.begin(), keys.end());
  return std::adjacent_find(keys.begin(), keys.end()) != keys.end();
}

}  // namespace

bool splitPlainObject(std::string_view text, std::vector<PlainMember>& out, std::string_view nestedKey,
                      std::vector<PlainMember>* nested) {
  std::vector<PlainMember> members, inner;
  if (!PlainReader(text, 0).split(members, nestedKey, nested ? &inner : nullptr)) return false;
  if (hasDuplicateKey(members) || hasDuplicateKey(inner)) return false;
  out = std::move(members);
  if (nested) *nested = std::move(inner);
  return true;
}

bool splitPlainArray(std::string_view text, std::vector<std::string_view>& out) {
  std::vector<std::string_view> items;
  if (!PlainReader(text, 0).splitArray(items)) return false;
  out = std::move(items);
  return true;
}

bool readPlainJson(std::string_view text, int maxDepth, json& out) {
  json value;
  if (!PlainReader(text, maxDepth).document(value)) return false;
  out = std::move(value);
  return true;
}

}  // namespace velmora
