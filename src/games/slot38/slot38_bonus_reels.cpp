// The bonus reel game: the comets' reels roll up into strips of multipliers, stop on the values
// of `extras` round after round, and roll back down onto the spin's columns.

#include <algorithm>
#include <limits>

#include "framework/counting/animated_number_count.h"
#include "games/slot38/slot38.h"
#include "games/slot38/slot38_vertical_spin.h"
#include "platform/animation/skeleton.h"
#include "platform/ui/text.h"
#include "slot/engine/reels/reel.h"

namespace lumora {
namespace {

constexpr float kIntroSeconds = 4;
constexpr float kAfterRewindSeconds = 1.5f;
constexpr float kTotalCountSeconds = 0.3f;
constexpr float kSpinSoundDelay = 0.5f;
constexpr float kSpinSoundSeconds = 4;
constexpr float kJackpotAppearSeconds = 0.5f;
constexpr float kRespinCountSoundDelay = 1;
constexpr float kRespinStopSeconds = 2;
constexpr float kMultiplierStopSeconds = 0.4f;
constexpr float kRespinBannerSeconds = 2;
constexpr float kAfterRoundsSeconds = 1;
constexpr int kMiddleRow = 1;
constexpr int kFirstSharedStartSound = 3;  // Reels 3 and 4 start with the sounds 2 and 3.
constexpr float kTotalAboveComet = 0.21f;
// The largest multiplier whose symbol id (2048 plus it) is still a number of the game's.
constexpr int64_t kLargestMultiplier =
    std::numeric_limits<int>::max() - Slot38_VerticalSpin::kBonusSymbolBase;

// A value that names nothing the bonus reels can show, a negative one other than the jackpot's
// and the respin's, or a multiplier beyond any symbol id, is dropped: the reel stops where its
// row's first column is and counts nothing.
int64_t UsableBonusValue(int64_t value) {
  if (value == Slot38::SYMBOL_JACKPOT || value == Slot38::SYMBOL_RESPIN) return value;
  return value < 0 || value > kLargestMultiplier ? 0 : value;
}

}  // namespace

Routine Slot38::DoBonusGame() {
  SoundManager::Instance().StopBGM();
  StopSpinSounds();
  SetupBonusGame();
  // The spin that starts free spins is one of them here: the base game's sign stays, and the run's
  // music follows.
  const bool inFreeSpins = model->isFreeSpin.Get();
  BonusGameIntro->SetActive(true);
  co_await Seconds(kIntroSeconds);

  BonusGameIntro->SetActive(false);
  (inFreeSpins ? freeSpinPanel : m_info.normalSpinInfo)->SetActive(false);
  BonusGameHUD->SetActive(true);
  PlaySound("BonusReel_IntroSFX");
  co_await RewindReel(/*isBonus=*/true);
  co_await SpinBonusReel();
  PlaySound("BonusReel_OutroSFX");
  co_await RewindReel(/*isBonus=*/false);

  m_BonusTotal->SetNumber(0, /*animation=*/false);
  ShowSymbolMultiple();
  co_await NextFrame();
  if (inFreeSpins) {
    if (m_info.freeSpinCount) m_info.freeSpinCount->GetNode().SetActive(true);
    freeSpinPanel->SetActive(true);
    PlayFreespinBGM();
  } else {
    m_info.normalSpinInfo->SetActive(true);
    PlayNormalBGM();
  }
  BonusGameHUD->SetActive(false);
}

// Each -2 adds a round; the rounds share the values out among the bonus reels. A list that names
// more reels than the board has plays none, and values beyond the rounds are left out; the spin
// is paid all the same.
void Slot38::SetupBonusGame() {
  scoreList.assign(kReels, 0);
  if (model->isFreeSpin.Get() && m_info.freeSpinCount) {
    m_info.freeSpinCount->GetNode().SetActive(false);
  }
  _extras.clear();
  for (const int64_t value : model->spinResult->extras) _extras.push_back(UsableBonusValue(value));
  respinCount = static_cast<int>(std::ranges::count(_extras, SYMBOL_RESPIN));
  activeReelCount = static_cast<int>(_extras.size()) / (respinCount + 1);
  const int bonusReels =
      std::min(m_ReelController->GetCount(), static_cast<int>(m_VerticalSpins.size()));
  if (activeReelCount > bonusReels) activeReelCount = 0;
  const int played = activeReelCount * (respinCount + 1);
  for (int position = 0; position < played; ++position) {
    if (_extras[position] > 0) scoreList[position % activeReelCount] += _extras[position];
  }
}

Routine Slot38::RewindReel(bool isBonus) {
  m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL, /*ignoreStickySymbols=*/false);
  ClearPaylines();
  for (int reel = 0; reel < activeReelCount; ++reel) {
    Slot38_VerticalSpin& spin = *m_VerticalSpins[reel];
    if (isBonus) {
      const SharedList<int> column = model->spinResult->symbols.Get(reel);
      StartRoutine(spin.RewindBonusReel(std::vector<int>(column.begin(), column.end())));
    } else {
      StartRoutine(spin.RewindOriginReel());
    }
    co_await Seconds(spin.GetRewindDelay());
  }
  co_await Seconds(kAfterRewindSeconds);
}

