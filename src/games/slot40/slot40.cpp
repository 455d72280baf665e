/*
 * Plays the machine's rounds: it reads the server's answer, arms the anticipation effects, runs
 * the bonus game ahead of the pays, and swaps titles, music and HUDs between the base game and
 * free spins. SpinHandler sets the counts and waiting flags, and the slowdown and acceleration
 * handlers read them while that spin's reels stop. ResultState awaits MinigameCoroutine, which
 * lights the bonus symbols, hides the reels, waits for the popup to close and puts the screen
 * back. The symbol pool is made on entering and lent to the popup by reference, so it must exist
 * for as long as a bonus game runs.
 */
#include "games/slot40/slot40.h"

#include <algorithm>

#include "framework/bundles/asset_bundle_manager.h"
#include "games/slot40/slot40_huds.h"
#include "games/slot40/slot40_minigame.h"
#include "games/slot40/slot40_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "slot/engine/displays/highlight_panel.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

// As many as the cells of the bonus game's board, five reels by three rows with at most one symbol
// a cell.
constexpr int kPooledBonusSymbols = 15;
constexpr float kMinigameSeconds = 3600;  // It closes through its own flow.
constexpr float kExtraPopupSeconds = 3;
constexpr float kNormalMusicAfterEnter = 3;
constexpr float kPauseBeforeMinigame = 1;
constexpr float kPauseBeforeMinigamePopup = 0.5f;
constexpr int kNoReel = -1;

// The reels whose symbols, seen in this order, arm an anticipation on the third reel.
constexpr int kBonusArmingReel = 0;
constexpr int kScatterArmingReel = 1;
constexpr int kArmedReel = 2;
constexpr int kLeastForAnticipation = 2;

}  // namespace

LUMORA_COMPONENT(Slot40);

void Slot40::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("_freespinHUD", _freespinHUD);
  b.Field("_bannerInfoHUD", _bannerInfoHUD);
  b.Field("_reelShadow", _reelShadow);
  b.Field("_titleNormal", _titleNormal);
  b.Field("_titleWinSkel", _titleWinSkel);
  b.Handler("OnStartReelAcc", &Slot40::OnStartReelAcc);
  b.Handler("OnEndReelAcc", &Slot40::OnEndReelAcc);
}

// ---- Entering and leaving

void Slot40::OnSlotMachineEnter() {
  // An empty std::function throws when called, so both tests are filled before the base class
  // enters and before a spin can be counted.
  m_isScatter = OfRole(*this, SymbolRole::Scatter);
  m_isBonus = OfRole(*this, SymbolRole::Extra);
  VeskSlotMachine::OnSlotMachineEnter();
  SoundManager::Instance().AddCachedAudioClip(
      SoundList{Sound("_reelAccelBonus"), Sound("_reelAccelScatter"), Sound("_scatter2SFX"),
                Sound("_scatter3SFX"), Sound("_scatter4SFX"), Sound("_bonusSFX"),
                Sound("_spin1SFX"), Sound("_spin2SFX"), Sound("_spin3SFX")});
  // The popup is cached under the same key that OpenMinigamePopup shows it by, so its Init has to
  // clear what the last game left.
  CachePopup(*this, {.id = POPUP_MINIGAME, .templateName = "MinigamePopup", .dim = 0});
  // The factory holds the bundle name itself, so making a symbol does not go back to the model.
  _bonusSymbolPool.emplace(kPooledBonusSymbols, [bundle = model->assetBundleName] {
    return AssetBundleManager::Instance().GetSceneObject(bundle, "BonusSymbol")->Get<Skeleton>();
  });

  SoundManager::Instance().StopBGM(/*fadeOut=*/false);
  // The game can be entered in the middle of a run. Free spins then get their music and HUD at
  // once, while the base game waits three seconds for its music.
  if (model->isFreeSpin.Get()) {
    PlayFreespinBGM();
    ShowFeatureTitles();
    HideNodes({_bannerInfoHUD});
    _freespinHUD->ActiveFreeGame(true);
  } else {
    ShowBaseGameTitles();
    _freespinHUD->ActiveFreeGame(false);
    DelayCall(kNormalMusicAfterEnter, {this, [this] { PlayNormalBGM(); }});
  }
}

// After this the optional is empty, and bonusSymbolPool() must not be called until the next entry.
// The test covers an exit with no pool made.
void Slot40::OnSlotMachineExit() {
  VeskSlotMachine::OnSlotMachineExit();
  if (_bonusSymbolPool) _bonusSymbolPool->Release();
  _bonusSymbolPool.reset();
}

