#include "games/slot65/slot65.h"

#include <algorithm>

#include "framework/sound/sound_manager.h"
#include "games/slot65/slot65_displays.h"
#include "games/slot65/slot65_popups.h"
#include "platform/animation/animator.h"
#include "platform/animation/particle_emitter.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {
namespace {

constexpr std::string_view kIntroEndState = "stop";
constexpr float kIntroSpeed = 0.5f;
constexpr float kEnterMusicDelay = 2;

constexpr int kFirstPayline = 0;
constexpr int kLastPayline = 4;
// Anticipation comes after these reels only, and dimming clears on these alone.
constexpr int kFirstAnticipatingReel = 1;
constexpr int kLastAnticipatingReel = 3;
constexpr int kFirstUndimmedOnStop = 2;
constexpr float kAccelSeconds = 1.5f;
constexpr float kAccelY = -65;
// The anticipation frame's place after reels 1, 2 and 3.
constexpr float kAccelX[] = {0, 176, 352};

constexpr float kScatterPause = 2;
constexpr float kExtraEffectSeconds = 1;
constexpr float kBeforeExtraEffect = 0.3f;
constexpr float kBeforeJackpotPopup = 0.3f;

// The light ball, from the last wild cell to the extra count.
constexpr float kBallDelay = 1;
constexpr float kBallSeconds = 1;
constexpr float kBallLife = 2.5f;
constexpr Vec3 kBallTarget{375, 180, 0};

constexpr float kFreeGamePopupSeconds = 30;
constexpr float kMorePopupSeconds = 4;
constexpr float kResultPopupSeconds = 30;
constexpr float kJackpotPopupSeconds = 30;
constexpr int kGrandBucks = 5;
constexpr int kFewestSpinsForExtraCount = 5;  // More than these, on entry, show the count.

float BallX(int reel) {
  switch (reel) {
    case 3: return 180;
    case 4: return 355;
    default: return 0;
  }
}

float BallY(int row) {
  switch (row) {
    case 0: return -210;
    case 1: return -60;
    case 2: return 95;
    default: return 0;
  }
}

bool Holds(const PaylineHitInfo& pay, int reel, int row) {
  return pay.reelPositionList.Has(reel) && std::ranges::count(pay.reelPositionList[reel], row) > 0;
}

}  // namespace

LUMORA_COMPONENT(Slot65);

void Slot65::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("_accel", _accel);
  b.Field("_effect", _effect);
  b.Field("_dimmedReels", _dimmedReels);
  b.Field("_paylines", _paylines);
  b.Field("_instantWinCoinHUD", _instantWinCoinHUD);
}

// ---- Entry

