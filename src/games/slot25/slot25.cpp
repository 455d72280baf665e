#include "games/slot25/slot25.h"

#include "games/slot25/slot25_displays.h"
#include "games/slot25/slot25_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/clock.h"
#include "platform/templates/binder.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {
namespace {

constexpr int kJackpotEffectChild = 4;  // Of the jackpot display.
constexpr Vec3 kGrandEffectPlace{0, 253, 0};
constexpr Vec3 kLevelEffectPlace{0, 175, 0};
constexpr float kFreegameStep1Seconds = 2;
constexpr float kProgressiveShowSeconds = 2;
constexpr float kBlinkSeconds = 2;
constexpr float kMusicFadeSeconds = 0.3f;
constexpr int kAnticipatingStart = 0;  // The state of `DoPellixEffect` for the anticipation.

// The animation of each state of a reel's effect: its word, and how long "_start" plays.
struct PellixLevel {
  std::string_view word;
  float startSeconds = 0;
};

PellixLevel LevelOf(int state) {
  switch (state) {
    case kAnticipatingStart: return {"progressive", 1.167f};
    case 3: return {"minor", 0.75f};
    case 4: return {"major", 0.75f};
    case 5: return {"mega", 0.75f};
    default: return {};
  }
}

}  // namespace

LUMORA_COMPONENT(Slot25);

void Slot25::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("jackpotHUD", jackpotHUD);
  b.Field("textInfoHUD", textInfoHUD);
  m_info.Bind(b);
  b.Field("ReelPellix", ReelPellix);
  b.Field("jackpotFireEff", jackpotFireEff);
  b.Handler("OnStartReelAccHandler", &Slot25::OnStartReelAccHandler);
}

int Slot25::CountFullReels(const SharedList<SharedList<int>>& columns) {
  int count = 0;
  for (int reel = 0; reel < columns.size(); ++reel) {
    const SharedList<int>& column = columns[reel];
    int color2 = 0;
    for (int entry = 1; entry < column.size() - 1; ++entry) {
      if (IsColor2(column[entry])) ++color2;
    }
    if (color2 >= kFullReelSymbols && reel == count) count = reel + 1;
  }
  return count;
}

// ---- Entering

void Slot25::OnSlotMachineEnter() {
  m_scatters = LandingCue({
      .symbol = OfRole(*this, SymbolRole::Scatter),
      .lights = MissesAtMost(2),
      .scan = {.innerRowsOnly = true},
      .sounds = Sounds("ScatterSymbolSFX"),
      .soundIndex = [](const LandingTally& t) { return t.reels - 1; },
      .quietOnForcedStop = false,
  });
  Watch(m_scatters);
  VeskSlotMachine::OnSlotMachineEnter();
  static constexpr PopupEntry kPopups[] = {{SLOT_JACKPOT_POPUP_ID, "Slot25_JackpotPopup"},
                                           {SLOT_PROGRESSIVE_POPUP_ID, "Slot25_ProgressivePopup"}};
  CachePopups(*this, kPopups);
  AddCachedAllSound();
}

void Slot25::AddCachedAllSound() {
  SoundManager& sounds = SoundManager::Instance();
  sounds.AddCachedAudioClip(Sounds("ReelStartSFX"));
  sounds.AddCachedAudioClip(Sounds("ScatterSymbolSFX"));
}

void Slot25::HandlingReentryFreespins() {
  m_info.OnReentry(*this);
  VeskSlotMachine::HandlingReentryFreespins();
}

// ---- The spin

Routine Slot25::SpinState() {
  m_IsStepSkip = false;
  _pellixCount = 0;
  isPrograssive = false;
  if (textInfoHUD) textInfoHUD->ShowRollringText();
  if (jackpotHUD) jackpotHUD->ShowRollringJackpotHUD();
  StopSFX(introSFX);
  SetPrograssiveEffect(false, kReels);
  ShowJackpotEffect(false, false);
  for (const SFXAudioClipInfo& sound : Sounds("ReelStartSFX")) StopSFX(sound);
  if (!model->isFreeSpin.Get()) PlaySFX(RandomSound(Sounds("ReelStartSFX")));
  co_await Inline(VeskSlotMachine::SpinState());
}

ReelStrips Slot25::OnSpinHandler(int /*reelIndex*/, ReelStrips reelStrips) {
  m_info.OnSpin(*this);
  return reelStrips;
}

// Counts the reel's colour-2 symbols in its window: full reels count in a row from reel 0 only.
// The scatters light after it, from the landing cue.
void Slot25::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  const int rows = reel.activeSymbolCount();
  if (rows >= kFullReelSymbols) {
    int color2 = 0;
    for (int row = 1; row < rows - 1; ++row) {
      if (IsColor2(reel.GetSymbol(row).ID())) ++color2;
    }
    if (color2 >= kFullReelSymbols && reelIndex == _pellixCount) _pellixCount = reelIndex + 1;
  }
  VeskSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
}

