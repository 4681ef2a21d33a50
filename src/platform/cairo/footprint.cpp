/*
 * Compares the display tree with the footprint of the last draw and marks the tiles whose pixels
 * may differ. Control starts in track(), which sets the scale, target size and glow count that the
 * other steps share, then enters compare(). That descends through plain containers that stayed in
 * place, moves unchanged subtrees out of the old footprint, and hands the rest to measure(),
 * damaging both old and new reach. Reuse consumes the old footprint, so the caller must go on with
 * the returned one.
 */
#include "platform/cairo/footprint.h"

#include <algorithm>
#include <cmath>

#include "platform/cairo/leaf_painter.h"
#include "platform/shape.h"
#include "platform/stage.h"

namespace velmora {

namespace {

// Antialiasing reaches into the pixels around a shape's exact edge.
constexpr double kEdgePixels = 1;

// Exact equality, with no tolerance: even a shift of a fraction of a pixel changes the antialiased
// edges.
bool sameMatrix(const cairo_matrix_t& a, const cairo_matrix_t& b) {
  return a.xx == b.xx && a.yx == b.yx && a.xy == b.xy && a.yy == b.yy && a.x0 == b.x0 && a.y0 == b.y0;
}

// Leaves that would be painted, counting no further than `limit`.
int countLeaves(const DisplayObject& o, int limit) {
  int n = isLeaf(o) ? 1 : 0;
  for (const auto& c : o.children()) {
    // With limit 2 and three shapes, the first two bring n to 2 and the third is not visited.
    if (n >= limit) break;
    if (c->shows()) n += countLeaves(*c, limit - n);
  }
  return n;
}

bool glows(const DisplayObject& o) { return o.glow() && o.glow()->alpha > 0; }

cairo_matrix_t deviceMatrix(const DisplayObject& o, const cairo_matrix_t& parent) {
  Matrix lm = o.localMatrix();
  cairo_matrix_t local{lm.a, lm.b, lm.c, lm.d, lm.tx, lm.ty}, m;
  // Cairo applies the first operand first: the object's own transform, then its parent's.
  cairo_matrix_multiply(&m, &local, &parent);
  return m;
}

}  // namespace

void DeviceBox::unite(const DeviceBox& o) {
  // An empty box sits at the origin by default, so merging it would stretch the union to (0, 0).
  if (o.empty()) return;
  if (empty()) {
    *this = o;
    return;
  }
  x0 = std::min(x0, o.x0), y0 = std::min(y0, o.y0), x1 = std::max(x1, o.x1), y1 = std::max(y1, o.y1);
}

bool DeviceBox::overlaps(const DeviceBox& o) const {
  // Strict comparisons: boxes that share just an edge, such as 0..128 and 128..256, do not
  // overlap.
  return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
}

DeviceBox toDevice(const cairo_matrix_t& m, const Rect& r) {
  if (r.empty()) return {};
  double xs[4] = {r.x, r.right(), r.x, r.right()}, ys[4] = {r.y, r.y, r.bottom(), r.bottom()};
  DeviceBox b;
  for (int i = 0; i < 4; ++i) {
    cairo_matrix_transform_point(&m, &xs[i], &ys[i]);
    // Seeded from the first transformed corner, since the zeros of a default box would pull in the
    // origin. All four corners are needed because a rotation can make any of them the extreme.
    if (i == 0) b = {xs[0], ys[0], xs[0], ys[0]};
    b.x0 = std::min(b.x0, xs[i]), b.y0 = std::min(b.y0, ys[i]);
    b.x1 = std::max(b.x1, xs[i]), b.y1 = std::max(b.y1, ys[i]);
  }
  return b;
}

bool isLeaf(const DisplayObject& o) {
  return o.kind() == DisplayObject::Kind::Shape || o.kind() == DisplayObject::Kind::TextField;
}

// Alpha on a single leaf can be applied to the leaf itself, but several leaves faded one by one
// would show through each other where they overlap. Counting to 2 settles it.
bool paintsAsGroup(const DisplayObject& o) { return glows(o) || (o.alpha() < 1 && countLeaves(o, 2) > 1); }

// Children are not looked at, so a change below must show in the version. The lock tells the same
// object from a new one allocated at a freed address.
bool Footprint::sameAs(const DisplayObject& o, const cairo_matrix_t& m, double alpha) const {
  return address == &o && version == o.version() && inherited == alpha && sameMatrix(matrix, m) &&
         object.lock().get() == &o;
}

// Tile counts round up: a width of 300 gives (300 + 127) / 128 = 3 columns. A negative size
// becomes zero and leaves no tiles.
Damage::Damage(int w, int h)
    : w_(std::max(w, 0)),
      h_(std::max(h, 0)),
      cols_((w_ + kTileW - 1) / kTileW),
      rows_((h_ + kTileH - 1) / kTileH),
      dirty_(static_cast<size_t>(cols_ * rows_), false) {}

void Damage::add(const DeviceBox& b) {
  if (b.empty() || b.x1 <= 0 || b.x0 >= w_ || b.y1 <= 0 || b.y0 >= h_) return;  // out of sight
  int c0 = std::max(0, static_cast<int>(std::floor(b.x0)) / kTileW);
  // The right edge is exclusive: x1 = 128 ends in column 0, since (128 - 1) / 128 = 0, while 128.5
  // rounds up to 129 and reaches column 1.
  int c1 = std::min(cols_ - 1, static_cast<int>(std::ceil(b.x1) - 1) / kTileW);
  int r0 = std::max(0, static_cast<int>(std::floor(b.y0)) / kTileH);
  int r1 = std::min(rows_ - 1, static_cast<int>(std::ceil(b.y1) - 1) / kTileH);
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) dirty_[static_cast<size_t>(r * cols_ + c)] = true;
  }
}

