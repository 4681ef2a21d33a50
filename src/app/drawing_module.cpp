#include "app/drawing_module.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <thread>

#include "app/setup.h"

namespace velmora {

namespace {

struct Loaded {
  DrawingModule module;
  std::string error;
};

// The fonts pictures are drawn with: the usual font folders and caches, and none of the
// system's matching rules. Those rules cost more to parse than the rest of the set-up and more
// again for each font size laid out, and the pictures do not depend on them (the renderer sets
// hinting and antialiasing itself), so pictures come out the same whatever a machine's rules.
// Someone who points FONTCONFIG_FILE or FONTCONFIG_PATH elsewhere gets the usual set-up.
constexpr const char* kPictureFonts = R"(<?xml version="1.0"?>
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <dir prefix="xdg">fonts</dir>
  <dir>~/.fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <cachedir>~/.fontconfig</cachedir>
</fontconfig>
)";

template <typename F>
F symbol(void* library, const char* name) {
  return reinterpret_cast<F>(dlsym(library, name));
}

// What the set-up calls of fontconfig, looked up before the module starts loading: looking a
// symbol up waits for the loader's lock, which the module's loading holds throughout, so a
// lookup made after it started would hold the set-up back until the module is loaded.
struct FontconfigCalls {
  void* (*create)() = nullptr;
  int (*parse)(void*, const unsigned char*, int) = nullptr;
  int (*build)(void*) = nullptr;
  int (*setCurrent)(void*) = nullptr;
  int (*init)() = nullptr;

  explicit FontconfigCalls(void* fontconfig)
      : create(symbol<void* (*)()>(fontconfig, "FcConfigCreate")),
        parse(
            symbol<int (*)(void*, const unsigned char*, int)>(fontconfig, "FcConfigParseAndLoadFromMemory")),
        build(symbol<int (*)(void*)>(fontconfig, "FcConfigBuildFonts")),
        setCurrent(symbol<int (*)(void*)>(fontconfig, "FcConfigSetCurrent")),
        init(symbol<int (*)()>(fontconfig, "FcInit")) {}
};

// Makes the configuration above current; false when fontconfig lacks what that takes.
bool setUpPictureFonts(const FontconfigCalls& fc) {
  if (std::getenv("FONTCONFIG_FILE") || std::getenv("FONTCONFIG_PATH")) return false;
  if (!fc.create || !fc.parse || !fc.build || !fc.setCurrent) return false;
  // Kept for the rest of the process, as the current configuration is (older fontconfig takes
  // no reference of its own when it is made current).
  void* config = fc.create();
  return config && fc.parse(config, reinterpret_cast<const unsigned char*>(kPictureFonts), 1) &&
         fc.build(config) && fc.setCurrent(config);
}

// Setting up the fonts is the longest step before the first text can be laid out: it runs while
// the module is being loaded, which then finds it done. Fontconfig itself is loaded first, since
// the loader takes one library at a time, and its calls are looked up before the module's
// loading begins.
void setUpFontconfig(std::promise<void>& loaded) {
  void* fontconfig = dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_LOCAL);
  std::optional<FontconfigCalls> calls;
  if (fontconfig) calls.emplace(fontconfig);
  loaded.set_value();
  if (!calls) return;  // the module's own loading reports what is missing
  if (!setUpPictureFonts(*calls) && calls->init) calls->init();
}

Loaded load() {
  Loaded l;
  std::promise<void> fontconfigLoaded;
  std::thread fontconfig(setUpFontconfig, std::ref(fontconfigLoaded));
  fontconfigLoaded.get_future().wait();
  std::filesystem::path path = companionFile(VELMORA_DRAWING_FROM_BIN, "velmora-drawing.so");
  // The module binds its own references as it is opened (it is linked to bind at once), so
  // one that this machine's libraries cannot meet fails here, with a message; the libraries
  // under it bind theirs when first called, instead of thousands that a run never calls.
  void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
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
