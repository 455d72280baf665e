/*
 * Runs the hub of bonuses: one query fills its four items and the bonus count in the model.
 * `Ready` hides the contents until the answer has come, then gives each item its part by name. The
 * items' particles are held back during the open animation and started when it is complete.
 * `IsBack` is mirrored to the animator, and tells a return from a bonus's popup from a fresh
 * opening.
 */
#include "features/bonus/hub/bonus_popup.h"

#include <algorithm>

#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/core/requests/lm_http.h"
#include "framework/json/json_wrapper.h"
#include "platform/animation/particle_emitter.h"
#include "platform/templates/binder.h"

namespace lumora {

using namespace JsonWrapper;

LUMORA_COMPONENT(BonusPopup);
LUMORA_COMPONENT(BonusPopupAnimator);

void BonusPopup::Bind(Binder& b) {
  FeaturePopup::Bind(b);
  b.Field("_contents", _contents);
  b.Field("_dailyBonus", _dailyBonus);
  b.Field("_dailySpinBonus", _dailySpinBonus);
  b.Field("_luckyBonus", _luckyBonus);
  b.Field("_shopBonus", _shopBonus);
  b.Field("_particle", _particle);
}

std::array<Ref<BonusMainItem>, 4> BonusPopup::Items() const {
  return {_dailyBonus, _luckyBonus, _shopBonus, _dailySpinBonus};
}

Routine BonusPopup::Ready() {
  _contents->SetActive(false);
  // A failed query ends here, with the contents still hidden and neither the items nor the count
  // updated.
  if (!co_await Query(LMHTTP::Instance().QueryBonus())) co_return;
  // Shown before the items are filled, because an item plays its particles only while their node
  // is active in the scene.
  _contents->SetActive(true);
  UpdateBonusData();
  UpdateBonusCount();
}

std::optional<BonusMainItem::BonusInfo> BonusPopup::GetParsingBonusInfo(
    std::string_view name) const {
  const Json& bonus = GetObject(_queryData, name);
  if (bonus.IsNull()) return {};
  return BonusMainItem::BonusInfo{.claimable = GetBoolean(bonus, "claimable"),
                                  .remainSeconds = GetInt(bonus, "remainSeconds"),
                                  .type = GetString(bonus, "type")};
}

void BonusPopup::UpdateBonusData() {
  const auto open = [this](BonusMainItem& item, RemainTimeType type, std::string_view name) {
    // A bonus that the answer lacks is opened with the defaults: not claimable, and a countdown
    // from 0 seconds.
    item.Open(type, GetParsingBonusInfo(name).value_or(BonusMainItem::BonusInfo{}));
  };
  open(*_dailyBonus, RemainTimeType::DailyBonus, "dailybonus");
  open(*_dailySpinBonus, RemainTimeType::DailySpin, "dailyspin");
  open(*_luckyBonus, RemainTimeType::LuckyBonus, "luckybonus");
  open(*_shopBonus, RemainTimeType::ShopBonus, "shopbonus");

  const auto isActive = [](const Ref<BonusMainItem>& item) { return item->IsActive(); };
  // The hub's own particles stop only when no item is active; one claimable bonus is enough to
  // keep them.
  if (_particle && std::ranges::none_of(Items(), isActive)) _particle->StopAndClear();
}

void BonusPopup::UpdateBonusCount() {
  Lumora::Instance().Model->BonusCount.Set(GetInt(_queryData, "bonus"));
}

void BonusPopup::OpenAction() {
  MirrorIsBack();
  // Filling the items in `Ready` may already have started their particles, which are to wait until
  // the open animation is complete.
  StopItemParticles();
  FeaturePopup::OpenAction();
}

void BonusPopup::PlayOpenAnim() {
  if (const Ref<BonusPopupAnimator> animator = GetNode().GetInChildren<BonusPopupAnimator>()) {
    animator->PlayOpen(IsBack);
  } else {
    // Without a `BonusPopupAnimator` on the node or below it, the base's animation is played.
    FeaturePopup::PlayOpenAnim();
  }
}

void BonusPopup::OnOpenAnimCompleteListener() {
  StartItemPartciles();
  FeaturePopup::OnOpenAnimCompleteListener();
}

void BonusPopup::OnButtonClose() {
  // Leaving by this button is not a step to another popup and back, so the flag is cleared before
  // `CloseAction` reads it to choose how the particles end.
  IsBack = false;
  MirrorIsBack();
  Close();
}

void BonusPopup::CloseAction() {
  if (_particle) IsBack ? _particle->StopAndClear() : _particle->Stop();
  for (const Ref<BonusMainItem>& item : Items()) item->Close();
  MirrorIsBack();
  FeaturePopup::CloseAction();
}

void BonusPopup::StartItemPartciles() {
  for (const Ref<BonusMainItem>& item : Items()) item->ActivateItemParticle();
}

void BonusPopup::StopItemParticles() {
  for (const Ref<BonusMainItem>& item : Items()) item->InacitvieItemParticle();
}

void BonusPopup::MirrorIsBack() {
  if (_anim) _anim->SetBool("isBack", IsBack);
}

}  // namespace lumora
