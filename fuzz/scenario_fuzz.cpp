// Scenario files are outside input: any bytes must parse to commands or errors, never crash,
// and every error must name a line that exists.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/headless/scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  int lines = 1;
  for (char c : text) lines += c == '\n';
  auto s = velmora::parseScenario(text);
  int previous = 0;
  for (const auto& c : s.commands) {
    if (c.line <= previous || c.line > lines) std::abort();
    previous = c.line;
  }
  for (const auto& e : s.errors) {
    if (e.line < 1 || e.line > lines || e.message().empty()) std::abort();
  }
  return 0;
}
