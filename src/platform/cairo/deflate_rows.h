#pragma once
// A raw deflate encoder for filtered picture rows, many times faster than zlib's fastest level
// on flat placeholder art: one block of fixed codes, a row that repeats the row above as matches
// one row back, other runs of a byte as matches one byte back, the rest as literals. Greedy and
// always the same bytes for the same input.
//
// The rule easy to break: only the last part of a stream may end it; the others end on a byte
// boundary with an empty stored block, so that parts deflated on their own simply follow one
// another in one stream.
#include <cstddef>

namespace velmora {

// The most bytes deflateRows() writes for `size` bytes of input.
size_t deflateRowsBound(size_t size);

// Deflates `size` bytes (rows of `rowBytes` bytes each) into `out`, which holds at least
// deflateRowsBound(size) bytes; returns the bytes written.
size_t deflateRows(const unsigned char* data, size_t size, size_t rowBytes, bool last, unsigned char* out);

}  // namespace velmora
