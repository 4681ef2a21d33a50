#include "platform/cairo/renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/cairo/leaf_painter.h"
#include "platform/cairo/subtree_cache.h"
#include "platform/cairo/text_layouts.h"
#include "platform/shape.h"
#include "platform/stage.h"

namespace velmora {

namespace {

constexpr uint32_t kBackground = 0xFF303030;
// Curves are flattened to within this many pixels; finer is invisible on placeholder art.
constexpr double kTolerance = 0.3;
// Fewer leaves than this paint faster than a raster is made.
constexpr int kMinRasterLeaves = 8;
// The halo: rings of offset copies of the content, as fractions of the blur radius.
constexpr double kGlowRings[] = {0.45, 0.9};
constexpr double kGlowRingWeight[] = {1.0, 0.5};
constexpr int kGlowDirections = 8;

struct Drawn {
  int leaves = 0;
  bool glow = false;
  DeviceBox ink;
  void add(const Drawn& o) { leaves += o.leaves, glow = glow || o.glow, ink.unite(o.ink); }
};

bool isLeaf(const DisplayObject& o) {
  return o.kind() == DisplayObject::Kind::Shape || o.kind() == DisplayObject::Kind::TextField;
}

bool shows(const DisplayObject& o) { return o.visible() && o.alpha() > 0; }

// Leaves that would be painted, counting no further than `limit`.
int countLeaves(const DisplayObject& o, int limit) {
  int n = isLeaf(o) ? 1 : 0;
  for (const auto& c : o.children()) {
    if (n >= limit) break;
    if (shows(*c)) n += countLeaves(*c, limit - n);
  }
  return n;
}

DeviceBox toDevice(cairo_t* cr, const Rect& r) {
  if (r.empty()) return {};
  double xs[4] = {r.x, r.right(), r.x, r.right()}, ys[4] = {r.y, r.y, r.bottom(), r.bottom()};
  DeviceBox b;
  for (int i = 0; i < 4; ++i) {
    cairo_user_to_device(cr, &xs[i], &ys[i]);
    if (i == 0) b = {xs[0], ys[0], xs[0], ys[0]};
    b.x0 = std::min(b.x0, xs[i]), b.y0 = std::min(b.y0, ys[i]);
    b.x1 = std::max(b.x1, xs[i]), b.y1 = std::max(b.y1, ys[i]);
  }
  return b;
}

void clipToDevice(cairo_t* cr, const DeviceBox& b) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  cairo_identity_matrix(cr);
  cairo_rectangle(cr, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
  cairo_clip(cr);
  cairo_set_matrix(cr, &m);
}

}  // namespace

struct Renderer::Impl {
  TextLayouts text;
  SubtreeCache cache;
  bool cachingWanted = true;
  bool useCache = false;  // for the render in progress
  int targetW = 0, targetH = 0;
  int cacheW = 0, cacheH = 0;     // the target size the rasters were made for
  double scaleX = 1, scaleY = 1;  // design units to pixels

  // What the window shows: the last draw().
  bool drawn = false;
  const Stage* lastStage = nullptr;
  std::weak_ptr<const DisplayObject> lastStageAlive;
  uint64_t lastVersion = 0;
  int lastW = 0, lastH = 0;

