#include "tests/autoplay/rig/measures.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <string>

#include "platform/render/atlas.h"
#include "platform/render/draw_list.h"
#include "platform/render/frame.h"
#include "platform/render/raster/fonts.h"
#include "platform/render/screenshot.h"
#include "platform/scene/live_objects.h"
#include "platform/scene/service.h"

namespace lumora::autoplay {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr double kBytesInMb = 1024.0 * 1024.0;

// A list built in each frame, as a display would, kept for the client's run.
struct FrameBuilding {
  Atlas atlas{Service<Fonts>()};
  DrawList list{atlas};
};

// Since the process started, to the kernel's hundredth of a second.
double ProcessSeconds() {
  double uptime = 0;
  std::ifstream("/proc/uptime") >> uptime;
  std::ifstream stat("/proc/self/stat");
  std::string field;
  // The name in field 2 is in parentheses and may hold spaces; the start is field 22.
  std::getline(stat, field, ')');
  for (int index = 3; index <= 22; ++index) stat >> field;
  return uptime - std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double Rounded(double value, double parts) { return std::round(value * parts) / parts; }

double Percentile(std::vector<float> values, double share) {
  if (values.empty()) return 0;
  const auto rank = static_cast<size_t>(std::ceil(share * static_cast<double>(values.size()))) - 1;
  std::nth_element(values.begin(), values.begin() + static_cast<ptrdiff_t>(rank), values.end());
  return values[rank];
}

double GrowthPercent(int64_t from, int64_t to) {
  return from == 0
             ? 0
             : Rounded(100.0 * static_cast<double>(to - from) / static_cast<double>(from), 100);
}

}  // namespace

void Measures::TimeFrame(const std::function<void()>& step) {
  const SteadyClock::time_point start = SteadyClock::now();
  step();
  if (m_timing == FrameTiming::Built) BuildFrame(Service<FrameBuilding>().list);
  if (m_timing == FrameTiming::Drawn) TakeScreenshot();
  const std::chrono::duration<double, std::milli> took = SteadyClock::now() - start;
  m_frameMs.push_back(static_cast<float>(took.count()));

  static bool isProcessFirst = true;
  if (std::exchange(isProcessFirst, false)) m_firstFrameSeconds = ProcessSeconds();
}

void Measures::SetBaseline() {
  m_frameMs.clear();
  m_baseline = Take();
}

Measures::Sample Measures::Take() {
  int64_t pages = 0;
  std::ifstream("/proc/self/statm") >> pages >> pages;
  return {.residentBytes = pages * sysconf(_SC_PAGESIZE), .objects = LiveObjectCount()};
}

void Measures::Report(Json& line) const {
  const Sample now = Take();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  line.Set("frame_ms_p99", Rounded(Percentile(m_frameMs, 0.99), 1000))
      .Set("frame_ms_max",
           Rounded(m_frameMs.empty() ? 0 : *std::ranges::max_element(m_frameMs), 1000))
      .Set("rss_mb", Rounded(static_cast<double>(now.residentBytes) / kBytesInMb, 10))
      .Set("peak_rss_mb", Rounded(static_cast<double>(std::max<int64_t>(usage.ru_maxrss * 1024,
                                                                        now.residentBytes)) /
                                      kBytesInMb,
                                  10))
      .Set("objects", now.objects);
  if (m_baseline) {
    line.Set("rss_growth_pct", GrowthPercent(m_baseline->residentBytes, now.residentBytes))
        .Set("objects_growth_pct", GrowthPercent(m_baseline->objects, now.objects));
  }
  if (m_firstFrameSeconds) line.Set("first_frame_s", Rounded(*m_firstFrameSeconds, 1000));
}

}  // namespace lumora::autoplay
