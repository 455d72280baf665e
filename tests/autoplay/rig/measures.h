#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "platform/base/json.h"

namespace lumora::autoplay {

// What each frame is timed with, for `--timing`.
enum class FrameTiming {
  None,
  Update,  // Its update alone.
  Built,   // Its update, and the draw list built as for a display, but drawn nowhere.
  Drawn,   // Its update, and the whole drawing on an offscreen OpenGL device, read back.
};

// The figures of speed and memory of one run. Frames are counted from the baseline, which is the
// start unless it is set again; growth is measured from there to the end, or over the samples of
// memory where any were taken. Frame times go into a histogram that is made once, so that
// measuring adds nothing to the memory that it measures.
class Measures {
 public:
  explicit Measures(FrameTiming timing);

  bool IsOn() const { return m_timing != FrameTiming::None; }
  // Steps a frame with `step`, and times it with what the timing adds.
  void TimeFrame(const std::function<void()>& step);
  void SetBaseline();
  // Keeps the memory and objects of now among the samples of memory, which then measure the
  // growth in place of the baseline: the mean of the last `kSamplesInWindow` over that of the
  // first as many (half of them each, when there are fewer than twice as many), so that what a
  // single instant holds in passing does not decide it; a single sample is a baseline. Make room
  // for them first.
  void ReserveMemorySamples(int count);
  void SampleMemory();
  static constexpr int kSamplesInWindow = 20;

  // "frame_ms_p99", "frame_ms_max", "rss_mb", "peak_rss_mb", "objects", the growth of both since
  // a baseline that was set, "first_frame_s" for the process's first frame, and for drawn frames
  // "overdraw" and "overdraw_max": the pixels filled in a frame over the screen's, on average and
  // at the most, and "fill_p99": the same on average over the frames that took as long as the
  // 99th percentile or longer.
  void Report(Json& line) const;

 private:
  struct Sample {
    int64_t residentBytes = 0;
    int64_t objects = 0;
  };
  struct Mean {
    double residentBytes = 0;
    double objects = 0;
  };
  static Sample Take();
  static Mean MeanOf(std::span<const Sample> samples);

  // The step of the histogram that holds the frame at `share` of them, from the fastest.
  size_t PercentileStep(double share) const;
  double Percentile(double share) const;
  double FillFrom(size_t step) const;

  FrameTiming m_timing;
  std::vector<int64_t> m_framesByTime;  // In steps of `kHistogramStepMs`; the last holds the rest.
  int64_t m_frames = 0;
  double m_longestMs = 0;
  double m_overdrawSum = 0;  // Of the drawn frames, in screens.
  double m_overdrawMost = 0;
  std::vector<double> m_fillByTime;  // Of the drawn frames of each step, in screens.
  std::optional<Sample> m_baseline;
  std::vector<Sample> m_memorySamples;
  std::optional<double> m_firstFrameSeconds;
};

}  // namespace lumora::autoplay
