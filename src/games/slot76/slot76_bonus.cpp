// The respin bonus: the board of twenty one-cell reels, the coins that land and lock there with
// their values, the regions that a full set of coins covers, and the end of the bonus that pays
// the coins, spins the jackpot wheel and plays the multipliers.

#include <algorithm>

#include "framework/sound/sound_manager.h"
#include "games/slot76/slot76.h"
#include "games/slot76/slot76_displays.h"
#include "games/slot76/slot76_popups.h"
#include "platform/animation/animator.h"
#include "platform/animation/particle_emitter.h"
#include "platform/animation/skeleton.h"
#include "platform/render/world_text.h"
#include "platform/scene/random.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/text.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr float kPopupSeconds = 30;
constexpr float kBeforeTheChecks = 0.1f;
constexpr float kAfterLandedCoins = 1;
constexpr float kBeforeTheHit = 0.5f;
constexpr float kBeforeTheValue = 0.1f;
// Over the coin's lit look, which draws at 20 of the reels' layer.
constexpr int kAwardTextOrder = 25;
constexpr float kBeforeTheCollection = 0.5f;
constexpr float kCoinFade = 0.2f;
constexpr float kCoinCount = 0.5f;
constexpr float kAfterACoin = 0.13f;
constexpr float kSkippedCoinStep = 0.01f;
constexpr float kAfterTheCollection = 0.8f;
constexpr float kBeforeTheWheel = 0.5f;
constexpr float kSpinSoundAfter = 0.4f;
constexpr int kLeastMoreTurns = 5;
constexpr int kMostMoreTurns = 9;
constexpr float kStopSoundAfter = 0.4f;
constexpr float kWinSoundAfter = 0.8f;
constexpr float kAfterTheStop = 1.5f;
constexpr float kJumpToTheTotal = 0.1f;
constexpr float kAwardCount = 1;
constexpr float kAfterTheJackpot = 1;
constexpr float kBackToTheReels = 2;

constexpr int kMultiply3Cells[] = {0, 1, 2};
constexpr int kMultiply2Cells[] = {3, 4};
constexpr int kJackpotCells[] = {5, 6, 7, 10, 11, 12, 15, 16, 17};
constexpr int kMultiply5Cells[] = {8, 9, 13, 14, 18, 19};

bool IsCoin(int64_t id) { return (id & Slot76::SYMBOL_INDEX_RESPIN_CON) != 0; }

// The coins in the rows that a cell reel keeps out of sight show as blanks.
void BlankHiddenCoins(Reel& reel) {
  const int first = reel.extraSymbolCount();
  const int last = first + reel.activeSymbolCount();
  for (int index = 0; index < reel.SymbolListCount(); ++index) {
    if (index >= first && index < last) continue;
    if (IsCoin(reel.GetSymbolIncludeExtraSymbols(index).ID())) {
      reel.SetSymbolIncludeExtraSymbols(index, Slot76::SYMBOL_INDEX_RESPIN_BLK);
    }
  }
}

int MultiplierOf(int region) {
  switch (region) {
    case Slot76::REGION_MULTIPLY2: return 2;
    case Slot76::REGION_MULTIPLY3: return 3;
    case Slot76::REGION_MULTIPLY5: return 5;
    default: return 0;
  }
}

}  // namespace

// ---- Rules

std::span<const int> Slot76::RegionCells(int region) {
  switch (region) {
    case REGION_MULTIPLY3: return kMultiply3Cells;
    case REGION_MULTIPLY2: return kMultiply2Cells;
    case REGION_JACKPOT: return kJackpotCells;
    case REGION_MULTIPLY5: return kMultiply5Cells;
    default: return {};
  }
}

bool Slot76::IsCovered(int region, const Extras& extras) {
  const std::span<const int> cells = RegionCells(region);
  return !cells.empty() && std::ranges::all_of(cells, [&extras](int cell) {
    return extras.Get(cell, 0) == SYMBOL_INDEX_RESPIN_CON;
  });
}

