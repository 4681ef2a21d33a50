#pragma once
// `randomNumber`: deals the integers of a closed range in random order (tiles, cards, cells).
// The draw is deliberately not a uniform shuffle: each step takes the pool index
// round(r * (n - 1)) with halves up, so the two ends of the pool are drawn half as often as
// the inner entries. Puzzles were tuned with this draw; replacing it with std::shuffle would
// change every deal.
#include <functional>
#include <vector>

#include "platform/services/random.h"

namespace velmora {

class randomNumber {
 public:
  // A uniform number in [0, 1).
  using Draw = std::function<double()>;

  // Each of a..b exactly once; empty when a is above b.
  static std::vector<int> generateRandom(int a, int b, const Draw& draw);
  static std::vector<int> generateRandom(int a, int b, Random& random);
};

}  // namespace velmora
