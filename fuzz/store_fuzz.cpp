// Fuzzes the store file reader. Besides not crashing, whatever it accepts must survive a
// write and a read unchanged, or a flush could turn good progress into a broken file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/services/json_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto values = velmora::parseStore(bytes);
  if (!values) return 0;
  const std::string written = velmora::serializeStore(*values);
  if (written.size() > velmora::kStoreMaxBytes) return 0;  // flush refuses these
  if (velmora::parseStore(written) != values) std::abort();
  return 0;
}
