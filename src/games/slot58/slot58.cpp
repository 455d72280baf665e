/*
 * Plays a spin whose features depend on the first symbol of each reel's column: enough jackpot
 * symbols win the amount on one of the meters, and bonus symbols open a card game. While the reels
 * land, the slowdown handlers keep running counts, light symbols and step the meters. ResultState
 * then counts again from the finished result and decides the order of line pays, popups and
 * big-win celebrations. The counters are shared by both stages, so SpinState clears them before
 * the base spin starts. Amounts come from the result's `progs` and `earn`, and the HUD lists its
 * texts in the order of `progs`.
 */
#include "games/slot58/slot58.h"

#include <charconv>

#include "framework/sound/sound_manager.h"
#include "games/slot58/slot58_popups.h"
#include "platform/animation/particle_emitter.h"
#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {
namespace {

// The reels on which a bonus symbol lights, and how many it must make there.
struct BonusLight {
  int reel;
  int least;
};
// Reels count from 0, and `least` includes the symbol that has just landed. With bonus symbols on
// reels 0 and 8 alone, the first lights (1 of 1) and the last does not (2 of 3).
constexpr BonusLight kBonusLights[] = {{0, 1}, {4, 2}, {8, 3}};
constexpr int kLastReel = Slot58::kReels - 1;
// A jackpot symbol on these reels lights only from this many on.
constexpr int kSeventhReel = 7;
constexpr int kLeastOnSeventhReel = 2;
constexpr int kLeastOnLastReel = 3;

constexpr PopupEntry kPopups[] = {
    {Slot58::kJackpotBonusPopup, "", 0},
    {Slot58::kGrandJackpotPopup, "", kPopupDim},
    {Slot58::kCardBonusPopup, "", 0},
};

}  // namespace

LUMORA_COMPONENT(Slot58);
LUMORA_COMPONENT(Slot58_JackpotHUD);

void Slot58::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("m_JPUI", m_JPUI);
}

// ---- Plain rules

Coins Slot58::JackpotOf(const Progs& progs, int size) {
  // `progs` runs from the largest jackpot down, so with a grand jackpot of nine, size 9 reads
  // entry 0 and size 4 reads entry 5. A size outside the range or a missing list pays 0.
  if (size < kLeastJackpot || size > kGrandJackpot || !progs) return 0;
  return progs.Get(kGrandJackpot - size, 0);
}

// Accepts the text only if the number takes up all of it: "1200" gives 1200, while "1,200", "12a",
// an empty text or a number too large for Coins gives 0.
Coins Slot58::ParseEarn(const std::string& earn) {
  Coins value = 0;
  const auto [end, error] = std::from_chars(earn.data(), earn.data() + earn.size(), value);
  return error == std::errc() && end == earn.data() + earn.size() ? value : 0;
}

// Expresses a prize as a multiple of the line bet, so 500 at a line bet of 20 is 25. A line bet of
// 0 gives 0 instead of a division by zero.
Coins Slot58::InLineBets(Coins prize, Coins lineBet) { return lineBet == 0 ? 0 : prize / lineBet; }

// On the jackpot line `bucks` holds the number of jackpot symbols, not money, so the amount is
// looked up in `progs` by that size. Other pays, and a jackpot line below the least size, count at
// their `oriPay`.
Coins Slot58::JackpotSpinWin(const SpinResult& result) {
  Coins win = 0;
  for (const PaylineHitInfo& pay : result.paylineHitDataList) {
    const bool isJackpot = pay.line == kJackpotLine && pay.bucks >= kLeastJackpot;
    win += isJackpot ? JackpotOf(result.progs, pay.bucks) : pay.oriPay;
  }
  return win;
}

int Slot58::GetSpecificSymbolCnt(int symbolId) const {
  int count = 0;
  for (int reel = 0; reel < kReels; ++reel) count += IsResultSymbol(reel, symbolId) ? 1 : 0;
  return count;
}

