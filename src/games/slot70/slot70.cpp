/*
 * Drives a slot machine whose hidden symbols turn into one symbol named by the result, together
 * with its popups, its anticipation effect and a growing plus sign. SpinState waits for the
 * result, plays a teaser popup if the result asks for one, and only then lets the reels stop. As
 * they land, Slot70_ReelAccEffect counts trigger symbols, unless SpinState has switched it off for
 * a teaser. ResultState swaps the hidden symbols before the base class presents the result. Free
 * games begin and end with run popups, while the background moves between its "B" and "N" loops.
 */
#include "games/slot70/slot70.h"

#include <algorithm>
#include <iterator>

#include "app/core/constants.h"
#include "framework/sound/sound_manager.h"
#include "platform/animation/particle_emitter.h"
#include "platform/animation/skeleton.h"
#include "platform/render/sprite.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "slot/engine/model/base_slot_model.h"
#include "slot/engine/reels/reel_controller.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

// Times are in seconds. kIntroScale and kPlusSignFrom multiply the node's own scale, while
// kPressedScale is set as the scale itself.
constexpr float kBeforeBaseResult = 0.1f;
constexpr float kIntroScale = 0.7f;
constexpr float kIntroGrow = 1;
constexpr float kBeforeBoardFade = 0.5f;
// Used twice: once to fade the old board out and once to fade the saved one in.
constexpr float kBoardFade = 0.5f;
constexpr float kButtonFade = 0.3f;
constexpr float kBeforeButtons = 0.5f;  // After the win shows.
constexpr float kPressedScale = 0.9f;
constexpr float kPressedSeconds = 0.1f;
constexpr float kPlusSignFrom = 0.1f;
constexpr float kPlusSignGrow = 0.5f;
constexpr char kFreeSpinResultMusic[] = "freespin";  // Built in.

}  // namespace

LUMORA_COMPONENT(Slot70);
LUMORA_COMPONENT(Slot70_ReelAccEffect);
LUMORA_COMPONENT(Slot70_GoodSignPopup);
LUMORA_COMPONENT(Slot70_FreespinsPopup);
LUMORA_COMPONENT(Slot70_FreespinsResultPopup);
LUMORA_COMPONENT(Slot70_Extra);

// ---- The anticipation

void Slot70_ReelAccEffect::Bind(Binder& b) {
  ReelAccEffect::Bind(b);
  b.Handler("OnSlowdownStart", &Slot70_ReelAccEffect::OnSlowdownStart);
}

// Lines left from an earlier spin would let OnLivePayline count symbols on later reels although
// nothing started on the first one, so they go together with the counts.
void Slot70_ReelAccEffect::ResetCounts() {
  ReelAccEffect::ResetCounts();
  m_PaylineIndexList.clear();
}

void Slot70_ReelAccEffect::OnSlowdownStart(int reelIndex) {
  if (m_SlotModel) HideEffect(reelIndex);
}

// Decides, each time a reel lands, whether a later reel gets the effect. A forced stop only hides
// the effect and counts nothing, and the flag set by setAccSkip leaves the whole spin uncounted.
void Slot70_ReelAccEffect::OnSlowdownEnd(int reelIndex) {
  if (!m_SlotModel) return;
  if (m_ReelController->GetReel(reelIndex).spin()->isForceStop()) return HideEffect(reelIndex);
  if (m_ReelAccFlag) return;

  // The effect belongs on the nearest later reel that still spins, so reels that already stand are
  // passed over. If reels 0 and 1 have landed and 2 stands still, the candidate is 3.
  int next = reelIndex + 1;
  while (next < m_ReelController->GetCount() && !m_ReelController->GetReel(next).isSpin()) ++next;
  // The ALWAYS case below names rule 0, so an empty rule list has to end here.
  if (next == m_ReelController->GetCount() || Rules().empty()) return;

  if (accType == ReelAccType::ALWAYS) return Anticipate(next, 0);
  if (accType != ReelAccType::GENERAL) return;
  // The first rule that is one short takes the effect, so the order of the rules decides between
  // two candidates.
  for (int index = 0; index < Rules().size(); ++index) {
    if (IsBlocked(index)) continue;
    const Rule& rule = Rules()[index];
    int& count = m_EffectInfoList[index].totalCount;
    if (rule.EnablesColumn(reelIndex)) {
      const int landed = GetCount(rule, reelIndex);
      if (landed > 0) {
        count += landed;
      } else if (!rule.ignoreSequence) {
        // The rule wants its symbols on consecutive reels: one enabled reel without any puts its
        // total back to MIN_COUNT, and the rule cannot start the effect on this landing.
        count = MIN_COUNT;
        continue;
      }
    }
    // This is also reached when the rule does not look at the landed reel, so a total gathered
    // earlier can still light the next reel.
    if (rule.EnablesColumn(next) && IsOneShort(index)) return Anticipate(next, index);
  }
}

