#include "games/slot35/slot35.h"

#include "games/slot35/slot35_popups.h"
#include "platform/base/log.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {
namespace {

constexpr int kReelStartSounds = 2;
constexpr int kLastReelSound = 4;  // Reels 1 to 4 share a sound, reel 5 has its own.
constexpr float kFreegameStep1Seconds = 2;
constexpr float kBeforeBonus = 1;
constexpr float kExtraSoundAhead = 2;

constexpr int kMostOfAnotherKind = 2;
constexpr int kOfTheKind = 3;

constexpr PopupEntry kPopups[] = {
    {Slot35::SLOT_FREESPINS_POPUP_ID, "Slot35_FreespinsPopup"},
    {Slot35::SLOT_FREESPINSRESULT_POPUP_ID, "Slot35_FreespinsResultPopup"},
    {Slot35::SLOT_JACKPOT_POPUP_ID, "Slot35_JackpotPopup"}};

}  // namespace

LUMORA_COMPONENT(Slot35);

void Slot35::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  m_info.Bind(b);  // freeSpinInfo, normalSpinInfo
  b.Field("pickMiniGame", pickMiniGame);
  b.Field("wheelBonusIntro", wheelBonusIntro);
  b.Field("wheelBonusGame", wheelBonusGame);
  b.Field("jackpotHUD", jackpotHUD);
  b.Field("BgObject", BgObject);
  b.Field("bgPartsHiddenInPick", bgPartsHiddenInPick);
  b.Handler("OnPickTile", &Slot35::OnPickTile);
  b.Handler("OnClickIntro", &Slot35::OnClickIntro);
}

// ---- The bonus's data

std::optional<int> Slot35::KindOf(int64_t code) {
  const int64_t kind = code == DRUMVELD_PICK_THR_2X ? 3 : code - 2;
  if (kind < 0 || kind >= kKinds) return std::nullopt;
  return static_cast<int>(kind);
}

std::optional<Slot35::Bonus> Slot35::BonusOf(const Extras& extras) {
  static constexpr int kWheelsOf[kKinds] = {2, 3, 1, 3};
  static constexpr int kMultiplierOf[kKinds] = {1, 1, 2, 2};
  if (extras.empty()) return std::nullopt;
  const std::optional<int> kind = KindOf(extras[0]);
  if (!kind) return std::nullopt;
  Bonus bonus{.kind = *kind, .wheels = kWheelsOf[*kind], .multiplier = kMultiplierOf[*kind]};
  if (extras.size() < 1 + 2 * bonus.wheels) return std::nullopt;
  for (int wheel = 0; wheel < bonus.wheels; ++wheel) {
    const int64_t value = extras[2 * wheel + 1];
    const int64_t coins = extras[2 * wheel + 2];
    if (!Segments().First(value) || coins < 0) return std::nullopt;
    bonus.stops.push_back({.value = value, .coins = static_cast<Coins>(coins)});
  }
  return bonus;
}

std::vector<int> Slot35::DrawRevealOrder(int kind) {
  std::vector<int> order;
  if (kind < 0 || kind >= kKinds) return order;
  int kept[kKinds] = {};
  while (kept[kind] < kOfTheKind) {
    const int drawn = Random::Range(0, kKinds);
    if (drawn != kind && kept[drawn] >= kMostOfAnotherKind) continue;
    ++kept[drawn];
    order.push_back(drawn);
  }
  return order;
}

// ---- Entering and leaving

void Slot35::OnSlotMachineEnter() {
  VeskSlotMachine::OnSlotMachineEnter();
  m_isScatter = OfRole(*this, SymbolRole::Scatter);
  m_isBonus = IsId(BONUS_SYMBOL_INDEX);
  // A horn lights on reel 1 and then on reels 3 and 5, each while the one before lit.
  m_scatters = LandingCue({
      .symbol = m_isScatter,
      .lights =
          [](const LandingTally& t) {
            return t.reel % 2 == 0 && t.here == 0 && t.reels == t.reel / 2;
          },
      .sounds = Sounds("ScatterSymbolSFX"),
      .soundIndex = [](const LandingTally& t) { return t.reel / kLastReelSound; },
      .quietOnForcedStop = false,
  });
  // Every drum counts, and the one that brings the count up to its reel's index lights: on
  // reels 2, 3 and 4, while each earlier one of them had one and reel 1 had none.
  m_bonuses = LandingCue({
      .symbol = m_isBonus,
      .lights = [](const LandingTally& t) { return t.symbols + 1 == t.reel; },
      .countsUnlit = true,
      .sounds = Sounds("BonusSymbolSFX"),
      .soundIndex = [](const LandingTally& t) { return t.reel - 1; },
      .quietOnForcedStop = false,
  });
  CachePopups(*this, kPopups);
  SoundManager::Instance().AddCachedAudioClip(Sounds("ReelStopSFX"));
}

void Slot35::OnSlotMachineExit() {
  VeskSlotMachine::OnSlotMachineExit();
  if (pickMiniGame) pickMiniGame->StopWinSound();
}

void Slot35::HandlingReentryFreespins() {
  m_info.OnReentry(*this);
  VeskSlotMachine::HandlingReentryFreespins();
}

// ---- The spin

