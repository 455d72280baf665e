// The gold vault. The server has decided every prize; each pick turns a bar of the player's
// choosing, and the bars left over show decoys at the end. There is no time-out: a pick waits for
// the player, or for a stop that picks for them.

#include <algorithm>
#include <string>

#include "games/slot18/slot18.h"
#include "games/slot18/slot18_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/random.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/displays/showing.h"

namespace lumora {
namespace {

// The board's children, by position.
constexpr int kDoorsChild = 1;
constexpr int kBarAreaChild = 2;
constexpr int kPromptChild = 3;
// The bar area's.
constexpr int kPrizeTextsChild = 0;
// Bars take children 1 to 6, between the prize texts at 0 and the decoy texts at 7, so bar 5 is
// child 6. A change to kBars moves the decoy texts too.
constexpr int kFirstBarChild = 1;
constexpr int kDecoyTextsChild = 7;
// A bar's.
constexpr int kBarGraphicChild = 0;
constexpr int kBarHoverChild = 1;
// The wild's own animation.
constexpr int kWildAnimationChild = 3;

constexpr float kWildsOpenSeconds = 1.5f;
constexpr float kMusicSeconds = 0.1f;
constexpr float kFlashSeconds = 0.3f;
constexpr float kFlashHoldSeconds = 0.4f;
constexpr float kPromptOutSeconds = 0.3f;
constexpr float kJackpotPauseSeconds = 1.3f;
constexpr float kJackpotFadeSeconds = 2;
constexpr float kPrizePauseSeconds = 1;
constexpr float kCoinPrizeSeconds = 1;
constexpr float kBeforeDecoysSeconds = 0.5f;
constexpr float kDecoyFadeSeconds = 0.2f;
constexpr float kDecoysShownSeconds = 2;

// Types 0 to 3 name a tier and larger ones a coin prize. The decoy table is read by the same test,
// so its 2 is a tier and its 200 an amount.
bool IsJackpot(int prizeType) { return prizeType <= Slot18::MINI; }

CanvasGroup& GroupOf(Node& node) { return node.GetOrAdd<CanvasGroup>(); }

// Returns null when the group has no such child or the child holds no text, so callers test the
// result before writing.
Text* TextOf(Node& group, int index) {
  if (index >= group.ChildCount()) return nullptr;
  const Ref<Text> text = group.Child(index).GetInChildren<Text>();
  return text.Get();
}

}  // namespace

int Slot18::PicksIn(const Extras& extras) {
  if (!extras) return 0;
  // Five values make two picks, the odd one being dropped; eight would make four and are cut to
  // three, the size of selectGold. Null extras give none, which keeps the vault shut in
  // ResultState.
  return std::min(extras.size() / 2, kMostPicks);
}

Node& Slot18::Door(int index) const { return jackpotMinigame->Child(kDoorsChild).Child(index); }
Node& Slot18::BarArea() const { return jackpotMinigame->Child(kBarAreaChild); }
Node& Slot18::Bar(int index) const { return BarArea().Child(kFirstBarChild + index); }
Skeleton& Slot18::BarGraphic(int index) const {
  return *Bar(index).Child(kBarGraphicChild).Get<Skeleton>();
}
Skeleton& Slot18::Prompt() const { return *jackpotMinigame->Child(kPromptChild).Get<Skeleton>(); }

// Unused slots hold -1, which matches no bar index.
bool Slot18::IsPicked(int index) const { return std::ranges::count(selectGold, index) > 0; }

void Slot18::ShowFreeSpinInfoChildren(bool shown) {
  // Hides the children and not the node, whose own active flag HandlingReentryFreespins tests.
  for (Node* child : freeSpinInfo->Children()) child->SetActive(shown);
}

// Plays the vault from the opening wilds to the return of the normal music. OnSelectGold and this
// routine meet through two flags: m_isPickOpen lets a pick in, and m_IsClick reports that one was
// made.
Routine Slot18::DoJakcpotMinigame() {
  const Extras payload = model->spinResult->extras;
  const int picks = PicksIn(payload);
  const bool inFreeSpins = model->isFreeSpin.Get();

  isMinigame = true;
  SoundManager::Instance().StopBGM(/*fadeOut=*/false);
  m_IsClick = false;
  m_MinigameCount = 0;
  symbolList.clear();
  if (inFreeSpins) ShowFreeSpinInfoChildren(false);
  const auto isWild = OfRole(*this, SymbolRole::Wild);
  for (const auto& [cell, symbol] : VisibleSymbols(*m_ReelController)) {
    if (!isWild(symbol->ID())) continue;
    Node& node = symbol->GetNode();
    if (node.ChildCount() > kWildAnimationChild) {
      if (const Ref<Skeleton> opening = node.Child(kWildAnimationChild).Get<Skeleton>()) {
        opening->Reset();
      }
    }
    symbol->SetState(SymbolState::ETC_2);
    // The setup later returns these symbols to their normal state and opens a door for each, up to
    // three.
    symbolList.push_back(symbol);
  }
  PlaySound("WildOpenSFX");
  co_await Seconds(kWildsOpenSeconds);

  // In free spins the title is already in, so only the normal game brings it in here and sends it
  // out at the end.
  if (!inFreeSpins) SetTrevalinTitle(true);
  PlaySound("BonusBgmSFX", {.repeat = kEndlessRepeat});
  co_await Seconds(kMusicSeconds);

  whiteFlash->SetNodeActive(true);
  // The flash needs 0.3 seconds to reach full white and the wait lasts 0.4, so the board is
  // swapped in and set up behind the white.
  FadeTo(whiteFlash, 1, kFlashSeconds).Ease(Ease::InQuad);
  co_await Seconds(kFlashHoldSeconds);
  FadeTo(whiteFlash, 0, kFlashSeconds).Ease(Ease::OutQuad);
  jackpotMinigame->SetActive(true);
  JackpotMinigameStartSetup();
  co_await Seconds(kFlashHoldSeconds);
  whiteFlash->SetNodeActive(false);

  Coins runningTotal = 0;
  // The counter advances at the end of PresentPick, not in this loop.
  while (m_MinigameCount < picks) {
    const int pick = m_MinigameCount;
    // Prizes lie in pairs, so pick 1 reads entries 2 and 3. Both fields must be set before the
    // pick opens, because OnSelectGold shows them at once.
    jackpotType = static_cast<int>(payload.Get(2 * pick));
    jackpotCoin = static_cast<Coins>(payload.Get(2 * pick + 1));
    runningTotal += jackpotCoin;
    Prompt().Loop("loop");
    Prompt().SetNodeActive(true);
    // A stop made before this pick is forgotten, so it cannot choose a bar that the player has not
    // been offered yet.
    m_IsStepSkip = false;
    m_isPickOpen = true;
    // A stop picks a bar that is still closed; one already picked is drawn again next frame.
    while (!m_IsClick) {
      if (m_IsStepSkip) OnSelectGold(Random::Range(0, kBars));
      // The test is repeated because the stop above may just have picked, and then no frame is
      // spent waiting.
      if (!m_IsClick) co_await NextFrame();
    }
    m_isPickOpen = false;
    co_await PresentPick(picks, runningTotal);
  }

  // PresentPick left this false; setting it keeps the hover handlers quiet while the decoys show.
  m_IsClick = true;
  co_await Seconds(kBeforeDecoysSeconds);
  co_await RevealDecoys(picks);

  PlayNormalBGM();  // In free spins too.
  StopSound("BonusBgmSFX");
  jackpotMinigame->SetActive(false);
  if (inFreeSpins) {
    ShowFreeSpinInfoChildren(true);
  } else {
    SetTrevalinTitle(false);
  }
  isMinigame = false;
}

// Presents the prize of the pick just made, then makes the bars ready for the next one. Jackpots
// take a longer path, with a fade and a popup; coin prizes only hold for a second.
Routine Slot18::PresentPick(int picks, Coins runningTotal) {
  const int pick = m_MinigameCount;
  const bool isLast = picks - pick == 1;
  // Doors close from the highest down: of three picks, the first closes door 2 and the last door
  // 0.
  Door(picks - pick - 1).SetActive(false);
  // The prompt leaves before a jackpot or after the last pick. Between coin prizes it keeps
  // looping, and after a jackpot the next turn of the main loop brings it back.
  if (IsJackpot(jackpotType) || isLast) {
    if (IsJackpot(jackpotType)) jackpotHUD->AppearJackpotSymbol(jackpotType);
    Prompt().Play("out");
    co_await Seconds(kPromptOutSeconds);
    Prompt().SetNodeActive(false);
    if (IsJackpot(jackpotType)) co_await Seconds(kJackpotPauseSeconds);
  }

  Node& prizeTexts = BarArea().Child(kPrizeTextsChild);
  if (IsJackpot(jackpotType)) {
    // The fade takes two seconds but only one is awaited below, so it is still running when the
    // popup is called.
    for (int bar = 0; bar < kBars; ++bar) FadeTo(BarGraphic(bar), 0, kJackpotFadeSeconds);
    FadeTo(GroupOf(prizeTexts), 0, kJackpotFadeSeconds);
  }
  co_await Seconds(kPrizePauseSeconds);

  // Started without waiting, so the sound runs beside the win display.
  StartRoutine(PlayWinSFXCoroutine());
  // Takes the sum so far and not this prize alone: prizes of 300 and 200 are shown as 300, then
  // 500.
  OnWinSpin(runningTotal);
  if (IsJackpot(jackpotType)) {
    co_await OpenJackpotPopup(jackpotCoin);
  } else {
    co_await Seconds(kCoinPrizeSeconds);
  }

  m_IsClick = false;
  for (int bar = 0; bar < kBars; ++bar) {
    // Tweens are killed before colour and alpha are restored, or an unfinished fade would draw the
    // bars out again.
    KillTweens(BarGraphic(bar));
    BarGraphic(bar).SetColor(kWhite);
  }
  KillTweens(GroupOf(prizeTexts));
  GroupOf(prizeTexts).SetAlpha(1);
  if (picks >= 2) jackpotHUD->AppearJackpotSymbol(JackpotHUD::kNoTier);
  // Comes last: the door sum and the slot in selectGold both rest on the old number, and the main
  // loop ends on the new one.
  ++m_MinigameCount;
}

Routine Slot18::RevealDecoys(int picks) {
  Node& decoyTexts = BarArea().Child(kDecoyTextsChild);
  for (int bar = 0; bar < kBars; ++bar) {
    // Only the first picks slots of selectGold are searched, and those bars keep showing their
    // real prize.
    if (std::find(selectGold.begin(), selectGold.begin() + picks, bar) !=
        selectGold.begin() + picks) {
      continue;
    }
    GroupOf(decoyTexts).SetAlpha(0);
    int entry = 0;
    // Draws again until the table entry is one that no earlier bar used. Entries are compared, not
    // values, so 500 can appear on several bars. The loop can end because 16 entries serve at most
    // six bars.
    do {
      entry = Random::Range(0, static_cast<int>(rejectArray.size()));
    } while (std::find(rejectRandomPick.begin(), rejectRandomPick.begin() + bar, entry) !=
             rejectRandomPick.begin() + bar);
    rejectRandomPick[bar] = entry;
    const int value = rejectArray[entry];
    if (IsJackpot(value)) {
      // Animation names count from one: the value 2 plays "rejectJackpot3".
      BarGraphic(bar).Play("rejectJackpot" + std::to_string(value + 1));
    } else {
      BarGraphic(bar).Play("reject");
      if (Text* text = TextOf(decoyTexts, bar)) text->SetText(std::to_string(value));
      FadeTo(GroupOf(decoyTexts), 1, kDecoyFadeSeconds);
    }
  }
  co_await Seconds(kDecoysShownSeconds);
}

// Runs behind the white flash and undoes all that an earlier vault left on the board: picks, dead
// buttons, texts and decoys.
void Slot18::JackpotMinigameStartSetup() {
  for (const Ref<Symbol>& symbol : symbolList) {
    if (symbol) symbol->SetState(SymbolState::NORMAL);
  }
  Prompt().Loop("loop");
  for (int i = 0; i < kMostPicks; ++i) {
    selectGold[i] = -1;
    // Two opening wilds show doors 0 and 1 and hide door 2.
    Door(i).SetActive(i < std::ssize(symbolList));
  }
  Node& prizeTexts = BarArea().Child(kPrizeTextsChild);
  Node& decoyTexts = BarArea().Child(kDecoyTextsChild);
  for (int bar = 0; bar < kBars; ++bar) {
    if (const Ref<Button> button = Bar(bar).Get<Button>()) button->SetInteractable(true);
    Skeleton& graphic = BarGraphic(bar);
    graphic.SetColor(kWhite);
    graphic.Loop("normal");
    GroupOf(prizeTexts).SetAlpha(1);
    GroupOf(decoyTexts).SetAlpha(1);
    for (Node* texts : {&prizeTexts, &decoyTexts}) {
      if (Text* text = TextOf(*texts, bar)) text->SetText("");
    }
    rejectRandomPick[bar] = -1;
  }
}

void Slot18::OnSelectGold(int index) {
  // Serves both the player's click and the random pick of a stop. Outside an open pick, after a
  // choice, or on a bar already taken it does nothing, so a stop may call it blindly.
  if (!m_isPickOpen || m_IsClick || index < 0 || index >= kBars || IsPicked(index)) return;
  selectGold[m_MinigameCount] = index;
  if (const Ref<Button> button = Bar(index).Get<Button>()) button->SetInteractable(false);
  // All hovers are hidden here because OnHoverOutGold returns early once m_IsClick is set, and a
  // lit one would stay on.
  for (int bar = 0; bar < kBars; ++bar) Bar(bar).Child(kBarHoverChild).SetActive(false);
  if (IsJackpot(jackpotType)) {
    BarGraphic(index).Play("jackpot" + std::to_string(jackpotType + 1));
  } else {
    BarGraphic(index).Play("score");
    const Coins lineBet = model->lineBet.Get();
    if (Text* text = TextOf(BarArea().Child(kPrizeTextsChild), index)) {
      // The bar shows the prize in line bets: 5,000 coins at a line bet of 25 read 200. A line bet
      // of zero shows 0 instead of dividing.
      text->SetText(std::to_string(lineBet == 0 ? 0 : jackpotCoin / lineBet));
    }
  }
  // Releases the waiting loop in DoJakcpotMinigame, which then presents the prize.
  m_IsClick = true;
  PlaySound("BonusPickSFX");
}

void Slot18::OnHoverGold(int index) {
  if (m_IsClick || index < 0 || index >= kBars || IsPicked(index)) return;
  Node& hover = Bar(index).Child(kBarHoverChild);
  hover.SetActive(true);
  if (const Ref<Skeleton> graphic = hover.Get<Skeleton>()) {
    // Rewound first, so that each hover plays from its start.
    graphic->Reset();
    graphic->Play("over");
  }
}

void Slot18::OnHoverOutGold(int index) {
  if (m_IsClick || index < 0 || index >= kBars || IsPicked(index)) return;
  Bar(index).Child(kBarHoverChild).SetActive(false);
}

}  // namespace lumora
