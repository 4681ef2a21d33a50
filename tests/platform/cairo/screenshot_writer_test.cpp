// Screenshots packed in bands on several threads and written in the background: the same bytes
// whatever the threads, pixels that read back as painted, files written in the order taken.
#include "platform/cairo/screenshot_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/cairo/png_file.h"
#include "platform/clip.h"
#include "platform/display_copy.h"
#include "platform/runtime.h"
#include "platform/shape.h"

using namespace velmora;

namespace {

namespace fs = std::filesystem;

fs::path scratch(const std::string& name) {
  return fs::path(testing::TempDir()) / ("velmora_shots_" + std::to_string(getpid())) / name;
}

std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A captioned box per step, so that each picture differs from the one before.
std::shared_ptr<Shape> addBox(Clip& root, int step) {
  Art art;
  art.w = 90 + 10 * step, art.h = 60, art.fill = 0xFF000000u | static_cast<uint32_t>(0x204080 * (step + 1));
  art.caption = "drawer " + std::to_string(step);
  auto s = std::make_shared<Shape>(art);
  s->setX(30 + 97 * step), s->setY(20 + 61 * step);
  root.addChild(s);
  return s;
}

// The opaque RGB of a PNG file as cairo reads it back, with the status of the read.
std::vector<uint32_t> readBack(const fs::path& file) {
  cairo_surface_t* read = cairo_image_surface_create_from_png(file.c_str());
  std::vector<uint32_t> rgb;
  if (cairo_surface_status(read) == CAIRO_STATUS_SUCCESS) {
    int w = cairo_image_surface_get_width(read), h = cairo_image_surface_get_height(read);
    int stride = cairo_image_surface_get_stride(read);
    const unsigned char* data = cairo_image_surface_get_data(read);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        uint32_t p;
        std::memcpy(&p, data + y * stride + 4 * x, 4);
        rgb.push_back(p & 0xFFFFFF);
      }
    }
  }
  cairo_surface_destroy(read);
  return rgb;
}

std::vector<uint32_t> rgbOf(cairo_surface_t* s) {
  std::vector<uint32_t> rgb;
  const unsigned char* data = cairo_image_surface_get_data(s);
  for (int y = 0; y < cairo_image_surface_get_height(s); ++y) {
    for (int x = 0; x < cairo_image_surface_get_width(s); ++x) {
      uint32_t p;
      std::memcpy(&p, data + y * cairo_image_surface_get_stride(s) + 4 * x, 4);
      rgb.push_back(p & 0xFFFFFF);
    }
  }
  return rgb;
}

}  // namespace

TEST(Screenshots, BytesDoNotDependOnThePackingThreadsOrWhatWasPackedBeforeAndReadBackAsPainted) {
  Runtime rt;
  auto root = std::make_shared<Clip>();
  rt.setDisplayRoot(root);
  for (int step = 0; step < 5; ++step) addBox(*root, step);
  Renderer r;
  cairo_surface_t* picture = r.screenshot(rt.stage());
  ASSERT_NE(picture, nullptr);
  const PixelView pixels = pixelsOf(picture);
  ASSERT_NE(pixels.data, nullptr);
  const std::vector<unsigned char> one = encodePng(pixels, 1);
  ASSERT_FALSE(one.empty());
  for (int threads : {2, 3, 8, 64}) EXPECT_EQ(encodePng(pixels, threads), one) << threads << " threads";

  fs::create_directories(scratch(""));
  std::ofstream(scratch("bands.png"), std::ios::binary)
      .write(reinterpret_cast<const char*>(one.data()), static_cast<std::streamsize>(one.size()));
  EXPECT_EQ(readBack(scratch("bands.png")), rgbOf(picture));

  const std::vector<unsigned char> zeros(3 * 8, 0);
  const PixelView tiny{zeros.data(), 2, 3, 8};  // fewer rows than bands
  const std::vector<unsigned char> tinyBytes = encodePng(tiny, 4);
  ASSERT_TRUE(writeWholeFile(tinyBytes, scratch("tiny.png").string()));
  EXPECT_EQ(readBack(scratch("tiny.png")), std::vector<uint32_t>(6, 0));

  // One encoder for many pictures, its buffers readied for another size, two taken before
  // either is packed: each packs as a fresh encoder packs it.
  WorkerPool pool(3);
  PngEncoder reused(pool);
  reused.prepare(640, 480);
  EXPECT_EQ(reused.encode(tiny), tinyBytes);
  EXPECT_EQ(reused.encode(pixels), one);
  ASSERT_TRUE(reused.take(pixels));
  ASSERT_TRUE(reused.take(tiny));
  EXPECT_EQ(reused.pack(), one);
  EXPECT_EQ(reused.pack(), tinyBytes);
  EXPECT_TRUE(reused.pack().empty()) << "nothing left to pack";
  EXPECT_FALSE(reused.take(PixelView{})) << "no pixels, no picture";
}

TEST(Screenshots, WrittenInTheOrderTakenAsAFreshRendererPaintsThem) {
  fs::remove_all(scratch(""));
  fs::create_directories(scratch(""));
  std::ofstream(scratch("not-a-folder.png")) << "a file";
  Runtime rt;
  auto root = std::make_shared<Clip>();
  rt.setDisplayRoot(root);
  std::vector<std::future<bool>> written;
  std::vector<std::string> want;  // each picture as a renderer of its own writes it
  {
    WorkerPool pool(3);  // outlives the writer
    ScreenshotWriter writer(pool);
    for (int step = 0; step < 4; ++step) {
      auto box = addBox(*root, step);
      if (step == 2) box->setAlpha(0.5);
      // Steps 1 and 3 write the same file, in a folder that does not exist yet.
      std::string file = scratch(step % 2 ? "new/folder/same.png" : "shot" + std::to_string(step) + ".png");
      written.push_back(writer.write(copyForDrawing(rt.stage()), file));
      Renderer fresh;
      ASSERT_TRUE(fresh.writePng(rt.stage(), scratch("want" + std::to_string(step) + ".png").string()));
      want.push_back(slurp(scratch("want" + std::to_string(step) + ".png")));
    }
    written.push_back(writer.write(copyForDrawing(rt.stage()), scratch("not-a-folder.png/x.png").string()));
  }  // the writer's end waits for every write
  for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(written[i].get()) << i;
  EXPECT_EQ(slurp(scratch("shot0.png")), want[0]);
  EXPECT_EQ(slurp(scratch("shot2.png")), want[2]);
  EXPECT_EQ(slurp(scratch("new/folder/same.png")), want[3]) << "the later picture wins";
  EXPECT_FALSE(written[4].get());
}