int Slot76::AwardLevelOf(Coins coin, Coins totalBet) {
  const Coins bets = totalBet > 0 ? coin / totalBet : 0;
  if (bets <= 1) return 1;
  return bets <= 3 ? 2 : 3;
}

std::string_view Slot76::JackpotName(int kind) {
  switch (kind) {
    case JACKPOT_TYPE_GRAND: return "GRAND";
    case JACKPOT_TYPE_MAJOR: return "MAJOR";
    case JACKPOT_TYPE_MINOR: return "MINOR";
    case JACKPOT_TYPE_MINI: return "MINI";
    default: return "";
  }
}

// Multipliers come as markers on line -3 that pay nothing; a jackpot as a pay whose jackpot field
// names its kind, the last one standing.
Slot76::BonusPays Slot76::ReadBonusPays(const SharedList<PaylineHitInfo>& pays) {
  BonusPays read;
  for (const PaylineHitInfo& pay : pays) {
    read.totalCoins += pay.pay;
    read.totalOriCoins += pay.oriPay;
    if (pay.line == -3 && pay.multiply > 1 && pay.pay == 0) {
      if (pay.multiply == 2) read.multiply2 = true;
      if (pay.multiply == 3) read.multiply3 = true;
      if (pay.multiply == 5) read.multiply5 = true;
    }
    if (pay.jackpot >= JACKPOT_TYPE_MINI) {
      read.jackpot = true;
      read.jackpotKind = pay.jackpot;
      read.jackpotOriCoins = pay.oriPay;
    }
  }
  return read;
}

// ---- The board

Reel* Slot76::CellReel(int cell) const {
  if (!respinBonusReelController || cell < 0 || cell >= respinBonusReelController->GetCount()) {
    return nullptr;
  }
  return &respinBonusReelController->GetReel(cell);
}

Symbol* Slot76::StillShown(const Ref<Symbol>& symbol, int cell) const {
  const Reel* reel = CellReel(cell);
  if (!symbol || !reel || reel->isSpin()) return nullptr;
  Symbol& shown = reel->GetSymbol(0);
  return &shown == symbol.Get() ? &shown : nullptr;
}

void Slot76::InitRespinBonusReel() {
  prevExtraData.clear();
  bonusHitList.clear();
  symbolCoinList.clear();
  if (!respinBonusReelController) return;
  respinBonusReelController->GetNode().SetActive(true);
  RespinReelStripsInit();
  respinBonusReelController->Init();
  respinBonusReelController->GetNode().SetActive(false);
  m_respinSlowdownHandler.Cancel();
  m_respinSlowdownHandler = respinBonusReelController->onSlowdownEnd.Subscribe(
      this, [this](int reelIndex, Reel& reel) { OnRespinReelSlowdownEnd(reelIndex, reel); });
}

void Slot76::RemoveRespinHandler() { m_respinSlowdownHandler.Cancel(); }

void Slot76::RespinReelStripsInit() {
  if (!respinBonusReelController) return;
  ReelStripsHelper strips(model->reelStripList(), model->mysterySymbolsList(), normalRespinMode);
  for (int cell = 0; cell < respinBonusReelController->GetCount(); ++cell) {
    ReelStrips strip = strips.CreateReelStrips(cell);
    strip.Jump(0);
    respinBonusReelController->GetReel(cell).SetReelStrips(strip);
  }
}

void Slot76::InitRespinBonus() {
  sumCoins = 0;
  totalCoins = 0;
  totalOriCoins = 0;
  jackpotOriCoins = 0;
  isRespinReel = true;
  isMultiply3Collect = isMultiply2Collect = isJackpotCollect = isMultiply5Collect = false;
  symbolCoinList.clear();
  bonusHitList.clear();
  prevExtraData.clear();
  m_lockedCoins.Clear();
  for (int cell = 0; cell < MAX_REEL_COUNT; ++cell) {
    prevExtraData.push_back(0);
    if (respinBonusReelBG) {
      if (const Ref<Node> back = respinBonusReelBG->Find(std::to_string(cell))) {
        back->SetActive(true);
      }
    }
  }
}