void Slot40::ShowBaseGameTitles() { ShowEither(true, _titleNormal, _titleWinSkel); }
void Slot40::ShowFeatureTitles() { ShowEither(false, _titleNormal, _titleWinSkel); }

// ---- The spin

void Slot40::PlaySpinSFX() {
  // Free spins start without a spin sound.
  if (GetMode() == freespinMode) return;
  PlaySFX(RandomSound({Sound("_spin1SFX"), Sound("_spin2SFX"), Sound("_spin3SFX")}));
}

// PlaySpinSFX does not record which sound it picked, so all three are stopped.
void Slot40::StopSpinSFX() {
  for (const char* name : {"_spin1SFX", "_spin2SFX", "_spin3SFX"}) StopSound(name);
}

void Slot40::SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) {
  // A failed parse returns before anything is reset, so the counts, flags and strips of the spin
  // before stay as they were.
  if (!model->ParseSpinData(jsonData)) {
    onCompleteCallback(false);
    return;
  }
  // CountAnticipation only adds to the counts and only raises the flags, so they are cleared for
  // each spin.
  _scatterCount = 0;
  _bonusCount = 0;
  _scatterWaiting = false;
  _bonusWaiting = false;
  SetResultStrips();
  CountAnticipation(model->spinResult->symbols);
  // Reported last, so that the strips, counts and flags belong to the new result when the caller
  // goes on.
  onCompleteCallback(true);
}

// Bonus anticipation is armed by bonus symbols on the first and third reels with none on the
// second between them, and scatter anticipation by scatters on the second and third.
void Slot40::CountAnticipation(const SharedList<SharedList<int>>& columns) {
  // These hold the reel of the latest symbol of each kind, which is how a symbol between the two
  // arming reels cancels the effect. Bonuses on reels 0 and 2 arm it; on 0, 1 and 2 the latest is
  // 1 when reel 2 is read, and nothing is armed.
  int lastBonusReel = kNoReel;
  int lastScatterReel = kNoReel;
  for (int reel = 0; reel < columns.size(); ++reel) {
    for (const int id : columns[reel]) {
      if (m_isBonus(id)) {
        ++_bonusCount;
        // Tested before the latest reel is updated, or the symbol would be compared with itself. A
        // second bonus on reel 2 finds 2 as the latest and leaves the raised flag alone.
        if (reel == kArmedReel && lastBonusReel == kBonusArmingReel) _bonusWaiting = true;
        lastBonusReel = reel;
      } else if (m_isScatter(id)) {
        ++_scatterCount;
        if (reel == kArmedReel && lastScatterReel == kScatterArmingReel) _scatterWaiting = true;
        lastScatterReel = reel;
      }
    }
  }
}

// The counts are those of the whole result, so a symbol of the first reel lights too.
void Slot40::OnReelSlowdownReachedStopLine(Reel& reel) {
  for (const auto& [cell, symbol] : VisibleSymbols(reel)) {
    const int id = symbol->ID();
    // The flag is raised by the second symbol of its kind at the earliest, so the count has
    // reached two by then.
    if (m_isBonus(id) && _bonusCount >= kLeastForAnticipation && _bonusWaiting) {
      symbol->SetState(SymbolState::ETC_1);
      PlaySound("_bonusSFX");
    } else if (m_isScatter(id) && _scatterCount >= kLeastForAnticipation && _scatterWaiting) {
      symbol->SetState(SymbolState::ETC_1);
      static constexpr const char* kScatterSounds[] = {nullptr, "_scatter2SFX", "_scatter3SFX",
                                                       "_scatter4SFX"};
      // The sound goes by the reel and not by how many scatters have landed: column 2 plays
      // _scatter3SFX. The outer columns 0 and 4 light their scatter without a sound, so the null
      // entry is not played.
      if (cell.col >= 1 && cell.col <= 3) PlaySound(kScatterSounds[cell.col]);
    }
  }
}

// Bonus sounds belong to reels 0, 2 and 4, and scatter sounds to 1, 2 and 3. On reel 2 both may
// play together when both flags are up.
void Slot40::OnStartReelAcc(int reelIndex) {
  switch (reelIndex) {
    case 0:
    case 4:
      if (_bonusWaiting) PlaySound("_reelAccelBonus");
      break;
    case 1:
    case 3:
      if (_scatterWaiting) PlaySound("_reelAccelScatter");
      break;
    case 2:
      if (_scatterWaiting) PlaySound("_reelAccelScatter");
      if (_bonusWaiting) PlaySound("_reelAccelBonus");
      break;
    default: break;
  }
}