// A count made from partly stopped reels is made again from the whole result.
void Slot25::OnForceStopHandler() {
  if (model->spinResult) _pellixCount = CountFullReels(model->spinResult->symbols);
  if (_pellixCount == kLeastProgressiveReels - 1) {
    PlaySound("ProgressiveSFX");
  } else if (_pellixCount >= kLeastProgressiveReels) {
    PlaySound("ProgressiveReelAccSFX");
  }
  VeskSlotMachine::OnForceStopHandler();
}

void Slot25::OnStartReelAccHandler(int /*reelIndex*/) {
  if (m_IsStepSkip) return;
  StopSound("ProgressiveReelAccSFX");
  PlaySound("ProgressiveReelAccSFX");
  PlaySound("ProgressiveSFX");
  switch (_pellixCount) {
    case 1:
      StartRoutine(DoPellixEffect(0, kAnticipatingStart, false));
      StartRoutine(DoPellixEffect(1, kAnticipatingStart, false));
      break;
    case 2: StartRoutine(DoPellixEffect(2, kAnticipatingStart, false)); break;
    case 3: StartRoutine(DoPellixEffect(3, kAnticipatingStart, false)); break;
    default: break;
  }
}

// ---- The reels' effects

Routine Slot25::DoPellixEffect(int targetIndex, int state, bool isLoop) {
  if (!ReelPellix || targetIndex >= ReelPellix->ChildCount()) co_return;
  Node& reel = ReelPellix->Child(targetIndex);
  const PellixLevel level = LevelOf(state);
  reel.SetActive(true);
  if (reel.ChildCount() > 0) reel.Child(0).SetActive(true);
  const Ref<Skeleton> skeleton = reel.Get<Skeleton>();
  if (!skeleton) co_return;
  if (!isLoop) {
    skeleton->Play(std::string(level.word) + "_start");
    co_await Seconds(level.startSeconds);
  }
  skeleton->Loop(std::string(level.word) + "_loop");
}

void Slot25::SetPrograssiveEffect(bool isActive, int Count) {
  if (!ReelPellix) return;
  for (int i = 0; i < Count && i < ReelPellix->ChildCount(); ++i) {
    ReelPellix->Child(i).SetActive(isActive);
  }
}

void Slot25::ShowJackpotEffect(bool isPlay, bool isGrand) {
  if (!jackpotHUD || jackpotHUD->GetNode().ChildCount() <= kJackpotEffectChild) return;
  Node& effect = jackpotHUD->GetNode().Child(kJackpotEffectChild);
  effect.SetActive(isPlay);
  effect.SetLocalPosition(isGrand ? kGrandEffectPlace : kLevelEffectPlace);
}

void Slot25::ShowInfo(int text) {
  if (textInfoHUD) textInfoHUD->ShowTargetText(text);
}

void Slot25::ShowProgressiveInfo() {
  if (_pellixCount >= kReels) {
    ShowInfo(MEGA);
  } else if (_pellixCount == kReels - 1) {
    ShowInfo(MAJOR);
  } else {
    ShowInfo(MINOR);
  }
}

// The display's tier and each full reel's level, for two seconds.
Routine Slot25::ShowPrograssiveJackpot() {
  if (jackpotHUD) jackpotHUD->AppearJackpot(6 - _pellixCount);
  for (int i = 0; i < _pellixCount; ++i) StartRoutine(DoPellixEffect(i, _pellixCount, false));
  PlaySound("ProgressiveWinSFX");
  co_await Seconds(kProgressiveShowSeconds);
  SetPrograssiveEffect(false, kReels);
}

// Blinks the full reels' level until the next spin, which it learns at the top of a blink: a blink
// that the spin catches goes on to its end, and so puts out what the spin has lit meanwhile on the
// reels that count as full by then. Each step takes the count as it stands.
Routine Slot25::ShowPrograssivePayline() {
  isPrograssive = true;
  const auto reelsShowing = [this](bool shown) {
    for (int i = 0; ReelPellix && i < _pellixCount && i < ReelPellix->ChildCount(); ++i) {
      Node& reel = ReelPellix->Child(i);
      if (reel.ChildCount() > 0) reel.Child(0).SetActive(shown);
    }
  };
  while (isPrograssive) {
    reelsShowing(false);
    for (int i = 0; i < _pellixCount; ++i) StartRoutine(DoPellixEffect(i, _pellixCount, true));
    for (float t = 0; t < kBlinkSeconds; t += Clock::Delta()) co_await NextFrame();
    SetPrograssiveEffect(false, _pellixCount);
    for (float t = 0; t < kBlinkSeconds; t += Clock::Delta()) co_await NextFrame();
  }
  reelsShowing(true);
}

// ---- The result