// The lanterns' intro, then the board, every cell blank: the coins of the run land as it goes.
Routine Slot76::ShowRespinBonus() {
  HideHighlightPanel();
  InitRespinBonus();
  normalReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL,
                                                  /*ignoreStickySymbols=*/false);
  normalReelController->GetNode().SetActive(false);
  if (respinBonusBoard) respinBonusBoard->SetActive(true);
  if (respinBonusIntro) respinBonusIntro->SetActive(true);
  if (respinBonusReelBG) respinBonusReelBG->SetActive(false);
  if (respinBonusBG) {
    for (Node* child : std::vector(respinBonusBG->Children())) child->SetActive(false);
    respinBonusBG->SetActive(true);
  }
  if (const Ref<Skeleton> intro = respinBonusIntro ? respinBonusIntro->Get<Skeleton>() : nullptr) {
    PlaySound("sfxBonusIntro");
    intro->Reset();
    co_await intro->Play("Intro_On");
  }
  PlayBonusBGM();
  if (respinBonusIntro) respinBonusIntro->SetActive(false);
  if (respinBonusReelController) respinBonusReelController->GetNode().SetActive(true);
  RespinReelStripsInit();
  if (respinBonusReelController) m_ReelController = respinBonusReelController;
  if (respinBonusReelBG) respinBonusReelBG->SetActive(true);
  if (slotTitleAnimation) slotTitleAnimation->SetEnabled(false);
  if (slotTitle) slotTitle->SetActive(false);
  if (freespinCount) freespinCount->SetActive(false);
  if (respinCount) respinCount->SetActive(true);
  for (int cell = 0; cell < MAX_REEL_COUNT; ++cell) {
    Reel* reel = CellReel(cell);
    if (!reel) continue;
    reel->SetSymbol(0, SYMBOL_INDEX_RESPIN_BLK);
    BlankHiddenCoins(*reel);
  }
  SetRespinCount(model->respin);
  co_await NextFrame();
}

Routine Slot76::ReentryRespinShow() {
  co_await Until([this] { return isIntroAnimationComplete; });
  co_await Inline(ShowRespinBonus());
  isCompleteEntry = true;
}

void Slot76::HandlingReentryRespin() {
  m_State = SlotState::IdleState;
  StartRoutine(ReentryRespinShow());
}

// Back in a respin run the board is rebuilt first. The machine also counts as entering until the
// intro has ended, which no spin may start before.
Routine Slot76::EnterState() {
  if (model->isRespinTrigger()) co_await Until([this] { return isCompleteEntry; });
  co_await Until([this] { return isIntroAnimationComplete; });
  co_await Inline(VeskSlotMachine::EnterState());
}

void Slot76::SetRespinCount(int count) {
  if (const Ref<Text> text = CountTextOf(respinCount)) text->SetText(std::to_string(count));
}

// ---- A cell lands

void Slot76::OnRespinReelSlowdownEnd(int reelIndex, Reel& reel) {
  BlankHiddenCoins(reel);
  BonusWaitAnimation(reelIndex, reel);
  PlaySound("sfxBonusReelStop");
}