void Slot65::OnSlotMachineEnter() {
  // Symbols that count light as they land, the first rule that holds for each: a wild of a wild
  // pay, a bonus symbol on the first reel or of the bonus pay, a jackpot symbol on the first reel
  // or of any pay, and any symbol of a payline.
  const auto isWildOfPay = [this](const LandingTally& t) {
    return t.id == kWild && IsLineHitSymbol(kWildLine, t.reel, t.row);
  };
  const auto isBonusOfPay = [this](const LandingTally& t) {
    return t.id == kBonus && (t.reel == 0 || IsLineHitSymbol(kBonusLine, t.reel, t.row));
  };
  const auto isJackpotOfPay = [this](const LandingTally& t) {
    return t.id == kJackpot && (t.reel == 0 || IsLineHitJackpotSymbol(t.reel, t.row));
  };
  m_wilds = LandingCue({.symbol = IsId(kWild),
                        .lights = isWildOfPay,
                        .sounds = {Sound("_symWildAppearSfx")},
                        .soundPerSymbol = true,
                        .quietOnForcedStop = false});
  m_bonuses = LandingCue({.symbol = IsId(kBonus),
                          .lights = isBonusOfPay,
                          .state = SymbolState::ETC_3,
                          .sounds = Sounds("_symBonusSfx"),
                          .soundIndex = [](const LandingTally& t) { return t.reel; },
                          .soundPerSymbol = true,
                          .quietOnForcedStop = false});
  m_jackpots = LandingCue({.symbol = IsId(kJackpot),
                           .lights = isJackpotOfPay,
                           .sounds = {Sound("_symJackpotSfx")},
                           .soundPerSymbol = true,
                           .quietOnForcedStop = false});
  m_onPaylines = LandingCue({.symbol = [](int) { return true; },
                             .lights =
                                 [=, this](const LandingTally& t) {
                                   if (isWildOfPay(t) || isBonusOfPay(t) || isJackpotOfPay(t))
                                     return false;
                                   for (int line = kFirstPayline; line <= kLastPayline; ++line) {
                                     if (IsLineHitSymbol(line, t.reel, t.row)) return true;
                                   }
                                   return false;
                                 },
                             .state = SymbolState::ETC_2,
                             .quietOnForcedStop = false});
  for (LandingCue* cue : {&m_wilds, &m_bonuses, &m_jackpots, &m_onPaylines}) Watch(*cue);

  VeskSlotMachine::OnSlotMachineEnter();
  if (const Ref<Animator> intro = GetNode().Get<Animator>()) intro->SetSpeed(kIntroSpeed);
  _freespinHUD = GetNode().Get<Slot65_FreespinHUD>();
  _gameInfoHUD = GetNode().Get<Slot65_GameInfoHUD>();
  _jackpotHUD = GetNode().Get<Slot65_JackpotHUD>();
  _gameInfoHUD->SetActive(false, false);
  _jackpotAccel.fill(false);
  _scatterAccel.fill(false);
  ShowDimmedReel(-1);
  ShowAllPayLines(false);
  _freespinHUD->SetFreespinUI(model->isFreeSpin.Get());
  if (model->isFreeSpin.Get()) {
    ParseExtras(model->enterExtras);
    if (model->freeSpins.Get() > kFewestSpinsForExtraCount || _extraNextCount > 0) {
      _gameInfoHUD->SetFreespin(_extraNextCount);
    }
    _freespinHUD->SetBonusPay(_nextPay > 0 && _extraNextCount == 0 ? _nextPay : _bonusPay);
    _extraCount = _extraNextCount;
  }
  m_bCompleteEntry = true;
}

// The machine waits for the end of its intro before it takes a spin.
Routine Slot65::EnterState() {
  co_await Until([this] { return m_bCompleteEntry; });
  if (const Ref<Animator> intro = GetNode().Get<Animator>()) {
    while (!intro->IsIn(kIntroEndState)) co_await NextFrame();
  }
  SoundManager::Instance().ResumeBGM();
  m_bCompleteIntro = true;
  co_await VeskSlotMachine::EnterState();
}

void Slot65::OnChangeMode(const std::string& mode) {
  if (std::exchange(_enterStatus, false)) {
    StartRoutine(PlaySlotEnterSound(mode));
  } else if (mode == normalMode) {
    PlayNormalBGM();
  }
}

Routine Slot65::PlaySlotEnterSound(std::string mode) {
  co_await Seconds(kEnterMusicDelay);
  if (mode == normalMode) PlayNormalBGM();
  if (mode == freespinMode) PlayFreespinBGM();
}

void Slot65::Spin(SpinOptions options) {
  if (!m_bCompleteIntro) {
    options.onCompleteCallback(false);
    return;
  }
  VeskSlotMachine::Spin(std::move(options));
}

// ---- The answer