// Both loops are stopped whatever the reel or the flags, since reel 2 may have started the two of
// them.
void Slot40::OnEndReelAcc(int /*reelIndex*/) {
  StopSound("_reelAccelBonus");
  StopSound("_reelAccelScatter");
}

void Slot40::OnSlowDownEnd(int /*reelIndex*/, int /*symbolID*/) {}

// ---- The result

bool Slot40::IsJackpot(const SpinResult& result) {
  return result.extras && std::ranges::find(result.extras, kJackpotValue) != result.extras.end();
}

std::optional<int64_t> Slot40::BonusValue(int64_t value) {
  // 2^53 - 1 is the largest integer up to which a double holds every whole number exactly. So -2
  // passes as the jackpot, 0 passes as an amount, and -1 gives nothing.
  static constexpr int64_t kLargestAmount = (int64_t{1} << 53) - 1;
  if (value == kJackpotValue || (value >= 0 && value <= kLargestAmount)) return value;
  return std::nullopt;
}

// The jackpot's -2 is a marker and not an amount, so it is left out: 50, -2, -7 and 100 add up to
// 150. With each amount below 2^53, up to 1024 of them fit the sum.
int64_t Slot40::SumOfBonusValues(const Extras& values) {
  int64_t sum = 0;
  for (const int64_t value : values) {
    if (const std::optional<int64_t> kept = BonusValue(value); kept && *kept != kJackpotValue) {
      sum += *kept;
    }
  }
  return sum;
}

// The bonus game comes before any payline is drawn. A jackpot opens no big-win popup; while a
// big-win popup is up, a bonus game's symbols are lit in place of the replayed pays.
Routine Slot40::ResultState() {
  const SpinResult result = BeginResult();
  // The presence of extras is what opens the bonus game, and the round waits here until its popup
  // has closed.
  if (result.extras) co_await MinigameCoroutine(result);
  const bool isJackpot = IsJackpot(result);
  if (isJackpot) {
    WeighWin(WinOf(result));
  } else {
    StartBigWin(result);
  }
  co_await Inline(ShowWins(result));
  if (bigWinCoroutine) {
    if (result.extras) {
      // Started without waiting, so that the symbols are lit beside the big-win popup. The false
      // keeps the alarm from sounding again.
      StartRoutine(ShowBonusSymbols(false));
    } else {
      StartLoopHitSymbolsAndDrawPaylines();
    }
    co_await *bigWinCoroutine;
  }
  // The win display ends only after the big-win popup, which needs the lit symbols behind it until
  // then.
  EndWinDisplay();
  co_await Inline(SettleResult(result));
}

// The result is taken by value, since a coroutine keeps its own copy of such a parameter across
// its waits. The music and the free-spin HUD, which OpenMinigamePopup turned off, come back here
// once it is done.
Routine Slot40::MinigameCoroutine(SpinResult result) {
  co_await Seconds(kPauseBeforeMinigame);
  co_await ShowBonusSymbols(true);
  co_await Seconds(kPauseBeforeMinigamePopup);
  co_await OpenMinigamePopup(result);
  if (model->isFreeSpin.Get()) {
    PlayFreespinBGM();
    _freespinHUD->ActiveFreeGame(true);
  } else {
    PlayNormalBGM();
  }
}

Routine Slot40::ShowBonusSymbols(bool isMiniGameStart) {
  ResetSymbols(/*hideHighlightSymbols=*/false);
  // One list of rows for each reel, left empty where no bonus shows: a bonus in column 2, row 0
  // puts 0 into the third list.
  const auto bonusRows = RowsByReel::OfSize(m_ReelController->GetCount());
  for (const auto& [cell, symbol] : VisibleSymbols(*m_ReelController, {.includeSticky = true})) {
    if (m_isBonus(symbol->ID())) bonusRows[cell.col].push_back(cell.row);
  }
  ShowHighlightPanel();
  HitSymbols(bonusRows, /*showHighlightSymbols=*/true, 0, 0, /*ignoreStickySymbols=*/true);
  // OpenMinigamePopup stops this alarm. The call made during a big win has no such step after it,
  // and so plays none.
  if (isMiniGameStart) PlaySound("_freegameAlarm");
  co_await Seconds(symbolAnimationTime);
}

