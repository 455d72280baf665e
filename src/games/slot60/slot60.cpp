#include "games/slot60/slot60.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "framework/counting/animated_number_count.h"
#include "framework/json/json_wrapper.h"
#include "framework/sound/sound_manager.h"
#include "games/slot60/slot60_popups.h"
#include "games/slot60/slot60_reels.h"
#include "platform/animation/particle_emitter.h"
#include "platform/animation/skeleton.h"
#include "platform/render/sprite.h"
#include "platform/scene/clock.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/text.h"
#include "slot/kit/board/strip_rewrite.h"
#include "slot/kit/displays/jackpot_hud.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {
namespace {

constexpr char kNormalStrips[] = "normal";
constexpr char kFreeSpinStrips[] = "freespin";
constexpr char kCoinStrips[] = "coin";
constexpr char kBigCoinStrips[] = "bigcoin";

constexpr int kBigReel = 1;     // Of the free-spin grid.
constexpr int kRightReel = 2;   // Of the free-spin grid, which shows the last column.
constexpr int kLastColumn = 4;  // Of the answer.
constexpr int kFirstFilledStripEntry = 3;
constexpr int kMostLitScatterMisses = 2;
constexpr float kFreegameStep1Seconds = 2;
constexpr float kInfoCountSeconds = 0.5f;
constexpr float kFadeInSeconds = 1;
constexpr float kStartPopupDim = 0.5f;
constexpr float kResultPopupDim = 0.6f;

// TopInfo, the bar above the reels.
enum TopInfoPart {
  kDefaultPicture = 0,
  kFreeSpinsText = 1,
  kFreeSpinsLabel = 2,
  kCoinSpinsText = 3,
  kCoinSpinsLabel = 4,
  kBonusEffect = 5,
  kTotalCounter = 6,
  kTotalFrame = 7,
};

constexpr int kPlainSymbols[] = {1, 2, 4, 8, 16, 32, 64, 128};

// A whole amount of unsigned 64 bits, sent as a number or as text.
std::optional<Coins> AmountOf(const Json& value) {
  if (value.IsInteger()) {
    if (value.AsInt() < 0) return std::nullopt;
    return static_cast<Coins>(value.AsInt());
  }
  if (!value.IsString() || value.AsString().empty()) return std::nullopt;
  const std::string& text = value.AsString();
  Coins number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

// The high symbols' win sounds, by the symbol with its lowest bit cleared.
constexpr std::pair<int, const char*> kHighSymbolSounds[] = {{32, "High_1_SymbolSFX"},
                                                             {64, "High_2_SymbolSFX"},
                                                             {128, "High_3_SymbolSFX"},
                                                             {256, "High_4_SymbolSFX"}};

}  // namespace

LUMORA_COMPONENT(Slot60);
LUMORA_COMPONENT(Slot1060);

void Slot60::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("freeSpinInfo", freeSpinInfo);
  b.Field("CoinBonusIntro", CoinBonusIntro);
  b.Field("JackpotHUD", JackpotHUD);
  b.Field("PopCoinPS", PopCoinPS);
  b.Field("ReelAccBgEff", ReelAccBgEff);
  b.Field("TopInfo", TopInfo);
  b.Field("BigReelController", BigReelController);
  b.Field("CoinReelController", CoinReelController);
  b.Field("BigCoinReelController", BigCoinReelController);
  b.Handler("OnStartReelAccHandler", &Slot60::OnStartReelAccHandler);
  b.Handler("OnCoinReelStopSound", &Slot60::OnCoinReelStopSound);
  b.Handler("OnCoinBonusStartButton", &Slot60::OnCoinBonusStartButton);
}

// ---- Small rules

std::optional<int> Slot60::JackpotOfCoin(int id) {
  switch (id & ~1) {
    case MINI_COIN_INDEX: return MINI;
    case MINOR_COIN_INDEX: return MINOR;
    case MAJOR_COIN_INDEX: return MAJOR;
    default: return std::nullopt;
  }
}