// Sums the item's count for each matching cell in the enabled rows. Two matching cells with a
// count of 1 give 2, or 1 when ignoreMultipleSymbols ends the search after the first. Wilds are
// looked at only if that sum is not positive, and then several wilds still add wildCount just
// once.
int Slot70_ReelAccEffect::GetCount(const Rule& rule, int column) {
  const Reel& reel = m_ReelController->GetReel(column);
  int sum = 0;
  for (const SlotDataReelAccSymbolItem& item : rule.itemList) {
    for (int row = 0; row < reel.activeSymbolCount(); ++row) {
      if (!rule.EnablesRow(row) || SymbolAt(column, row).ID() != item.id) continue;
      // OnLivePayline changes the list of lines, so it must come after the row and id checks;
      // asked about a cell that does not match, it would start or drop lines wrongly.
      if (!rule.ignorePaylines && !OnLivePayline(column, row, item.id)) continue;
      sum += item.count;
      if (rule.ignoreMultipleSymbols) break;
    }
  }
  if (sum > 0) return sum;
  if (!rule.includeWild) return 0;
  for (int row = 0; row < reel.activeSymbolCount(); ++row) {
    if (rule.EnablesRow(row) && reel.GetSymbol(row).wild) return rule.wildCount;
  }
  return 0;
}

// On the first reel a trigger symbol starts the lines through its cell; further on it counts while
// some line still holds the item's id on every reel so far.
bool Slot70_ReelAccEffect::OnLivePayline(int column, int row, int id) {
  if (column == 0) {
    bool added = false;
    for (int line = 0; line < m_SlotModel->paylines.size(); ++line) {
      // A line without a row on this reel compares unequal to any row and is skipped as well.
      if (RowOfPayline(line, 0) != row) continue;
      m_PaylineIndexList.push_back(line);
      added = true;
    }
    return added;
  }
  std::erase_if(m_PaylineIndexList, [&](int line) {
    const std::optional<int> lineRow = RowOfPayline(line, column);
    return !lineRow || SymbolAt(column, *lineRow).ID() != id;
  });
  return !m_PaylineIndexList.empty();
}

// ---- Rules

int Slot70::GoodSignOf(const SpinResult& result) {
  if (result.extras.size() < 2) return NONE;
  // Only the low half carries the type: 0x100000002 gives 2, which is SAKURA. Values outside the
  // enum are returned as they are, and SpinState plays no teaser for them.
  return static_cast<int32_t>(result.extras[1] & 0xffffffff);
}

// Compares the whole value rather than testing bits, so a pay with jackpot 5 (1 and 4 together)
// does not match. The pointer leads into `result` and is valid only as long as that list is.
const PaylineHitInfo* Slot70::JackpotPayOf(const SpinResult& result) {
  for (const PaylineHitInfo& pay : result.paylineHitDataList) {
    if (std::ranges::count(kJackpotBits, pay.jackpot) > 0) return &pay;
  }
  return nullptr;
}

