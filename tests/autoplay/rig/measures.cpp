/*
 * Times frames, takes memory readings and writes both into a JSON line. Each frame's time is
 * counted in a histogram of fixed steps, so percentiles cost the same memory however long the run
 * is. SetBaseline clears the frame figures and takes the reading that growth is measured from when
 * there are no memory samples. Report only reads, and works out percentiles, averages and growth
 * from what has gathered.
 */
#include "tests/autoplay/rig/measures.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <span>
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
constexpr double kHistogramStepMs = 0.01;
constexpr size_t kHistogramSteps = 100'000;  // To a second.

// A list built in each frame, as a display would, kept for the client's run.
struct FrameBuilding {
  // Must stay above `list`, which is built on it: members are constructed in the order declared.
  Atlas atlas{Service<Fonts>(), Atlas::Rasterizing::InBackground};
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
  // What follows the name begins with field 3, so the count starts there and `field` ends up
  // holding field 22, a number of clock ticks. At 100 ticks a second, 50000 means a start 500 s
  // after boot; with an uptime of 503.2 s the process is 3.2 s old.
  for (int index = 3; index <= 22; ++index) stat >> field;
  return uptime - std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// `parts` is the number of steps to a whole: 1.2345 with 100 parts becomes 1.23.
double Rounded(double value, double parts) { return std::round(value * parts) / parts; }

double GrowthPercent(double from, double to) {
  // Growth from nothing is given as 0 instead of dividing by zero. From 200 to 210 is 5.
  return from == 0 ? 0 : Rounded(100.0 * (to - from) / from, 100);
}

}  // namespace

Measures::Measures(FrameTiming timing) : m_timing(timing) {
  // TimeFrame writes into this histogram without checking its size, so it may be called only when
  // IsOn() holds.
  if (IsOn()) m_framesByTime.resize(kHistogramSteps);
  if (m_timing == FrameTiming::Drawn) m_fillByTime.resize(kHistogramSteps);
}

void Measures::TimeFrame(const std::function<void()>& step) {
  // Shared by all Measures of the process, so a later client run in the same process does not
  // count as first again.
  static bool isProcessFirst = true;
  const SteadyClock::time_point start = SteadyClock::now();
  step();
  if (m_timing == FrameTiming::Built) {
    FrameBuilding& building = Service<FrameBuilding>();
    BuildFrame(building.list);
    // A display takes the pixels to upload with each frame.
    building.atlas.TakeChanges();
  }
  // Of the frames before the baseline, which count for nothing, only the process's first is
  // drawn, for its time; the others are built.
  const bool isDrawn = m_timing == FrameTiming::Drawn && (m_baseline || isProcessFirst);
  if (isDrawn) {
    DrawOffscreenFrame();
  } else if (m_timing == FrameTiming::Drawn) {
    BuildOffscreenFrame();
  }
  const std::chrono::duration<double, std::milli> took = SteadyClock::now() - start;
  // A frame of 16.678 ms goes to slot 1667. One of a second or more goes to the last slot, and its
  // real length survives in `m_longestMs`.
  const size_t slot =
      std::min(static_cast<size_t>(took.count() / kHistogramStepMs), kHistogramSteps - 1);
  ++m_framesByTime[slot];
  // Counted once the frame is timed.
  if (isDrawn) {
    const double overdraw = OffscreenOverdraw();
    m_overdrawSum += overdraw;
    m_overdrawMost = std::max(m_overdrawMost, overdraw);
    // Summed under the slot of the frame's time, so that FillFrom can average the slow frames
    // alone.
    m_fillByTime[slot] += overdraw;
  }
  ++m_frames;
  m_longestMs = std::max(m_longestMs, took.count());

  // Taken after the frame is timed, so reading the process files adds nothing to its milliseconds.
  if (std::exchange(isProcessFirst, false)) m_firstFrameSeconds = ProcessSeconds();
}

size_t Measures::PercentileStep(double share) const {
  // The rank is rounded up: of 250 frames, a share of 0.99 asks for the 248th shortest. With no
  // frames the rank is 0 and the first step meets it.
  const auto rank = static_cast<int64_t>(std::ceil(share * static_cast<double>(m_frames)));
  int64_t below = 0;
  for (size_t step = 0; step < m_framesByTime.size(); ++step) {
    below += m_framesByTime[step];
    if (below >= rank) return step;
  }
  return m_framesByTime.size();
}

// The upper end of the step that holds it: never less than the truth.
double Measures::Percentile(double share) const {
  const size_t step = PercentileStep(share);
  if (step == m_framesByTime.size()) return m_longestMs;
  // The step's upper end can lie beyond any real frame. If the longest took 16.678 ms, the result
  // is that and not 16.68.
  return std::min(static_cast<double>(step + 1) * kHistogramStepMs, m_longestMs);
}

