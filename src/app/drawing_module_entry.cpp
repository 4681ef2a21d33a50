// The entry points of velmora-drawing.so (see drawing_module.h): the screenshot writer and the
// content checks, both of which need the renderer's text layouts.
#include <ostream>
#include <string>
#include <vector>

#include "checks/level_check.h"
#include "platform/cairo/screenshot_writer.h"
#include "platform/worker_pool.h"

// Pictures are painted on the program's helpers, already started (see headless_run.cpp).
extern "C" velmora::PictureWriter* velmoraNewPictureWriter() {
  return new velmora::ScreenshotWriter(velmora::sharedPool());
}

extern "C" int velmoraRunContentCheck(const std::vector<std::string>& files, std::ostream& out,
                                      std::ostream& err) {
  return velmora::checks::runContentCheck(files, out, err);
}
