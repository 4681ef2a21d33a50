#pragma once
// A persistent key-value store ("Velmora"): values survive runs once flushed.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value.h"

namespace velmora {

class Store {
 public:
  virtual ~Store() = default;
  virtual std::optional<Value> get(std::string_view key) const = 0;
  virtual void set(std::string_view key, const Value& value) = 0;
  virtual void remove(std::string_view key) = 0;
  virtual std::vector<std::string> keys() const = 0;
  // Writes the values durably; false when the write failed (the old file is then intact).
  virtual bool flush() = 0;
};

}  // namespace velmora
