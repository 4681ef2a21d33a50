#pragma once
// Opens an address in the user's browser, never blocking the game.
#include <string>

namespace velmora {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual void open(const std::string& url) = 0;
  virtual int count() const = 0;
  virtual std::string last() const = 0;
};

}  // namespace velmora
