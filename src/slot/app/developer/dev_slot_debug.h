#pragma once

#include <string>

#include "slot/app/screen/slot_ui_module.h"

namespace lumora {

// What the buttons of a development layout do: open the game's popups, and call its debug hooks.
class DevSlotDebug final : public SlotUIModule {
 public:
  void Bind(Binder& b) override;

 private:
  void TestFunc0();
  void TestFunc1();
  void TestFunc2();
  void TestFunc3();

  Coins coins = 0;  // For the free-spin result.
  uint64_t param_0 = 0;
  uint64_t param_1 = 0;
  uint64_t param_2 = 0;
  uint64_t param_3 = 0;
  uint64_t param_4 = 0;
  std::string param_5;
};

}  // namespace lumora
