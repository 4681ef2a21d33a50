// The rows encoder must give a deflate stream that any inflater reads back exactly, whatever the
// data (flat, repeating, noisy), the row length and how the rows are cut into parts.
#include "platform/cairo/deflate_rows.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

using namespace velmora;

namespace {

using Bytes = std::vector<unsigned char>;

// The parts deflated one after another into one raw stream, the last one ending it.
Bytes deflateInParts(const Bytes& data, size_t rowBytes, size_t rowsPerPart) {
  Bytes stream;
  size_t partBytes = rowsPerPart * rowBytes;
  for (size_t at = 0;;) {
    size_t size = std::min(partBytes, data.size() - at);
    bool last = at + size == data.size();
    Bytes out(deflateRowsBound(size));
    size_t n = deflateRows(data.data() + at, size, rowBytes, last, out.data());
    EXPECT_LE(n, out.size());
    stream.insert(stream.end(), out.begin(), out.begin() + static_cast<ptrdiff_t>(n));
    at += size;
    if (last) return stream;
  }
}

Bytes inflateRaw(const Bytes& stream, size_t expected) {
  Bytes out(expected + 1);
  z_stream z{};
  inflateInit2(&z, -15);
  z.next_in = const_cast<unsigned char*>(stream.data());
  z.avail_in = static_cast<uInt>(stream.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  int status = inflate(&z, Z_FINISH);
  out.resize(z.total_out);
  inflateEnd(&z);
  EXPECT_EQ(status, Z_STREAM_END);
  return out;
}

}  // namespace

TEST(DeflateRows, InflatesBackToTheRowsWhateverTheDataAndParts) {
  std::mt19937 rng(7);
  auto noise = [&rng](size_t n) {
    Bytes b(n);
    for (auto& x : b) x = static_cast<unsigned char>(rng());
    return b;
  };
  struct Case {
    std::string name;
    Bytes data;
    size_t rowBytes;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}, 10});
  cases.push_back({"one byte", {42}, 1});
  cases.push_back({"flat", Bytes(3442 * 40, 0), 3442});
  cases.push_back({"noise", noise(3442 * 12), 3442});
  Bytes rows = noise(1000);  // a noisy row, then the same row again and again, then flat runs
  for (int i = 0; i < 30; ++i) rows.insert(rows.end(), rows.begin(), rows.begin() + 1000);
  rows.insert(rows.end(), 5000, 7);
  rows.insert(rows.end(), 1000 - rows.size() % 1000, 9);
  cases.push_back({"repeated rows", rows, 1000});
  Bytes almost = rows;  // rows that differ from the one above here and there
  for (size_t i = 1500; i < almost.size(); i += 997) almost[i] ^= 0x5A;
  cases.push_back({"almost repeated rows", almost, 1000});
  cases.push_back({"rows beyond the window", Bytes(40000 * 3, 1), 40000});
  Bytes runs;  // runs of every length around the shortest and longest matches
  for (size_t len = 1; len < 600; len += (len < 12 || (len > 250 && len < 265)) ? 1 : 37) {
    runs.insert(runs.end(), len, static_cast<unsigned char>(len));
    runs.push_back(static_cast<unsigned char>(255 - len % 7));
  }
  cases.push_back({"runs", runs, runs.size()});
  for (const Case& c : cases) {
    size_t rowCount = c.data.empty() ? 1 : (c.data.size() + c.rowBytes - 1) / c.rowBytes;
    for (size_t rowsPerPart : {rowCount, size_t{1}, size_t{7}}) {
      EXPECT_EQ(inflateRaw(deflateInParts(c.data, c.rowBytes, rowsPerPart), c.data.size()), c.data)
          << c.name << ", " << rowsPerPart << " rows a part";
    }
  }
}
