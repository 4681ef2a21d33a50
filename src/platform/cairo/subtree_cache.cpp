/*
 * Entries are keyed by object address and stamped with the current frame whenever entry() hands
 * them out; sweep() drops those without that stamp, then advances the frame, so it belongs after
 * the frame's last lookup.
 */
#include "platform/cairo/subtree_cache.h"

#include <algorithm>

namespace velmora {

void DeviceBox::unite(const DeviceBox& o) {
  // An empty box adds nothing: its zero corners would otherwise stretch the union to the origin.
  if (o.empty()) return;
  if (empty()) {
    *this = o;
    return;
  }
  x0 = std::min(x0, o.x0), y0 = std::min(y0, o.y0), x1 = std::max(x1, o.x1), y1 = std::max(y1, o.y1);
}

bool SubtreeCache::Entry::matches(const DisplayObject& o, const cairo_matrix_t& m) const {
  return version == o.version() && matrix.xx == m.xx && matrix.yx == m.yx && matrix.xy == m.xy &&
         matrix.yy == m.yy && matrix.x0 == m.x0 && matrix.y0 == m.y0;
}

SubtreeCache::Entry* SubtreeCache::entry(const DisplayObject& o) {
  std::weak_ptr<const DisplayObject> weak = o.weak_from_this();
  if (weak.expired()) return nullptr;
  Entry& e = entries_[&o];
  // A newly added entry has no object yet, so it starts over here too.
  if (e.object.lock().get() != &o) e = Entry{weak};
  e.lastUsed = frame_;
  return &e;
}

void SubtreeCache::sweep() {
  std::erase_if(entries_, [this](const auto& kv) { return kv.second.lastUsed != frame_; });
  ++frame_;
}

size_t SubtreeCache::rasters() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                           [](const auto& kv) { return kv.second.raster != nullptr; }));
}

}  // namespace velmora
