#pragma once
// Window mode lives in a program of its own, velmora-window, beside velmora (or, installed, in
// PREFIX/libexec/velmora): the window, audio and network backends and the many libraries they
// pull in are then loaded only when a window is wanted, and a headless run starts without
// them. The rule easy to break: the window program gets exactly the arguments velmora got.
namespace velmora {

// Replaces this process with the window program; returns 1 (with a line on stderr) only when
// it cannot be started.
int launchWindowProgram(char** argv);

}  // namespace velmora