void Slot65::SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) {
  VeskSlotMachine::SpinHandler(jsonData, std::move(onCompleteCallback));
  _bonusPay = 0;
  _gameInfoHUD->SetLeftInfo(false);
  ShowAllPayLines(false);
  if (model->isFreeSpinStart.Get()) _scatterPayLine.emplace(kReels);
  if (!model->spinResult) return;
  const SpinResult& result = *model->spinResult;
  ParseExtras(result.extras);
  _scatterWaiting = false;
  _jackpotWaiting = false;
  _scatterAccel.fill(false);
  _jackpotAccel.fill(false);
  for (const PaylineHitInfo& pay : result.paylineHitDataList) {
    if (pay.line == kBonusLine) {
      _scatterPay = pay.oriPay;
      _scatterCount = 0;
      for (const SharedList<int>& column : result.symbols) {
        _scatterCount += static_cast<int>(std::ranges::count(column, kBonus));
      }
    }
    if (pay.line == kWildLine && _scatterPayLine) {
      for (int reel = 0; reel < pay.reelPositionList.size() && reel < kReels; ++reel) {
        for (const int row : pay.reelPositionList[reel]) (*_scatterPayLine)[reel].push_back(row);
      }
    }
    const int hitCount = GetSymbolHitCount(pay);
    if (SetScatterAccel(hitCount)) _scatterWaiting = true;
    if (pay.bucks > 1) {
      _jackpotWaiting = true;
      for (int k = std::min(hitCount, kReels - 1); k >= 2; --k) _jackpotAccel[k] = true;
    }
  }
}

// A negative count or pay is none.
void Slot65::ParseExtras(const Extras& extras) {
  if (!extras) return;
  const auto at = [&extras](int i) { return std::max<int64_t>(extras.Get(i), 0); };
  _bonusPay = at(1);
  if (extras.size() > 2) _nextPay = at(2);
  const int64_t count = at(0);
  _extraChanged =
      _extraCount < count || (count == _extraCount && model->isExtraFreeSpinStart.Get());
  _extraNextCount = count;
}

int Slot65::GetSymbolHitCount(const PaylineHitInfo& pay) {
  int count = 0;
  while (count < pay.reelPositionList.size() && !pay.reelPositionList[count].empty()) ++count;
  return count;
}

bool Slot65::SetScatterAccel(int hitCount) {
  if (hitCount == 3) {
    _scatterAccel[3] = true;
  } else if (hitCount >= 4) {
    _scatterAccel[3] = true;
    _scatterAccel[4] = true;
  } else if (hitCount == 2 && _scatterCount >= 2) {
    _scatterAccel[2] = true;
  } else {
    return false;
  }
  return true;
}

bool Slot65::IsLineHitSymbol(int line, int reel, int row) const {
  if (!model->spinResult) return false;
  return std::ranges::any_of(model->spinResult->paylineHitDataList, [&](const PaylineHitInfo& pay) {
    return pay.line == line && Holds(pay, reel, row);
  });
}

bool Slot65::IsLineHitJackpotSymbol(int reel, int row) const {
  if (!model->spinResult) return false;
  return std::ranges::any_of(model->spinResult->paylineHitDataList,
                             [&](const PaylineHitInfo& pay) { return Holds(pay, reel, row); });
}

// ---- The reels as they stop

void Slot65::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  HideReelDimmed(reelIndex);
  CheckAccelCondition(reelIndex);
  VeskSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
}

void Slot65::OnReelEndHandler(int reelIndex, Reel& reel) {
  if (reelIndex == kReels - 1) {
    ShowNodes({_accel}, false);
    ShowDimmedReel(-1);
  }
  VeskSlotMachine::OnReelEndHandler(reelIndex, reel);
}

void Slot65::HideReelDimmed(int reelIndex) {
  if (reelIndex < kFirstUndimmedOnStop || reelIndex >= kReels) return;
  if (!_scatterAccel[reelIndex] && !_jackpotAccel[reelIndex]) ShowDimmedReel(-1);
}