  void render(Stage& stage, cairo_t* cr, int w, int h, bool cached);
  Drawn drawObject(cairo_t* cr, const DisplayObject& o, double inherited);
  Drawn drawThroughCache(cairo_t* cr, const DisplayObject& o, double inherited, SubtreeCache::Entry& e);
  bool rasterise(cairo_t* cr, const DisplayObject& o, SubtreeCache::Entry& e);
  Drawn drawNode(cairo_t* cr, const DisplayObject& o, double inherited);
  Drawn drawContent(cairo_t* cr, const DisplayObject& o, double alpha);
  Drawn drawGlowing(cairo_t* cr, const DisplayObject& o, double alpha);
};

void Renderer::Impl::render(Stage& stage, cairo_t* cr, int w, int h, bool cached) {
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_reset_clip(cr);
  setSourceArgb(cr, kBackground, 1);
  cairo_paint(cr);
  if (w > 0 && h > 0) {
    if (cached && (w != cacheW || h != cacheH)) cache.clear(), cacheW = w, cacheH = h;
    useCache = cached;
    targetW = w, targetH = h;
    scaleX = w / Stage::kWidth, scaleY = h / Stage::kHeight;
    cairo_set_tolerance(cr, kTolerance);
    cairo_scale(cr, scaleX, scaleY);
    drawObject(cr, stage, 1);
    if (cached) cache.sweep();
    text.sweep();
  }
  cairo_restore(cr);
}

Drawn Renderer::Impl::drawObject(cairo_t* cr, const DisplayObject& o, double inherited) {
  if (!shows(o)) return {};
  Matrix lm = o.localMatrix();
  if (!lm.invertible()) return {};  // a squashed object shows nothing, and cairo rejects it
  cairo_save(cr);
  cairo_matrix_t m{lm.a, lm.b, lm.c, lm.d, lm.tx, lm.ty};
  cairo_transform(cr, &m);
  SubtreeCache::Entry* e = nullptr;
  if (useCache && !isLeaf(o) && o.kind() != DisplayObject::Kind::Stage && !o.children().empty()) {
    e = cache.entry(o);
  }
  Drawn d = e ? drawThroughCache(cr, o, inherited, *e) : drawNode(cr, o, inherited);
  cairo_restore(cr);
  return d;
}

Drawn Renderer::Impl::drawThroughCache(cairo_t* cr, const DisplayObject& o, double inherited,
                                       SubtreeCache::Entry& e) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  bool same = e.matches(o, m);
  // Unchanged over two frames and busy enough: paint it once into a raster and reuse that.
  if (same && !e.raster && !e.glow && e.leaves >= kMinRasterLeaves) rasterise(cr, o, e);
  if (same && e.raster) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, e.raster.get(), e.rasterX, e.rasterY);
    cairo_paint_with_alpha(cr, inherited);
    cairo_restore(cr);
    Drawn d;
    d.leaves = e.leaves, d.ink = e.ink;
    return d;
  }
  e.raster.reset();
  Drawn d = drawNode(cr, o, inherited);
  e.version = o.version(), e.matrix = m, e.leaves = d.leaves, e.glow = d.glow, e.ink = d.ink;
  return d;
}

bool Renderer::Impl::rasterise(cairo_t* cr, const DisplayObject& o, SubtreeCache::Entry& e) {
  int x0 = std::max(0, static_cast<int>(std::floor(e.ink.x0)) - 1);
  int y0 = std::max(0, static_cast<int>(std::floor(e.ink.y0)) - 1);
  int x1 = std::min(targetW, static_cast<int>(std::ceil(e.ink.x1)) + 1);
  int y1 = std::min(targetH, static_cast<int>(std::ceil(e.ink.y1)) + 1);
  if (x1 <= x0 || y1 <= y0) return false;
  SurfacePtr raster(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, x1 - x0, y1 - y0));
  if (cairo_surface_status(raster.get()) != CAIRO_STATUS_SUCCESS) return false;
  cairo_t* rc = cairo_create(raster.get());
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  m.x0 -= x0, m.y0 -= y0;
  cairo_set_matrix(rc, &m);
  // Inside a raster the offsets differ from the window's, so nested entries would never match.
  useCache = false;
  drawNode(rc, o, 1);
  useCache = true;
  bool ok = cairo_status(rc) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(rc);
  if (!ok) return false;
  e.raster = std::move(raster), e.rasterX = x0, e.rasterY = y0;
  return true;
}

Drawn Renderer::Impl::drawNode(cairo_t* cr, const DisplayObject& o, double inherited) {
  double alpha = inherited * o.alpha();
  if (o.glow() && o.glow()->alpha > 0) return drawGlowing(cr, o, alpha);
  // Overlapping leaves of a translucent container must not show through each other.
  if (o.alpha() < 1 && countLeaves(o, 2) > 1) {
    cairo_push_group(cr);
    Drawn d = drawContent(cr, o, 1);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
    return d;
  }
  return drawContent(cr, o, alpha);
}