Routine Slot35::SpinState() {
  m_scatters.Reset();
  m_bonuses.Reset();
  if (!model->isFreeSpin.Get()) {
    const SoundList& starts = Sounds("ReelStartSFX");
    PlaySFX(SoundAt(starts, Random::Range(0, std::min<int>(kReelStartSounds, std::ssize(starts)))));
  }
  co_await Inline(VeskSlotMachine::SpinState());
}

ReelStrips Slot35::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  m_info.OnSpin(*this);
  return VeskSlotMachine::OnSpinHandler(reelIndex, std::move(reelStrips));
}

// In place of the engine's: the horns and drums, then the reel's own stop.
void Slot35::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  const bool forced = m_ReelController->IsForceStop();
  m_bonuses.Land(reel, forced);
  DimUnlit(reel, m_isBonus);
  m_scatters.Land(reel, forced);
  DimUnlit(reel, m_isScatter);
  PlaySFX(SoundAt(Sounds("ReelStopSFX"), reelIndex / kLastReelSound));
}

void Slot35::DimUnlit(Reel& reel, const std::function<bool(int)>& symbol) {
  for (const SymbolInCell& each : VisibleSymbols(reel)) {
    if (symbol(each.symbol->ID()) && each.symbol->GetState() != SymbolState::ETC_1) {
      each.symbol->SetState(SymbolState::NOT_APPEAR);
    }
  }
}

// ---- The result

// A plain result shows its big win beside the win display. A bonus result shows its pays, then
// the bonus, and only then its win: a jackpot, a big win or the win box, by the whole win.
Routine Slot35::ResultState() {
  const SpinResult result = BeginResult();
  WeighWin(WinOf(result));
  if (!result.extras.empty()) {
    co_await Inline(BonusResult(result));
  } else {
    co_await Inline(ShowWinsBesideBigWin(result));
  }
  if (model->isFreeSpinStart.Get()) PlaySound("FreegameStep1", {.endTime = kFreegameStep1Seconds});
  EndWinDisplay();
  co_await Inline(SettleResult(result, result.totalEarnCoin));
}

Routine Slot35::BonusResult(SpinResult result) {
  co_await Inline(ShowWins(result));
  PlaySound("FreegameStep1", {.endTime = kFreegameStep1Seconds});
  co_await Seconds(kBeforeBonus);
  if (const std::optional<Bonus> bonus = BonusOf(result.extras)) {
    co_await Inline(PickMinigameCoroutine(*bonus));
  } else {
    LogWarning("A bonus of game 35 came with extras that name no bonus; its coins are credited");
  }

  _isBigwin = IsBigWin(result.totalWinCoin);
  if (result.jackpot >= 1) {
    co_await Inline(OpenJackpotPopup(result));
  } else if (_isBigwin) {
    co_await OpenBigwinPopup(result.totalWinCoin);
  } else {
    // In a run the box shows the run's total, as for the run's other wins.
    OnWinSpin(ShownInBox(result, result.totalWinCoin));
    PlayWinAndStopSFXSequence();
    co_await Seconds(winDurationTime + winDelayTime);
  }
}

Routine Slot35::OpenJackpotPopup(SpinResult result) {
  co_await SlotMachine::OpenJackpotPopup(result.totalWinCoin);
}

// The engine's display but for three things: the win sound wants a win on the lines; a spin of a
// run that won nothing of its own shows nothing; and a spin that won nothing ends at once, even
// with cells to show.
Routine Slot35::HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) {
  PrepareSkipHitAllSymbols();
  if (hitSymbolsAllType == ResultHitSymbolsAllType::NONE) co_return;
  const bool hits = MarkHits(spinData);
  if (hits && spinData.totalWinCoinExceptNotExistLine != 0) PlayWinAndStopSFXSequence();
  const WinAmounts amounts = WinAmountsOf(spinData);
  if (amounts.shown != 0) {
    if (amounts.instant == 0 && model->isFreeSpin.Get()) {
      DoSkipHitAllSymbols();
      co_return;
    }
    if (!_isBigwin) {
      m_SpinWinCoin = amounts.shown;
      OnWinSpin(amounts.shown, m_WinTiming.countUp);
    }
  }
  if (amounts.instant == 0) {
    DoSkipHitAllSymbols();
    co_return;
  }
  if (!_isBigwin) {
    m_EarnCoin = amounts.instant;
    ShowInstantWinCoins(amounts.instant, m_WinTiming.countUp);
  }
  if (hits) co_await Inline(HoldStep());
  DoSkipHitAllSymbols();
}

// ---- Free spins

RunPopups Slot35::GetRunPopups() const {
  return {.start = {.templateName = "Slot35_FreespinsPopup",
                    .id = SLOT_FREESPINS_POPUP_ID,
                    .keepsCount = true,
                    .sound = "FreegameStep2"},
          .extra = {.templateName = "Slot35_FreespinsPopup",
                    .id = SLOT_FREESPINS_POPUP_ID,
                    .closeAfter = SLOT_EXTRA_POPUP_AUTOCLOSE_TIME,
                    .keepsCount = true,
                    .sound = "MorePopupSFX",
                    .soundAhead = kExtraSoundAhead},
          .result = {.templateName = "Slot35_FreespinsResultPopup",
                     .id = SLOT_FREESPINSRESULT_POPUP_ID,
                     .sound = "TotalPopupSFX",
                     .music = PopupMusic::Stop}};
}

void Slot35::OnRunPopupClosed(RunPopupKind kind) {
  if (kind == RunPopupKind::Result) m_info.OnRunEnd(*this);
}

}  // namespace lumora
