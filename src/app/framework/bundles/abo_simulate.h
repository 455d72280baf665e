#pragma once

#include <string>
#include <vector>

#include "app/framework/bundles/ab_operation.h"

namespace lumora {

// The operation of the simulation mode: it succeeds at its first step and loads nothing.
class ABOSimulate final : public ABOperation {
 public:
  using ABOperation::ABOperation;

  static std::vector<std::string> GetAllAssetNames() { return {}; }

 private:
  bool Operating() override { return false; }
};

}  // namespace lumora
