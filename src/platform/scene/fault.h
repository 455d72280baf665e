#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace lumora {

// A mistake in code or content. It ends the routine or call in which it is thrown, is reported,
// and fails a test; it never ends the program.
class Fault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

void ReportFault(std::string message);
// Reports the exception that is being handled. Call it from a catch block.
void ReportCurrentException();
// The faults reported in this run since the last call.
std::vector<std::string> TakeFaults();

// Calls `action` and reports what it throws.
template <class Action>
void ContainFaults(Action&& action) {
  try {
    action();
  } catch (...) {
    ReportCurrentException();
  }
}

}  // namespace lumora
