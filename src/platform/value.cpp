/*
 * Reads a loosely typed value as a number or as text, whichever type it holds.
 */
#include "platform/value.h"

#include <cmath>
#include <cstdio>

namespace velmora {

double toNumber(const Value& v) {
  if (auto* d = std::get_if<double>(&v)) return *d;
  if (auto* b = std::get_if<bool>(&v)) return *b ? 1.0 : 0.0;
  return 0.0;
}

std::string toText(const Value& v) {
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  double d = std::get<double>(v);
  char buf[64];
  if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) {
    std::snprintf(buf, sizeof buf, "%.0f", d);
  } else {
    // Six significant digits at most: 2.5 gives "2.5", while 1234567.5 gives "1.23457e+06".
    std::snprintf(buf, sizeof buf, "%g", d);
  }
  return buf;
}

}  // namespace velmora
