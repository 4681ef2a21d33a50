// The fast paths of PNG packing against plain references: rows filtered as byte-by-byte
// filtering does, never reading or writing a byte past the row (the dev build's address checks
// catch that, so the buffers here are exactly as long as the row), alpha ignored, the checksum
// equal to zlib's whatever the length and the bytes, and whole pictures of odd sizes and strides
// that inflate (checksum checked) to exactly their filtered rows and keep the bytes they had.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/cairo/adler32_sum.h"
#include "platform/cairo/png_file.h"
#include "platform/cairo/rgb_row_filter.h"

using namespace velmora;

namespace {

using Bytes = std::vector<unsigned char>;

// Filter type 1 of R G B from B G R A bytes, byte by byte.
Bytes referenceFilter(const Bytes& row) {
  Bytes out;
  for (size_t x = 0; 4 * x < row.size(); ++x) {
    for (size_t channel : {2, 1, 0}) {
      unsigned char left = x > 0 ? row[4 * (x - 1) + channel] : 0;
      out.push_back(static_cast<unsigned char>(row[4 * x + channel] - left));
    }
  }
  return out;
}

// A picture with every kind of stretch the packer meets: flat colours (runs, rows like the one
// above), noise, gradients, alpha anything and stride padding.
Bytes mixedPicture(int width, int height, int stride) {
  std::mt19937 rng(17);
  Bytes pixels(static_cast<size_t>(stride) * static_cast<size_t>(height));
  for (auto& b : pixels) b = static_cast<unsigned char>(rng());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      unsigned char* p =
          pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(stride) + 4 * static_cast<size_t>(x);
      if (y % 16 < 8 || (y % 16 < 10 && x % 37 < 20)) {
        p[0] = static_cast<unsigned char>(x / 37 * 40), p[1] = static_cast<unsigned char>(x / 37), p[2] = 200;
      } else if (y % 16 < 10) {  // flat stretches as long as the row above's: a run as long as the row match
        p[0] = 9, p[1] = static_cast<unsigned char>(x / 37 * 7), p[2] = 1;
      } else if (y % 16 < 12) {  // a few colours at random: short runs and row matches, some as long
        const unsigned char colour = static_cast<unsigned char>(rng() % 5 == 0 ? rng() % 3 : 0);
        p[0] = 5, p[1] = static_cast<unsigned char>(5 + colour),
        p[2] = static_cast<unsigned char>(5 + 2 * colour);
      } else if (x % 50 >= 5) {
        p[0] = static_cast<unsigned char>(3 * x + y), p[1] = static_cast<unsigned char>(x + 2 * y),
        p[2] = static_cast<unsigned char>(x % 7);
      }
    }
  }
  return pixels;
}

}  // namespace

TEST(PngPacking, RowsOfEveryWidthFilterAsTheReferenceWithAlphaIgnored) {
  std::mt19937 rng(11);
  for (int width : {1, 2, 3, 5, 6, 7, 9, 10, 11, 12, 17, 33, 1147}) {
    // Noise (every byte differs, alpha too), and flat runs of a colour whose alpha varies.
    Bytes noise(4 * static_cast<size_t>(width)), flat(noise.size());
    for (auto& b : noise) b = static_cast<unsigned char>(rng());
    for (size_t i = 0; i < flat.size(); ++i) flat[i] = i % 4 == 3 ? static_cast<unsigned char>(rng()) : 0x5A;
    for (const Bytes& row : {noise, flat}) {
      const Bytes want = referenceFilter(row);
      Bytes fast(want.size()), plain(want.size());
      filterRgbRow(row.data(), width, fast.data());
      filterRgbRowPlain(row.data(), width, plain.data());
      EXPECT_EQ(fast, want) << width << " pixels";
      EXPECT_EQ(plain, want) << width << " pixels";
    }
  }
}