// A cell whose entry changed since the last respin and that shows a coin has just taken it.
void Slot76::BonusWaitAnimation(int reelIndex, Reel& reel) {
  if (!model->spinResult) return;
  const Extras& extras = model->spinResult->extras;
  if (!extras || extras.size() < reelIndex + 1) return;
  if (reelIndex < 0 || reelIndex >= std::ssize(prevExtraData)) return;
  if (extras[reelIndex] == prevExtraData[reelIndex]) return;
  prevExtraData[reelIndex] = extras[reelIndex];
  Symbol& symbol = reel.GetSymbol(0);
  if (symbol.ID() != SYMBOL_INDEX_RESPIN_CON) return;
  const Ref<Skeleton> skeleton = WaitingSkeletonOf(symbol);
  if (!skeleton) return;
  skeleton->Reset();
  symbol.SetState(SymbolState::ETC_1);
  PlaySound("sfxBucksWait");
  const Ref<Node> back =
      respinBonusReelBG ? respinBonusReelBG->Find(std::to_string(reelIndex)) : Ref<Node>();
  bonusHitList.push_back({.reelBG = back, .symbol = &symbol, .reelIndex = reelIndex});
  StartRoutine(BonusHitAnimation(&symbol, back, reelIndex));
}

// The coin lights, its cell's back goes, and its value shows in the look of its size.
Routine Slot76::BonusHitAnimation(Ref<Symbol> symbol, Ref<Node> reelBG, int reelIndex) {
  co_await Seconds(kBeforeTheHit);
  const Extras extras = model->spinResult ? model->spinResult->extras : Extras();
  Symbol* shown = StillShown(symbol, reelIndex);
  if (!shown) co_return;
  shown->SetState(SymbolState::HIT);
  PlaySound("sfxBucksHit");
  co_await Seconds(kBeforeTheValue);
  if (reelBG) reelBG->SetActive(false);
  shown = StillShown(symbol, reelIndex);
  if (!shown) co_return;
  const Coins coin =
      static_cast<Coins>(std::max<int64_t>(extras.Get(COIN_VALUE_INDEX + reelIndex, 0), 0));
  const Ref<Node> hit = shown->GetNode().Find("Hit");
  if (!hit) co_return;
  for (Node* child : std::vector(hit->Children())) child->SetActive(false);
  const Ref<Node> award =
      hit->Find("Text_Award_" + std::to_string(AwardLevelOf(coin, model->totalBet.Get())));
  const Ref<WorldText> text = award ? award->Get<WorldText>() : nullptr;
  if (!text) co_return;
  award->SetActive(true);
  text->sortingOrder = kAwardTextOrder;
  text->SetColor(text->GetColor().WithAlpha(1));
  text->SetText(NumberCount::ToUnit(static_cast<int64_t>(coin), 1000, 2, 0, 4));
  symbolCoinList[reelIndex] = {.text = text, .coin = coin};
}

// ---- The result on the board

Routine Slot76::BonusReelDownEnd() {
  co_await Seconds(kBeforeTheChecks);
  if (!bonusHitList.empty()) {
    co_await Seconds(kAfterLandedCoins);
    bonusHitList.clear();
  }
  co_await CheckMultiply3Collect();
  co_await CheckMultiply2Collect();
  co_await CheckJackpotCollect();
  co_await CheckMultiply5Collect();
  SetRespinCount(model->respin);
  if (!model->isRespinEnd) co_return;

  const BonusPays pays = ReadBonusPays(m_CurrentSpinResult ? m_CurrentSpinResult->paylineHitDataList
                                                           : SharedList<PaylineHitInfo>());
  totalCoins += pays.totalCoins;
  totalOriCoins += pays.totalOriCoins;
  if (pays.jackpot) jackpotOriCoins = pays.jackpotOriCoins;
  co_await HideSymbolCoin();
  if (pays.jackpot) co_await JackpotAnimation(pays.jackpotKind, /*on=*/true);
  if (pays.multiply3) co_await MultiplyAnimation(multiply3, 3, /*on=*/true);
  if (pays.multiply2) co_await MultiplyAnimation(multiply2, 2, /*on=*/true);
  if (pays.multiply5) co_await MultiplyAnimation(multiply5, 5, /*on=*/true);
  if (instantWinCoinHUD) instantWinCoinHUD->StartHiding();
  co_await OpenBonusResultPopup(totalCoins);
}