Routine Slot38::SpinBonusReel() {
  m_BonusTotal->duration = kTotalCountSeconds;
  int64_t total = 0;
  int respins = 0;
  const auto showRespins = [this](int count) {
    if (m_RespinCountText) m_RespinCountText->SetText(std::to_string(count));
  };
  for (int round = 0; round <= respinCount; ++round) {
    for (int reel = 0; reel < activeReelCount; ++reel) {
      m_IsStepSkip = false;
      const int value = static_cast<int>(_extras[reel + activeReelCount * round]);
      PlaySFX(
          SoundAt(Sounds("BonusReel_StartSFX"), reel < kFirstSharedStartSound ? reel : reel - 1));
      const SFXAudioClipInfo spinSound = SoundAt(Sounds("BonusReel_SpinSFX"), reel);
      PlaySFX(spinSound, {.repeat = kEndlessRepeat, .delay = kSpinSoundDelay});
      DelayCall(kSpinSoundSeconds, {this, [this, spinSound] {
                                      StopSFX(spinSound);
                                      PlaySound("BonusReel_StopSFX");
                                    }});
      co_await m_VerticalSpins[reel]->BonusReelSlowdown(value);

      const auto middle = [this, reel]() -> Symbol& {
        return m_ReelController->GetReel(reel).GetSymbol(kMiddleRow);
      };
      if (value == SYMBOL_JACKPOT) {
        middle().SetState(SymbolState::APPEAR);
        PlaySound("BonusReel_WinNormalSFX");
        co_await Seconds(kJackpotAppearSeconds);
        middle().SetState(SymbolState::HIT);
      } else if (value == SYMBOL_RESPIN) {
        showRespins(++respins);
        PlaySound("BonusReel_WinRespinSFX");
        PlaySound("BonusReel_RespinCountSFX", {.delay = kRespinCountSoundDelay});
        co_await Seconds(kRespinStopSeconds);
      } else {
        middle().SetState(SymbolState::HIT);
        PlaySound("BonusReel_WinNormalSFX");
        PlaySound("BonusReel_WinCountSFX");
        total += value;
        m_BonusTotal->SetNumber(total, /*animation=*/true);
        co_await Seconds(kMultiplierStopSeconds);
        StopSound("BonusReel_WinCountSFX");
        PlaySound("BonusReel_WinCountStopSFX");
      }
    }
    if (respinCount >= 1 && round < respinCount) {
      m_RespinFX->Reset();
      m_RespinFX->Play("Respin");
      m_RespinFX->SetNodeActive(true);
      PlaySound("BonusReel_RespinPopupSFX");
      co_await Seconds(kRespinBannerSeconds);
      showRespins(--respins);
    }
  }
  co_await Seconds(kAfterRoundsSeconds);
  m_RespinFX->SetNodeActive(false);
}

// Each bonus reel's total stands over its comet; where the jackpot took the comet's place, or
// on the other reels, the text is empty.
void Slot38::ShowSymbolMultiple() {
  SymbolMultiple->SetActive(true);
  for (int reel = 0; reel < static_cast<int>(m_SymbolMultipleTexts.size()); ++reel) {
    Text& text = *m_SymbolMultipleTexts[reel];
    text.SetText("");
    if (reel >= activeReelCount) continue;
    const Reel& column = m_ReelController->GetReel(reel);
    for (int row = 0; row < column.activeSymbolCount(); ++row) {
      const Symbol& symbol = column.GetSymbol(row);
      if (symbol.ID() != BONUS_SYMBOL_INDEX) continue;
      text.SetText(std::to_string(scoreList[reel]));
      const Vec3 comet = symbol.GetNode().WorldPosition();
      text.GetNode().SetWorldPosition(
          {comet.x, comet.y + kTotalAboveComet, text.GetNode().WorldPosition().z});
    }
  }
}

}  // namespace lumora
