#pragma once

#include "platform/scene/node.h"

namespace lumora {

class LMModel;

// The base of every part of the lobby's interface. The slot screen shares the lobby's top bar, so
// both scenes host such modules: each finds those below it and calls `Init` once.
class LobbyUIModule : public Component {
 public:
  // An override calls this one first.
  virtual void Init();
  // Runs when the module is destroyed.
  virtual void Dispose();

  bool Initialized = false;

 protected:
  LobbyUIModule() = default;
  void OnDestroy() override { Dispose(); }

  Ref<LMModel> _model;
};

}  // namespace lumora