bool& Slot76::CollectedFlagOf(int region) {
  switch (region) {
    case REGION_MULTIPLY3: return isMultiply3Collect;
    case REGION_MULTIPLY2: return isMultiply2Collect;
    case REGION_JACKPOT: return isJackpotCollect;
    default: return isMultiply5Collect;
  }
}

Ref<Skeleton> Slot76::AwardOf(int region) const {
  switch (region) {
    case REGION_MULTIPLY3: return multiply3;
    case REGION_MULTIPLY2: return multiply2;
    case REGION_MULTIPLY5: return multiply5;
    default: return jackpotWheel;
  }
}

Routine Slot76::CheckRegionCollect(int region) {
  bool& collected = CollectedFlagOf(region);
  if (collected) co_return;
  const Extras extras = model->spinResult ? model->spinResult->extras : Extras();
  if (!IsCovered(region, extras)) co_return;
  collected = true;
  PlaySound("sfxBonusPicture");
  if (region == REGION_JACKPOT) {
    co_await JackpotAnimation(0, /*on=*/false);
  } else {
    co_await MultiplyAnimation(AwardOf(region), MultiplierOf(region), /*on=*/false);
  }
}

// ---- The end of the bonus

// Cell by cell each coin's value goes into the win meter; a stop takes the rest at once.
Routine Slot76::HideSymbolCoin() {
  co_await Seconds(kBeforeTheCollection);
  Coins total = 0;
  m_IsStepSkip = false;
  for (int cell = 0; cell < MAX_REEL_COUNT; ++cell) {
    const std::optional<Coins> coin = TakeSymbolCoin(cell);
    if (!coin) continue;
    total += *coin;
    co_await Inline(CountCollectedCoins(total));
    co_await Seconds(kAfterACoin);
    if (m_IsStepSkip) break;
  }
  if (m_IsStepSkip && !symbolCoinList.empty()) {
    for (int cell = 0; cell < MAX_REEL_COUNT; ++cell) {
      const std::optional<Coins> coin = TakeSymbolCoin(cell);
      if (!coin) continue;
      co_await Seconds(kSkippedCoinStep);
      total += *coin;
    }
    co_await Inline(CountCollectedCoins(total));
  }
  co_await Seconds(kAfterTheCollection);
}

// The cell's coin leaves the board, its text fading; none where the cell holds no coin.
std::optional<Coins> Slot76::TakeSymbolCoin(int cell) {
  const auto found = symbolCoinList.find(cell);
  if (found == symbolCoinList.end()) return std::nullopt;
  const SymbolsCoinObject coin = found->second;
  symbolCoinList.erase(found);
  TextMeshFadeOut(coin.text, kCoinFade);
  return coin.coin;
}

Routine Slot76::CountCollectedCoins(Coins total) {
  PlayWinSFX();
  OnWinSpin(total, kCoinCount);
  co_await Seconds(kCoinCount);
  StopWinSFX();
  PlayWinStopSFX();
}

void Slot76::TextMeshFadeOut(const Ref<WorldText>& text, float duration) {
  if (text) FadeTo(text, 0, duration).Ease(Ease::Linear);
}

// Off: the award's picture as its region fills. On: at the end, the award counts the bonus up.
Routine Slot76::MultiplyAnimation(Ref<Skeleton> award, int multiply, bool on) {
  if (!on) {
    if (!award) co_return;
    award->Reset();
    award->GetNode().SetActive(true);
    co_await award->Play("Award_In");
    co_return;
  }
  const int sound = multiply == 2 ? 0 : multiply == 3 ? 1 : 2;
  lumora::PlaySFX(SoundAt(Sounds("sfxBonusMultiply"), sound));
  float delay = 0;
  if (award) {
    award->Play("Award_On");
    award->QueueLoop("Award_On_Idle");
    delay = award->LengthOf("Award_On") + award->LengthOf("Award_On_Idle");
  }
  sumCoins += static_cast<Coins>(multiply) * totalOriCoins;
  PlayWinSFX();
  OnWinSpin(sumCoins, kAwardCount);
  if (instantWinCoinHUD) {
    co_await instantWinCoinHUD->ShowInstantMultiflyCoinsCoroutune(sumCoins, kAwardCount);
  }
  StopWinSFX();
  PlayWinStopSFX();
  co_await Seconds(std::max(delay - kAwardCount, 0.0f));
}