void Slot70::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("reelAccEffect", reelAccEffect);
  b.Field("bgAnimation", bgAnimation);
  b.Field("autoPopupCloseTime", autoPopupCloseTime);
  b.Field("introDelayTime", introDelayTime);
  b.Field("openHiddenSymbolAnimationTime", openHiddenSymbolAnimationTime);
  b.Field("delayTimeBeforeGoodSign", delayTimeBeforeGoodSign);
  b.Field("blackoutTimeBeforeGoodSign", blackoutTimeBeforeGoodSign);
  b.Field("goodSignPlayTime", goodSignPlayTime);
  b.Field("goodSignPlayTimeSakura", goodSignPlayTimeSakura);
  b.Field("delayTimeAfterGoodSign", delayTimeAfterGoodSign);
  b.Field("ninjaBGOpacity", ninjaBGOpacity);
  b.Field("sakuraBGOpacity", sakuraBGOpacity);
  b.Field("hiddenSymbolID", hiddenSymbolID);
  b.Field("wild1", wild1);
  b.Field("wild2", wild2);
  b.Field("wild3", wild3);
  // OnStop is overloaded, so the cast is needed to pick the version that takes the reel's index
  // alone.
  b.Handler("OnStop", static_cast<void (Slot70::*)(int)>(&Slot70::OnStop));
}

// ---- Entering and leaving

void Slot70::OnSlotMachineEnter() {
  VeskSlotMachine::OnSlotMachineEnter();  // Keeps the run's popups ready.
  CachePopup(*this, {.id = kGoodSignPopupId, .templateName = "GoodSignPopup"});
}

// Leaving drops the three popups.
void Slot70::OnSlotMachineExit() { VeskSlotMachine::OnSlotMachineExit(); }

RunPopups Slot70::GetRunPopups() const {
  // Cast up front, because a braced initializer does not accept an int variable where a float is
  // wanted.
  const auto closeAfter = static_cast<float>(autoPopupCloseTime);
  return {.start = {.templateName = "FreespinsPopup",
                    .id = kFreespinsPopupId,
                    .closeAfter = closeAfter,
                    .keepsCount = true},
          .result = {.templateName = "FreespinsResultPopup",
                     .id = kFreespinsResultPopupId,
                     .closeAfter = closeAfter}};
}

Routine Slot70::EnterState() {
  // One id is drawn for the whole board, so all hidden symbols are replaced by the same symbol
  // before the player sees the reels. The index stays in range only if Range leaves out its upper
  // bound.
  const int id = kInitialIds[Random::Range(0, static_cast<int>(std::size(kInitialIds)))];
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    for (int row = 0; row < reel->activeSymbolCount(); ++row) {
      if (reel->GetSymbol(row).ID() == hiddenSymbolID) reel->ReplaceSymbol(row, id);
    }
  }
  // The intro greets a fresh entry only: a run taken up again has its mode set as the machine
  // enters, after this state has begun.
  if (GetMode().empty() && !model->HasUnfinishedRun()) {
    OnBottomUiActive(false, 0);
    co_await ShowIntro();
    OnBottomUiActive(true, 0);  // Without it the spin button would stay hidden.
  } else {
    co_await NextFrame();
  }
  m_State = SlotState::IdleState;
}

// The reels stay hidden while the background plays its intro, then appear at 0.7 of their size and
// grow to full size. With the default introDelayTime this takes 1 + 1 = 2 seconds.
Routine Slot70::ShowIntro() {
  Node& reels = m_ReelController->GetNode();
  reels.SetActive(false);
  if (bgAnimation) {
    bgAnimation->GetNode().SetActive(true);
    bgAnimation->Play("intro");
    bgAnimation->QueueLoop("N_idle");
  }
  co_await Seconds(introDelayTime);
  // The scale is read before it is reduced, since it is the target of the growth, and reduced
  // before the reels are activated, so that they never show at full size first.
  const Vec3 scale = reels.LocalScale();
  reels.SetLocalScale(scale * kIntroScale);
  reels.SetActive(true);
  ScaleTo(reels, scale, kIntroGrow);
  co_await Seconds(kIntroGrow);
}

// ---- The spin, with the good sign before the reels may stop

