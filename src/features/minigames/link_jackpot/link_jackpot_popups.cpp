/*
 * Fills the link jackpot popups from the shared LinkJackpot model, which they only read. The start
 * popup picks its artwork by group, and the two win popups write their amounts as they open. None
 * of them waits for anything in Ready, so each is ready at once.
 */
#include "features/minigames/link_jackpot/link_jackpot_popups.h"

#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "features/minigames/link_jackpot/link_jackpot_amount.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

const LinkJackpotModel& Model() { return Lumora::Instance().Model->LinkJackpot; }

}  // namespace

LUMORA_COMPONENT(LinkGameStartPopup);
LUMORA_COMPONENT(LinkJackpotStartPopup);
LUMORA_COMPONENT(LinkJackpotCongPopup);
LUMORA_COMPONENT(LinkJackpotResultPopup);
LUMORA_COMPONENT(LinkJackpotHelpPopup);

void LinkGameStartPopup::Bind(Binder& b) {
  CustomPopup::Bind(b);
  b.Field("_american", _american);
  b.Field("_hero", _hero);
  b.Field("_treasure", _treasure);
  b.Field("_classic", _classic);
}

Routine LinkGameStartPopup::Ready() {
  // All four are hidden first, so that artwork from an earlier group cannot stay beside the new
  // one. A group outside 301 to 304 shows none.
  for (const Ref<Node>& artwork : {_american, _hero, _treasure, _classic})
    artwork->SetActive(false);
  switch (Model().groupID) {
    case 301: _hero->SetActive(true); break;
    case 302: _american->SetActive(true); break;
    case 303: _treasure->SetActive(true); break;
    case 304: _classic->SetActive(true); break;
    default: break;
  }
  _isReady = true;
  co_return;
}

Routine LinkJackpotStartPopup::Ready() {
  _isReady = true;
  co_return;
}

void LinkJackpotCongPopup::Bind(Binder& b) {
  CustomPopup::Bind(b);
  b.Field("_coin", _coin);
}

Routine LinkJackpotCongPopup::Ready() {
  _isReady = true;
  co_return;
}

// Shows normalCoin, while the result popup shows jackpotCoin. The text is written before the base
// class opens the popup, and an amount of 0 leaves it blank.
void LinkJackpotCongPopup::OpenAction() {
  _coin->SetText(LinkJackpotAmountText(Model().normalCoin));
  CustomPopup::OpenAction();
}

void LinkJackpotResultPopup::Bind(Binder& b) {
  CustomPopup::Bind(b);
  b.Field("_grand", _grand);
  b.Field("_major", _major);
  b.Field("_minor", _minor);
  b.Field("_mini", _mini);
  b.Field("_coin", _coin);
}

Routine LinkJackpotResultPopup::Ready() {
  _isReady = true;
  co_return;
}

void LinkJackpotResultPopup::OpenAction() {
  const LinkJackpotModel& model = Model();
  _coin->SetText(LinkJackpotAmountText(model.jackpotCoin));
  const std::pair<const char*, Ref<Node>> tiers[] = {
      {"GRAND", _grand}, {"MAJOR", _major}, {"MINOR", _minor}, {"MINI", _mini}};
  // Each tier is switched on or off by comparing its name with the type won, so at most one is
  // visible. A type that is not in the table hides all four.
  for (const auto& [type, artwork] : tiers) artwork->SetActive(model.jackpotType == type);
  CustomPopup::OpenAction();
}

// The help has no content to fill in from the model.
Routine LinkJackpotHelpPopup::Ready() {
  _isReady = true;
  co_return;
}

}  // namespace lumora
