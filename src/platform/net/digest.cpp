// SHA-256 through OpenSSL's EVP interface, one call per block so large buffers run at the
// library's full speed; the library is opened on first use (see crypto_library.h).
#include "platform/net/digest.h"

#include "platform/net/crypto_library.h"

#include <optional>
#include <stdexcept>

namespace velmora {
namespace {

// Requires two digits per byte, 64 characters in all, and gives up at the first pair that is not
// hexadecimal, so a shortened or padded value never becomes a digest to compare with.
std::optional<Sha256Digest> parseHex(std::string_view hex) {
  Sha256Digest out{};
  if (hex.size() != out.size() * 2) return std::nullopt;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (size_t i = 0; i < out.size(); ++i) {
    int hi = nibble(hex[2 * i]);
    int lo = nibble(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // The first digit of a pair is the high half: "3f" gives 3 << 4 | 15 = 63.
    out[i] = static_cast<uint8_t>(hi << 4 | lo);
  }
  return out;
}

// The EVP calls report success as 1, so 0 and negative results both throw; digestMatches relies on
// the exception type to turn a failure into a mismatch.
void check(int ok, const char* what) {
  if (ok != 1) throw std::runtime_error(what);
}

}  // namespace

void Sha256::FreeCtx::operator()(evp_md_ctx_st* ctx) const { cryptoLibrary().mdCtxFree(ctx); }

Sha256::Sha256() : ctx_(cryptoLibrary().mdCtxNew()) {
  if (!ctx_) throw std::runtime_error("EVP_MD_CTX_new failed");
  const CryptoLibrary& c = cryptoLibrary();
  // ctx_ is already constructed here, so its FreeCtx deleter still releases the context if this
  // throws.
  check(c.digestInit(ctx_.get(), c.sha256(), nullptr), "EVP_DigestInit_ex failed");
}

Sha256::~Sha256() = default;

void Sha256::update(std::span<const uint8_t> bytes) {
  check(cryptoLibrary().digestUpdate(ctx_.get(), bytes.data(), bytes.size()), "EVP_DigestUpdate failed");
}

void Sha256::update(std::string_view bytes) {
  check(cryptoLibrary().digestUpdate(ctx_.get(), bytes.data(), bytes.size()), "EVP_DigestUpdate failed");
}

Sha256Digest Sha256::finish() {
  Sha256Digest out{};
  unsigned int size = 0;
  const CryptoLibrary& c = cryptoLibrary();
  check(c.digestFinal(ctx_.get(), out.data(), &size), "EVP_DigestFinal_ex failed");
  // A finished context takes no more updates until it is set up again, which readies it for the
  // next message; if this fails, the digest just computed is lost to the exception.
  check(c.digestInit(ctx_.get(), c.sha256(), nullptr), "EVP_DigestInit_ex failed");
  return out;
}

Sha256Digest sha256(std::span<const uint8_t> bytes) {
  Sha256Digest out{};
  unsigned int size = 0;
  const CryptoLibrary& c = cryptoLibrary();
  check(c.digest(bytes.data(), bytes.size(), out.data(), &size, c.sha256(), nullptr), "EVP_Digest failed");
  return out;
}

std::string toHex(const Sha256Digest& digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(digest.size() * 2);
  for (uint8_t b : digest) {
    // High half first, the order parseHex reads: 0x3f becomes '3', then 'f'.
    hex.push_back(kDigits[b >> 4]);
    hex.push_back(kDigits[b & 0xf]);
  }
  return hex;
}

std::string sha256Hex(std::span<const uint8_t> bytes) { return toHex(sha256(bytes)); }

std::string sha256Hex(std::string_view bytes) {
  return sha256Hex(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

bool digestMatches(std::span<const uint8_t> bytes, std::string_view expectedHex) {
  std::optional<Sha256Digest> expected = parseHex(expectedHex);
  // Refused before any hashing: an empty or malformed expected value matches no bytes, whatever
  // their digest.
  if (!expected) return false;
  try {
    Sha256Digest actual = sha256(bytes);
    return cryptoLibrary().memcmp(actual.data(), expected->data(), actual.size()) == 0;
  } catch (const std::runtime_error&) {
    return false;  // no digest, no match
  }
}

}  // namespace velmora
