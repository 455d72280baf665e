/*
 * Holds each software rasterising thread to one core. SpreadRasterThreads gathers the cores open
 * to this process and the names of its threads, CoresOfRasterThreads pairs the two without
 * touching any thread, and the pairs then become affinities. Only threads that already run are
 * found, so the driver must have started its own before the call.
 */
#include "platform/render/gl/raster_threads.h"

#include <sched.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace lumora {

std::vector<std::pair<pid_t, int>> CoresOfRasterThreads(std::span<const NamedThread> threads,
                                                        std::span<const int> cores) {
  constexpr std::string_view kPrefix = "llvmpipe-";
  std::vector<std::pair<pid_t, int>> held;
  std::vector<bool> taken(cores.size());
  for (const NamedThread& thread : threads) {
    if (!thread.name.starts_with(kPrefix)) continue;
    const char* first = thread.name.data() + kPrefix.size();
    const char* last = thread.name.data() + thread.name.size();
    size_t number = 0;
    const auto [end, error] = std::from_chars(first, last, number);
    // One bad number drops the pairs already made too: with two cores, "llvmpipe-2" empties the
    // result.
    if (error != std::errc{} || end != last || number >= cores.size() || taken[number]) return {};
    taken[number] = true;
    held.emplace_back(thread.id, cores[number]);
  }
  return held;
}

void SpreadRasterThreads() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0) return;
  std::vector<int> cores;
  for (int core = 0; core < CPU_SETSIZE; ++core) {
    // Position in the list counts, not the core's own number: where 2 and 5 are allowed,
    // "llvmpipe-1" gets 5.
    if (CPU_ISSET(core, &allowed)) cores.push_back(core);
  }
  std::vector<NamedThread> threads;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
    const std::string id = task.path().filename().string();
    NamedThread thread;
    if (std::from_chars(id.data(), id.data() + id.size(), thread.id).ec != std::errc{}) continue;
    std::getline(std::ifstream(task.path() / "comm"), thread.name);
    threads.push_back(std::move(thread));
  }
  for (const auto& [thread, core] : CoresOfRasterThreads(threads, cores)) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(core, &one);
    sched_setaffinity(thread, sizeof(one), &one);
  }
}

}  // namespace lumora
