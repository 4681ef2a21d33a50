// Cost of checking a downloaded package against its shipped digest: SHA-256 over 10 MB, the
// upper end of a level package. Compare with bench/compare_openssl.sh.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/net/digest.h"

namespace {

std::vector<uint8_t> tenMegabytes() {
  std::vector<uint8_t> bytes(10u << 20);
  uint32_t x = 2463534242u;
  for (uint8_t& b : bytes) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    b = static_cast<uint8_t>(x);
  }
  return bytes;
}

void BM_DigestMatches10MB(benchmark::State& state) {
  static const std::vector<uint8_t> bytes = tenMegabytes();
  static const std::string expected = velmora::sha256Hex(bytes);
  for (auto _ : state) {
    bool ok = velmora::digestMatches(bytes, expected);
    benchmark::DoNotOptimize(ok);
    if (!ok) state.SkipWithError("digest mismatch");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_DigestMatches10MB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
