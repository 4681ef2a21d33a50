#include "app/drawing_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>
#include <system_error>

namespace velmora {

namespace {

std::filesystem::path modulePath() {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "velmora-drawing.so";
  fs::path installed = (exe.parent_path() / VELMORA_DRAWING_FROM_BIN).lexically_normal();
  if (fs::exists(installed, ec)) return installed;
  return exe.parent_path() / "velmora-drawing.so";
}

struct Loaded {
  DrawingModule module;
  std::string error;
};

Loaded load() {
  Loaded l;
  std::filesystem::path path = modulePath();
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    l.error = "cannot load the drawing module " + path.string() + ": " + (why ? why : "unknown error");
    return l;
  }
  l.module.newPictureWriter = reinterpret_cast<NewPictureWriter>(dlsym(handle, "velmoraNewPictureWriter"));
  l.module.runContentCheck = reinterpret_cast<RunContentCheck>(dlsym(handle, "velmoraRunContentCheck"));
  if (!l.module.newPictureWriter || !l.module.runContentCheck) {
    l.error = "the drawing module " + path.string() + " lacks its entry points";
  }
  return l;
}

}  // namespace

const DrawingModule* drawingModule(std::string* error) {
  static const Loaded loaded = load();  // once, whichever thread asks first
  if (!loaded.error.empty()) {
    if (error) *error = loaded.error;
    return nullptr;
  }
  return &loaded.module;
}

std::unique_ptr<PictureWriter> newPictureWriter(std::string* error) {
  const DrawingModule* m = drawingModule(error);
  return m ? std::unique_ptr<PictureWriter>(m->newPictureWriter()) : nullptr;
}

}  // namespace velmora