Routine Slot70::SpinState() {
  PlaySpinSFX();
  ClearWinDisplay();
  ResetShownWin();
  ResetSymbols(/*hideHighlightSymbols=*/!ContainsStickySymbols());
  // The second condition ends the wait if the machine leaves the spin without a result, which is
  // why the result is checked again below.
  co_await Until([this] { return HasFreshResult() || m_State != SlotState::SpinState; });
  if (HasFreshResult()) {
    const int type = GoodSignOf(*model->spinResult);
    const bool teases = type == NINJA || type == SAKURA;
    // Set on every fresh result, to false as well, so that a teaser in one spin does not keep the
    // anticipation off in the next.
    if (reelAccEffect) reelAccEffect->setAccSkip(teases);
    if (teases) {
      ignoreStop = true;  // The reels turn on through the teaser, whatever is pressed.
      co_await ShowGoodSignPopup(type);
      ignoreStop = false;
    }
  }
  co_await StopReelsOnResult();
}

// Expects NINJA or SAKURA; anything but NINJA gets the petals' time and opacity. With the default
// times a ninja takes 0.3 + (0.3 + 1.5 + 0.3) = 2.4 seconds and the petals 2.9, during which
// SpinState holds the reels back.
Routine Slot70::ShowGoodSignPopup(int type) {
  co_await Seconds(delayTimeBeforeGoodSign);
  const bool isNinja = type == NINJA;
  const float play = isNinja ? goodSignPlayTime : goodSignPlayTimeSakura;
  co_await ShowPopupWith<Slot70_GoodSignPopup>(
      kGoodSignPopupId, isNinja ? ninjaBGOpacity : sakuraBGOpacity,
      [type, play, blackout = blackoutTimeBeforeGoodSign, after = delayTimeAfterGoodSign](
          Slot70_GoodSignPopup& popup) { popup.Init({}, type, blackout, play, after); });
}

// A wild in any active row replaces the base class's handling of the landing instead of adding to
// it, and the sound plays once however many wilds there are.
void Slot70::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  for (int row = 0; row < reel.activeSymbolCount(); ++row) {
    const int id = reel.GetSymbol(row).ID();
    if (id == wild1 || id == wild2 || id == wild3) return PlaySound("wildSymbol1");
  }
  VeskSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
}

// Reels 1 to 3 have their own sound, so reel 2 plays "scatterSymbol2"; other reels are silent.
void Slot70::OnStop(int reelIndex, int /*symbolID*/) {
  if (reelIndex >= 1 && reelIndex <= 3) PlaySound("scatterSymbol" + std::to_string(reelIndex));
}

// ---- The result: the gates open first

Routine Slot70::ResultState() {
  if (model->spinResult && !model->spinResult->extras.empty()) {
    // The result and the jackpot pay inside it are used only before the first wait in this block,
    // so neither reference has to outlive a suspension.
    const SpinResult& result = *model->spinResult;
    const int id = static_cast<int32_t>(result.extras[0] & 0xffffffff);
    const PaylineHitInfo* jackpot = JackpotPayOf(result);
    const std::vector<int> jackpotRows =
        jackpot ? jackpot->reelPositionList.Get(kJackpotReel) : std::vector<int>();
    // The value goes to a single cell, the first position of the jackpot pay on reel kJackpotReel.
    // Without one, -1 matches no row.
    const int jackpotRow = jackpotRows.empty() ? -1 : jackpotRows.front();
    std::vector<Ref<Symbol>> opened;
    // An id that the model does not define ends the loop at once, so the hidden symbols stay as
    // they are and no opening plays.
    for (int reelIndex = 0; reelIndex < m_ReelController->GetCount() && model->DefinesSymbol(id);
         ++reelIndex) {
      Reel& reel = m_ReelController->GetReel(reelIndex);
      for (int row = 0; row < reel.activeSymbolCount(); ++row) {
        if (reel.GetSymbol(row).ID() != hiddenSymbolID) continue;
        Symbol& symbol = reel.ReplaceSymbol(row, id);
        if (jackpot && reelIndex == kJackpotReel && row == jackpotRow) {
          symbol.SetValue(jackpot->jackpot);
        }
        symbol.SetState(SymbolState::ETC_1);
        opened.emplace_back(symbol);
      }
    }
    if (!opened.empty()) {
      PlaySound("openDoorSFX");
      co_await Seconds(openHiddenSymbolAnimationTime);
      // The references are checked again because a symbol may have gone during the wait.
      for (const Ref<Symbol>& symbol : opened) {
        if (symbol) symbol->SetState(SymbolState::NORMAL);
      }
    }
  }
  co_await Seconds(kBeforeBaseResult);
  co_await Inline(VeskSlotMachine::ResultState());
}

