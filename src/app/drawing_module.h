#pragma once
// The drawing backend (Cairo, Pango, fontconfig and the many libraries under them) lives in a
// module of its own, velmora-drawing.so, beside velmora (installed: PREFIX/libexec/velmora),
// loaded only when a run first wants pictures or the content checks: a headless run that
// takes none starts without those libraries. The module's code calls back into this program's
// runtime, which the program exports for it.
//
// The rule easy to break: the module is never unloaded, since what it made may live until exit.
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/picture_writer.h"

namespace velmora {

// The module's entry points, as velmora-drawing.so defines them.
using NewPictureWriter = PictureWriter* (*)();
using RunContentCheck = int (*)(const std::vector<std::string>& files, std::ostream& out, std::ostream& err);

struct DrawingModule {
  NewPictureWriter newPictureWriter = nullptr;
  RunContentCheck runContentCheck = nullptr;
};

// Loads the module the first time (any thread may ask); null when it cannot be loaded, with
// why in *error.
const DrawingModule* drawingModule(std::string* error);

// A picture writer from the module; null (with why in *error) when it cannot be loaded.
std::unique_ptr<PictureWriter> newPictureWriter(std::string* error);

}  // namespace velmora
