#pragma once

#include <sys/types.h>

#include <span>
#include <string>
#include <utility>
#include <vector>

namespace lumora {

// Software OpenGL rasterises a frame on threads of its own, which it names "llvmpipe-N", and waits
// for the slowest. Left to the scheduler, two of them woken together can share one core for a
// whole frame while another core of the process idles, which doubles that frame: on two cores the
// 99th percentile of a frame was twice its median. So each is held to a core of its own.

struct NamedThread {
  pid_t id = 0;
  std::string name;
};

// Of `threads`, those that rasterise, each with the core it is held to: the Nth of `cores` for
// "llvmpipe-N". None where one is numbered beyond the cores, or two alike, as when two contexts
// each have their own.
std::vector<std::pair<pid_t, int>> CoresOfRasterThreads(std::span<const NamedThread> threads,
                                                        std::span<const int> cores);

// Holds this process's rasterising threads so, among the cores that it may use. Threads of any
// other driver are left alone.
void SpreadRasterThreads();

}  // namespace lumora
