/*
 * Checks SHA-256 hashing against known digests, the streaming Sha256 object against the one-shot
 * sha256Hex, and digestMatches against good and malformed expected strings. The digest of "abc"
 * serves as the fixed point in all three tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/net/digest.h"

using namespace velmora;

namespace {

std::vector<uint8_t> bytesOf(std::string_view s) { return {s.begin(), s.end()}; }

constexpr const char* kAbc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

}  // namespace

TEST(Digest, KnownVectors) {
  EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(sha256Hex("abc"), kAbc);
  // A million bytes is exactly 15,625 blocks of 64, so the padding needs a block of its own.
  EXPECT_EQ(sha256Hex(std::string(1'000'000, 'a')),
            "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(Digest, StreamingEqualsOneShotAndRestarts) {
  std::string text(100'003, '\0');
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(i * 31 + 7);
  Sha256 sha;
  // 4097 is 64 blocks plus one byte, so the second update starts in the middle of a block and must
  // join the carried byte.
  sha.update(std::string_view(text).substr(0, 4097));
  sha.update(std::string_view(text).substr(4097));
  EXPECT_EQ(toHex(sha.finish()), sha256Hex(text));
  // The same object is used again without a reset: finish() has to leave it ready for a new
  // message.
  sha.update("abc");
  EXPECT_EQ(toHex(sha.finish()), kAbc);
}

struct MatchCase {
  const char* name;
  std::string expected;
  bool matches;
};

class DigestMatch : public testing::TestWithParam<MatchCase> {};

TEST_P(DigestMatch, WholeDigestOnly) {
  EXPECT_EQ(digestMatches(bytesOf("abc"), GetParam().expected), GetParam().matches);
}

// LastDigitDiffers and NonHex keep the full 64 characters, so a length check alone cannot refuse
// them; the other refused rows have 32, 65, 65 and 0 characters.
INSTANTIATE_TEST_SUITE_P(
    Digest, DigestMatch,
    testing::Values(MatchCase{"LowerCase", kAbc, true},
                    MatchCase{"UpperCase", "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD",
                              true},
                    MatchCase{"LastDigitDiffers", std::string(kAbc).substr(0, 63) + "e", false},
                    MatchCase{"Prefix", std::string(kAbc).substr(0, 32), false},
                    MatchCase{"TrailingNewline", std::string(kAbc) + "\n", false},
                    MatchCase{"ExtraDigit", std::string(kAbc) + "0", false},
                    MatchCase{"NonHex", "g" + std::string(kAbc).substr(1), false},
                    MatchCase{"Empty", "", false}),
    [](const auto& p) { return std::string(p.param.name); });