// Off: the wheel as its region fills. On: it spins, stops on the kind won, and the jackpot is
// counted up over its fanfare, which a stop cuts short, before its popup.
// Without a wheel to spin, the jackpot is still counted up and its popup still opens.
Routine Slot76::JackpotAnimation(int kind, bool on) {
  if (!on) {
    if (!jackpotWheel) co_return;
    jackpotWheel->Reset();
    jackpotWheel->GetNode().SetActive(true);
    co_await jackpotWheel->Play("Jackpot_In");
    co_return;
  }
  PlayBonusJackpotBGM();
  co_await Seconds(kBeforeTheWheel);
  if (jackpotWheel) {
    // An answer whose coins did not show the jackpot's region full, as one whose extras were lost
    // on the way, has not brought the wheel out: it comes now, since a hidden wheel never turns.
    if (!jackpotWheel->GetNode().IsActiveSelf()) {
      jackpotWheel->Reset();
      jackpotWheel->GetNode().SetActive(true);
    }
    co_await SpinJackpotWheel(kind);
  }
  co_await Seconds(kAfterTheStop);

  StopBGM();
  OnWinSpin(totalOriCoins, JACKPOT_SOUND_PLAY_TIME);
  SoundManager::Instance().PlayBGM(Sound("jackpotWinBGM").audioClip);
  if (jackpotCoinParticle) {
    jackpotCoinParticle->Stop();
    jackpotCoinParticle->GetNode().SetActive(true);
    jackpotCoinParticle->Play();
  }
  JackpotWinHUDAnimation(kind, /*on=*/true);
  m_IsStepSkip = false;
  co_await WaitUnlessStepSkipped(JACKPOT_SOUND_PLAY_TIME);
  if (jackpotCoinParticle) {
    jackpotCoinParticle->Stop();
    jackpotCoinParticle->GetNode().SetActive(false);
  }
  OnWinSpin(totalOriCoins, kJumpToTheTotal);
  StopBGM();
  co_await OpenJackpotPopup(kind, jackpotOriCoins);
  JackpotWinHUDAnimation(kind, /*on=*/false);
  PlayBonusBGM();
  PlayWinSFX();
  if (instantWinCoinHUD) {
    co_await instantWinCoinHUD->ShowInstantMultiflyCoinsCoroutune(totalOriCoins, kAwardCount);
  }
  StopWinSFX();
  PlayWinStopSFX();
  co_await Seconds(kAfterTheJackpot);
}

// The wheel turns a few times over and stops on the kind won.
Routine Slot76::SpinJackpotWheel(int kind) {
  PlaySound("sfxJackpotStart");
  co_await jackpotWheel->Play("Jackpot_On");
  PlaySound("sfxJackpotSpin", {.delay = kSpinSoundAfter});
  co_await jackpotWheel->Play("Jackpot_Spin_Start");
  PlaySound("sfxJackpotReel");
  const int moreTurns = Random::Range(kLeastMoreTurns, kMostMoreTurns + 1);
  jackpotWheel->Play("Jackpot_Spin_Loop");
  for (int turn = 0; turn < moreTurns; ++turn) jackpotWheel->Queue("Jackpot_Spin_Loop");
  co_await Seconds(static_cast<float>(moreTurns + 1) * jackpotWheel->LengthOf("Jackpot_Spin_Loop"));
  StopSound("sfxJackpotReel");
  const std::string stop = "Jackpot_" + std::string(JackpotName(kind));
  PlaySound("sfxJackpotStop", {.delay = kStopSoundAfter});
  PlaySound("sfxJackpotWin", {.delay = kWinSoundAfter});
  co_await jackpotWheel->Play(stop);
}

