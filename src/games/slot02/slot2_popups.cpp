/*
 * Fills the second game's free spin and multiplier popups and places popups by screen shape. Each
 * Init passes the closing delay and callback to its base, then or afterwards adds what is special
 * to it: a caption for known spin counts, or a counted win with its multiplier animation and
 * sounds.
 */
#include "games/slot02/slot2_popups.h"

#include "framework/screen/resolution_detecter.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/text.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr float kCountSeconds = 2;
constexpr float kSwollenScale = 1.2f;
constexpr float kSwellSeconds = 0.3f;
constexpr float kShrinkSeconds = 0.2f;
constexpr float kWinSoundDelay = 0.5f;

// Keeps the popup on its node at the height that suits the shape of the screen.
class Slot2_PopupPlacement final : public Component {
 public:
  void Bind(Binder& b) override {
    b.Field("yAt4To3", m_yAt4To3);
    b.Field("y", m_y);
  }

 private:
  static constexpr float kCheckInterval = 0.3f;

  void OnCreate() override {
    ResolutionDetecter& detecter = ResolutionDetecter::Instance();
    detecter.StartDetect(kCheckInterval);
    // Immediate notice places the popup when it is created, not only at the next change of shape.
    detecter.AddListener({this, &Slot2_PopupPlacement::Place}, /*notifyImmediately=*/true);
  }

  void Place(ScreenResolution shape, float /*ratio*/) {
    // Until the shape is known, the node stays where it is.
    if (shape == ScreenResolution::UNKNOWN) return;
    GetNode().SetLocalPosition({0, shape == ScreenResolution::RESOLUTION_4_3 ? m_yAt4To3 : m_y, 0});
  }

  float m_yAt4To3 = -43;
  float m_y = -50;
};

}  // namespace

LUMORA_COMPONENT(Slot2_IntroPopup);
LUMORA_COMPONENT(Slot2_FreespinPopup);
LUMORA_COMPONENT(Slot2_FreespinResultPopup);
LUMORA_COMPONENT(Slot2_FreespinCompletePopup);
LUMORA_COMPONENT(Slot2_MultiplierPopup);
LUMORA_COMPONENT(Slot2_PaytablePopup);
LUMORA_COMPONENT(Slot2_PopupPlacement);

void Slot2_FreespinPopup::Init(int spinCount, bool isStart, float autoCloseDelay,
                               CloseCallback onCloseCallback) {
  // Any other count, such as 10, still opens the popup, but with this caption hidden.
  const bool hasCaption = spinCount == 8 || spinCount == 12 || spinCount == 20;
  (isStart ? m_FreeCount : m_FreeExtraCount)->SetNodeActive(hasCaption);
  AnnouncementPopup::Init(/*isExtra=*/!isStart, spinCount, autoCloseDelay,
                          std::move(onCloseCallback));
}

void Slot2_MultiplierPopup::Bind(Binder& b) {
  GamePopup::Bind(b);
  b.Field("_multiplier", _multiplier);
  b.Field("_coinText", _coinText);
  b.Field("_multiplierWildSFX", _multiplierWildSFX);
  b.Field("_multiplierWinSFX", _multiplierWinSFX);
}

void Slot2_MultiplierPopup::Init(int64_t multiply, Coins coinValue, float autoCloseDelay,
                                 CloseCallback onCloseCallback) {
  GamePopup::Init(autoCloseDelay, std::move(onCloseCallback));
  // Set before SetNumber, which starts the count.
  _coinText->duration = kCountSeconds;
  _coinText->SetNumber(static_cast<int64_t>(coinValue), true);
  ScaleTo(_coinText->GetNode(), kSwollenScale, kSwellSeconds);
  // The delay equals the swell's length, so the two tweens do not overlap: up until 0.3 s, back to
  // normal at 0.5 s, just as the win sound starts.
  ScaleTo(_coinText->GetNode(), 1, kShrinkSeconds).Delay(kSwellSeconds);
  // A 3 plays "3x"; a number outside these three starts no animation, while the count and sounds
  // go ahead.
  if (multiply == 2 || multiply == 3 || multiply == 5) {
    _multiplier->Play(std::to_string(multiply) + "x");
  }
  PlaySFX(_multiplierWildSFX);
  PlaySFX(_multiplierWinSFX, {.delay = kWinSoundDelay});
}

}  // namespace lumora
