#include "platform/scene/fault.h"

#include <utility>

#include "platform/base/log.h"

namespace lumora {
namespace {

// Nobody takes the faults of a player's run, and one may recur in every frame.
constexpr size_t kMaxKept = 100;

// Not a service, so that the faults of a run's shutdown can be taken after it.
std::vector<std::string> g_faults;

}  // namespace

void ReportFault(std::string message) {
  LogError("fault: " + message);
  if (g_faults.size() < kMaxKept) g_faults.push_back(std::move(message));
}

void ReportCurrentException() {
  try {
    throw;
  } catch (const std::exception& exception) {
    ReportFault(exception.what());
  } catch (...) {
    ReportFault("an exception of an unknown type");
  }
}

std::vector<std::string> TakeFaults() { return std::exchange(g_faults, {}); }

}  // namespace lumora