TEST(PngPacking, Adler32IsZlibsOverAnyLengthAndBytes) {
  std::mt19937 rng(5);
  Bytes data(3 * 5552 + 100);
  for (auto& b : data) b = static_cast<unsigned char>(rng());
  Bytes ones(data.size(), 0xFF);  // the largest sums: overflow shows first here
  std::vector<size_t> lengths = {0,    1,    15,   16,   17,   31,       32,         33,
                                 5535, 5536, 5537, 5552, 5553, 2 * 5552, data.size()};
  for (int i = 0; i < 40; ++i) lengths.push_back(rng() % data.size());
  for (const Bytes* bytes : {&data, &ones}) {
    for (size_t n : lengths) {
      EXPECT_EQ(adler32Sum(1, bytes->data(), n), adler32(1, bytes->data(), static_cast<uInt>(n))) << n;
      // Continued from a checksum already begun, at an odd place.
      const size_t cut = n / 3;
      const uint32_t begun = adler32Sum(1, bytes->data(), cut);
      EXPECT_EQ(adler32Sum(begun, bytes->data() + cut, n - cut),
                adler32(begun, bytes->data() + cut, static_cast<uInt>(n - cut)))
          << n << " from " << cut;
    }
  }
}

TEST(PngPacking, PicturesOfOddSizesAndStridesInflateToTheirFilteredRows) {
  std::mt19937 rng(3);
  for (int width : {1, 2, 3, 5, 1147}) {
    for (int height : {1, 3, 7, 9, 20}) {  // fewer rows than bands, and more
      // Rows of flat stretches and noise, alpha anything, then stride padding of noise too.
      const int stride = 4 * width + 4 * static_cast<int>(rng() % 3);
      Bytes pixels(static_cast<size_t>(stride) * static_cast<size_t>(height));
      for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(rng() % 3 ? i / 97 : rng());
      Bytes want;
      for (int y = 0; y < height; ++y) {
        const auto row = pixels.begin() + static_cast<ptrdiff_t>(y) * stride;
        const Bytes filtered = referenceFilter(Bytes(row, row + 4 * width));
        want.push_back(1);
        want.insert(want.end(), filtered.begin(), filtered.end());
      }
      const Bytes file = encodePng(PixelView{pixels.data(), width, height, stride}, 4);
      ASSERT_GT(file.size(), 41u);
      // The signature and the header chunk come first (33 bytes), then the picture's one data chunk.
      const uint32_t dataSize =
          uint32_t{file[33]} << 24 | uint32_t{file[34]} << 16 | uint32_t{file[35]} << 8 | file[36];
      ASSERT_LE(41 + dataSize, file.size());
      Bytes rows(want.size() + 1);
      uLongf rowsSize = rows.size();
      ASSERT_EQ(uncompress(rows.data(), &rowsSize, file.data() + 41, dataSize), Z_OK)
          << width << "x" << height;
      rows.resize(rowsSize);
      EXPECT_EQ(rows, want) << width << "x" << height;
    }
  }
}

// Files are compared byte for byte across versions (by tests and by people): these are the
// checksums of the files the packer wrote for these pictures before it had its fast paths.
TEST(PngPacking, FilesHaveTheBytesTheyAlwaysHad) {
  struct Case {
    int width, height, stride;
    uint32_t crc;
  };
  for (const Case& c : {Case{1147, 40, 4 * 1147 + 8, 0x09ec9571u}, Case{5, 3, 20, 0xb06e9de9u},
                        Case{1, 1, 4, 0x13a49e4bu}, Case{33, 9, 33 * 4 + 4, 0x5d4e92feu}}) {
    const Bytes pixels = mixedPicture(c.width, c.height, c.stride);
    const Bytes file = encodePng(PixelView{pixels.data(), c.width, c.height, c.stride}, 3);
    EXPECT_EQ(crc32(0, file.data(), static_cast<uInt>(file.size())), c.crc) << c.width << "x" << c.height;
  }
}
