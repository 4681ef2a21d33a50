#include "platform/cairo/renderer.h"

#include <algorithm>
#include <atomic>
#include <set>
#include <utility>

#include "platform/cairo/footprint.h"
#include "platform/cairo/fresh_pages.h"
#include "platform/cairo/leaf_painter.h"
#include "platform/cairo/measure_plan.h"
#include "platform/cairo/png_file.h"
#include "platform/cairo/surface_ptr.h"
#include "platform/cairo/text_layouts.h"
#include "platform/cairo/text_warmer.h"
#include "platform/cairo/tile_painter.h"
#include "platform/shape.h"
#include "platform/stage.h"
#include "platform/worker_pool.h"

namespace velmora {

namespace {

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

// Painters draw texts from the glyphs measured once (see glyph_runs.h) rather than laying them
// out again with fonts of their own, so each costs little more than the tiles it paints.
constexpr int kMaxSharedPainters = 8;
// Of those, the first few measure the texts of a picture and set up fonts for it; the rest only
// paint. Each cache's fonts cost milliseconds to set up and each size set up again in each.
constexpr int kMeasuringPainters = 4;

// A painter of tiles on a pool thread, drawing through a surface object of its own over the
// target's pixels.
struct SharedPainter {
  TextLayouts text;
  TilePainter painter{text};
  SurfacePtr view;
  // The pixels the view shows: a target made anew may have the old one's address.
  struct View {
    const unsigned char* data = nullptr;
    int w = 0, h = 0, stride = 0;
    bool operator==(const View&) const = default;
  } viewOf;
};

// A window draw of at least this many tiles is shared out among the painters too (each share
// costs a wake-up of the helpers, more than a few tiles take on one thread).
constexpr size_t kSharedTiles = 8;

// The painters draw through surfaces of their own over the target's pixels.
bool paintableByPainters(cairo_surface_t* target) {
  return cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE &&
         cairo_image_surface_get_format(target) == CAIRO_FORMAT_ARGB32 &&
         cairo_image_surface_get_data(target);
}

// The font styles of the texts a tree shows, in sight or not.
void collectStyles(const DisplayObject& o, std::set<FontStyle>& out) {
  if (o.kind() == DisplayObject::Kind::Shape) {
    const Art& art = static_cast<const Shape&>(o).art();
    if (!art.caption.empty()) out.insert({captionSpec(art).size, false});
  } else if (o.kind() == DisplayObject::Kind::TextField) {
    const auto& field = static_cast<const TextField&>(o);
    if (!field.text().empty()) out.insert({field.style().size, field.style().bold});
  }
  for (const auto& c : o.children()) {
    if (c->shows()) collectStyles(*c, out);
  }
}

}  // namespace

struct Renderer::Impl {
  TextLayouts text;
  FootprintTracker tracker{text};
  TextWarmer warmer{text};
  // What texts are shown on while they are warmed, at the window's scale; only meanwhile.
  SurfacePtr glyphSurface;
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> glyphs{nullptr, cairo_destroy};
  TilePainter painter{text};
  double scaleX = 1, scaleY = 1;  // design units to pixels

  // What the window shows (the last draw()) and what the screenshot surface shows.
  TargetRecord window, shot;
  SurfacePtr shotSurface;

  // Brings the record's target up to date; returns the damage it repainted.
  Damage update(TargetRecord& record, const Stage& stage, cairo_t* cr, int pixelW, int pixelH);
  // The painters on the pool, when it has them.
  WorkerPool* pool = nullptr;
  std::vector<std::unique_ptr<SharedPainter>> shared;
  WorkerPool::Handle sharedReady;                // their fonts set up
  std::vector<std::set<FontStyle>> stylesReady;  // the sizes each measuring painter has set up
  // The stages whose texts were measured ahead, as they were then: tracking one again would
  // find nothing new (the copies pictures are painted from never change).
  struct Gathered {
    std::weak_ptr<const DisplayObject> stage;
    uint64_t version = 0;
  };
  std::vector<Gathered> gathered;
  bool gatheredBefore(const Stage& stage) const {
    return std::any_of(gathered.begin(), gathered.end(), [&](const Gathered& g) {
      return g.stage.lock().get() == &stage && g.version == stage.version();
    });
  }
  size_t measuringPainters() const {
    return std::min(shared.size(), static_cast<size_t>(kMeasuringPainters));
  }
  bool sharedFailed = false;

  ~Impl() {
    if (sharedReady) pool->wait(sharedReady);  // they write into `shared`
  }

