#pragma once

#include <cstdint>
#include <functional>
#include <optional>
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
// start unless it is set again; growth is measured from there, or from a later baseline of memory
// alone, to the end. Frame times go into a
// histogram that is made once, so that measuring adds nothing to the memory that it measures.
class Measures {
 public:
  explicit Measures(FrameTiming timing);

  bool IsOn() const { return m_timing != FrameTiming::None; }
  // Steps a frame with `step`, and times it with what the timing adds.
  void TimeFrame(const std::function<void()>& step);
  void SetBaseline();
  // Moves the baseline of memory and objects alone, leaving the frames counted as they are.
  void SetMemoryBaseline();

  // "frame_ms_p99", "frame_ms_max", "rss_mb", "peak_rss_mb", "objects", the growth of both since
  // a baseline that was set, "first_frame_s" for the process's first frame, and for drawn frames
  // "overdraw" and "overdraw_max": the pixels filled in a frame over the screen's, on average and
  // at the most.
  void Report(Json& line) const;

 private:
  struct Sample {
    int64_t residentBytes = 0;
    int64_t objects = 0;
  };
  static Sample Take();

  double Percentile(double share) const;

  FrameTiming m_timing;
  std::vector<int64_t> m_framesByTime;  // In steps of `kHistogramStepMs`; the last holds the rest.
  int64_t m_frames = 0;
  double m_longestMs = 0;
  double m_overdrawSum = 0;  // Of the drawn frames, in screens.
  double m_overdrawMost = 0;
  std::optional<Sample> m_baseline;
  std::optional<double> m_firstFrameSeconds;
};

}  // namespace lumora::autoplay