// A jackpot or a progressive tier takes the big win's place beside the win display. The tier is
// told from the full reels, the server's jackpot from its flag.
Routine Slot25::ResultState() {
  if (_pellixCount >= kLeastProgressiveReels) {
    co_await ShowPrograssiveJackpot();
  } else {
    SetPrograssiveEffect(false, kReels);
  }
  const SpinResult result = BeginResult();
  const Coins win = WinOf(result);
  WeighWin(win);
  if (result.jackpot >= 1) {
    ShowInfo(JACKPOT);
    if (jackpotHUD) jackpotHUD->AppearJackpot(Slot25_JackpotHUD::Pellix);
    StartBeside(OpenJackpotPopup(win));
  } else {
    if (_pellixCount >= kLeastProgressiveReels) {
      ShowNodes({jackpotFireEff});
      ShowProgressiveInfo();
      co_await OpenProgressivePopup(win);
      HideNodes({jackpotFireEff});
    }
    if (_isBigwin) ShowInfo(BIG);
    StartBigWin(win);
  }
  co_await Inline(ShowWins(result));
  co_await Inline(AwaitBigWin());
  if (model->isFreeSpin.Get() && model->isFreeSpinStart.Get()) {
    ShowInfo(FREE);
    PlaySound("FreegameStep1", {.endTime = kFreegameStep1Seconds});
  }
  EndWinDisplay();
  co_await Inline(SettleResult(result, result.totalEarnCoin));
}

// The base's display, while the full reels blink; its amounts add the jackpots' coins
// (`m_addsJackpotCoin`).
Routine Slot25::HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) {
  const bool blinks =
      _pellixCount >= kLeastProgressiveReels && hitSymbolsAllType != ResultHitSymbolsAllType::NONE;
  if (blinks) StartRoutine(ShowPrograssivePayline());
  co_await Inline(VeskSlotMachine::HitSymbolsAndDrawPaylinesCoroutine(std::move(spinData)));
}

// As free spins begin, only the scatters of the window light; the board restored after a run
// lights them all, as the base does.
Routine Slot25::ShowScatterSymbols() {
  RowsByReel cells = ScatterCells();
  for (int reel = 0; reel < cells.size(); ++reel) {
    const int rows = m_ReelController->GetReel(reel).activeSymbolCount();
    std::erase_if(cells[reel], [rows](int row) { return row == 0 || row == rows - 1; });
  }
  ResetSymbols(false);
  ShowHighlightPanel();
  m_ReelController->SetSymbolsStateOnAllReels(cells, SymbolState::HIT, SymbolState::NO_HIT,
                                              /*ignoreStickySymbols=*/true);
  PlayScatterHitSFX();
  co_await Seconds(symbolAnimationTime);
}

// ---- Popups

Routine Slot25::OpenJackpotPopup(Coins winCoins) {
  ShowJackpotEffect(true, true);
  PlaySound("CoinDropSFX");
  co_await OpenCoinUpPopup(winCoins, /*sound=*/true, SoundClip(), SoundClip());
  StopSound("CoinDropSFX");
  PlaySound("PopupSFX");
  PlaySound("CrowedSFX");
  co_await ShowPopup<Slot25_JackpotPopup>(SLOT_JACKPOT_POPUP_ID, winCoins,
                                          SLOT_JACKPOT_POPUP_AUTOCLOSE_TIME);
}

Routine Slot25::OpenProgressivePopup(Coins winCoins) {
  ShowJackpotEffect(true, false);
  PlaySound("PopupSFX");
  PlaySound("CrowedSFX");
  co_await ShowPopup<Slot25_ProgressivePopup>(SLOT_PROGRESSIVE_POPUP_ID, winCoins, _pellixCount,
                                              SLOT_JACKPOT_POPUP_AUTOCLOSE_TIME);
}

// Neither form is told a count: the start's art and the spins added's show alone.
RunPopups Slot25::GetRunPopups() const {
  return {.start = {.templateName = "Slot25_FreespinsPopup",
                    .id = "Slot25FreespinsPopup",
                    .keepsCount = true},
          .extra = {.templateName = "Slot25_FreespinsPopup",
                    .id = "Slot25FreespinsPopup",
                    .closeAfter = 3,
                    .keepsCount = true,
                    .sound = "MorePopupSFX"},
          .result = {.templateName = "Slot25_FreespinsResultPopup",
                     .id = "Slot25FreespinsResultPopup"}};
}

Routine Slot25::OpenFreeGamePopup() {
  PlaySound("PopupSFX");
  PlaySound("CrowedSFX");
  co_await ShowRunPopup(RunPopupKind::Start);
}

Routine Slot25::OpenFreespinsResultPopup() {
  SoundManager::Instance().StopBGM(/*fadeOut=*/true, kMusicFadeSeconds);
  PlaySound("PopupSFX");
  PlaySound("CrowedSFX");
  co_await ShowRunPopup(RunPopupKind::Result);
  m_info.OnRunEnd(*this);
}

}  // namespace lumora
