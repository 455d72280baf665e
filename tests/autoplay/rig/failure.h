#pragma once

#include <stdexcept>

namespace lumora::autoplay {

// Ends a run as not ok.
class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Something did not come as the player expected. On a faulty network that alone is no failure.
class Disappointment : public Failure {
 public:
  using Failure::Failure;
};

}  // namespace lumora::autoplay
