#pragma once

#include "app/core/developer/option_container.h"

// The pages of the options panel that belong to one scene.
namespace lumora {

// The server knows these by their names in lower case.
enum class CheatSpinList {
  None,
  Special1,
  Special2,
  Special3,
  Special4,
  Special5,
  Special6,
  Special7,
  Special8,
  Special9,
  Special0,
  Freespin,
  Bigwin,
  Megawin,
  Jackpot,
  Extra,
};

class SceneDebugOptions : public OptionContainer {
 public:
  virtual bool Reset() { return true; }
};

class LoginOptions final : public SceneDebugOptions {
 public:
  std::vector<DebugOption> Options() override;

  static void CleanLobbyCache();

  std::string UserID;
};

class LobbyOptions final : public SceneDebugOptions {
 public:
  std::vector<DebugOption> Options() override;
  bool Reset() override;

  // Of the game `SlotID`; without one, and after asking, of every game.
  void CleanSlotCache();
  static void LobbyAction();

  int SlotID = 0;
};

class SlotOptions final : public SceneDebugOptions {
 public:
  std::vector<DebugOption> Options() override;
  bool Reset() override;

  void CheatSpin();
  static void UserDefineSpin();

  CheatSpinList CheatSpinType = CheatSpinList::None;
  int SpinDelay = 0;
};

}  // namespace lumora