int Slot60::RandomPlainSymbol() { return 1 << Random::Range(0, PLAIN_SYMBOL_KINDS); }

int Slot60::CellOfCoinReel(int reel, bool big) {
  if (!big) return reel / 3 + 5 * (reel % 3);
  if (reel < BIG_CENTRE_REEL) return 5 * reel;
  if (reel == BIG_CENTRE_REEL) return -1;
  return kLastColumn + 5 * (reel - BIG_CENTRE_REEL - 1);
}

// An entry of -1 marks a reel that holds a coin: it is no reel to start, not reel 31.
ReelFlags Slot60::ActiveReelFlags(std::span<const int> activeReels) {
  ReelFlags flags = kNoReels;
  for (const int reel : activeReels) {
    if (reel >= 0) flags |= FlagOfReel(reel);
  }
  return flags;
}

// ---- Set-up

void Slot60::Init(BaseSlotModel& slotModel, ISlotHandler& handler,
                  const Ref<ISlotUiHandler>& uiHandler) {
  VeskSlotMachine::Init(slotModel, handler, uiHandler);
  OriReelController = m_ReelController;
  InitReelControllers();
  UpdateBet();
  SetFirstReelRandomSymbol();
}

// The free-spin grid takes the main grid's hooks; the coin grids only sound as their reels land.
void Slot60::InitReelControllers() {
  if (BigReelController) {
    InitGrid(*BigReelController, kFreeSpinStrips);
    SubscribeReelHooks(*BigReelController);
  }
  for (const auto& [grid, mode] : {std::pair{BigCoinReelController, kBigCoinStrips},
                                   std::pair{CoinReelController, kCoinStrips}}) {
    if (!grid) continue;
    InitGrid(*grid, mode);
    grid->onSlowdownEnd.Subscribe(this, &Slot60::OnCoinReelSlowdownEndHandler);
  }
  for (const Ref<ReelController>& grid :
       {BigReelController, CoinReelController, BigCoinReelController}) {
    ShowGrid(grid, false);
  }
}

void Slot60::InitGrid(ReelController& grid, const std::string& mode) {
  ShowGrid(grid, true);
  if (const Ref<Slot60_ReelLayout> layout = grid.GetNode().Get<Slot60_ReelLayout>()) {
    layout->UpdatePosition();
  }
  ReelStripsHelper strips = reelStripsHelper().Fresh(mode);
  strips.SetRandomMysterySymbols();
  for (int i = 0; i < grid.GetCount(); ++i) {
    ReelStrips strip = strips.CreateReelStrips(i);
    strip.Jump(Random::Range(0, strip.length()));
    grid.GetReel(i).SetReelStrips(strip);
  }
  grid.Init();
  const SharedList<SlotDataGeneralActiveRowInfo> activeRows = model->activeRows();
  for (int i = 0; i < grid.GetCount() && activeRows.size() > 0; ++i) {
    const Ref<BaseReelSpin>& spin = grid.GetReel(i).spin();
    if (!spin) continue;
    int row = 0;
    for (const bool isActive : activeRows.Get(i).list) spin->SetActiveRow(row++, isActive);
  }
}

void Slot60::ShowGrid(const Ref<ReelController>& grid, bool shown) {
  if (grid) grid->GetNode().SetActive(shown);
}

Ref<Slot60_VerticalSpin> Slot60::SpinOf(const Reel& reel) {
  return reel.spin() ? reel.spin().As<Slot60_VerticalSpin>() : Ref<Slot60_VerticalSpin>();
}

void Slot60::UpdateBet() { SetBetCoinController(*m_ReelController); }

void Slot60::SetBetCoinController(ReelController& grid) {
  for (const Ref<Reel>& reel : grid.Reels()) {
    if (const Ref<Slot60_VerticalSpin> spin = SpinOf(*reel)) {
      spin->betCoin = model->totalBet.Get();
      spin->UpdateBetSymbols();
    }
  }
}

