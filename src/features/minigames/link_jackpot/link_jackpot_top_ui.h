#pragma once

#include <vector>

#include "platform/base/coins.h"
#include "slot/app/screen/slot_ui_module.h"

namespace lumora {

class Button;
class Text;

// The four progressive amounts of the game's link group above the machine, with a lock on each
// tier that the bet is too low for.
class LinkJackpotTopUI final : public SlotUIModule {
 public:
  struct JackpotDisplay {
    void Bind(Binder& b);

    int _groupID = 0;
    Ref<Node> _group;
    Ref<Button> _arrowUp;
    Ref<Button> _arrowDown;
    Ref<Text> _miniCoin;
    Ref<Node> _miniLock;
    Ref<Text> _minorCoin;
    Ref<Node> _minorLock;
    Ref<Text> _majorCoin;
    Ref<Node> _majorLock;
    Ref<Text> _grandCoin;
    Ref<Node> _grandLock;
  };

  // How many tiers, from the grand down, a line bet at that place of the bet list leaves locked;
  // none for a line bet above them all.
  static int LockGrade(std::optional<size_t> betIndex);

  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;
  void OnBetChange(Coins totalBet) override;
  void OnClickButton(int dir);

 private:
  void ShowAmounts(const std::vector<Coins>& progs);
  void SetArrowsEnabled(bool enabled);

  std::vector<JackpotDisplay> _jackpotDisplay;
  JackpotDisplay* _current = nullptr;
};

}  // namespace lumora