// Looks at the first cell of the reel's column only. Before a result has arrived, or for a reel
// the result doesn't cover, the answer is false, so the counts built on it come out as 0.
bool Slot58::IsResultSymbol(int reelIndex, int symbolId) const {
  if (!model->spinResult || reelIndex >= model->spinResult->symbols.size()) return false;
  const SharedList<int>& column = model->spinResult->symbols[reelIndex];
  return column && column.Get(0, 0) == symbolId;
}

Coins Slot58::Earn() const { return model->spinResult ? ParseEarn(model->spinResult->earn) : 0; }

// ---- The meters

Ref<Node> Slot58::Meter(int jackpotCnt) const {
  // May be null, for want of the HUD or of a child with that number; callers test for it and skip
  // the effect.
  return m_JPUI ? m_JPUI->Find("JPUI" + std::to_string(jackpotCnt)) : nullptr;
}

Ref<Skeleton> Slot58::MeterAnimation(int jackpotCnt) const {
  const Ref<Node> meter = Meter(jackpotCnt);
  const Ref<Node> animation = meter ? meter->Find("ANI") : nullptr;
  return animation ? animation->Get<Skeleton>() : nullptr;
}

// The parent node is switched on before its emitters play and off only after they have been
// stopped.
void Slot58::SwitchMeterParticles(int jackpotCnt, bool on) {
  const Ref<Node> meter = Meter(jackpotCnt);
  const Ref<Node> particles = meter ? meter->Find("ParticleJPUI") : nullptr;
  if (!particles) return;
  if (on) particles->SetActive(true);
  for (const char* name : {"ParticleJPUI1", "ParticleJPUI2"}) {
    const Ref<Node> system = particles->Find(name);
    if (!system) continue;
    system->SetActive(on);
    if (const Ref<ParticleEmitter> emitter = system->Get<ParticleEmitter>()) {
      if (on) {
        emitter->Play();
      } else {
        emitter->Stop();
      }
    }
  }
  if (!on) particles->SetActive(false);
}

// Switching one meter on first switches off the particles of all of them, so one meter at most is
// left sparkling. Switching off touches the given meter alone.
void Slot58::TurnOnOffJPUI_Particle(int jackpotCnt, bool on) {
  if (on) {
    for (int n = kLeastJackpot; n <= kGrandJackpot; ++n) SwitchMeterParticles(n, false);
  }
  SwitchMeterParticles(jackpotCnt, on);
}

// Plays "up" once on every meter in place of a running loop. The particles are left as they are
// until SpinState switches them off.
void Slot58::TurnOffJackpotUI() {
  for (int n = kLeastJackpot; n <= kGrandJackpot; ++n) {
    if (const Ref<Skeleton> meter = MeterAnimation(n)) meter->Play("up");
  }
}

// Started once each jackpot symbol of the result has lit. That can happen with fewer than
// kLeastJackpot symbols too, so the count need not belong to a meter.
Routine Slot58::LoopJackpotUI(int jackpotCnt) {
  co_await Seconds(kLoopAfterLastJackpot);
  if (const Ref<Skeleton> meter = MeterAnimation(jackpotCnt)) meter->Loop("loop");
  TurnOnOffJPUI_Particle(jackpotCnt, true);
}

Routine Slot58::jackpotUIAni() {
  // The count is copied because the member may change during the wait, for instance when the next
  // spin clears the counters; intro and loop must address the same meter.
  const int size = nJackpotCnt;
  if (const Ref<Skeleton> meter = MeterAnimation(size)) meter->Play("intro");
  TurnOnOffJPUI_Particle(size, true);
  co_await Seconds(kIntroSeconds);
  if (const Ref<Skeleton> meter = MeterAnimation(size)) meter->Loop("loop");
  co_await NextFrame();
}

void Slot58::PlayBonusMusic() const {
  SoundManager::Instance().PlayBGM(Sound("sfxBonusGameBGM").audioClip);
}

// ---- Entering and spinning