void Slot60::OnBetChange(Coins value) {
  VeskSlotMachine::OnBetChange(value);
  UpdateBet();
}

// The placeholder is a plain symbol at random, on the reels and in their strips.
void Slot60::SetFirstReelRandomSymbol() {
  for (const Ref<Reel>& reel : OriReelController->Reels()) {
    for (int i = 0; i < reel->SymbolListCount(); ++i) {
      if (reel->GetSymbolIncludeExtraSymbols(i).ID() == RANDOM_SYMBOL_INDEX) {
        reel->SetSymbolIncludeExtraSymbols(i, RandomPlainSymbol());
      }
    }
    ReelStrips strip = OwnCopy(reel->GetReelStrips());
    for (int i = 0; i < strip.length(); ++i) {
      ReelStripsSymbolInfo entry = strip.GetInfo(i);
      if (entry.id != RANDOM_SYMBOL_INDEX) continue;
      entry.id = RandomPlainSymbol();
      strip.SetInfo(i, entry);
    }
    reel->SetReelStrips(strip);
  }
}

void Slot60::OnSlotMachineEnter() {
  VeskSlotMachine::OnSlotMachineEnter();
  // The coin bonus's result is the free spins' result popup, under the same id.
  static constexpr PopupEntry kPopups[] = {
      {.id = SLOT_JACKPOT_POPUP_ID, .templateName = "Slot60_JackpotPopup", .dim = 0.5f}};
  CachePopups(*this, kPopups);
  AddCachedAllSound();
  UpdateBet();
  m_scatters = LandingCue({.symbol = IsId(SCATTER_SYMBOL_INDEX),
                           .lights = MissesAtMost(kMostLitScatterMisses),
                           .quietOnForcedStop = false});
}

// The sound manager keeps no clips of its own: registering these changes nothing.
void Slot60::AddCachedAllSound() {
  for (const char* name : {"ReelAcc", "ReelStopSFX", "CoinSymbolSFX"}) {
    SoundManager::Instance().AddCachedAudioClip(Sound(name));
  }
}

RunPopups Slot60::GetRunPopups() const {
  return {.start = {.templateName = "Slot60_FreespinsPopup",
                    .id = SLOT_FREESPINS_POPUP_ID,
                    .dim = kStartPopupDim,
                    .keepsCount = true,
                    .sound = "FreegameStep2"},
          .extra = {.templateName = "Slot60_FreespinsPopup",
                    .id = SLOT_FREESPINS_POPUP_ID,
                    .dim = kStartPopupDim,
                    .closeAfter = SLOT_EXTRA_POPUP_AUTOCLOSE_TIME,
                    .keepsCount = true,
                    .sound = "MorePopupSFX"},
          .result = {.templateName = "Slot60_FreespinsResultPopup",
                     .id = SLOT_FREESPINSRESULT_POPUP_ID,
                     .dim = kResultPopupDim,
                     .sound = "TotalPopupSFX",
                     .music = PopupMusic::Stop}};
}

void Slot60::UseGrid(const Ref<ReelController>& grid) {
  if (grid) m_ReelController = grid;
}

bool Slot60::InBigLayout() const {
  return model->isFreeSpin.Get() && !model->isFreeSpinStart.Get();
}

// ---- The spin

Routine Slot60::SpinState() {
  _scatterSymbolCount = 0;
  isPlayCoinSFX = false;
  m_IsStepSkip = false;
  m_scatters.Reset();
  co_await Inline(VeskSlotMachine::SpinState());
}

