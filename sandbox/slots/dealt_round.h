#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/json.h"

namespace lumora::sandbox {

// A popup that the player must see, and the amounts it must show.
struct Sight {
  int answer = 0;  // Which of the round's answers brings it; 0 is the trigger.
  std::string popup;
  std::vector<uint64_t> amounts;
  bool endsRun = false;  // The result of a run, with the win box showing behind it.

  bool operator==(const Sight&) const = default;
};

// What has become of a round so far.
struct DealtRound {
  enum class State {
    Running,
    Finished,  // Its last answer has been issued.
    Dropped,   // Given up, or voided.
  };

  int kind = 0;
  std::string name;
  State state = State::Running;
  int answers = 0;
  std::vector<Sight> sights;  // In order, for the answers issued.
  std::vector<int> choices;   // Those made.
  bool awaitsChoice = false;
  uint64_t winBox = 0;  // What the WIN box shows once the last answer issued has been told.

  Json ToJson() const;
  static DealtRound FromJson(const Json& json);
};

// One way to play a round to its end.
struct Way {
  std::vector<int> choices;
  std::vector<std::string> taps;  // The paths of the nodes to tap on it, in order.
  // Paths of buttons that are never tapped but by `taps`, such as one that opens what the round
  // does not show.
  std::vector<std::string> untapped;

  bool operator==(const Way&) const = default;
};

}  // namespace lumora::sandbox
