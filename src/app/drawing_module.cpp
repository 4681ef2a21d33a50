#include "app/drawing_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <functional>
#include <future>
#include <thread>

#include "app/setup.h"

namespace velmora {

namespace {

struct Loaded {
  DrawingModule module;
  std::string error;
};

// Parsing the system's font configuration is the longest step before the first text can be laid
// out: it runs while the module is being loaded, which then finds it done. Fontconfig itself is
// loaded first, since the loader takes one library at a time.
void setUpFontconfig(std::promise<void>& loaded) {
  void* fontconfig = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
  loaded.set_value();
  if (!fontconfig) return;  // the module's own loading reports what is missing
  if (auto init = reinterpret_cast<int (*)()>(dlsym(fontconfig, "FcInit"))) init();
}

Loaded load() {
  Loaded l;
  std::promise<void> fontconfigLoaded;
  std::thread fontconfig(setUpFontconfig, std::ref(fontconfigLoaded));
  fontconfigLoaded.get_future().wait();
  std::filesystem::path path = companionFile(VELMORA_DRAWING_FROM_BIN, "velmora-drawing.so");
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  fontconfig.join();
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