// A fresh set of strips in a mode of its own: the free spins' big reel shows the answer's second
// column as big symbols, and the right reel its last column. The result keeps that layout, so what
// reads it later sees three reels.
void Slot60::SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) {
  const bool parsed = CarriesSoundEarn(jsonData) && CarriesPlayableScript(jsonData) &&
                      model->ParseSpinData(jsonData);
  ReelStripsHelper strips = reelStripsHelper().Fresh(kNormalStrips);
  Slot60_earn = 0;
  Slot60_totwin = 0;
  if (parsed) {
    const SharedList<SharedList<int>>& symbols = model->spinResult->symbols;
    if (InBigLayout()) {
      strips.mode = kFreeSpinStrips;
      if (symbols.Has(kBigReel)) {
        SharedList<int> big = symbols[kBigReel];
        for (int k = 0; k < big.size(); ++k) {
          big[k] = big[k] == RANDOM_SYMBOL_INDEX ? BIG_PLACEHOLDER_INDEX : big[k] + 1;
        }
      }
      // An answer without the last column keeps the right reel's own.
      if (symbols.Has(kLastColumn) && symbols.Has(kRightReel)) {
        SharedList<int> right = symbols[kRightReel];
        const SharedList<int>& last = symbols[kLastColumn];
        for (int k = 0; k < right.size() && k < last.size(); ++k) right[k] = last[k];
      }
    }
    SetResultStrips(strips);
    if (GetEdition().readsEarn) {
      Slot60_earn = AmountOf(jsonData["earn"]).value_or(0);
      Slot60_totwin = JsonWrapper::GetULong(jsonData, "totwin");
      model->totalFreespinWinCoin.Set(Slot60_totwin + Slot60_earn);
    }
  }
  onCompleteCallback(parsed);
}

// The spin is credited with "earn": one that is not a whole amount, or is lost from an answer
// that pays, would credit what the server did not pay.
bool Slot60::CarriesSoundEarn(const Json& answer) const {
  if (!GetEdition().readsEarn) return true;
  if (!answer.Has("earn")) {
    return std::ranges::none_of(answer["pays"].Items(), [](const Json& pay) {
      return JsonWrapper::GetULong(pay, "pay") != 0;
    });
  }
  return AmountOf(answer["earn"]).has_value();
}

// The coin bonus's script: a symbol the game has, or none, in each of the 15 cells, and no more
// landings than the board has cells, each on at most the third respin after the counter starts
// again. Anything else was damaged on its way, and would land a symbol that the reels cannot show
// or keep the respins going for as long as the list is long. Cells of a mask beyond the board's
// and landings on no respin land nothing.
bool Slot60::CarriesPlayableScript(const Json& answer) const {
  constexpr int kCoinFeatureLine = -3;
  const bool startsBonus = JsonWrapper::GetLong(answer, "jackpot") != 0 ||
                           std::ranges::any_of(answer["pays"].Items(), [](const Json& pay) {
                             return JsonWrapper::GetLong(pay, "line") == kCoinFeatureLine;
                           });
  if (!startsBonus || !answer.Has("extras")) return true;
  const std::vector<int64_t> script = JsonWrapper::GetLongArray(answer, "extras");
  if (std::ssize(script) < EXTRAS_LANDINGS_INDEX) return false;
  for (int cell = 0; cell < COIN_CELLS; ++cell) {
    const int64_t id = script[cell];
    if (id != 0 && (!std::in_range<int>(id) || !model->DefinesSymbol(static_cast<int>(id)))) {
      return false;
    }
  }
  if ((std::ssize(script) - EXTRAS_LANDINGS_INDEX) / 2 > COIN_CELLS) return false;
  for (size_t k = EXTRAS_LANDINGS_INDEX; k + 1 < script.size(); k += 2) {
    const int64_t respins = script[k];
    if (!std::in_range<int>(respins) || respins > COIN_SPINS_AFTER_LANDING) return false;
  }
  return true;
}

// The result's rows stay; the placeholders beyond them become plain symbols.
ReelStrips Slot60::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  if (InBigLayout() && !model->isExtraFreeSpinStart.Get()) OnFreespinDisplayActive(true);
  reelStrips = OwnCopy(reelStrips);
  FillPlaceholders(reelStrips, RANDOM_SYMBOL_INDEX, kPlainSymbols, kFirstFilledStripEntry);
  return VeskSlotMachine::OnSpinHandler(reelIndex, std::move(reelStrips));
}