Routine Slot70::ShowScatterSymbols() {
  // The music stays paused from here on; OpenFreeGamePopup starts the free-spin music after its
  // popup.
  SoundManager::Instance().PauseBGM();
  co_await Inline(VeskSlotMachine::ShowScatterSymbols());
}

// ---- Free games

Routine Slot70::OpenFreeGamePopup() {
  SoundManager::Instance().PauseBGM();
  if (bgAnimation) {
    bgAnimation->Play("B_in");
    bgAnimation->QueueLoop("B_idle");
  }
  co_await ShowRunPopup(RunPopupKind::Start);
  PlayFreespinBGM();
}

Routine Slot70::OpenFreespinsResultPopup() {
  co_await FreeSpinsResultPopupCoroutine(model->totalFreespinWinCoin.Get());
}

// The board fades back to the one that started the free games while the result is up.
Routine Slot70::FreeSpinsResultPopupCoroutine(Coins winCoins) {
  SoundManager::Instance().PauseBGM();
  RunPopupFacts facts = RunPopupFactsFor(RunPopupKind::Result);
  facts.coins = winCoins;
  // The popup runs as its own routine so that the board can fade back beneath it. The routine then
  // waits for the popup to end before the background returns to its normal look, however early or
  // late the player closes it.
  const RoutineHandle popup = StartRoutine(ShowRunPopup(facts));
  co_await Seconds(kBeforeBoardFade);
  co_await FadeSymbolsBackToSavedBoard();
  co_await Until([popup] { return !popup.IsRunning(); });
  if (bgAnimation) {
    bgAnimation->Play("N_in");
    bgAnimation->QueueLoop("N_idle");
  }
}

// Returns after the fade-out, with the fade-in still running. The swap happens while the reels are
// inactive, so the change of symbols is not seen.
Routine Slot70::FadeSymbolsBackToSavedBoard() {
  for (const Ref<Sprite>& sprite : SymbolSprites()) ColorTo(sprite, kClear, kBoardFade);
  co_await Seconds(kBoardFade);
  for (const Ref<Reel>& reel : m_ReelController->Reels()) reel->GetNode().SetActive(false);
  LoadSymbols();
  // Collected anew, because LoadSymbols may have put other symbols on the reels. They are made
  // clear before the reels are shown again; otherwise the saved board would flash up before its
  // fade.
  const std::vector<Ref<Sprite>> sprites = SymbolSprites();
  for (const Ref<Sprite>& sprite : sprites) sprite->color = kClear;
  for (const Ref<Reel>& reel : m_ReelController->Reels()) reel->GetNode().SetActive(true);
  for (const Ref<Sprite>& sprite : sprites) ColorTo(sprite, kWhite, kBoardFade);
}

std::vector<Ref<Sprite>> Slot70::SymbolSprites() const {
  std::vector<Ref<Sprite>> sprites;
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    // Goes through the whole symbol list, extra symbols included, rather than just the active
    // rows, so that no symbol stays visible at the edges during a fade.
    for (int i = 0; i < reel->SymbolListCount(); ++i) {
      for (const Ref<Sprite>& sprite :
           reel->GetSymbolIncludeExtraSymbols(i).GetNode().GetAllInChildren<Sprite>()) {
        sprites.push_back(sprite);
      }
    }
  }
  return sprites;
}

// ---- Sounds

// One of the three at random, under the win sound's id.
void Slot70::PlayWinSFX() {
  const SFXAudioClipInfo sounds[] = {winSFX, Sound("winSound2"), Sound("winSound3")};
  const SFXAudioClipInfo& drawn = sounds[Random::Range(0, 3)];
  SoundManager::Instance().PlayFX(winSFX.id, drawn.audioClip);
}

// ---- The good sign