void Slot58::OnSlotMachineEnter() {
  VeskSlotMachine::OnSlotMachineEnter();
  for (int n = kLeastJackpot; n <= kGrandJackpot; ++n) TurnOnOffJPUI_Particle(n, false);
  CachePopups(*this, kPopups);  // Dropped again on leaving.
}

void Slot58::ResetCounters() {
  nJackpotCnt = nScatterCnt = nDiaCnt = nBonusCnt = 0;
  nAddedScatterCnt = nAddedJackpotCnt = nTotalJackpotCnt = 0;
}

Routine Slot58::SpinState() {
  // Both the particles and the counters are cleared before the base state runs, because the reel
  // handlers add to the counters as the reels land.
  for (int n = kLeastJackpot; n <= kGrandJackpot; ++n) TurnOnOffJPUI_Particle(n, false);
  ResetCounters();
  co_await Inline(VeskSlotMachine::SpinState());
}

void Slot58::ResetTopCell(int reelIndex) {
  m_ReelController->GetReel(reelIndex).GetSymbol(0).SetState(SymbolState::NORMAL);
}

void Slot58::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  // The total is taken from the result when the first reel lands, ahead of the lighting below,
  // which compares it with the number lit so far to recognise the last jackpot symbol.
  if (reelIndex == 0) nTotalJackpotCnt += GetSpecificSymbolCnt(kJackpotSymbol);
  playSpecSymbolSoundInReel(reelIndex);
  VeskSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
}

// A jackpot symbol lights while a jackpot can still come, and from the fourth on its meter steps
// up. A bonus symbol lights on reels 1, 5 and 9 while three can still come.
void Slot58::playSpecSymbolSoundInReel(int reelIndex) {
  Symbol& top = m_ReelController->GetReel(reelIndex).GetSymbol(0);
  if (top.ID() == kJackpotSymbol) {
    // nDiaCnt counts every jackpot symbol landed, nAddedJackpotCnt only those that lit. A lone one
    // on reel 7 raises the first but not the second, so the two can differ.
    ++nDiaCnt;
    const bool lit = reelIndex < kSeventhReel ||
                     (reelIndex == kSeventhReel && nDiaCnt >= kLeastOnSeventhReel) ||
                     (reelIndex == kLastReel && nDiaCnt >= kLeastOnLastReel);
    if (lit) {
      top.SetState(SymbolState::ETC_1);
      PlaySound("sfxJackpotSymbol");
      ++nAddedJackpotCnt;
      if (nAddedJackpotCnt >= kLeastJackpot) {
        if (const Ref<Skeleton> meter = MeterAnimation(nAddedJackpotCnt)) meter->Play("up");
      }
      if (nAddedJackpotCnt == nTotalJackpotCnt) StartRoutine(LoopJackpotUI(nTotalJackpotCnt));
    }
  } else if (top.ID() == kBonusSymbol) {
    ++nBonusCnt;
    for (const BonusLight& light : kBonusLights) {
      if (light.reel != reelIndex || nBonusCnt < light.least) continue;
      top.SetState(SymbolState::ETC_1);
      ++nAddedScatterCnt;
      PlaySound("sfxBonusSymbol");
    }
  }
  // The third bonus symbol can no longer come.
  if (reelIndex == kLastReel && (nBonusCnt == 1 || nBonusCnt == 2)) {
    ResetTopCell(0);
    ResetTopCell(4);
  }
}

void Slot58::OnReelSlowdownReachedStopLine(Reel& reel) {
  VeskSlotMachine::OnReelSlowdownReachedStopLine(reel);
  if (reel.index() == kLastReel && (nBonusCnt == 1 || nBonusCnt == 2)) {
    for (const BonusLight& light : kBonusLights) ResetTopCell(light.reel);
  }
}