// The mean fill of the drawn frames in `step` and the steps above it.
double Measures::FillFrom(size_t step) const {
  double filled = 0;
  int64_t frames = 0;
  for (; step < m_fillByTime.size(); ++step) {
    filled += m_fillByTime[step];
    // Counts match the fill once the baseline is set: it empties both histograms, and from then on
    // each frame in Drawn timing is drawn.
    frames += m_framesByTime[step];
  }
  return frames == 0 ? 0 : filled / static_cast<double>(frames);
}

void Measures::SetBaseline() {
  std::ranges::fill(m_framesByTime, 0);
  m_frames = 0;
  m_longestMs = 0;
  m_overdrawSum = m_overdrawMost = 0;
  std::ranges::fill(m_fillByTime, 0);
  // Also switches drawing on for the frames that follow in Drawn timing. Memory samples and the
  // first frame's time are kept.
  m_baseline = Take();
}

// Room made beforehand keeps the list from growing, and so from showing up in the memory it
// measures, for up to `count` samples.
void Measures::ReserveMemorySamples(int count) { m_memorySamples.reserve(count); }

void Measures::SampleMemory() { m_memorySamples.push_back(Take()); }

Measures::Mean Measures::MeanOf(std::span<const Sample> samples) {
  Mean sum;
  for (const Sample& each : samples) {
    sum.residentBytes += static_cast<double>(each.residentBytes);
    sum.objects += static_cast<double>(each.objects);
  }
  const auto count = static_cast<double>(samples.size());
  // Needs at least one sample, since it divides by their number; Report calls it with windows of
  // one or more.
  return {.residentBytes = sum.residentBytes / count, .objects = sum.objects / count};
}

Measures::Sample Measures::Take() {
  int64_t pages = 0;
  // The second number is the resident size, so the first is read and overwritten.
  std::ifstream("/proc/self/statm") >> pages >> pages;
  return {.residentBytes = pages * sysconf(_SC_PAGESIZE), .objects = LiveObjectCount()};
}

void Measures::Report(Json& line) const {
  const Sample now = Take();
  rusage usage{};
  // Linux gives the peak in units of 1024 bytes, hence the factor below. The larger of it and the
  // current reading is reported, so the peak is never below the present size.
  getrusage(RUSAGE_SELF, &usage);
  line.Set("frame_ms_p99", Rounded(Percentile(0.99), 1000))
      .Set("frame_ms_max", Rounded(m_longestMs, 1000))
      .Set("rss_mb", Rounded(static_cast<double>(now.residentBytes) / kBytesInMb, 10))
      .Set("peak_rss_mb", Rounded(static_cast<double>(std::max<int64_t>(usage.ru_maxrss * 1024,
                                                                        now.residentBytes)) /
                                      kBytesInMb,
                                  10))
      .Set("objects", now.objects);
  if (m_memorySamples.size() >= 2) {
    // At most half of the samples, so the two windows cannot overlap: with 5 samples each holds 2
    // at most, and the middle one is left out. Averages keep a single odd reading from deciding
    // the growth.
    const size_t window = std::min<size_t>(kSamplesInWindow, m_memorySamples.size() / 2);
    const Mean first = MeanOf(std::span(m_memorySamples).first(window));
    const Mean last = MeanOf(std::span(m_memorySamples).last(window));
    line.Set("rss_growth_pct", GrowthPercent(first.residentBytes, last.residentBytes))
        .Set("objects_growth_pct", GrowthPercent(first.objects, last.objects));
  } else if (const std::optional<Sample> from =
                 m_memorySamples.empty() ? m_baseline : m_memorySamples.front()) {
    // With one sample, growth runs from it to now; with none, from the baseline. With neither, the
    // line gets no growth fields.
    line.Set("rss_growth_pct", GrowthPercent(static_cast<double>(from->residentBytes),
                                             static_cast<double>(now.residentBytes)))
        .Set("objects_growth_pct",
             GrowthPercent(static_cast<double>(from->objects), static_cast<double>(now.objects)));
  }
  if (m_timing == FrameTiming::Drawn && m_frames > 0) {
    // `fill_p99` is no percentile of the fill: it is the mean fill of the frames from the 99th
    // percentile of time upwards, and tells whether slow frames are those that paint much.
    line.Set("overdraw", Rounded(m_overdrawSum / static_cast<double>(m_frames), 100))
        .Set("overdraw_max", Rounded(m_overdrawMost, 100))
        .Set("fill_p99", Rounded(FillFrom(PercentileStep(0.99)), 100));
  }
  if (m_firstFrameSeconds) line.Set("first_frame_s", Rounded(*m_firstFrameSeconds, 1000));
}

}  // namespace lumora::autoplay
