// The fast paths of PNG packing against plain references: rows filtered as byte-by-byte
// filtering does, never reading or writing a byte past the row (the dev build's address checks
// catch that, so the buffers here are exactly as long as the row), alpha ignored, the checksum
// equal to zlib's whatever the length and the bytes, and whole pictures of odd sizes and strides
// that inflate (checksum checked) to exactly their filtered rows.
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
  std::vector<size_t> lengths = {0, 1, 15, 16, 17, 31, 5551, 5552, 5553, 5552 + 16, 2 * 5552, data.size()};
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
