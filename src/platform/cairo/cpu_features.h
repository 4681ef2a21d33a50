#pragma once
// What the processor running us can do beyond the baseline it was built for, asked once, so that
// fast paths built for wider instruction sets run only where they may.
namespace velmora {

#if defined(__x86_64__) || defined(__i386__)
inline bool cpuHasSsse3() {
  static const bool yes = (__builtin_cpu_init(), __builtin_cpu_supports("ssse3"));
  return yes;
}
#else
inline bool cpuHasSsse3() { return false; }
#endif

}  // namespace velmora
