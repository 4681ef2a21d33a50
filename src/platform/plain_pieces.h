#pragma once
// A large plain JSON object or array cut into pieces that are read apart (side by side, on as
// many threads as there are), then put together into the value readPlainJson reads from the
// whole text. Members or items are read in runs of about the piece size; one larger than twice
// that is cut in turn.
//
// The rule that is easy to break: like readPlainJson, it reads exactly what the general parser
// would or gives up. When cut() or any piece's read() returns false, the caller reads the
// whole text the usual way, which names the problem.
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace velmora {

class PlainPieces {
 public:
  // Cuts `text` (one object or array, as a member's value stands: no blanks around it) read
  // `maxDepth` deep, as readPlainJson would read it; false when it is not one.
  bool cut(std::string_view text, int maxDepth, size_t pieceBytes);

  size_t pieces() const { return runs_.size(); }
  size_t bytes(size_t piece) const;
  // Reads one piece; different pieces may be read at once on different threads.
  bool read(size_t piece);
  // The whole value, once every piece was read; once.
  nlohmann::json assemble();

 private:
  // One object or array: its members' or items' texts, and what each was read or put together as.
  struct Node {
    bool object = false;
    int depth = 0;  // how deep each member or item is read
    std::vector<std::string> keys;
    std::vector<std::string_view> texts;
    std::vector<nlohmann::json> values;
    std::vector<size_t> inner;  // per member: the node it was cut into, or kWhole
  };
  struct Run {
    size_t node, from, to;  // [from, to) of the node's members, none of them cut in turn
  };
  static constexpr size_t kWhole = static_cast<size_t>(-1);

  size_t cutNode(std::string_view text, int maxDepth);
  nlohmann::json assembleNode(size_t node);

  size_t pieceBytes_ = 0;
  std::vector<std::unique_ptr<Node>> nodes_;  // the first is the whole value
  std::vector<Run> runs_;
};

}  // namespace velmora