Coins Slot60::SpinEarn(const SpinResult& result) const {
  return GetEdition().readsEarn ? Slot60_earn : result.totalEarnCoin;
}

// ---- Reels landing

// A reel that is to land a scatter while three are still possible lights up behind.
void Slot60::OnReelSlowdownStartHandler(int reelIndex, Reel& reel) {
  VeskSlotMachine::OnReelSlowdownStartHandler(reelIndex, reel);
  if (!model->spinResult || !model->spinResult->symbols.Has(reelIndex)) return;
  const SharedList<int>& column = model->spinResult->symbols[reelIndex];
  const bool landsScatter = std::ranges::find(column, SCATTER_SYMBOL_INDEX) != column.end();
  if (!landsScatter || reelIndex - _scatterSymbolCount >= 3) return;
  if (reelIndex < std::ssize(ReelAccBgEff) && ReelAccBgEff[reelIndex]) {
    Skeleton& effect = *ReelAccBgEff[reelIndex];
    effect.Reset();
    effect.Loop("acc");
    effect.GetNode().SetActive(true);
  }
}

// A scatter lights while three are still possible; one that cannot ends the light behind the
// reels. A coin sounds as it lands, only once in a spin that was stopped at once.
void Slot60::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  m_scatters.Land(reel, /*forcedStop=*/false);
  bool landsScatter = false;
  bool landsCoin = false;
  for (int row = 0; row < reel.activeSymbolCount(); ++row) {
    Symbol& symbol = reel.GetSymbol(row);
    landsCoin = landsCoin || IsCoin(symbol.ID());
    if (symbol.ID() != SCATTER_SYMBOL_INDEX) continue;
    landsScatter = true;
    if (symbol.GetState() != SymbolState::ETC_1) symbol.SetState(SymbolState::NORMAL);
  }
  const int lit = m_scatters.tally().reels;
  if (landsScatter && lit == _scatterSymbolCount) HideReelAccEffects();
  _scatterSymbolCount = lit;
  if (landsCoin) {
    if (m_IsStepSkip) {
      if (!std::exchange(isPlayCoinSFX, true)) PlaySound("CoinSymbolSFX");
    } else {
      StopSound("CoinSymbolSFX");
      PlaySound("CoinSymbolSFX");
    }
  }
  VeskSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
}

void Slot60::OnCoinReelSlowdownEndHandler(int /*reelIndex*/, Reel& reel) {
  if (IsCoin(reel.GetSymbol(0).ID())) PlaySound("CoinSymbolSFX");
  PlayStopSFX();
}

void Slot60::HideReelAccEffects() {
  for (const Ref<Skeleton>& effect : ReelAccBgEff) {
    if (effect) effect->GetNode().SetActive(false);
  }
}

void Slot60::OnStartReelAccHandler() {
  StopSound("ReelAcc");
  PlaySound("ReelAcc");
}

void Slot60::OnCoinReelStopSound() { PlaySound("ReelStopSFX"); }

void Slot60::OnCoinBonusStartButton() { isClick = true; }

// ---- The result

// The coin bonus follows the win display, and the spin is credited after it with what the answer
// earned.
Routine Slot60::ResultState() {
  HideReelAccEffects();
  StopSound("ReelAcc");
  const SpinResult result = BeginResult();
  const bool hasCoinFeature = ScanPays(result);

  StartBigWin(SpinWinOf(result));
  co_await Inline(ShowWins(result));
  co_await Inline(AwaitBigWin());

  if (hasCoinFeature || result.jackpot != 0) co_await DoCoinFeature();
  if (model->isFreeSpinStart.Get()) {
    PlaySound("FreegameStep1", {.endTime = kFreegameStep1Seconds});
  }
  EndWinDisplay();

  const bool endsRun = model->isFreeSpin.Get() && model->isFreeSpinEnd.Get();
  co_await Inline(PayResult(result, SpinEarn(result)));
  if (endsRun) FadeInSymbol();

  if (model->isRespinTrigger()) {
    co_await Inline(FinishResult(result));
    co_return;
  }
  SetModeForNextSpin();
  if (!hasCoinFeature) ReplayWinsIfAtRest();
  m_State = SlotState::EndResultState;
}

