/*
 * Dresses the symbols that the two link wheels bring in. The engine's spin hands each placed
 * symbol to `OnSymbolPlaced`, which passes it on to `SetCoinText` or `SetIsJackpotLock`. Both look
 * the symbol up by its ID in the shared `LinkJackpot` model and write the answer to child nodes
 * found by name, so the model has to be filled before a symbol comes in.
 */
#include "features/minigames/link_jackpot/link_jackpot_reel_spins.h"

#include <array>
#include <utility>

#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/framework/extensions/scene_object_extension.h"
#include "platform/render/world_text.h"
#include "platform/templates/binder.h"
#include "slot/engine/symbols/symbol.h"

namespace lumora {
namespace {

// Largest first, since `CoinLabel::Of` takes the first unit that fits.
constexpr std::array<std::pair<Coins, const char*>, 3> kUnits = {
    {{1'000'000'000, "B"}, {1'000'000, "M"}, {1'000, "K"}}};
constexpr Coins kUnitsEnd = 1'000'000'000'000;  // From here on the prize is written out.

constexpr float kShortSize = 0.8f;
constexpr Vec3 kShortPosition{0, 1, 0};
constexpr float kLongSize = 0.5f;
constexpr Vec3 kLongPosition{0, 0.8f, 0};

const LinkJackpotModel& Model() { return Lumora::Instance().Model->LinkJackpot; }

}  // namespace

LUMORA_COMPONENT(HorizontalSpin);
LUMORA_COMPONENT(VerticalSpinCustom);

// Keeps whole units and drops the rest: 2'500'000 gives 2 and "M". Below 1'000, and from
// `kUnitsEnd` on, the full value goes out without a unit.
CoinLabel CoinLabel::Of(Coins coin) {
  if (coin < kUnitsEnd) {
    for (const auto& [size, unit] : kUnits) {
      if (coin >= size) return {.value = coin / size, .unit = unit};
    }
  }
  return {.value = coin};
}

std::string CoinLabel::Lines() const {
  const std::string digits = std::to_string(value);
  if (IsShort()) return digits;
  std::string lines;
  for (const char digit : digits) {
    if (!lines.empty()) lines += '\n';
    lines += digit;
  }
  return lines;
}

// Has to lay symbols along the same axis that `CalcDist` reads back, here x.
void HorizontalSpin::SetPos(Symbol& symbol, float dist) {
  symbol.GetNode().SetLocalPosition({dist, 0, GetZ(dist)});
}

void HorizontalSpin::SetCoinText(Symbol& symbol) {
  const std::optional<LinkJackpotModel::ReelInfo> entry = Model().GetNormalReelInfo(symbol.ID());
  // A symbol without an entry in the model is labelled 0, with no unit.
  const CoinLabel label = CoinLabel::Of(entry ? entry->coin : 0);
  const Ref<Node> node = symbol.GetNode();
  if (const Ref<Node> coin = SceneObjectExtension::Find(node, "Coin", /*includeInactive=*/true)) {
    if (const Ref<WorldText> text = coin->Get<WorldText>()) {
      text->characterSize = label.IsShort() ? kShortSize : kLongSize;
      coin->SetLocalPosition(label.IsShort() ? kShortPosition : kLongPosition);
      text->SetText(label.Lines());
    }
  }
  if (const Ref<Node> unit = SceneObjectExtension::Find(node, "Unit", /*includeInactive=*/true)) {
    // Written even when it is empty, so that no unit from an earlier prize stays on the symbol.
    if (const Ref<WorldText> text = unit->Get<WorldText>()) text->SetText(label.unit);
  }
}

void VerticalSpinCustom::SetIsJackpotLock(Symbol& symbol) {
  if (const Ref<Node> lock =
          SceneObjectExtension::Find(symbol.GetNode(), "Lock", /*includeInactive=*/true)) {
    lock->SetActive(Model().IsJackpotLock(symbol.ID()));
  }
}

}  // namespace lumora
