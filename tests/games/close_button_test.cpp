// The close button in the corner of a run's result or a jackpot's popup closes it as that popup's
// own close does: at once, or with the fade of the game's dismissal, and with the sounds that its
// close stops.

#include <string>

#include "framework/popups/popup_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot16/slot16_popups.h"
#include "games/slot49/slot49_popups.h"
#include "platform/scene/clock.h"
#include "platform/templates/binder.h"
#include "platform/tweens/ease.h"
#include "platform/ui/canvas_group.h"
#include "slot/kit/popups/game_popup.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

constexpr Coins kWin = 5000;
constexpr Coins kTotalBet = 100;
constexpr float kCloseAfter = 30;

struct ClosedPopup {
  int kind;
  const char* name;  // Its template, or its cache id where `cached`.
  bool cached = false;
  void (*open)(GamePopup&) = [](GamePopup& popup) {
    popup.OpenForRun({.coins = kWin, .totalBet = kTotalBet, .closeAfter = kCloseAfter});
  };
  // A dismissal that fades: the fade's length, and how far into it the popup closes.
  float fadeOut = 0;
  float closesAfter = 0;
  const char* stoppedSound = nullptr;  // A field of the popup that its close stops.
};

void PrintTo(const ClosedPopup& popup, std::ostream* out) {
  *out << popup.kind << " " << popup.name;
}

// The sound of that field of the popup.
SFXAudioClipInfo SoundOf(Popup& popup, std::string_view field) {
  for (const Binder::BoundField& bound : Binder::FieldsOf(popup)) {
    if (bound.name == field) return *static_cast<const SFXAudioClipInfo*>(bound.address);
  }
  ADD_FAILURE() << "the popup has no field " << field;
  return {};
}

class CloseButtonTest : public GameTest, public testing::WithParamInterface<ClosedPopup> {};

TEST_P(CloseButtonTest, ClosesThePopupAsItsCloseDoes) {
  const ClosedPopup& c = GetParam();
  Enter(c.kind);
  // What the game shows on entering goes first.
  PopupManager& popups = PopupManager::Instance();
  while (popups.Count() > 0) {
    popups.GetPopup(0)->Close();
    ASSERT_TRUE(RunUntil([&] { return popups.Count() == 0; }, 5));
  }
  const auto open = [&c](GamePopup& popup) { c.open(popup); };
  const RoutineHandle showing =
      m_machine->StartRoutine(c.cached ? ShowPopupWith<GamePopup>(c.name, open)
                                       : ShowNewPopupWith<GamePopup>(*m_machine, c.name, open));
  RunFor(1.5f);
  ASSERT_EQ(popups.Count(), 1);
  const Ref<Popup> popup = popups.GetPopup(0);
  const Ref<Node> close = popup->GetNode().Find("Body/Panel/Close");
  ASSERT_TRUE(close && close->IsActiveInScene());
  const SFXAudioClipInfo stopped =
      c.stoppedSound ? SoundOf(*popup, c.stoppedSound) : SFXAudioClipInfo{};
  if (c.stoppedSound) ASSERT_TRUE(SoundManager::Instance().HasFX(stopped.id));

  const Ref<CanvasGroup> fading = popup->GetNode().Get<CanvasGroup>();
  Click(close);
  const double pressed = Clock::Time();
  if (c.fadeOut > 0) {
    ASSERT_TRUE(fading) << "nothing fades";
    ASSERT_TRUE(RunUntil([&] { return Clock::Time() - pressed >= c.closesAfter / 2; }, 1));
    const float into = static_cast<float>(Clock::Time() - pressed);
    EXPECT_NEAR(fading->Alpha(), 1 - Eased(Ease::OutQuad, into / c.fadeOut), 0.05f)
        << "a fade over " << c.fadeOut << " s";
    RunFor(c.closesAfter - into - 0.05f);
    EXPECT_TRUE(showing.IsRunning()) << "closed before its time";
    RunFor(0.1f);
  } else {
    RunFor(0.1f);
  }
  EXPECT_FALSE(showing.IsRunning()) << "still open after the close button";
  EXPECT_EQ(popups.Count(), 0);
  if (c.stoppedSound)
    EXPECT_FALSE(SoundManager::Instance().HasFX(stopped.id)) << c.stoppedSound << " plays on";
}

void OpenJackpot16(GamePopup& popup) {
  dynamic_cast<Slot16_JackpotPopup&>(popup).Init(5, kWin, kTotalBet, kCloseAfter);
}
void OpenJackpot49(GamePopup& popup) {
  dynamic_cast<Slot49_JackpotPopup&>(popup).Init(kWin, kTotalBet, 0, kCloseAfter, {}, {});
}

INSTANTIATE_TEST_SUITE_P(
    Games, CloseButtonTest,
    testing::Values(
        ClosedPopup{.kind = 2, .name = "FreespinResultPopup", .fadeOut = 0.5f, .closesAfter = 0.4f},
        ClosedPopup{.kind = 16,
                    .name = "JackpotPopup",
                    .open = OpenJackpot16,
                    .stoppedSound = "popup_sound"},
        ClosedPopup{.kind = 16, .name = "TotalWinPopup"},
        ClosedPopup{.kind = 1016,
                    .name = "JackpotPopup",
                    .open = OpenJackpot16,
                    .stoppedSound = "popup_sound"},
        ClosedPopup{.kind = 1016, .name = "TotalWinPopup"},
        ClosedPopup{.kind = 37, .name = "Slot37_FreeSpinResultPopup", .cached = true},
        ClosedPopup{.kind = 39, .name = "FreeSpinResultPopup"},
        ClosedPopup{.kind = 49, .name = "Slot49_FreespinResultPopup", .cached = true},
        ClosedPopup{
            .kind = 49, .name = "Slot49_JackpotPopup", .cached = true, .open = OpenJackpot49}));

}  // namespace
}  // namespace lumora
