/*
 * Fits the free spin and jackpot popups onto the shared popup bases: each Init forwards its values
 * to the base, which gets the close callback by move. The start popup animates its count on
 * opening and hides it on deactivation. The retrigger popup runs the same code and differs only
 * through the virtual Entrance and IsExtraForm.
 */
#include "games/slot68/slot68_popups.h"

#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

constexpr float kCountFadeSeconds = 0.2f;
// Outlasts the fade by 0.1 s: with a delay of 0.3 the count is opaque at 0.5 s and at full size at
// 0.6 s.
constexpr float kCountSettleSeconds = 0.3f;

}  // namespace

LUMORA_COMPONENT(Slot68_FreeSpinStartPopup);
LUMORA_COMPONENT(Slot68_FreeSpinRetriggerPopup);
LUMORA_COMPONENT(Slot68_FreeSpinEndPopup);
LUMORA_COMPONENT(Slot68_RespinPopup);
LUMORA_COMPONENT(Slot68_JackpotPopup);

// ---- Start and retrigger

void Slot68_FreeSpinStartPopup::Init(int count, float autoCloseDelay,
                                     CloseCallback onCloseCallback) {
  AnnouncementPopup::Init(IsExtraForm(), count, autoCloseDelay, std::move(onCloseCallback));
}

Routine Slot68_FreeSpinStartPopup::Opening() {
  const Ref<Text> count = IsExtraForm() ? m_FreeExtraCount : m_FreeCount;
  if (count) {
    const CountEntrance entrance = Entrance();
    Node& node = count->GetNode();
    // Tweens left from an earlier opening would go on overwriting the scale and colour set below.
    KillTweens(node);
    KillTweens(count);
    node.SetLocalScale({entrance.fromScale, entrance.fromScale, 1});
    count->SetColor(Color{1, 1, 1, 0});
    node.SetActive(true);
    FadeTo(count, 1, kCountFadeSeconds).Delay(entrance.delay);
    ScaleTo(node, 1, kCountSettleSeconds).Delay(entrance.delay);
  }
  // The tweens are not awaited, so the count enters while the base opening runs.
  return AnnouncementPopup::Opening();
}

void Slot68_FreeSpinStartPopup::OnDeactivate() {
  AnnouncementPopup::OnDeactivate();
  // Hides both forms, whichever was shown; Opening reactivates the one it needs.
  for (const Ref<Text>& count : {m_FreeCount, m_FreeExtraCount}) {
    if (count) count->GetNode().SetActive(false);
  }
}

// ---- The run's end

void Slot68_FreeSpinEndPopup::Init(Coins winCoin, Coins totalBet, float autoCloseDelay,
                                   CloseCallback onCloseCallback, bool /*isOk*/) {
  ResultPopup::Init(winCoin, totalBet, autoCloseDelay, std::move(onCloseCallback));
}

// ---- The jackpot

const char* Slot68_JackpotPopup::SkinOf(Slot68::JackpotType type) {
  switch (type) {
    case Slot68::JackpotType::GRAND: return "GrandJP";
    case Slot68::JackpotType::MAJOR: return "MajorJP";
    case Slot68::JackpotType::MINOR: return "MinorJP";
    case Slot68::JackpotType::MINI: return "MiniJP";
    case Slot68::JackpotType::NONE: break;
  }
  return "";
}

void Slot68_JackpotPopup::Init(Slot68::JackpotType jackpotType, Coins winCoin, Coins /*totalBet*/,
                               float autoCloseDelay, CloseCallback onCloseCallback, bool /*isOk*/) {
  _jackpotType = jackpotType;
  JackpotWinPopup::Init(winCoin, autoCloseDelay, std::move(onCloseCallback));
  UpdateSkin(jackpotType);
}

void Slot68_JackpotPopup::UpdateSkin(Slot68::JackpotType jackpotType) {
  // Comes before the skeleton check, so the tier is passed on even without a skeleton.
  ShowTier(static_cast<int>(jackpotType));
  if (!m_Skeleton) return;
  const std::string_view skin = SkinOf(jackpotType);
  // NONE yields an empty name, which keeps the present skin; the pose is still reset.
  if (!skin.empty()) m_Skeleton->SetSkin(skin);
  m_Skeleton->SetToSetupPose();
}

}  // namespace lumora