void Slot65::CheckAccelCondition(int reelIndex) {
  ShowNodes({_accel}, false);
  StopSound("_reelAccSfx");
  if (reelIndex < kFirstAnticipatingReel || reelIndex > kLastAnticipatingReel) return;
  const int next = reelIndex + 1;
  if (_scatterWaiting && _scatterAccel[next]) {
    ShowScatterJackpotAccel(reelIndex, next, _scatterAccel);
  } else if (_jackpotWaiting && _jackpotAccel[next]) {
    ShowScatterJackpotAccel(reelIndex, next, _jackpotAccel);
  } else {
    m_ReelController->SetAdditionalDurationTimeOnce(next, 0);
  }
}

void Slot65::ShowScatterJackpotAccel(int reelIndex, int nextReel,
                                     const std::array<bool, kReels>& flags) {
  const float x = kAccelX[reelIndex - kFirstAnticipatingReel];
  if (flags[nextReel]) ShowAccel(nextReel, x, kAccelSeconds);
}

void Slot65::ShowAccel(int reelIndex, float xPos, float time) {
  m_ReelController->SetAdditionalDurationTimeOnce(reelIndex, time);
  ShowDimmedReel(reelIndex);
  _accel->SetLocalPosition({xPos, kAccelY, 0});
  _accel->SetActive(true);
  PlaySound("_reelAccSfx");
}

void Slot65::ShowDimmedReel(int reel) {
  for (const Ref<Node>& overlay : _dimmedReels) overlay->SetActive(false);
  if (reel <= 0) return;
  for (int i = 0; i < std::ssize(_dimmedReels); ++i) _dimmedReels[i]->SetActive(i != reel);
}

void Slot65::ShowAllPayLines(bool active) {
  for (const Ref<Node>& line : _paylines) line->SetActive(active);
}

// ---- The result

// A jackpot takes the big win's place beside the win display; a rise of the extra count is
// shown before the free games go on.
Routine Slot65::ResultState() {
  bigWinCoroutine.reset();
  const SpinResult result = MakeResultCurrent();
  ShowDimmedReel(-1);
  RemoveSpentStickySymbols();
  ResetSymbolsForResult();
  const Coins winCoin = WinOf(result);
  if (IsJackpot(result)) {
    WeighWin(winCoin);
    _isBigwin = true;  // The jackpot's popups show the amounts.
    StartBeside(BucksCoroutine(result));
  } else {
    StartBigWin(winCoin);
  }
  m_IsResultSkip = false;
  co_await HitSymbolsAndDrawPaylinesCoroutine(result);
  co_await MultiplySymbolsCoroutine(result);
  co_await Inline(AwaitBigWin());
  StopLoopHitSymbolsAndDrawPaylines();
  ShowAllPayLines(false);
  EndWinDisplay();

  if (_extraChanged) co_await ExtraCountStep();
  const bool wasFreeSpin = model->isFreeSpin.Get();
  co_await PayResult(result, result.totalEarnCoin);
  if (!wasFreeSpin) _scatterPay = 0;
  co_await Inline(FinishResult(result));
}

Routine Slot65::ExtraCountStep() {
  const bool extraGames = model->isExtraFreeSpinStart.Get();
  const bool rose = _extraNextCount > 0 && _extraNextCount > _extraCount;
  if (rose || (extraGames && _extraNextCount == _extraCount)) co_await OpenExtraPopup();
  // With extra games, their popup shows the new count.
  if (extraGames) co_return;
  co_await ShowExtraCountEffect();
  _gameInfoHUD->SetFreespin(_extraNextCount);
  _extraCount = _extraNextCount;
  co_await Seconds(kBeforeExtraEffect);
  _freespinHUD->SetExtraEffect(true);
  co_await Seconds(kExtraEffectSeconds);
  _freespinHUD->SetExtraEffect(false);
}

bool Slot65::IsJackpot(const SpinResult& result) {
  _isJackpot = false;
  _jackpotCount = 0;
  _jackpotPay = 0;
  for (const PaylineHitInfo& pay : result.paylineHitDataList) {
    if (pay.bucks <= 1) continue;
    _isJackpot = true;
    _jackpotPay += pay.oriPay;
    _jackpotCount = pay.bucks;
  }
  return _isJackpot;
}