// A pay on line -3 marks the coin bonus; those on line -1 are the scatters'.
bool Slot60::ScanPays(const SpinResult& result) {
  constexpr int kScatterLine = -1;
  constexpr int kCoinFeatureLine = -3;
  bool hasCoinFeature = false;
  scatterWinPay = 0;
  for (const PaylineHitInfo& pay : result.paylineHitDataList) {
    if (pay.line == kCoinFeatureLine) hasCoinFeature = true;
    if (pay.line == kScatterLine) scatterWinPay += pay.pay;
  }
  return hasCoinFeature;
}

// The scatter pays are off the paylines: they are added where only the paylines are counted, and
// are part of every pay already where all are.
Coins Slot60::SpinWinOf(const SpinResult& result) const {
  if (winCoinsType == ResultWincoinsType::PAYLINES) {
    return result.totalWinCoinExceptNotExistLine + scatterWinPay;
  }
  return result.totalWinCoin;
}

WinAmounts Slot60::WinAmountsOf(const SpinResult& result) const {
  if (multiplyType != ResultMultiplyAnimationType::NONE) {
    WinAmounts amounts = VeskSlotMachine::WinAmountsOf(result);
    if (winCoinsType == ResultWincoinsType::PAYLINES) {
      amounts.instant += scatterWinPay;
      amounts.shown += scatterWinPay;
    }
    return amounts;
  }
  const bool paylines = winCoinsType == ResultWincoinsType::PAYLINES;
  const Coins earn = SpinEarn(result);
  const Coins coins = paylines ? result.totalWinCoinExceptNotExistLine + scatterWinPay : earn;
  Coins shown = coins;
  if (model->isFreeSpin.Get()) {
    shown = CoinsLessPlus(model->totalFreespinWinCoin.Get(), earn, coins);
  } else if (keepWinCoinWhileRespin && model->isRespin()) {
    shown = CoinsLessPlus(model->totalRespinWinCoin.Get(), earn, coins);
  }
  return {.instant = coins, .shown = shown};
}

// The win display of the engine, which also shows a win of scatters alone, and sounds the best
// high symbol of the lines.
Routine Slot60::HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) {
  PrepareSkipHitAllSymbols();
  if (hitSymbolsAllType == ResultHitSymbolsAllType::NONE) co_return;
  const RowsByReel hits = HitCellsOf(spinData);
  const bool shows = hits || scatterWinPay != 0;
  if (hits) {
    HitSymbols(hits, /*showHighlightSymbols=*/true, 0, 0, /*ignoreStickySymbols=*/false);
    DrawPaylinesAll();
    PlayWinAndStopSFXSequence();
    PlayHighSymbolSound(hits);
  } else if (scatterWinPay != 0) {
    // No cells to light: the other symbols keep their colours.
    HitSymbols({}, /*showHighlightSymbols=*/true, 0, 0, /*ignoreStickySymbols=*/false);
    DrawPaylinesAll();
    PlayWinAndStopSFXSequence();
  }
  if (WinDisplayFor(spinData) == WinDisplay::Full) CountUpWin(WinAmountsOf(spinData));
  if (shows) co_await Inline(HoldStep());
  DoSkipHitAllSymbols();
}

// From each lit row of the first reel, past the wilds: the best symbol of 32 to 256 that a row
// comes to. A reel without that row ends the walk there.
void Slot60::PlayHighSymbolSound(const RowsByReel& hits) {
  int best = 0;
  const int reels = m_ReelController->GetCount();
  for (const int row : hits.Get(0)) {
    int reel = 0;
    Ref<Symbol> symbol = m_ReelController->FindSymbol({reel, row});
    while (symbol && (symbol->ID() & ~1) == WILD_SYMBOL_INDEX && reel + 1 < reels) {
      const Ref<Symbol> next = m_ReelController->FindSymbol({reel + 1, row});
      if (!next) break;
      symbol = next;
      ++reel;
    }
    if (!symbol) continue;
    const int id = symbol->ID();
    if (id >= FIRST_HIGH_SYMBOL_INDEX && id <= LAST_HIGH_SYMBOL_INDEX) best = std::max(best, id);
  }
  for (const auto& [id, sound] : kHighSymbolSounds) {
    if ((best & ~1) == id) PlaySound(sound);
  }
}