void Slot70_GoodSignPopup::Bind(Binder& b) {
  GamePopup::Bind(b);
  b.Field("goodSignSoundOfNinja", goodSignSoundOfNinja);
  b.Field("goodSignSoundOfSakura", goodSignSoundOfSakura);
  b.Field("goodSignAnimation", goodSignAnimation);
  b.Field("sakuraParticle", sakuraParticle);
}

// The times must be stored before the routine starts, since it reads them from the members. The
// base class receives their sum, 0.3 + 1.5 + 0.3 = 2.1 seconds for a ninja by default, and the
// routine waits just as long before it calls Close.
void Slot70_GoodSignPopup::Init(CloseCallback onCloseCallback, int type,
                                float blackoutTimeBeforeGoodSign, float goodSignPlayTime,
                                float delayTimeAfterGoodSign) {
  m_blackoutTimeBeforeGoodSign = blackoutTimeBeforeGoodSign;
  m_goodSignPlayTime = goodSignPlayTime;
  m_delayTimeAfterGoodSign = delayTimeAfterGoodSign;
  GamePopup::Init(blackoutTimeBeforeGoodSign + goodSignPlayTime + delayTimeAfterGoodSign,
                  std::move(onCloseCallback));
  // Both visuals are hidden first, so that only the one for this type appears, and only after the
  // blackout time.
  if (goodSignAnimation) goodSignAnimation->GetNode().SetActive(false);
  if (sakuraParticle) sakuraParticle->GetNode().SetActive(false);
  StartRoutine(type == Slot70::NINJA ? ShowGoodSignNinja() : ShowGoodSignSakura());
}

Routine Slot70_GoodSignPopup::ShowGoodSignNinja() {
  PlaySFX(goodSignSoundOfNinja);
  co_await Seconds(m_blackoutTimeBeforeGoodSign);
  // Without an animation the waits still run, so the popup lasts as long and the spin keeps its
  // timing.
  if (goodSignAnimation) {
    goodSignAnimation->GetNode().SetActive(true);
    goodSignAnimation->Reset();
    goodSignAnimation->Play("hit");
  }
  co_await Seconds(m_goodSignPlayTime);
  co_await Seconds(m_delayTimeAfterGoodSign);
  Close();
}

Routine Slot70_GoodSignPopup::ShowGoodSignSakura() {
  PlaySFX(goodSignSoundOfSakura);
  co_await Seconds(m_blackoutTimeBeforeGoodSign);
  if (sakuraParticle) sakuraParticle->GetNode().SetActive(true);
  co_await Seconds(m_goodSignPlayTime);
  co_await Seconds(m_delayTimeAfterGoodSign);
  Close();
}

// ---- The free games' popups

void Slot70_FreespinsPopup::Bind(Binder& b) {
  AnnouncementPopup::Bind(b);
  b.Field("bonusGameStart", bonusGameStart);
  b.Field("delayTime", delayTime);
  b.Handler("OnPressedButton", &Slot70_FreespinsPopup::OnPressedButton);
}

// The button fades in and comes alive; the timer keeps counting from the opening.
GamePopup::Style Slot70_FreespinsPopup::GetStyle() const {
  return {.intro = "start",
          .buttonsShownAfter = delayTime,
          .buttonEntrance = Entrance::FadeIn,
          .buttonFadeSeconds = kButtonFade,
          .buttonsUsableAfter = delayTime + kButtonFade,
          .onSpace = SpaceAction::None};
}

// Not a coroutine itself: the flag is cleared and the sound starts as soon as this is called, and
// the base class's routine is handed on. Clearing the flag keeps an earlier press from showing in
// the next Outro.
Routine Slot70_FreespinsPopup::Opening() {
  m_pressed = false;
  PlaySFX(bonusGameStart);
  return AnnouncementPopup::Opening();
}

void Slot70_FreespinsPopup::OnPressedButton() {
  if (IsLocked()) return;
  // Disabled before closing, so that a second press cannot get in while the popup goes.
  SetButtonsUsable(false);
  m_pressed = true;
  Close();
}

Routine Slot70_FreespinsPopup::Outro() {
  SetButtonsUsable(false);
  // Closed without a press, as by its timer, the popup skips the pressed look and its wait.
  if (!m_pressed) co_return;
  if (m_StartButton) m_StartButton->SetLocalScale({kPressedScale, kPressedScale, 1});
  co_await Seconds(kPressedSeconds);
}