void Slot58::OnReelEndHandler(int reelIndex, Reel& reel) {
  VeskSlotMachine::OnReelEndHandler(reelIndex, reel);
  // The grand jackpot starts its meter as soon as the last reel ends. nJackpotCnt is set here
  // because jackpotUIAni reads it, and ResultState would fill it in only later.
  if (reelIndex == kLastReel && nAddedJackpotCnt == kGrandJackpot) {
    nJackpotCnt = kGrandJackpot;
    StartRoutine(jackpotUIAni());
  }
}

// ---- The result

// The win display shows the jackpot and the line pays alone, without the feature's prize. Three
// bonus symbols follow a jackpot, and a big win may be celebrated after each feature as well.
Routine Slot58::ResultState() {
  const SpinResult spinData = MakeResultCurrent();
  model->freeGame.Set(0);
  model->isFreeSpin.Set(false);
  model->isFreeSpinStart.Set(false);
  model->isFreeSpinEnd.Set(false);
  // Set before any win is weighed or presented: WinAmountsOf, PlayWinAndStopSFXSequence and
  // OpenJackpotPopup all choose their course by nJackpotCnt.
  nJackpotCnt = GetSpecificSymbolCnt(kJackpotSymbol);
  nScatterCnt = GetSpecificSymbolCnt(kBonusSymbol);
  RemoveSpentStickySymbols();
  ResetSymbolsForResult();

  const bool isGrand = nJackpotCnt == kGrandJackpot;
  const bool hasJackpot = nJackpotCnt >= kLeastJackpot && !isGrand;
  if (nJackpotCnt < kLeastJackpot) {
    StartBigWin(WinOf(spinData));
  } else {
    WeighWin(0);
    _isBigwin = isGrand;
  }
  // True only for a big win without a jackpot, since the branch above leaves _isBigwin false for a
  // smaller jackpot and true for the grand one. A smaller jackpot is celebrated after its popup
  // instead.
  const bool celebratesFirst = _isBigwin && !isGrand;
  if (!isGrand) co_await HitSymbolsAndDrawPaylinesCoroutine(spinData);
  if (celebratesFirst) {
    co_await Inline(AwaitBigWin());
    PlayNormalBGM();
  }

  if (hasJackpot) {
    co_await OpenJackpotPopup();
    co_await CelebrateBigWinAfterFeature();
  } else if (isGrand) {
    _isBigwin = true;  // The win display stays silent: the popups show the amount.
    // Started without waiting, so the lines are drawn while the popups are open; the other spins
    // finish their lines before going on.
    StartRoutine(HitSymbolsAndDrawPaylinesCoroutine(spinData));
    co_await OpenJackpotPopup();
  }
  if (nScatterCnt == kCardBonusSymbols) {
    co_await CardBonusFeatureCoroutine(spinData);
    co_await CelebrateBigWinAfterFeature();
  }
  ClearPaylines();
  co_await Inline(SettleResult(spinData, spinData.totalWinCoin));
}

// Judges the spin's whole total, not the prize of the feature just played, and does nothing when
// that total is no big win.
Routine Slot58::CelebrateBigWinAfterFeature() {
  if (!model->spinResult || !IsBigWin(model->spinResult->totalWinCoin)) co_return;
  co_await OpenBigwinPopup(model->spinResult->totalWinCoin);
  PlayNormalBGM();
}

// A jackpot spin counts every pay once, the jackpot's at its amount, and nothing of a run.
WinAmounts Slot58::WinAmountsOf(const SpinResult& result) const {
  // Relies on nJackpotCnt being that of the same result. With five jackpot symbols and a line pay
  // of 200, both amounts are 200 plus entry 4 of `progs`.
  if (nJackpotCnt < kLeastJackpot) return VeskSlotMachine::WinAmountsOf(result);
  const Coins win = JackpotSpinWin(result);
  return {win, win};
}

void Slot58::PlayWinAndStopSFXSequence() {
  // A jackpot below the grand one plays the win sound even if the total tested here is 0; the
  // grand jackpot gets it only through that total.
  const bool isJackpotBonus = nJackpotCnt >= kLeastJackpot && nJackpotCnt < kGrandJackpot;
  if ((model->spinResult && model->spinResult->totalWinCoinExceptNotExistLine != 0) ||
      isJackpotBonus) {
    StartRoutine(PlayWinSFXCoroutine());
  }
}

