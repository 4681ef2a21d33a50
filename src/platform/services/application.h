#pragma once
// The application: exit, keep-awake and full-screen display.
namespace velmora {

class Application {
 public:
  virtual ~Application() = default;
  virtual void exit() = 0;
  virtual bool exited() const = 0;
  virtual void keepAwake(bool on) = 0;
  virtual void setFullScreen(bool on) = 0;
};

}  // namespace velmora