void Slot70_FreespinsResultPopup::Bind(Binder& b) {
  ResultPopup::Bind(b);
  b.Field("bonusGameEnd", bonusGameEnd);
  b.Field("delayTime", delayTime);
  b.Handler("OnPressedButton", &Slot70_FreespinsResultPopup::OnPressedButton);
  b.Handler("OnShare", &Slot70_FreespinsResultPopup::OnShare);
}

// Three steps follow one another: with delayTime at 1 the amount fades in at 1 second, the buttons
// at 1.5, and they can be used from 1.8.
GamePopup::Style Slot70_FreespinsResultPopup::GetStyle() const {
  return {.intro = "start",
          .buttonsShownAfter = delayTime + kBeforeButtons,
          .buttonEntrance = Entrance::FadeIn,
          .buttonFadeSeconds = kButtonFade,
          .buttonsUsableAfter = delayTime + kBeforeButtons + kButtonFade,
          .amount = Amount::Written,
          .onSpace = SpaceAction::None,
          .amountFadeInAfter = delayTime,
          .holdsWhileSharing = true,
          .buttons = ButtonRule::ShareAnyWin};
}

void Slot70_FreespinsResultPopup::Reset(Coins coins, float autoCloseDelay,
                                        CloseCallback onCloseCallback) {
  ResultPopup::Init(coins, Coins{0}, autoCloseDelay, std::move(onCloseCallback));
  // Any win above zero gets the first skin; exactly 0 coins gets "completed".
  if (m_Skeleton) m_Skeleton->SetSkin(coins > 0 ? "congreturations" : "completed");
}

Routine Slot70_FreespinsResultPopup::Opening() {
  m_pressed = false;
  SoundManager::Instance().StopBGM();
  PlaySFX(bonusGameEnd);
  return ResultPopup::Opening();
}

void Slot70_FreespinsResultPopup::OnPressedButton() {
  if (IsLocked()) return;
  SetButtonsUsable(false);
  m_pressed = true;
  Close();
}

// A guest, who is never offered a share, closes the popup.
void Slot70_FreespinsResultPopup::OnShare() {
  if (IsLocked()) return;
  SetButtonsUsable(false);
  // Marks the press before Share, so that Outro shows it if the popup closes from there.
  m_pressed = true;
  SoundManager::Instance().PlayFX(Constants::Sound::COMMON_CLOSE);
  Share();
}

void Slot70_FreespinsResultPopup::OnClosing() { SetButtonsUsable(false); }

// A press shows for a moment before the popup closes; the free-spin music starts as it goes.
Routine Slot70_FreespinsResultPopup::Outro() {
  if (m_pressed) {
    // Buttons the popup does not have are skipped. All that exist shrink, not just the pressed
    // one, since m_pressed does not record which it was.
    for (const Ref<Node>& button : {m_Collect, m_OK, m_Share}) {
      if (button) button->SetLocalScale({kPressedScale, kPressedScale, 1});
    }
    co_await Seconds(kPressedSeconds);
  }
  // Outside the condition, so the music also starts when the popup closes without a press.
  SoundManager::Instance().PlayBGM(std::string(kFreeSpinResultMusic), {.fadeIn = false});
}

// ---- The plus sign

void Slot70_Extra::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("plusSign", plusSign);
}

void Slot70_Extra::OnActivate() { StartRoutine(ShowPlusSignAnimation()); }

Routine Slot70_Extra::ShowPlusSignAnimation() {
  if (!plusSign) {
    co_await NextFrame();
    co_return;
  }
  Node& sign = plusSign->GetNode();
  // Read before the sign is shrunk, because it is the size to grow back to: a sign at scale 2
  // starts at 0.2 and reaches 2 after half a second.
  const Vec3 scale = sign.LocalScale();
  sign.SetLocalScale(scale * kPlusSignFrom);
  ScaleTo(sign, scale, kPlusSignGrow);
  co_await Seconds(kPlusSignGrow);
}

}  // namespace lumora