// The bonus symbols light at once, and the card table follows without a wait.
Routine Slot58::ShowScatterSymbols() {
  MarkScatterSymbols();
  PlayScatterHitSFX();
  co_await Seconds(0);
}

Routine Slot58::CardBonusFeatureCoroutine(SpinResult /*sp2*/) {
  co_await ShowScatterSymbols();
  co_await OpenCardBonusGamePopup();
}

Routine Slot58::OpenCardBonusGamePopup() {
  SoundManager::Instance().StopBGM();
  // The result and the amounts are copied before the popup is shown, and the callback hands over
  // those copies. The prize goes in as a multiple of the line bet, with the line bet beside it.
  const SpinResult result = model->spinResult ? *model->spinResult : SpinResult{};
  const Coins lineBet = model->lineBet.Get();
  const Coins inLineBets = InLineBets(Earn(), lineBet);
  co_await ShowPopupWith<Slot58_CardBonusFeaturePopup>(
      kCardBonusPopup, [this, result, lineBet, inLineBets](Slot58_CardBonusFeaturePopup& popup) {
        popup.Init(result, inLineBets, lineBet, m_JPUI, kFeatureAutoClose, slotUiHandler);
      });
  PlayNormalBGM();
}

Routine Slot58::OpenJackpotPopup() {
  SoundManager::Instance().StopBGM();
  const Coins earn = Earn();
  if (nJackpotCnt == kGrandJackpot) {
    // The grand jackpot shows two popups in turn, the amount counting up and then the jackpot
    // itself. Smaller jackpots open a single feature popup while their meter's intro is already
    // playing.
    co_await OpenCoinUpPopup(earn, /*sound=*/true, {}, {});
    co_await ShowPopup<Slot58_GrandJackpotPopup>(kGrandJackpotPopup, earn, kGrandAutoClose);
  } else {
    StartRoutine(jackpotUIAni());
    PlayBonusMusic();
    const SpinResult result = model->spinResult ? *model->spinResult : SpinResult{};
    const Coins inLineBets = InLineBets(earn, model->lineBet.Get());
    co_await ShowPopupWith<Slot58_JackpotBonusFeaturePopup>(
        kJackpotBonusPopup,
        [this, result, earn, inLineBets](Slot58_JackpotBonusFeaturePopup& popup) {
          popup.Init(result, nJackpotCnt, *this, m_JPUI, earn, inLineBets, kFeatureAutoClose);
        });
  }
  PlayNormalBGM();
  // Reached once the popups have closed, so the meter keeps looping for as long as they are open.
  TurnOffJackpotUI();
}

// ---- The amounts under the meters

void Slot58_JackpotHUD::Bind(Binder& b) {
  JackpotHUD::Bind(b);
  b.Field("m_Jackpot_4", m_Jackpot[0]);
  b.Field("m_Jackpot_5", m_Jackpot[1]);
  b.Field("m_Jackpot_6", m_Jackpot[2]);
  b.Field("m_Jackpot_7", m_Jackpot[3]);
  b.Field("m_Jackpot_8", m_Jackpot[4]);
  b.Field("m_Jackpot_9", m_Jackpot[5]);
}

// `progs` starts from the grand jackpot of nine symbols.
void Slot58_JackpotHUD::OnInitSlotUI(SlotUI& slotUI) {
  // The fields are bound from four symbols up to nine, so they are reversed before the base class
  // sets up: entry 0 becomes m_Jackpot_9 and entry 5 m_Jackpot_4, the same order that JackpotOf
  // reads.
  m_JackpotAncArray.assign(m_Jackpot.rbegin(), m_Jackpot.rend());
  JackpotHUD::OnInitSlotUI(slotUI);
}

}  // namespace lumora