// The meter holds the won group, and the banner points to the side of the kind won.
void Slot76::JackpotWinHUDAnimation(int kind, bool on) {
  if (on) {
    if (jackpotHUD) {
      jackpotHUD->StopJackpotBlink(kind == JACKPOT_TYPE_GRAND || kind == JACKPOT_TYPE_MAJOR);
    }
    if (jackpotWinHUD) {
      jackpotWinHUD->GetNode().SetActive(true);
      jackpotWinHUD->SetEnabled(true);
      jackpotWinHUD->SetBool("isLeftOn", kind == JACKPOT_TYPE_GRAND || kind == JACKPOT_TYPE_MINOR);
    }
    return;
  }
  if (jackpotHUD) jackpotHUD->StartJackpotBlink();
  if (jackpotWinHUD) {
    jackpotWinHUD->SetEnabled(false);
    jackpotWinHUD->GetNode().SetActive(false);
  }
}

Routine Slot76::OpenJackpotPopup(int kind, Coins coins) {
  PlaySound("sfxBonusJackpotPopup");
  const Coins totalBet = model->totalBet.Get();
  co_await ShowPopupWith<Slot76_JackpotPopup>(ID_POPUP_JACKPOT,
                                              [kind, coins, totalBet](Slot76_JackpotPopup& popup) {
                                                popup.Init(kind, coins, totalBet, kPopupSeconds);
                                              });
}

// The bonus's result is the free games' popup, of their type.
Routine Slot76::OpenBonusResultPopup(Coins coins) {
  StopBGM();
  const Coins totalBet = model->totalBet.Get();
  co_await ShowPopupWith<Slot76_FreeGameResultPopup>(
      ID_POPUP_FREEGAME_RESULT, [coins, totalBet](Slot76_FreeGameResultPopup& popup) {
        popup.Init(coins, totalBet, Slot76_FreeGameResultPopup::PopupType::TYPE_FREE,
                   kPopupSeconds);
      });
}

// Back to the reels, as they were before the bonus.
// The symbols kept are those of the reels, and go back onto them also when free games end while
// the lantern board is in play.
void Slot76::LoadSymbols() {
  const Ref<ReelController> inPlay = m_ReelController;
  m_ReelController = normalReelController;
  VeskSlotMachine::LoadSymbols();
  m_ReelController = inPlay;
}

Routine Slot76::HideRespinBonus() {
  symbolCoinList.clear();
  isRespinReel = false;
  for (const Ref<Node>& node : {respinBonusBoard, respinBonusReelBG, respinBonusBG}) {
    if (node) node->SetActive(false);
  }
  normalReelController->GetNode().SetActive(true);
  if (respinBonusReelController) respinBonusReelController->GetNode().SetActive(false);
  m_ReelController = normalReelController;
  // Free games that ended with the bonus have shown the title already.
  const bool inFreeGames = model->FreeSpinsContinue();
  if (inFreeGames) {
    if (freespinCount) freespinCount->SetActive(true);
  } else {
    if (slotTitle) slotTitle->SetActive(true);
    if (slotTitleAnimation) slotTitleAnimation->SetEnabled(true);
  }
  if (respinCount) respinCount->SetActive(false);
  if (saveBeforeFreespinSymbols) {
    LoadSymbols();
    KeepRunBoardAgain();  // For the end of free games that go on after the bonus.
    if (HasSavedSymbols()) co_await ShowBonusSymbolsMute();
    HideHighlightPanel();
  }
  // The board kept as the bonus started holds the wilds laid then, which go with free games that
  // ended in the bonus.
  if (model->isFreeSpinEnd.Get()) RemoveAllStickySymbols();
  co_await Seconds(kBackToTheReels);
  if (inFreeGames) {
    PlayFreespinBGM();
  } else {
    PlayNormalBGM();
  }
  co_await NextFrame();
}

}  // namespace lumora
