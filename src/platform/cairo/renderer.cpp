#include "platform/cairo/renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/cairo/footprint.h"
#include "platform/cairo/leaf_painter.h"
#include "platform/cairo/png_file.h"
#include "platform/cairo/text_layouts.h"
#include "platform/cairo/text_warmer.h"
#include "platform/shape.h"
#include "platform/stage.h"

namespace velmora {

namespace {

// Curves are flattened to within this many pixels; finer is invisible on placeholder art.
constexpr double kTolerance = 0.3;
// The halo: rings of offset copies of the content, as fractions of the blur radius.
constexpr double kGlowRings[] = {0.45, 0.9};
constexpr double kGlowRingWeight[] = {1.0, 0.5};
constexpr int kGlowDirections = 8;

DeviceBox inkToDevice(cairo_t* cr, const Rect& r) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  return toDevice(m, r);
}

void clipToDevice(cairo_t* cr, const DeviceBox& b) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  cairo_identity_matrix(cr);
  cairo_rectangle(cr, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
  cairo_clip(cr);
  cairo_set_matrix(cr, &m);
}

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// The last draw into a target.
struct TargetRecord {
  bool drawn = false;
  SurfacePtr target;  // held, so that another surface at the same address is not taken for it
  const Stage* stage = nullptr;
  std::weak_ptr<const DisplayObject> stageAlive;
  uint64_t version = 0;
  int w = 0, h = 0;
  Footprint footprint;

  // Another stage may have been built where the last one died.
  bool sameStage(const Stage& s) const {
    return stage == &s && (stageAlive.lock().get() == &s || s.weak_from_this().expired());
  }
};

}  // namespace

struct Renderer::Impl {
  TextLayouts text;
  FootprintTracker tracker{text};
  TextWarmer warmer{text};
  // What texts are shown on while they are warmed, at the window's scale; only meanwhile.
  SurfacePtr glyphSurface;
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> glyphs{nullptr, cairo_destroy};
  double scaleX = 1, scaleY = 1;  // design units to pixels
  // The tile being painted: subtrees wholly outside it are skipped.
  DeviceBox tile;
  bool inGroup = false;  // inside a glow's content, which is painted whole

  // What the window shows (the last draw()) and what the screenshot surface shows.
  TargetRecord window, shot;
  SurfacePtr shotSurface;

  // Brings the record's target up to date; returns the damage it repainted.
  Damage update(TargetRecord& record, Stage& stage, cairo_t* cr, int pixelW, int pixelH);
  // Paints the tiles of `damage`, each under its own clip, from the footprint just tracked.
  void render(Stage& stage, cairo_t* cr, const Damage& damage, const Footprint& fp);
  // Each returns the ink it painted, in device pixels (a glow's halo included).
  DeviceBox drawObject(cairo_t* cr, const DisplayObject& o, double inherited, const Footprint* fp);
  DeviceBox drawContent(cairo_t* cr, const DisplayObject& o, double alpha, const Footprint* fp);
  DeviceBox drawGlowing(cairo_t* cr, const DisplayObject& o, double alpha, const Footprint* fp);
  bool skipped(const Footprint* fp) const;
};

bool Renderer::Impl::skipped(const Footprint* fp) const {
  return !inGroup && fp && !fp->reach.overlaps(tile);
}

void Renderer::Impl::render(Stage& stage, cairo_t* cr, const Damage& damage, const Footprint& fp) {
  for (const DeviceBox& b : damage.tiles()) {
    tile = b;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_reset_clip(cr);
    clipToDevice(cr, b);
    setSourceArgb(cr, kStageBackground, 1);
    cairo_paint(cr);
    cairo_set_tolerance(cr, kTolerance);
    cairo_scale(cr, scaleX, scaleY);
    drawObject(cr, stage, 1, &fp);
    cairo_restore(cr);
  }
  text.sweep();
}

DeviceBox Renderer::Impl::drawObject(cairo_t* cr, const DisplayObject& o, double inherited,
                                     const Footprint* fp) {
  if (!shows(o) || skipped(fp)) return {};
  Matrix lm = o.localMatrix();
  cairo_save(cr);
  cairo_matrix_t m{lm.a, lm.b, lm.c, lm.d, lm.tx, lm.ty};
  cairo_transform(cr, &m);
  double alpha = inherited * o.alpha();
  DeviceBox ink;
  if (o.glow() && o.glow()->alpha > 0) {
    ink = drawGlowing(cr, o, alpha, fp);
  } else if (paintsAsGroup(o)) {
    // Overlapping leaves of a translucent container must not show through each other.
    cairo_push_group(cr);
    ink = drawContent(cr, o, 1, fp);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
  } else {
    ink = drawContent(cr, o, alpha, fp);
  }
  cairo_restore(cr);
  return ink;
}

DeviceBox Renderer::Impl::drawContent(cairo_t* cr, const DisplayObject& o, double alpha,
                                      const Footprint* fp) {
  DeviceBox ink;
  if (o.kind() == DisplayObject::Kind::Shape) {
    ink = inkToDevice(cr, paintShape(cr, static_cast<const Shape&>(o).art(), alpha, text));
  } else if (o.kind() == DisplayObject::Kind::TextField) {
    ink = inkToDevice(cr, paintTextField(cr, static_cast<const TextField&>(o), alpha, text));
  }
  size_t k = 0;  // footprints follow the drawn children in order
  for (const auto& c : o.children()) {
    if (!shows(*c)) continue;
    const Footprint* cf = fp && k < fp->children.size() ? &fp->children[k++] : nullptr;
    ink.unite(drawObject(cr, *c, alpha, cf));
  }
  return ink;
}

