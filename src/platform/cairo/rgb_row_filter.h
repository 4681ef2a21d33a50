#pragma once
// A PNG picture row as filter type 1 (each byte less the one of the pixel on its left, wrapping
// round) of its R G B, from native-endian 0xAARRGGBB words; alpha is not written. Flat runs
// become zeros, which the rows encoder packs as runs.
//
// The rule easy to break: exactly 3 * width bytes are written, never one past them (the rows of
// a band follow one another in one buffer, the last one at its end), and only 4 * width bytes
// of the row are read (the rest of a stride is not ours to read).
namespace velmora {

// On the fastest path this processor has.
void filterRgbRow(const unsigned char* row, int width, unsigned char* out);
// The portable path, for any machine (and the tests' reference for the fast ones).
void filterRgbRowPlain(const unsigned char* row, int width, unsigned char* out);

}  // namespace velmora