  // Paints the tiles of `damage`, each under its own clip, from the footprint just tracked.
  void render(const Stage& stage, cairo_t* cr, const Damage& damage, const Footprint& fp);
  bool sharesTarget(cairo_surface_t* target) const { return pool && target == shotSurface.get(); }
  void waitForShared() {
    if (sharedReady) pool->wait(std::exchange(sharedReady, nullptr));
  }
  // The shared painters lay out, each a share, the texts in sight that the tracker has not
  // measured yet, so that tracking measures without laying out (this thread would otherwise
  // lay out every text of a first picture alone).
  void measureAhead(const std::vector<const Stage*>& stages, int pixelW, int pixelH);
  // The same with the shared painters, each taking the next tile left until none is.
  void renderShared(const Stage& stage, cairo_surface_t* target, const Damage& damage, const Footprint& fp);
};

void Renderer::Impl::render(const Stage& stage, cairo_t* cr, const Damage& damage, const Footprint& fp) {
  cairo_surface_t* target = cairo_get_target(cr);
  if (sharesTarget(target) || (pool && damage.tileCount() >= kSharedTiles && paintableByPainters(target))) {
    renderShared(stage, target, damage, fp);
  } else {
    for (const DeviceBox& b : damage.tiles()) painter.paint(cr, stage, fp, b, scaleX, scaleY);
  }
  text.sweep();
}

void Renderer::Impl::measureAhead(const std::vector<const Stage*>& all, int pixelW, int pixelH) {
  std::erase_if(gathered, [](const Gathered& g) { return g.stage.expired(); });
  std::vector<const Stage*> stages;
  for (const Stage* stage : all) {
    if (!gatheredBefore(*stage)) stages.push_back(stage);
  }
  if (stages.empty()) return;
  text.startGathering();
  Damage scratch(pixelW, pixelH);
  const double sx = pixelW / Stage::kWidth, sy = pixelH / Stage::kHeight;
  for (const Stage* stage : stages) tracker.track(*stage, sx, sy, nullptr, scratch);
  const std::vector<NotedText> wanted = text.stopGathering();
  for (const Stage* stage : stages) {
    if (!stage->weak_from_this().expired()) gathered.push_back({stage->weak_from_this(), stage->version()});
  }
  // Each measuring painter sets up the fonts of the sizes it measures (see measure_plan.h); every
  // painter then draws the glyphs measured (see glyph_runs.h). Sizes of texts out of sight (a
  // close-up parked off the stage) are set up now too: a later picture shows them.
  std::set<FontStyle> seen;
  for (const Stage* stage : stages) collectStyles(*stage, seen);
  std::vector<FontStyle> textStyles;
  textStyles.reserve(wanted.size());
  for (const NotedText& t : wanted) textStyles.push_back({t.settings.size, t.settings.bold});
  if (stylesReady.empty()) return;
  const std::vector<MeasureShare> shares = planMeasuring(stylesReady, textStyles, seen);
  if (std::all_of(shares.begin(), shares.end(),
                  [](const MeasureShare& m) { return m.setUp.empty() && m.texts.empty(); }))
    return;
  waitForShared();
  pool->run(
      static_cast<int>(shares.size()),
      [&](int k) {
        TextLayouts& own = shared[static_cast<size_t>(k)]->text;
        const MeasureShare& share = shares[static_cast<size_t>(k)];
        for (const FontStyle& style : share.setUp) own.setUpFonts(style.first, style.second);
        for (size_t i : share.texts) own.extents(wanted[i].spec());
      },
      /*urgent=*/true);
  for (const auto& p : shared) text.learn(p->text);
}

void Renderer::Impl::renderShared(const Stage& stage, cairo_surface_t* target, const Damage& damage,
                                  const Footprint& fp) {
  waitForShared();
  const std::vector<DeviceBox> tiles = damage.tiles();
  cairo_surface_flush(target);
  unsigned char* data = cairo_image_surface_get_data(target);
  const int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
  const int stride = cairo_image_surface_get_stride(target);
  const int n = static_cast<int>(shared.size());
  std::vector<char> failed(shared.size(), 0);
  std::atomic<size_t> nextTile{0};
  pool->run(
      n,
      [&](int k) {
        SharedPainter& p = *shared[static_cast<size_t>(k)];
        if (p.viewOf != SharedPainter::View{data, w, h, stride}) {
          p.view.reset(cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, w, h, stride));
          p.viewOf = {data, w, h, stride};
        }
        cairo_t* cr = cairo_create(p.view.get());
        // Each takes the next tile left: tiles differ in cost by tens of times (a glow, a text),
        // so any fixed share leaves the painters of the dense spots working alone at the end.
        for (size_t i; (i = nextTile.fetch_add(1, std::memory_order_relaxed)) < tiles.size();) {
          p.painter.paint(cr, stage, fp, tiles[i], scaleX, scaleY);
        }
        failed[static_cast<size_t>(k)] = cairo_status(cr) != CAIRO_STATUS_SUCCESS;
        cairo_destroy(cr);
        cairo_surface_flush(p.view.get());
        p.text.sweep();
      },
      /*urgent=*/true);
  cairo_surface_mark_dirty(target);
  sharedFailed = std::find(failed.begin(), failed.end(), 1) != failed.end();
}

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