// On the free-spin grid the right reel stands for the last column, and the big reel lights only
// its big symbol.
void Slot60::HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols, int stateIndex,
                        int otherIndex, bool ignoreStickySymbols) {
  RowsByReel hits = hitIndexList;
  if (InBigLayout() && hits.Has(kRightReel) && hits.Has(kLastColumn)) {
    hits[kRightReel] = hits[kLastColumn];
  }
  VeskSlotMachine::HitSymbols(hits, showHighlightSymbols, stateIndex, otherIndex,
                              ignoreStickySymbols);
  if (!InBigLayout() || m_ReelController->GetCount() <= kBigReel) return;
  Reel& big = m_ReelController->GetReel(kBigReel);
  for (const int position : {0, 2}) {
    if (position < big.SymbolListCount()) {
      big.GetSymbolIncludeExtraSymbols(position).SetState(SymbolState::NORMAL);
    }
  }
}

// ---- Free spins

// The replay of the pays ends as the run's popups come, unless the edition keeps it.
Routine Slot60::StartFreeSpins() {
  if (GetEdition().stopsReplayForRunSteps) StopLoopHitSymbolsAndDrawPaylines();
  co_await Inline(VeskSlotMachine::StartFreeSpins());
}

Routine Slot60::AddFreeSpins() {
  if (GetEdition().stopsReplayForRunSteps) {
    ResetSymbols(true);
    StopLoopHitSymbolsAndDrawPaylines();
  }
  co_await Inline(VeskSlotMachine::AddFreeSpins());
}

void Slot60::SetFreespins(bool active, int cnt, int totalCnt) {
  UpdateInfoText(-1, 0, kInfoCountSeconds);
  VeskSlotMachine::SetFreespins(active, cnt, totalCnt);
}

// The spins left go up above the reels; once the popup has closed the free-spin grid is in play.
Routine Slot60::OpenFreeGamePopup() {
  OnFreespinDisplayActive(true);
  ShowNodes({freeSpinInfo});
  m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL);
  HideNodes({TopInfoPart(kDefaultPicture)});
  WriteCount(kFreeSpinsText, model->freeSpins.Get() - model->freeSpinCount.Get() - 1);
  ShowNodes({TopInfoPart(kFreeSpinsText), TopInfoPart(kFreeSpinsLabel)});
  co_await ShowRunPopup(RunPopupKind::Start);
  ShowGrid(OriReelController, false);
  ShowGrid(BigReelController, true);
  UseGrid(BigReelController);
  SetBetCoinController(*m_ReelController);
}

Routine Slot60::OpenExtraPopup() { co_await ShowRunPopup(RunPopupKind::Extra); }

// After the run's total the main grid is back in play.
Routine Slot60::OpenFreespinsResultPopup() {
  co_await ShowRunPopup(RunPopupKind::Result);
  ShowNodes({TopInfoPart(kDefaultPicture)});
  OnFreespinDisplayActive(false);
  HideNodes({freeSpinInfo});
  ShowGrid(OriReelController, true);
  ShowGrid(BigReelController, false);
  UseGrid(OriReelController);
}

// A run that goes on when the game is entered plays on the free-spin grid.
void Slot60::HandlingReentryFreespins() {
  OriReelController = m_ReelController;
  UseGrid(BigReelController);
  ShowGrid(BigReelController, true);
  ShowGrid(OriReelController, false);
  UpdateInfoText(-1, 0, kInfoCountSeconds);
  SetBetCoinController(*m_ReelController);
  if (prevFreespinsHandleType == ReentryFreespinsType::CONTINUE) {
    OnFreespinDisplayActive(true);
    ShowNodes({freeSpinInfo});
  }
  VeskSlotMachine::HandlingReentryFreespins();
}