// The first win display, with this game's lines and its own instant win. A big win or a
// jackpot leaves the amounts to its popups.
Routine Slot65::HitSymbolsAndDrawPaylinesCoroutine(SpinResult result) {
  PrepareSkipHitAllSymbols();
  if (hitSymbolsAllType == ResultHitSymbolsAllType::NONE) co_return;
  RowsByReel hits = HitCellsOf(result);
  if (!hits) hits = result.hitReelIndexList;
  if (hits) {
    HitSymbols(hits);
    DrawPaylinesAll();
    PlayWinAndStopSFXSequence();
  }
  const WinAmounts amounts = WinAmountsOf(result);
  if ((amounts.shown != 0 || amounts.instant != 0 || !model->isFreeSpin.Get()) && !_isBigwin) {
    m_SpinWinCoin = amounts.shown;
    OnWinSpin(amounts.shown);
  }
  if (amounts.instant != 0 && !_isBigwin) {
    m_EarnCoin = amounts.instant;
    ShowInstantWinCoins2(amounts.instant);
  }
  if (!hits) {
    DoSkipHitAllSymbols();
    co_return;
  }
  co_await Inline(HoldStep());
  DoSkipHitAllSymbols();
}

void Slot65::ShowInstantWinCoins2(Coins coins) {
  if (coins == 0) HideInstantWinCoinsText();
  _instantWinCoinHUD->ShowInstantWinCoins2(coins, winDurationTime);
}

void Slot65::DrawPaylinesAll() {
  if (!model->spinResult) return;
  for (const PaylineHitInfo& pay : model->spinResult->paylineHitDataList) {
    if (pay.line >= 0 && pay.line < std::ssize(_paylines)) _paylines[pay.line]->SetActive(true);
    if (pay.line == kBonusLine) HitSymbols(pay.reelPositionList);
  }
}

void Slot65::ShowScatterJackpotWin(int line) {
  if (!model->spinResult) return;
  for (const PaylineHitInfo& pay : model->spinResult->paylineHitDataList) {
    if (pay.line != line) continue;
    HitSymbols(pay.reelPositionList);
    return;
  }
}

// ---- The replay of the pays

void Slot65::OnReplayTurn(const PaylineHitInfo& /*pay*/, bool /*isFirstRound*/) {
  ShowAllPayLines(false);
  ResetSymbols(false);
}

bool Slot65::PassesOverInReplay(const PaylineHitInfo& pay, bool ignoreNotExistLines) const {
  return ignoreNotExistLines && pay.line == kWildLine;
}

// A line's pay shows its line, numbered from 1, and its pay in the left panel; a pay off the
// lines shows its line's value as it stands.
Routine Slot65::ReplayPay(PaylineHitInfo pay, float delay, bool showHighlightPanel) {
  if (pay.line < 0 || pay.line >= std::ssize(_paylines)) {
    HitSymbols(pay.reelPositionList, showHighlightPanel);
    _gameInfoHUD->SetPayLine(pay.line, pay.oriPay);
    co_await Seconds(delay);
    co_return;
  }
  _paylines[pay.line]->SetActive(true);
  _gameInfoHUD->SetPayLine(pay.line + 1, pay.oriPay);
  co_await VeskSlotMachine::ReplayPay(pay, delay, showHighlightPanel);
}

// ---- The jackpot

void Slot65::ShowJackpotEffect(const SpinResult& result) {
  for (const PaylineHitInfo& pay : result.paylineHitDataList) {
    switch (pay.bucks) {
      case 2: _jackpotHUD->SetJackpotEffect(false, false, false, true); break;
      case 3: _jackpotHUD->SetJackpotEffect(false, false, true, false); break;
      case 4: _jackpotHUD->SetJackpotEffect(false, true, false, false); break;
      case 5: _jackpotHUD->SetJackpotEffect(true, false, false, false); break;
      default: break;
    }
  }
}

