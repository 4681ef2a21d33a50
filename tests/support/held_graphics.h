#pragma once
// SDL loads the GL stack at run time and unloads it on the way out, leaving what the driver
// keeps for the life of the process behind as unnamed leaks. Programs that open a window under
// the leak checker hold it open first, so that it stays reachable.
#include <dlfcn.h>

#include <initializer_list>

namespace velmora::test {

inline void holdGraphicsLibraries() {
  for (const char* lib : {"libGL.so.1", "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
    dlopen(lib, RTLD_NOW | RTLD_GLOBAL);
  }
}

}  // namespace velmora::test