void Damage::addAll() { std::fill(dirty_.begin(), dirty_.end(), true); }

bool Damage::empty() const { return std::find(dirty_.begin(), dirty_.end(), true) == dirty_.end(); }

size_t Damage::tileCount() const {
  return static_cast<size_t>(std::count(dirty_.begin(), dirty_.end(), true));
}

// Edge tiles are cut to the target: at width 300, column 2 spans 256..300.
DeviceBox Damage::tile(int col, int row) const {
  return {static_cast<double>(col * kTileW), static_cast<double>(row * kTileH),
          static_cast<double>(std::min(w_, (col + 1) * kTileW)),
          static_cast<double>(std::min(h_, (row + 1) * kTileH))};
}

std::vector<DeviceBox> Damage::tiles() const {
  std::vector<DeviceBox> out;
  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c < cols_; ++c) {
      if (dirty_[static_cast<size_t>(r * cols_ + c)]) out.push_back(tile(c, r));
    }
  }
  return out;
}

std::vector<DeviceBox> Damage::runs() const {
  std::vector<DeviceBox> out;
  for (const DeviceBox& t : tiles()) {
    // Tiles arrive row by row from the left, so checking the last run is enough. Dirty columns 0,
    // 1 and 3 give 0..256 and 384..512. Edges are whole numbers, so the exact comparison holds.
    if (!out.empty() && out.back().y0 == t.y0 && out.back().x1 == t.x0) {
      out.back().x1 = t.x1;
    } else {
      out.push_back(t);
    }
  }
  return out;
}

Footprint FootprintTracker::track(const DisplayObject& stage, double scaleX, double scaleY, Footprint* old,
                                  Damage& damage) {
  scaleX_ = scaleX, scaleY_ = scaleY;
  targetW_ = Stage::kWidth * scaleX, targetH_ = Stage::kHeight * scaleY;
  glowing_ = 0;
  cairo_matrix_t scale;
  cairo_matrix_init_scale(&scale, scaleX, scaleY);
  Footprint out;
  // The footprint returned for a hidden stage has no address, so the next visible draw matches
  // nothing and measures afresh.
  if (!stage.shows()) {
    if (old) damage.add(old->reach);
    return out;
  }
  compare(stage, deviceMatrix(stage, scale), 1, old, out, damage);
  return out;
}

