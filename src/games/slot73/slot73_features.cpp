/*
 * Runs the machine's timed sequences: fireworks flying to the pot, random wilds thrown on the
 * reels, and the jackpot pick. Each is a coroutine that awaits what must finish first and starts
 * art beside it with StartRoutine. The model gives the gauge, the spin result the wilds and the
 * jackpot's coins. Both features end by sending the pot back to its small size.
 */
#include <algorithm>
#include <memory>

#include "framework/extensions/list_extensions.h"
#include "framework/sound/sound_manager.h"
#include "games/slot73/slot73.h"
#include "games/slot73/slot73_displays.h"

namespace lumora {
namespace {

constexpr float kBeforeRandomWilds = 0.1f;
constexpr float kBarsSeconds = 0.5f;

}  // namespace

// ---- The fireworks' flights to the pot

void Slot73::ShowAnimateOmberlyMoving(Vec3 fromPos, const Ref<Symbol>& wildSymbol) {
  StartRoutine(AnimateOmberlyMoving(fromPos, wildSymbol));
}

// The pot shows the gauge that the server holds as the firework lands; a symbol that the win
// display has lit meanwhile stays lit.
Routine Slot73::AnimateOmberlyMoving(Vec3 from, Ref<Symbol> symbol) {
  if (!m_omberlies || !m_FrogPot) co_return;
  Vec3 to = m_FrogPot->GetNode().WorldPosition();
  to.y += _OmberlyOffsetY;
  // The target takes the start's depth, so both ends of the flight lie in one plane.
  to.z = from.z;
  m_omberlies->Add(from);
  co_await m_omberlies->FlyAll(m_ReelController, to, [this](const Flights::Landing&) {
    if (m_FrogPot) m_FrogPot->AddFrogAnimation(model->gauge.Get());
  });
  if (symbol && symbol->GetState() != SymbolState::HIT) symbol->SetState(SymbolState::NORMAL);
}

// ---- Random wilds

Routine Slot73::SequenceRandomWildFeature(int /*featureIndex*/) {
  co_await Seconds(kBeforeRandomWilds);
  co_await AnimateRandomWildFeatureStart();
  co_await Seconds(_randomFeatureDelayTime);
  if (m_FrogPot) StartRoutine(m_FrogPot->AnimateFrogInit());
}

Routine Slot73::AnimateRandomWildFeatureStart() {
  ResetSymbols(true);
  ShowHighlightPanel();
  co_await Seconds(_randomWildStartDelay);
  SoundManager::Instance().StopBGM();
  PlayFrogCryingSFX();
  if (m_FrogPot) StartRoutine(m_FrogPot->AnimateFeaturePlay(0));
  co_await Seconds(_randomWildFixedStartDelay);
  HideHighlightPanel();
  // Not awaited: the wilds fall while _randomWildEndDelay runs. For them all to be down before the
  // sequence ends, that delay and _randomFeatureDelayTime must together outlast
  // _randomWildScatterDelay plus one _randomWildFixedDelay for each wild.
  StartRoutine(AnimateFixedWild());
  co_await Seconds(_randomWildEndDelay);
}

Routine Slot73::AnimateFixedWild() {
  const Extras extras = m_CurrentSpinResult ? m_CurrentSpinResult->extras : Extras{};
  m_FeatureSymbolIdList = FeatureSymbolsOf(extras, model->reelColumn(), model->reelRow());
  std::vector<RandomWildInfo> wilds = WildsOf(m_FeatureSymbolIdList);
  // An id that the game does not define is dropped: there is no such symbol to throw.
  std::erase_if(
      wilds, [this](const RandomWildInfo& wild) { return !model->DefinesSymbol(wild.symbolId); });
  if (m_FrogPot) StartRoutine(m_FrogPot->AnimateRandomFeatureOmberlyScatter());
  co_await Seconds(_randomWildScatterDelay);
  // Only the order of arrival is mixed; each wild keeps its reel and place.
  IListExtensions::Shuffle(wilds);
  for (const RandomWildInfo& wild : wilds) {
    if (wild.reelIndex < m_ReelController->GetCount()) {
      Reel& reel = m_ReelController->GetReel(wild.reelIndex);
      reel.SetSymbol(wild.symbolIndex, wild.symbolId).SetState(SymbolState::ETC_2);
    }
    // Waited even for a wild whose reel is past the last one, so the length depends on the count
    // alone.
    co_await Seconds(_randomWildFixedDelay);
  }
}

// ---- The jackpot pick

Routine Slot73::SequenceJackpotFeature(int jackpotType) {
  PlayFrogCryingSFX();
  if (m_FrogPot) StartRoutine(m_FrogPot->AnimateFeaturePlay(0));
  co_await Seconds(_jackpotStartDelayTime);
  if (m_FrogPot) StartRoutine(m_FrogPot->AnimateRandomFeatureOmberlyScatter());
  co_await Seconds(_jackpotFrogScatterDelayTime);
  co_await MiniGameSequence(jackpotType);
  if (m_FrogPot) StartRoutine(m_FrogPot->AnimateFrogInit());
}

Routine Slot73::MiniGameSequence(int jackpotType) {
  // Left before the bars are hidden or the music changes, so there is nothing to restore.
  if (!m_MiniGame) co_return;
  OnBottomUiActive(false, kBarsSeconds);
  OnTopUiActive(false, kBarsSeconds);
  SoundManager::Instance().PlayBGM(m_MiniGameBGM);
  // Shared because the callback is kept by the mini-game and may outlive this coroutine's frame.
  // The wait has no time limit: it ends when OpenJackpotPopup calls back.
  const auto done = std::make_shared<bool>(false);
  m_MiniGame->Play(model->isFreeSpin.Get(), jackpotType,
                   m_CurrentSpinResult ? m_CurrentSpinResult->totalJackpotCoin : 0,
                   [done] { *done = true; });
  co_await Until([done] { return *done; });
  OnBottomUiActive(true, kBarsSeconds);
  OnTopUiActive(true, kBarsSeconds);
  m_MiniGame->Reset(miniGameHideDuration);
}

}  // namespace lumora
