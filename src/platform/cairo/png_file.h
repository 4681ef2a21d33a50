#pragma once
// Screenshots as PNG files, written fast and always the same for the same pixels: RGB rows with
// the left-neighbour filter, deflated by an encoder made for flat placeholder art (see
// deflate_rows.h; a general-purpose encoder spends most of a headless run's time here).
//
// The rows are cut into a fixed number of bands, each deflated on its own (so that the bands can
// be packed on several threads) and joined into one zlib stream. The rules easy to break: the
// bands depend only on the picture's height, never on how many threads pack them, so the bytes
// are the same on every machine; and the surface must be opaque (the renderer paints its
// background first): alpha is not written.
#include <cairo.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/worker_pool.h"

namespace velmora {

// The pixels of an opaque picture, not owned: rows of native-endian 0xAARRGGBB words, `stride`
// bytes apart.
struct PixelView {
  const unsigned char* data = nullptr;
  int width = 0, height = 0, stride = 0;
};

// The surface's pixels (flushed first); no data for a surface that has none.
PixelView pixelsOf(cairo_surface_t* surface);

// Makes PNG files' bytes on a pool of threads, in two steps so that the picture may change
// while it is packed: take() filters the pixels into a buffer of the encoder's own, pack() then
// deflates the oldest picture taken. Its buffers are kept from one picture to the next and can be
// readied ahead, since fresh pages cost more than the packing. One take() and one pack() at a
// time (the two may overlap).
class PngEncoder {
 public:
  explicit PngEncoder(WorkerPool& pool);
  ~PngEncoder();
  PngEncoder(const PngEncoder&) = delete;
  PngEncoder& operator=(const PngEncoder&) = delete;

  // Readies the buffers for pictures of this size on the pool's helpers, in the background.
  void prepare(int width, int height);
  // Filters the pixels, waiting while two pictures taken are not yet packed; false (and nothing
  // to pack) when they are not a picture.
  bool take(const PixelView& pixels);
  // The oldest picture taken as a PNG file; empty on failure.
  std::vector<unsigned char> pack();
  // Both steps.
  std::vector<unsigned char> encode(const PixelView& pixels);

  struct Picture;
  struct Band;

 private:
  void prepareBand(int i, int width, int height);

  WorkerPool& pool_;
  WorkerPool::Handle prepared_;
  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<std::unique_ptr<Picture>> pictures_;
  std::deque<Picture*> free_, taken_;
  std::vector<Band> bands_;  // each band's packed bytes, used by pack() alone
};

// One picture on up to `threads` threads of its own.
std::vector<unsigned char> encodePng(const PixelView& pixels, int threads);
// Writes the bytes as the whole file; false when it cannot be written.
bool writeWholeFile(const std::vector<unsigned char>& bytes, const std::string& path);

// All steps on this thread. False when the file cannot be written.
bool writeOpaquePng(cairo_surface_t* surface, const std::string& path);

}  // namespace velmora
