/*
 * Finds a stake's four button nodes by name under the popup and shows the one that fits the
 * selection and the gem balance. Clicks go back to the popup, which then has every stake redrawn.
 */
#include "features/minigames/lucky_spin/lucky_spin_type_btn.h"

#include <fmt/format.h>

#include "app/framework/extensions/scene_object_extension.h"
#include "features/minigames/lucky_spin/lucky_spin_popup.h"
#include "platform/ui/button.h"

namespace lumora {
namespace {

constexpr int kLowestStake = 1000;
constexpr int kStakeStep = 2000;

}  // namespace

LuckySpinTypeBtn::LuckySpinTypeBtn(LuckySpinPopup& parent, LuckySpinType type) : _type(type) {
  const auto find = [&](const char* group, bool selected) {
    using SceneObjectExtension::Find;
    // Gem3000 has the value 1, so its nodes are "btn02_2" when selected and "btn02_1" when not.
    const std::string name =
        fmt::format("btn{:02}_{}", static_cast<int>(type) + 1, selected ? 2 : 1);
    return Find(Find(parent.GetNode(), group, true), name, true);
  };
  OnBtn = find("btnGem", true);
  OffBtn = find("btnGem", false);
  OnCashBtn = find("btnCash", true);
  OffCashBtn = find("btnCash", false);

  // Only the unselected looks listen. The handler captures the popup and the stake, not this
  // object, which may move as its vector grows.
  for (const Ref<Node>& look : {OffBtn, OffCashBtn}) {
    look->Get<Button>()->onClick.Subscribe(&parent, [&parent, type] { parent.ClickTypeBtn(type); });
  }
}

int LuckySpinTypeBtn::UseGemNumber() const {
  // Gem5000 has the value 2: 1000 + 2000 * 2 = 5000.
  return kLowestStake + kStakeStep * static_cast<int>(_type);
}

void LuckySpinTypeBtn::Show(LuckySpinType selected, int gems) const {
  const bool isOn = selected == _type;
  // Exactly one look is active: 3000 gems with Gem3000 selected show OnBtn, and 2999 show
  // OnCashBtn.
  const bool hasGems = gems >= UseGemNumber();
  OnBtn->SetActive(hasGems && isOn);
  OffBtn->SetActive(hasGems && !isOn);
  OnCashBtn->SetActive(!hasGems && isOn);
  OffCashBtn->SetActive(!hasGems && !isOn);
}

}  // namespace lumora