bool Renderer::needsRedraw(const Stage& stage, int pixelW, int pixelH) const {
  const TargetRecord& r = impl_->window;
  if (!r.drawn || pixelW != r.w || pixelH != r.h || !r.sameStage(stage)) return true;
  return stage.version() != r.version;
}

Damage Renderer::Impl::update(TargetRecord& r, const Stage& stage, cairo_t* cr, int pixelW, int pixelH) {
  cairo_surface_t* target = cairo_get_target(cr);
  bool sameTarget = r.drawn && r.target.get() == target && pixelW == r.w && pixelH == r.h &&
                    r.stage == &stage && r.stageAlive.lock().get() == &stage;
  Damage damage(pixelW, pixelH);
  scaleX = pixelW / Stage::kWidth, scaleY = pixelH / Stage::kHeight;
  if (sharesTarget(target)) measureAhead({&stage}, pixelW, pixelH);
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

std::vector<PixelRect> Renderer::draw(const Stage& stage, cairo_t* cr, int pixelW, int pixelH) {
  Damage damage = impl_->update(impl_->window, stage, cr, pixelW, pixelH);
  std::vector<PixelRect> painted;
  if (damage.empty()) return painted;
  for (const DeviceBox& r : damage.runs()) {
    painted.push_back({static_cast<int>(r.x0), static_cast<int>(r.y0), static_cast<int>(r.x1 - r.x0),
                       static_cast<int>(r.y1 - r.y0)});
  }
  return painted;
}

cairo_surface_t* Renderer::screenshotSurface() {
  Impl& s = *impl_;
  if (!s.shotSurface) {
    s.shotSurface.reset(
        newFreshImageSurface(static_cast<int>(Stage::kWidth), static_cast<int>(Stage::kHeight)));
    s.shot = {};
  }
  if (cairo_surface_status(s.shotSurface.get()) != CAIRO_STATUS_SUCCESS) {
    s.shotSurface.reset();
    return nullptr;
  }
  return s.shotSurface.get();
}

cairo_surface_t* Renderer::screenshot(const Stage& stage) {
  Impl& s = *impl_;
  const int w = static_cast<int>(Stage::kWidth), h = static_cast<int>(Stage::kHeight);
  if (!screenshotSurface()) return nullptr;
  cairo_t* cr = cairo_create(s.shotSurface.get());
  s.sharedFailed = false;
  s.update(s.shot, stage, cr, w, h);
  bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS && !s.sharedFailed;
  cairo_destroy(cr);
  cairo_surface_flush(s.shotSurface.get());
  if (!ok) {
    s.shot = {};  // what the surface holds is unknown: the next picture is painted whole
    return nullptr;
  }
  return s.shotSurface.get();
}

bool Renderer::writePng(const Stage& stage, const std::string& path) {
  cairo_surface_t* picture = screenshot(stage);
  return picture && writeOpaquePng(picture, path);
}

void Renderer::setUpFonts() { impl_->text.setUpFonts(); }

void Renderer::paintOn(WorkerPool& pool, bool forScreenshots) {
  Impl& s = *impl_;
  s.waitForShared();
  s.pool = &pool;
  s.shared.clear();
  int painters = std::min(pool.threads(), kMaxSharedPainters);
  s.shared.resize(static_cast<size_t>(painters));
  // The painters that measure set up their first size as they start.
  const std::set<FontStyle> first =
      forScreenshots ? std::set<FontStyle>{{TextLayouts::kFirstSize, false}} : std::set<FontStyle>{};
  s.stylesReady.assign(s.measuringPainters(), first);
  s.sharedReady = pool.start(painters, [&s, forScreenshots](int k) {
    auto p = std::make_unique<SharedPainter>();
    p->text.readAlso(&s.text);
    if (forScreenshots && k < kMeasuringPainters) p->text.setUpFonts();
    s.shared[static_cast<size_t>(k)] = std::move(p);
  });
  s.shot = {};  // painted whole the next time
}

void Renderer::measureForScreenshots(const std::vector<const Stage*>& stages) {
  Impl& s = *impl_;
  if (!s.pool || stages.empty()) return;
  s.measureAhead(stages, static_cast<int>(Stage::kWidth), static_cast<int>(Stage::kHeight));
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