// The spin's coins count up in the common coin-up under the jackpot's music, then the jackpot's
// own popup shows what the jackpot pays. The bags' pay is one of the spin's and is counted once.
Routine Slot65::BucksCoroutine(SpinResult result) {
  const Coins coins = result.totalEarnCoin;
  ShowJackpotEffect(result);
  StartLoopHitSymbolsAndDrawPaylines();
  PlayBucksSFX();
  co_await OpenCoinUpPopup(coins, /*sound=*/false, Sound("_jackpotBgmSfx").audioClip, {});
  StopBucksSFX();
  _jackpotHUD->SetJackpotEffect(false, false, false, false);
  co_await Seconds(kBeforeJackpotPopup);
  SoundManager::Instance().PauseBGM();
  co_await OpenBucksPopup(_jackpotCount, _jackpotPay);
}

Routine Slot65::OpenBucksPopup(int bucks, Coins coin) {
  PlaySound(bucks == kGrandBucks ? "_grandJackpotPopupSfx" : "_jackpotPopupSfx");
  co_await ShowNewPopup<Slot65_JackpotPopup>(*this, "Slot65_JackpotPopup", int64_t{bucks}, coin,
                                             kJackpotPopupSeconds);
  SoundManager::Instance().ResumeBGM();
}

// ---- Free games

Routine Slot65::FreespinCoroutine(SpinResult /*result*/) {
  if (model->isFreeSpinStart.Get()) {
    if (saveBeforeFreespinSymbols) SaveSymbols();
    PlaySound("_freegameAlarmSfx");
    co_await ShowScatterSymbols();
    co_await Seconds(kScatterPause);
    co_await AnnounceFreeSpins();
    co_await Seconds(freeSpinStartDelay);
  } else if (model->isFreeSpinEnd.Get()) {
    co_await EndFreeSpins();
  } else if (model->isExtraFreeSpinStart.Get()) {
    ResetSymbols(true);
    co_await OpenFreeGamePopup();
    ShowFreeSpinCounts();
  }
}

RowsByReel Slot65::CollectedWilds() const {
  const auto cells = RowsByReel::OfSize(m_ReelController->GetCount());
  for (int reel = 0; reel < cells.size(); ++reel) {
    const Reel& shown = m_ReelController->GetReel(reel);
    for (int row = 0; row < shown.activeSymbolCount(); ++row) {
      if (shown.GetSymbol(row, /*includeSticky=*/true).wild && IsIncludedPayedSymbol(row, reel)) {
        cells[reel].push_back(row);
      }
    }
  }
  return cells;
}

bool Slot65::IsIncludedPayedSymbol(int row, int reel) const {
  if (!_scatterPayLine || reel < 0 || reel >= std::ssize(*_scatterPayLine)) return false;
  return std::ranges::count((*_scatterPayLine)[reel], row) > 0;
}

Routine Slot65::ShowScatterSymbols() {
  ResetSymbols(false);
  const RowsByReel wilds = CollectedWilds();
  if (!CellsOf(wilds).empty()) {
    ShowHighlightPanel();
    m_ReelController->SetSymbolsStateOnAllReels(wilds, SymbolState::HIT, SymbolState::NO_HIT,
                                                /*ignoreStickySymbols=*/true);
    PlaySound("_symWildSfx");
  }
  co_await Seconds(symbolAnimationTime);
  StopSound("_symWildSfx");
}

Routine Slot65::ShowScatterSymbolsMute() {
  ResetSymbols(false);
  ShowHighlightPanel();
  m_ReelController->SetSymbolsStateOnAllReels(CollectedWilds(), SymbolState::HIT,
                                              SymbolState::NO_HIT, /*ignoreStickySymbols=*/true);
  co_await Seconds(symbolAnimationTime);
}

