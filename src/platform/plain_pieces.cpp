/*
 * Splits a large JSON container into runs of neighbouring members that can be parsed separately,
 * then joins the results. cut() builds a tree of nodes and a flat list of runs over them, read()
 * fills the value slots of one run, and assemble() walks the tree and moves the values out.
 */
#include "platform/plain_pieces.h"

#include <utility>

#include "platform/plain_json.h"

namespace velmora {

using nlohmann::json;

bool PlainPieces::cut(std::string_view text, int maxDepth, size_t pieceBytes) {
  nodes_.clear(), runs_.clear();
  pieceBytes_ = pieceBytes;
  return cutNode(text, maxDepth) != kWhole;
}

size_t PlainPieces::cutNode(std::string_view text, int maxDepth) {
  // The container is one level; what it holds is read one level less deep.
  if (text.empty() || maxDepth < 1) return kWhole;
  auto node = std::make_unique<Node>();
  node->depth = maxDepth - 1;
  if (text.front() == '{') {
    std::vector<PlainMember> members;
    if (!splitPlainObject(text, members)) return kWhole;
    node->object = true;
    for (PlainMember& m : members) {
      node->keys.push_back(std::move(m.key));
      node->texts.push_back(m.value);
    }
  } else if (text.front() != '[' || !splitPlainArray(text, node->texts)) {
    return kWhole;
  }
  // Stored before its members are cut, so the outermost container gets index 0, where assemble()
  // starts.
  const size_t index = nodes_.size();
  nodes_.push_back(std::move(node));
  // Stays valid while the recursion below grows nodes_, as the vector holds pointers to the nodes.
  Node& n = *nodes_[index];
  n.values.resize(n.texts.size());
  n.inner.assign(n.texts.size(), kWhole);
  size_t from = 0, bytes = 0;
  auto endRun = [&](size_t to) {
    if (to > from) runs_.push_back({index, from, to});
    bytes = 0;
  };
  // With pieceBytes_ 100 and items of 60, 50, 250 and 30 bytes, the first two make a run (110),
  // the third is cut in turn if it is a container, and the last is left to the final endRun.
  for (size_t i = 0; i < n.texts.size(); ++i) {
    if (n.texts[i].size() >= 2 * pieceBytes_) {
      size_t inner = cutNode(n.texts[i], n.depth);
      // On kWhole, as for a long string, the item stays in the current run and read() takes it
      // whole.
      if (inner != kWhole) {
        endRun(i);
        from = i + 1;
        nodes_[index]->inner[i] = inner;
        continue;
      }
    }
    bytes += n.texts[i].size();
    if (bytes >= pieceBytes_) {
      endRun(i + 1);
      from = i + 1;
    }
  }
  endRun(n.texts.size());
  return index;
}

size_t PlainPieces::bytes(size_t piece) const {
  const Run& r = runs_[piece];
  const Node& n = *nodes_[r.node];
  // Measured across the text, so keys and separators between the run's values count too; endRun
  // stores no empty run, so r.to - 1 is valid.
  return static_cast<size_t>(n.texts[r.to - 1].data() + n.texts[r.to - 1].size() - n.texts[r.from].data());
}

bool PlainPieces::read(size_t piece) {
  const Run& r = runs_[piece];
  Node& n = *nodes_[r.node];
  for (size_t i = r.from; i < r.to; ++i) {
    if (!readPlainJson(n.texts[i], n.depth, n.values[i])) return false;
  }
  return true;
}

json PlainPieces::assemble() { return nodes_.empty() ? json() : assembleNode(0); }

json PlainPieces::assembleNode(size_t index) {
  Node& n = *nodes_[index];
  json out = n.object ? json::object() : json::array();
  for (size_t i = 0; i < n.texts.size(); ++i) {
    json v = n.inner[i] == kWhole ? std::move(n.values[i]) : assembleNode(n.inner[i]);
    if (n.object) {
      out.emplace(std::move(n.keys[i]), std::move(v));
    } else {
      out.push_back(std::move(v));
    }
  }
  return out;
}

}  // namespace velmora