Routine Slot40::OpenMinigamePopup(SpinResult result) {
  StopSound("_freegameAlarm");
  SoundManager::Instance().StopBGM(/*fadeOut=*/false);
  ShowReelController(false);
  HideNodes({_bannerInfoHUD});
  ShowFeatureTitles();
  // Outside free spins this HUD is hidden already.
  if (model->isFreeSpin.Get()) _freespinHUD->ActiveFreeGame(false);
  co_await ShowPopupWith<Slot40_MinigamePopup>(
      POPUP_MINIGAME, [this, result](Slot40_MinigamePopup& popup) {
        // The model, the machine and the pool are passed by reference and must outlive the game.
        // The long delay leaves the popup time to close itself at the end of EndGame.
        popup.Init(*model, *this, result, *_bonusSymbolPool, kMinigameSeconds);
      });
  OnMinigameClosed();
  co_await NextFrame();
}

// In free spins the feature titles stay and the banner stays hidden. The music is only stopped
// here; MinigameCoroutine picks the next one.
void Slot40::OnMinigameClosed() {
  SoundManager::Instance().StopBGM(/*fadeOut=*/false);
  const bool inFreeSpins = model->isFreeSpin.Get();
  if (!inFreeSpins) ShowBaseGameTitles();
  ShowReelController(true);
  if (!inFreeSpins) ShowNodes({_bannerInfoHUD});
}

// The highlight panel lies over the reels rather than on them, so it goes and comes back with them,
// as it was: else its edge would show above the bonus game's board.
void Slot40::ShowReelController(bool active) {
  ShowNodes({_reelShadow}, active);
  for (const Ref<Reel>& reel : m_ReelController->Reels()) reel->GetNode().SetActive(active);
  // Panels switched off by an earlier call are inactive, so the search has to include those, or
  // they would not come back.
  for (const Ref<HighlightPanel>& panel :
       GetNode().GetAllInChildren<HighlightPanel>(Inactive::Include)) {
    panel->GetNode().SetActive(active);
  }
}

// ---- Free spins

Routine Slot40::StartFreeSpins() {
  // The symbols are saved before the scatters light, for RestoreSymbolsAfterFreeSpins to load at
  // the end of the run. The alarm is the one that the start popup's entry names in stopsSound.
  if (saveBeforeFreespinSymbols) SaveSymbols();
  PlaySound("_freegameAlarm");
  co_await ShowScatterSymbols();
  co_await AnnounceFreeSpins();
  co_await Seconds(freeSpinStartDelay);
}

Routine Slot40::AddFreeSpins() {
  ResetSymbols(true);
  PlaySound("_freegameAlarm");
  co_await ShowScatterSymbols();
  ShowFreeSpinCounts();
  co_await OpenExtraPopup();
}

// The run ends on the symbols that started it, and its scatters light with their sound, whether
// or not symbols were saved.
void Slot40::RestoreSymbolsAfterFreeSpins() {
  LoadSymbols();
  HideHighlightPanel();
  // This method is no routine and cannot wait, so the scatters light while the caller goes on.
  StartRoutine(ShowScatterSymbols());
}

// The extra popup tells of the spins added, and of the run's where none were.
Routine Slot40::OpenExtraPopup() {
  RunPopupFacts facts = RunPopupFactsFor(RunPopupKind::Extra);
  if (!model->isExtraFreeSpinStart.Get()) facts.spins = model->freeSpins.Get();
  co_await ShowRunPopup(facts);
}

// The start and extra popups share one template, and only the extra one closes after a set three
// seconds. Each sound name must be one that the machine knows, as the alarm is started elsewhere
// and stopped here by name.
RunPopups Slot40::GetRunPopups() const {
  return {.start = {.templateName = "FreespinPopup",
                    .cached = false,
                    .sound = "_freegameSFX",
                    .stopsSound = "_freegameAlarm",
                    .music = PopupMusic::Stop},
          .extra = {.templateName = "FreespinPopup",
                    .cached = false,
                    .closeAfter = kExtraPopupSeconds,
                    .stopsSound = "_freegameAlarm"},
          .result = {.templateName = "FreespinResultPopup",
                     .cached = false,
                     .sound = "_freegameTotalWinSFX",
                     .music = PopupMusic::FadeOut}};
}

void Slot40::OnRunPopupClosed(RunPopupKind kind) {
  switch (kind) {
    case RunPopupKind::Start:
      ShowFeatureTitles();
      HideNodes({_bannerInfoHUD});
      _freespinHUD->ActiveFreeGame(true);
      // The start popup stopped the music, so its close has to start one.
      if (model->isFreeSpin.Get()) {
        PlayFreespinBGM();
      } else {
        PlayNormalBGM();
      }
      break;
    case RunPopupKind::Result:
      ShowBaseGameTitles();
      _freespinHUD->ActiveFreeGame(false);
      ShowNodes({_bannerInfoHUD});
      break;
    // Added spins change neither titles nor HUD, which the run has up already.
    case RunPopupKind::Extra: break;
  }
}

}  // namespace lumora