Drawn Renderer::Impl::drawContent(cairo_t* cr, const DisplayObject& o, double alpha) {
  Drawn d;
  if (o.kind() == DisplayObject::Kind::Shape) {
    d.leaves = 1;
    d.ink = toDevice(cr, paintShape(cr, static_cast<const Shape&>(o).art(), alpha, text));
  } else if (o.kind() == DisplayObject::Kind::TextField) {
    d.leaves = 1;
    d.ink = toDevice(cr, paintTextField(cr, static_cast<const TextField&>(o), alpha, text));
  }
  for (const auto& c : o.children()) d.add(drawObject(cr, *c, alpha));
  return d;
}

// The content goes into a group; the halo is that group used as a mask for the glow colour at
// offsets around the content, then the content is painted on top.
Drawn Renderer::Impl::drawGlowing(cairo_t* cr, const DisplayObject& o, double alpha) {
  const GlowFilter& g = *o.glow();
  cairo_push_group(cr);
  Drawn d = drawContent(cr, o, 1);
  cairo_pattern_t* content = cairo_pop_group(cr);
  d.glow = true;
  if (d.ink.empty()) {
    cairo_pattern_destroy(content);
    return d;
  }
  double rx = std::max(g.blur, 1.0) * scaleX, ry = std::max(g.blur, 1.0) * scaleY;
  DeviceBox reach{d.ink.x0 - rx - 1, d.ink.y0 - ry - 1, d.ink.x1 + rx + 1, d.ink.y1 + ry + 1};
  cairo_save(cr);
  clipToDevice(cr, reach);
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  double strength = std::clamp(g.strength, 0.0, 4.0) / 4;
  for (size_t ring = 0; ring < std::size(kGlowRings); ++ring) {
    double passAlpha = std::min(1.0, g.alpha * alpha * strength * kGlowRingWeight[ring]);
    cairo_set_source_rgba(cr, static_cast<double>((g.colour >> 16) & 0xFF) / 255,
                          static_cast<double>((g.colour >> 8) & 0xFF) / 255,
                          static_cast<double>(g.colour & 0xFF) / 255, passAlpha);
    for (int i = 0; i < kGlowDirections; ++i) {
      double angle = 2 * M_PI * i / kGlowDirections;
      cairo_matrix_t shifted = m;
      shifted.x0 += std::cos(angle) * rx * kGlowRings[ring];
      shifted.y0 += std::sin(angle) * ry * kGlowRings[ring];
      cairo_set_matrix(cr, &shifted);
      cairo_mask(cr, content);
    }
  }
  cairo_set_matrix(cr, &m);
  cairo_set_source(cr, content);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
  cairo_pattern_destroy(content);
  d.ink = reach;
  return d;
}

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

bool Renderer::needsRedraw(const Stage& stage, int pixelW, int pixelH) const {
  const Impl& s = *impl_;
  if (!s.drawn || pixelW != s.lastW || pixelH != s.lastH || &stage != s.lastStage) return true;
  // Another stage may have been built where the last one died.
  if (s.lastStageAlive.lock().get() != &stage && !stage.weak_from_this().expired()) return true;
  return stage.version() != s.lastVersion;
}

void Renderer::draw(Stage& stage, cairo_t* cr, int pixelW, int pixelH) {
  impl_->render(stage, cr, pixelW, pixelH, impl_->cachingWanted);
  impl_->drawn = true;
  impl_->lastStage = &stage;
  impl_->lastStageAlive = stage.weak_from_this();
  impl_->lastVersion = stage.version();
  impl_->lastW = pixelW, impl_->lastH = pixelH;
}

bool Renderer::writePng(Stage& stage, const std::string& path) {
  const int w = static_cast<int>(Stage::kWidth), h = static_cast<int>(Stage::kHeight);
  SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return false;
  cairo_t* cr = cairo_create(surface.get());
  impl_->render(stage, cr, w, h, false);
  bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_flush(surface.get());
  return ok && cairo_surface_write_to_png(surface.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

std::vector<int> Renderer::lineStarts(const TextField& field) {
  return TextLayouts::lineStarts(impl_->text.layout(fieldSpec(field)));
}

std::vector<int> Renderer::captionLineStarts(const Art& art) {
  return TextLayouts::lineStarts(impl_->text.layout(captionSpec(art)));
}

void Renderer::setSubtreeCaching(bool on) {
  impl_->cachingWanted = on;
  if (!on) impl_->cache.clear();
}

size_t Renderer::cachedSubtrees() const { return impl_->cache.rasters(); }

}  // namespace velmora