Footprint FootprintTracker::measure(const DisplayObject& o, const cairo_matrix_t& m, double inherited) {
  Footprint f;
  f.object = o.weak_from_this(), f.address = &o, f.version = o.version();
  f.matrix = m, f.inherited = inherited, f.composed = paintsAsGroup(o);
  if (o.kind() == DisplayObject::Kind::Shape) {
    const Art& art = static_cast<const Shape&>(o).art();
    // The cheap bound is tried where there is a caption to lay out and no glowing ancestor.
    // Without a caption the exact reach is taken at once.
    DeviceBox bound = glowing_ || art.caption.empty() ? DeviceBox{} : toDevice(m, shapeBound(art));
    f.reach = !bound.empty() && outOfSight(bound) ? bound : toDevice(m, shapeReach(art, text_));
  } else if (o.kind() == DisplayObject::Kind::TextField) {
    const auto& field = static_cast<const TextField&>(o);
    DeviceBox bound = glowing_ ? DeviceBox{} : toDevice(m, textFieldBound(field));
    f.reach = !bound.empty() && outOfSight(bound) ? bound : toDevice(m, textFieldReach(field, text_));
  }
  if (!f.reach.empty()) {
    f.reach = {f.reach.x0 - kEdgePixels, f.reach.y0 - kEdgePixels, f.reach.x1 + kEdgePixels,
               f.reach.y1 + kEdgePixels};
  }
  // Raised just around the children, so siblings measured later are unaffected.
  glowing_ += glows(o);
  measureChildren(o, m, inherited * o.alpha(), f);
  glowing_ -= glows(o);
  // Runs after the children have joined, so the halo surrounds the whole content. A blur of 0
  // counts as 1: at scale 2 it adds 1 * 2 + 1 = 3 pixels.
  if (glows(o) && !f.reach.empty()) {
    // The halo spreads by the blur radius around the content (as the painter clips it).
    double rx = std::max(o.glow()->blur, 1.0) * scaleX_ + 1, ry = std::max(o.glow()->blur, 1.0) * scaleY_ + 1;
    f.reach = {f.reach.x0 - rx, f.reach.y0 - ry, f.reach.x1 + rx, f.reach.y1 + ry};
  }
  return f;
}

bool FootprintTracker::outOfSight(const DeviceBox& b) const {
  return b.x1 + kEdgePixels < 0 || b.y1 + kEdgePixels < 0 || b.x0 - kEdgePixels > targetW_ ||
         b.y0 - kEdgePixels > targetH_;
}

void FootprintTracker::measureChildren(const DisplayObject& o, const cairo_matrix_t& m, double alpha,
                                       Footprint& out) {
  for (const auto& c : o.children()) {
    // Hidden children get no entry, so indices here need not match those of o.children().
    if (!c->shows()) continue;
    out.children.push_back(measure(*c, deviceMatrix(*c, m), alpha));
    out.reach.unite(out.children.back().reach);
  }
}

void FootprintTracker::compare(const DisplayObject& o, const cairo_matrix_t& m, double inherited,
                               Footprint* old, Footprint& out, Damage& damage) {
  if (old && old->sameAs(o, m, inherited)) {
    // Moving leaves the old entry hollow; the parent's kept flags stop it from being read again.
    out = std::move(*old);
    return;
  }
  // Only a plain container that stayed in place can be compared child by child.
  bool inPlace = old && old->address == &o && !isLeaf(o) && !old->composed && !paintsAsGroup(o) &&
                 old->inherited == inherited && sameMatrix(old->matrix, m) && old->object.lock().get() == &o;
  if (!inPlace) {
    // Where it was must be repainted as well as where it is now, or a moved object leaves its old
    // image behind.
    if (old) damage.add(old->reach);
    out = measure(o, m, inherited);
    damage.add(out.reach);
    return;
  }
  out.object = old->object, out.address = &o, out.version = o.version();
  out.matrix = m, out.inherited = inherited, out.composed = false;
  // A container that fades without becoming a group is not damaged itself: the new product fails
  // sameAs() in its drawn children, which are then damaged one by one.
  double alpha = inherited * o.alpha();
  std::vector<bool> kept(old->children.size(), false);
  size_t next = 0;  // old children are searched from where the last match was
  bool reordered = false;
  for (const auto& c : o.children()) {
    if (!c->shows()) continue;
    Footprint* before = nullptr;
    for (size_t k = 0; k < old->children.size() && !before; ++k) {
      // Wraps round, so an unchanged order matches at the first step. If A, B, C becomes A, C, the
      // search for C starts at B and finds it one step on.
      size_t i = (next + k) % old->children.size();
      if (!kept[i] && old->children[i].address == c.get()) before = &old->children[i];
    }
    if (before) {
      size_t i = static_cast<size_t>(before - old->children.data());
      // A match behind the last one means a swap: for A, B, C turned into B, A, C, B sets next to
      // 2 and A is found at 0. Removals and insertions alone do not trigger it.
      reordered = reordered || i < next;
      kept[i] = true, next = i + 1;
    }
    Footprint child;
    compare(*c, deviceMatrix(*c, m), alpha, before, child, damage);
    out.reach.unite(child.reach);
    out.children.push_back(std::move(child));
  }
  for (size_t i = 0; i < kept.size(); ++i) {
    // Whatever was not matched has been removed or hidden, so the pixels it covered need
    // repainting.
    if (!kept[i]) damage.add(old->children[i].reach);
  }
  // Children that changed places change what covers what wherever they are.
  if (reordered) damage.add(old->reach), damage.add(out.reach);
}

}  // namespace velmora
