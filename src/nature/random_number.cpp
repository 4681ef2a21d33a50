/*
 * Fills a pool with the range in ascending order, then moves one drawn entry at a time to the
 * result until the pool is empty.
 */
#include "nature/random_number.h"

#include <cmath>
#include <cstddef>

namespace velmora {

std::vector<int> randomNumber::generateRandom(int a, int b, const Draw& draw) {
  std::vector<int> result;
  if (a > b) return result;
  std::vector<int> pool;
  pool.reserve(static_cast<size_t>(b - a) + 1);
  // Wider than int, so the step past b cannot overflow when b is the largest int.
  for (long long v = a; v <= b; ++v) pool.push_back(static_cast<int>(v));
  result.reserve(pool.size());
  while (!pool.empty()) {
    double r = draw();
    // The negated test also catches NaN.
    if (!(r >= 0.0) || r >= 1.0) r = 0.0;  // a broken source must not index past the pool
    // With three left, r below 0.25 gives index 0, below 0.75 index 1, otherwise 2.
    double at = std::floor(r * static_cast<double>(pool.size() - 1) + 0.5);
    auto index = static_cast<size_t>(at);
    if (index >= pool.size()) index = pool.size() - 1;
    result.push_back(pool[index]);
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
  }
  return result;
}

std::vector<int> randomNumber::generateRandom(int a, int b, Random& random) {
  return generateRandom(a, b, [&random] { return random.next(); });
}

}  // namespace velmora
