#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/json.h"
#include "platform/tweens/ease.h"

namespace lumora {

// One number of a node that a clip can change. Those of one vector or colour are neighbours.
// clang-format off
enum class Channel {
  X, Y,
  RotationX, RotationY, RotationZ,
  ScaleX, ScaleY,
  Red, Green, Blue, Alpha,
  Active,
};
// clang-format on
inline constexpr int kChannelCount = static_cast<int>(Channel::Active) + 1;

// What an `AnimationClip` is made of.
struct Keyframes {
  struct Key {
    float time = 0;
    float value = 0;
    Ease ease = Ease::Linear;  // Of the way to this key.
  };

  struct Line {
    float ValueAt(float time) const;
    // The same, looking first at `next`, the key after the time that it found last, and the one
    // after that, as a line that plays on comes to in most frames; it keeps the key it finds.
    float ValueAt(float time, uint32_t& next) const;
    // Notes whether every key has the same value, which the line then gives at any time. Keys
    // changed afterwards must be noted again.
    void Level();

    Channel channel = Channel::X;
    std::vector<Key> keys;  // At least one, in order of time.
    bool isLevel = false;

   private:
    float Between(size_t next, float time) const;
  };

  struct Part {
    std::string path;  // Empty for the node that plays the clip.
    std::vector<Line> lines;
  };

  struct Event {
    float time = 0;
    std::string name;
    Json argument;
  };

  // The stretch of a playing, in seconds over all loops, that one frame covers.
  struct Span {
    float from = 0;
    float to = 0;
    bool includesFrom = false;
  };

  // How often it has played through after `played` seconds.
  int CompletionsAt(float played, bool looping) const;
  // Where in the clip it is after `played` seconds.
  float TimeAt(float played, bool looping) const;
  void ForEachEvent(Span span, bool looping, const std::function<void(const Event&)>& raise) const;

  float length = 0;
  bool loops = false;  // In an animator; a skeleton is told each time.
  std::vector<Part> parts;
  std::vector<Event> events;  // In order of time.
};

// Whether a sum of frame times has come to `mark`, whatever the rounding.
bool HasReached(float played, float mark);

}  // namespace lumora