Routine Slot65::OpenFreeGamePopup() {
  SoundManager::Instance().PauseBGM();
  PlaySound("_freegamePopupSfx");
  const int64_t pay = ShownPay();
  co_await ShowNewPopup<Slot65_FreespinPopup>(
      *this, "Slot65_Freespin", int64_t{model->freeSpins.Get()}, pay, kFreeGamePopupSeconds);
  _freespinHUD->SetBonusPay(pay);
  _freespinHUD->SetFreespinUI(true);
  if (_extraNextCount > 0 || model->isExtraFreeSpinStart.Get()) {
    co_await ShowFreespinExtraEffect();
  }
  PlayFreespinBGM();
  co_await NextFrame();
}

Routine Slot65::ShowFreespinExtraEffect() {
  _gameInfoHUD->SetFreespin(_extraNextCount);
  _extraCount = _extraNextCount;
  _freespinHUD->SetExtraEffect(true);
  co_await Seconds(kExtraEffectSeconds);
  _freespinHUD->SetExtraEffect(false);
}

Routine Slot65::OpenExtraPopup() {
  PlaySound("_morePopupSfx");
  const bool extraGames = model->isExtraFreeSpinStart.Get();
  _gameInfoHUD->SetFreespin(_extraCount + (extraGames && _extraCount == _extraNextCount ? 1 : 0));
  const int64_t spins = extraGames ? model->extraFreeSpins.Get() : model->freeSpins.Get();
  co_await ShowNewPopup<Slot65_FreespinPopup>(*this, "Slot65_More", spins, _nextPay,
                                              kMorePopupSeconds);
}

// The light ball rises from the last cell of the wild pays to the extra count.
Routine Slot65::ShowExtraCountEffect() {
  SymbolCoord start{0, 0};
  if (model->spinResult) {
    for (const PaylineHitInfo& pay : model->spinResult->paylineHitDataList) {
      if (pay.line != kWildLine) continue;
      HitSymbols(pay.reelPositionList);
      for (const SymbolCoord cell : CellsOf(pay.reelPositionList)) start = cell;
    }
  }
  _effect->SetLocalPosition({BallX(start.col), BallY(start.row), 0});
  _effect->SetActive(true);
  const Ref<ParticleEmitter> particles = _effect->Get<ParticleEmitter>();
  if (particles) particles->Play();
  MoveTo(_effect, kBallTarget, kBallSeconds).Delay(kBallDelay).Ease(Ease::InOutCubic);
  co_await Seconds(kBallLife);
  if (particles) particles->Stop();
  _effect->SetActive(false);
}

Routine Slot65::OpenFreespinsResultPopup() {
  SoundManager::Instance().PauseBGM();
  PlaySound("_resultPopupSfx");
  co_await ShowNewPopup<Slot65_FreespinResultPopup>(*this, "Slot65_FreespinResult",
                                                    model->totalFreespinWinCoin.Get(),
                                                    model->totalBet.Get(), kResultPopupSeconds);
  _freespinHUD->SetFreespinUI(false);
  _gameInfoHUD->SetRightInfo(false);
  _bonusPay = 0;
  _nextPay = 0;
}

// Not used by the game's own steps.
Routine Slot65::ShowScatterIntro(SpinResult result) {
  Coins counted = 0;
  for (const PaylineHitInfo& pay : result.paylineHitDataList) {
    if (pay.line != kBonusLine) continue;
    const std::vector<SymbolCoord> cells = CellsOf(pay.reelPositionList);
    for (int i = 0; i < std::ssize(cells); ++i) {
      const Ref<Symbol> symbol = m_ReelController->FindSymbol(cells[i]);
      if (!symbol || !symbol->scatter) continue;
      symbol->SetState(SymbolState::HIT);
      counted = pay.oriPay * static_cast<Coins>(i + 1) / static_cast<Coins>(cells.size());
      OnWinSpin(counted, winDurationTime / static_cast<float>(cells.size()));
      co_await Seconds(winDurationTime / static_cast<float>(cells.size()));
    }
  }
}

}  // namespace lumora