// The content goes into a group; the halo is that group used as a mask for the glow colour at
// offsets around the content, then the content is painted on top. The halo samples the content
// beside each repainted pixel, so within a repaint the group holds the whole content.
DeviceBox Renderer::Impl::drawGlowing(cairo_t* cr, const DisplayObject& o, double alpha,
                                      const Footprint* fp) {
  const GlowFilter& g = *o.glow();
  cairo_save(cr);
  if (fp) {
    // The same clip in every tile, so the content is rasterised the same way in each.
    cairo_reset_clip(cr);
    clipToDevice(cr, {std::floor(fp->reach.x0), std::floor(fp->reach.y0), std::ceil(fp->reach.x1),
                      std::ceil(fp->reach.y1)});
  }
  bool outer = inGroup;
  inGroup = true;
  cairo_push_group(cr);
  DeviceBox ink = drawContent(cr, o, 1, fp);
  cairo_pattern_t* content = cairo_pop_group(cr);
  inGroup = outer;
  cairo_restore(cr);
  if (ink.empty()) {
    cairo_pattern_destroy(content);
    return ink;
  }
  double rx = std::max(g.blur, 1.0) * scaleX, ry = std::max(g.blur, 1.0) * scaleY;
  DeviceBox reach{ink.x0 - rx - 1, ink.y0 - ry - 1, ink.x1 + rx + 1, ink.y1 + ry + 1};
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
  return reach;
}

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

bool Renderer::needsRedraw(const Stage& stage, int pixelW, int pixelH) const {
  const TargetRecord& r = impl_->window;
  if (!r.drawn || pixelW != r.w || pixelH != r.h || !r.sameStage(stage)) return true;
  return stage.version() != r.version;
}

Damage Renderer::Impl::update(TargetRecord& r, Stage& stage, cairo_t* cr, int pixelW, int pixelH) {
  cairo_surface_t* target = cairo_get_target(cr);
  bool sameTarget = r.drawn && r.target.get() == target && pixelW == r.w && pixelH == r.h &&
                    r.stage == &stage && r.stageAlive.lock().get() == &stage;
  Damage damage(pixelW, pixelH);
  scaleX = pixelW / Stage::kWidth, scaleY = pixelH / Stage::kHeight;
  Footprint now = tracker.track(stage, scaleX, scaleY, sameTarget ? &r.footprint : nullptr, damage);
  if (!sameTarget) damage.addAll();
  if (!damage.empty()) render(stage, cr, damage, now);
  r.footprint = std::move(now);
  r.drawn = true;
  if (r.target.get() != target) r.target.reset(cairo_surface_reference(target));
  r.stage = &stage;
  r.stageAlive = stage.weak_from_this();
  r.version = stage.version();
  r.w = pixelW, r.h = pixelH;
  return damage;
}

std::vector<PixelRect> Renderer::draw(Stage& stage, cairo_t* cr, int pixelW, int pixelH) {
  Damage damage = impl_->update(impl_->window, stage, cr, pixelW, pixelH);
  std::vector<PixelRect> painted;
  if (damage.empty()) return painted;
  for (const DeviceBox& r : damage.runs()) {
    painted.push_back({static_cast<int>(r.x0), static_cast<int>(r.y0), static_cast<int>(r.x1 - r.x0),
                       static_cast<int>(r.y1 - r.y0)});
  }
  return painted;
}

cairo_surface_t* Renderer::screenshot(Stage& stage) {
  Impl& s = *impl_;
  const int w = static_cast<int>(Stage::kWidth), h = static_cast<int>(Stage::kHeight);
  if (!s.shotSurface) {
    s.shotSurface.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    s.shot = {};
  }
  if (cairo_surface_status(s.shotSurface.get()) != CAIRO_STATUS_SUCCESS) {
    s.shotSurface.reset();
    return nullptr;
  }
  cairo_t* cr = cairo_create(s.shotSurface.get());
  s.update(s.shot, stage, cr, w, h);
  bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_flush(s.shotSurface.get());
  if (!ok) {
    s.shot = {};  // what the surface holds is unknown: the next picture is painted whole
    return nullptr;
  }
  return s.shotSurface.get();
}

bool Renderer::writePng(Stage& stage, const std::string& path) {
  cairo_surface_t* picture = screenshot(stage);
  return picture && writeOpaquePng(picture, path);
}

void Renderer::prepareText() {
  for (bool bold : {false, true}) {
    PangoLayout* layout = impl_->text.layout({"Velmora 0123456789", 16, bold});
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout, &ink, &logical);
  }
}

void Renderer::queueText(const Symbol& symbol) { impl_->warmer.add(symbol); }

bool Renderer::warmText(std::chrono::steady_clock::time_point until) {
  Impl& s = *impl_;
  if (!s.glyphs && s.window.drawn && s.window.w > 0 && s.window.h > 0) {
    s.glyphSurface.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s.window.w, s.window.h));
    s.glyphs.reset(cairo_create(s.glyphSurface.get()));
    cairo_scale(s.glyphs.get(), s.window.w / Stage::kWidth, s.window.h / Stage::kHeight);
  }
  bool left = s.warmer.warm(until, s.glyphs.get());
  if (!left) s.glyphs.reset(), s.glyphSurface.reset();
  return left;
}

std::vector<int> Renderer::lineStarts(const TextField& field) {
  return TextLayouts::lineStarts(impl_->text.layout(fieldSpec(field)));
}

std::vector<int> Renderer::captionLineStarts(const Art& art) {
  return TextLayouts::lineStarts(impl_->text.layout(captionSpec(art)));
}

}  // namespace velmora
