#pragma once
// SHA-256 for level packages: the digest that ships with the game decides whether downloaded
// bytes may be parsed at all. Compare whole digests only; a prefix or a malformed expected
// value must never count as a match.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace velmora {

using Sha256Digest = std::array<uint8_t, 32>;

// Streaming digest for data that arrives in pieces; feed it large blocks.
class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  void update(std::span<const uint8_t> bytes);
  void update(std::string_view bytes);
  // Ends the digest; the object starts over afterwards.
  Sha256Digest finish();

 private:
  struct FreeCtx {
    void operator()(evp_md_ctx_st* ctx) const;
  };
  std::unique_ptr<evp_md_ctx_st, FreeCtx> ctx_;
};

Sha256Digest sha256(std::span<const uint8_t> bytes);
std::string toHex(const Sha256Digest& digest);  // 64 lower-case hex digits
std::string sha256Hex(std::span<const uint8_t> bytes);
std::string sha256Hex(std::string_view bytes);

// True only when expectedHex is exactly 64 hex digits (either case) naming the digest of bytes.
bool digestMatches(std::span<const uint8_t> bytes, std::string_view expectedHex);

}  // namespace velmora