// The symbols put back in their places show no cover that a coin bonus left on them.
void Slot60::LoadSymbols() {
  VeskSlotMachine::LoadSymbols();
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    if (const Ref<Slot60_VerticalSpin> spin = SpinOf(*reel)) spin->SetSymbolDim();
  }
}

// ---- The bar above the reels

Ref<Node> Slot60::TopInfoPart(int index) const {
  return index < std::ssize(TopInfo) ? TopInfo[index] : Ref<Node>();
}

void Slot60::WriteCount(int index, int count) const {
  if (const Ref<Node> node = TopInfoPart(index)) {
    if (const Ref<Text> text = node->Get<Text>()) text->SetText(std::to_string(count));
  }
}

void Slot60::UpdateInfoText(int bonusCount, Coins totalCoin, float delay) {
  for (const Ref<Node>& part : TopInfo) HideNodes({part});
  if (totalCoin != 0) {
    ShowNodes({TopInfoPart(kTotalFrame), TopInfoPart(kTotalCounter)});
    if (const Ref<Node> node = TopInfoPart(kTotalCounter)) {
      if (const Ref<AnimatedNumberCount> counter = node->Get<AnimatedNumberCount>()) {
        counter->duration = delay;
        counter->SetNumber(static_cast<int64_t>(totalCoin), /*animation=*/delay > 0);
      }
    }
    return;
  }
  if (bonusCount < 0) {
    if (model->isFreeSpin.Get() && !model->isFreeSpinEnd.Get()) {
      WriteCount(kFreeSpinsText, model->freeSpins.Get() - model->freeSpinCount.Get() - 1);
      ShowNodes({TopInfoPart(kFreeSpinsText), TopInfoPart(kFreeSpinsLabel)});
    } else {
      ShowNodes({TopInfoPart(kDefaultPicture)});
    }
    return;
  }
  WriteCount(kCoinSpinsText, bonusCount);
  ShowNodes({TopInfoPart(kCoinSpinsText), TopInfoPart(kCoinSpinsLabel)});
  if (bonusCount == COIN_SPINS_AFTER_LANDING) {
    if (const Ref<Node> effect = TopInfoPart(kBonusEffect)) {
      if (const Ref<Skeleton> skeleton = effect->Get<Skeleton>()) skeleton->Reset();
      effect->SetActive(true);
    }
  }
}

// ---- After free spins

// The symbols of the main grid come back out of nothing over a second.
void Slot60::FadeInSymbol() {
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    for (int row = 0; row < reel->activeSymbolCount(); ++row) {
      Symbol& symbol = reel->GetSymbol(row);
      for (const Ref<Sprite>& sprite : symbol.GetNode().GetAllInChildren<Sprite>()) {
        sprite->color = Color{1, 1, 1, 0};
        ColorTo(sprite, Color{1, 1, 1, 1}, kFadeInSeconds);
      }
      for (const Ref<Skeleton>& skeleton : symbol.GetNode().GetAllInChildren<Skeleton>()) {
        skeleton->SetAlpha(0);
        ColorTo(skeleton, Color{1, 1, 1, 1}, kFadeInSeconds);
      }
      if (!IsCoin(symbol.ID())) continue;
      for (const Ref<Text>& text : symbol.GetNode().GetAllInChildren<Text>()) {
        StartRoutine(ChangeColor(text));
      }
    }
  }
}

Routine Slot60::ChangeColor(Ref<Text> text) {
  for (float a = 0; a < 1; a += Clock::Delta()) {
    if (!text) co_return;
    text->SetColor(Color{a, a, a, a});
    co_await NextFrame();
  }
  if (text) text->SetColor(Color{1, 1, 1, 1});
}

}  // namespace lumora
