/*
 * Runs one slot machine from the answer to a spin through to its result, with wild cells supplied
 * by the server. SpinHandler folds the levels in `extras` into wildList and writes them over the
 * result's columns before the strips reach the reels. SpinState waits for that answer and, from
 * two wilds on, awaits ShowBonusWild before stopping the reels; isPlayBonus holds back other stops
 * meanwhile. The intro routines list target cells in appearWildList and lanterns in dropCoinList,
 * and the two are paired by position. ResultState hides the overlay and replaces the multiplied
 * wilds before the wins are shown.
 */
#include "games/slot62/slot62.h"

#include <algorithm>

#include "framework/sound/sound_manager.h"
#include "games/slot62/slot62_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "slot/kit/board/strip_rewrite.h"

namespace lumora {
namespace {

// What the stand-ins of the strips turn into.
constexpr int kHighFillers[] = {64, 128};
constexpr int kLowFillers[] = {1, 2, 4, 8};
// The result's column stands on the first three entries of a spin's strip.
constexpr int kResultRows = 3;

// The children of the bonus overlay, in order.
constexpr int kDimLayer = 0;
constexpr int kCoinHolder = 1;
constexpr int kOpenings = 2;
constexpr int kLandingFlash = 3;

// Where the second block of `extras` begins.
constexpr int kSecondBlock = Slot62::kCells;
constexpr int kPlannedDrops = 3;
// The exclusive end of the random draw in ShowIntro_1, so a planned drop carries one or two
// lanterns.
constexpr int kMostCoinsInADrop = 3;
// Sizes two lists: appearWildList, indexed by drop, where at most four entries are in use, and
// changeWildList, indexed by reel. SpinHandler writes wilds only on reels below that size, so a
// value under kReels would leave the last reels without theirs.
constexpr int kDropLists = 5;

// Overlay positions, in its own pixels.
constexpr float kCellWidth = 191;
constexpr float kFirstReelX = -382;
constexpr float kCellHeight = 184;
constexpr float kTopRowY = 184;
constexpr Vec3 kCoinRest{0, 360, 0};
constexpr float kDropFromY = 390;
// A little below the centre of the bottom row, which is at 184 - 2 * 184 = -184.
constexpr float kDropToY = -200;
constexpr float kLandingFlashY = -161.8f;
constexpr float kJumpHeight = 150;

constexpr float kDropSeconds = 0.4f;
constexpr float kFlashAfter = 0.1f;
constexpr float kJumpSeconds = 0.6f;
// Longer than the 0.6 s hop, so one drop's lanterns have settled before the next falls. A full
// drop takes 0.4 + 0.1 + 1 = 1.5 s, and four of them 6 s.
constexpr float kAfterDrop = 1;
constexpr float kSecondLandingSound = 0.5f;
constexpr float kFireworkCoinsShown = 0.667f;
constexpr float kFireworkCoinsWin = 2;
constexpr float kOpeningsHidden = 0.5f;
constexpr float kMultiplierFlash = 2;
constexpr float kIntroMusicPause = 2.3f;
constexpr float kNormalMusicAfterEntry = 4;
constexpr float kFreespinPopupStep1Seconds = 2;

constexpr int kFireworkWilds = 8;  // Or more: the firework opening and intro 3.
constexpr int kIntro2Wilds = 6;    // Six or seven: intro 2.

// The type also picks the child under the openings node, less one because kNoIntro takes 0.
// ShowBonusWild waits for `seconds` before the first lantern appears.
struct Opening {
  int type;
  std::string_view sound;
  float seconds;
};
constexpr Opening kFirecrackerOpening{Slot62::kFirecracker, "qerl_firecrecker_ani", 1.333f};
constexpr Opening kRainbowOpening{Slot62::kRainbow, "qerl_rainbow_ani", 1.967f};
constexpr Opening kFireworkOpening{Slot62::kFirework, "qerl_firework_ani", 1.05f};

}  // namespace

LUMORA_COMPONENT(Slot62);
LUMORA_COMPONENT(Slot1062);

void Slot62::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  m_info.Bind(b);
  b.Field("BonusGameObj", BonusGameObj);
  b.Handler("OnStartReelAcc", &Slot62::OnStartReelAcc);
  b.Handler("OnEndReelAcc", &Slot62::OnEndReelAcc);
}

void Slot62::Init(BaseSlotModel& slotModel, ISlotHandler& handler,
                  const Ref<ISlotUiHandler>& uiHandler) {
  VeskSlotMachine::Init(slotModel, handler, uiHandler);
  m_normalStrips.Init(model->reelStripList(), model->mysterySymbolsList());
  SetFirstReelRandomSymbol();
}

void Slot62::OnSlotMachineEnter() {
  m_scatters = LandingCue({.symbol = OfRole(*this, SymbolRole::Scatter),
                           .lights = Chain(/*first=*/1),
                           .sounds = {Sound("qerl_scatter_symbol_SFX")},
                           .quietOnForcedStop = false});
  m_multipliedWilds = LandingCue(
      {.symbol = [](int id) { return id == WILD_2X_SYMBOL_INDEX || id == WILD_3X_SYMBOL_INDEX; },
       .state = SymbolState::ETC_2,
       .quietOnForcedStop = false});
  Watch(m_scatters);
  Watch(m_multipliedWilds);
  VeskSlotMachine::OnSlotMachineEnter();
  activeFreespinHudAfterPopup = true;
  AddCachedAllSound();
  // With no free-spin display active, the music stops and the normal track starts four seconds
  // later; otherwise the current music is left alone.
  if (!m_info.freeSpinInfo->IsActiveSelf()) {
    SoundManager::Instance().StopBGM();
    StartRoutine(PlayNormalMusicLater());
  }
  for (int i = 0; i < kDropLists; ++i) {
    changeWildList.emplace_back();
    appearWildList.emplace_back();
  }
}

Routine Slot62::PlayNormalMusicLater() {
  co_await Seconds(kNormalMusicAfterEntry);
  PlayNormalBGM();
}

// The clip names are plain strings repeated at the PlaySound calls, so renaming a clip means
// changing both places.
void Slot62::AddCachedAllSound() {
  SoundManager::Instance().AddCachedAudioClip(
      {Sound("qerl_firework_ani"), Sound("qerl_firecrecker_ani"), Sound("qerl_rainbow_ani"),
       Sound("qerl_reel_acc"), Sound("qerl_free_game_popup_SFX"), Sound("qerl_multiwild_2x_SFX"),
       Sound("qerl_multiwild_3x_SFX"), Sound("qerl_scatter_symbol_SFX"),
       Sound("qerl_spin_button_SFX"), Sound("qerl_total_popup_SFX"),
       Sound("qerl_wild_symbol_1_a_SFX"), Sound("qerl_wild_symbol_1_b_SFX"),
       Sound("qerl_wild_symbol_2_a_SFX"), Sound("qerl_wild_symbol_2_b_SFX"),
       Sound("FreespinPopupStep1"), Sound("MorePopupSFX")});
}

void Slot62::HandlingReentryFreespins() {
  m_info.OnReentry(*this);
  VeskSlotMachine::HandlingReentryFreespins();
}

void Slot62::OnStartReelAcc() {
  // Stopping first makes a repeated start replace the running sound instead of layering a second
  // one over it.
  StopSound("qerl_reel_acc");
  PlaySound("qerl_reel_acc");
}

void Slot62::OnEndReelAcc() { StopSound("qerl_reel_acc"); }

// Does nothing during free spins. Otherwise the intro sound plays from a routine that pauses the
// music around it for 2.3 s.
void Slot62::PlayIntroSFX() {
  if (!model->isFreeSpin.Get()) StartRoutine(IntroCoroutine());
}

Routine Slot62::IntroCoroutine() {
  SoundManager& music = SoundManager::Instance();
  music.PauseBGM();
  VeskSlotMachine::PlayIntroSFX();
  co_await Seconds(kIntroMusicPause);
  music.ResumeBGM();
}

// ---- The stand-ins of the strips

void Slot62::SetFirstReelRandomSymbol() {
  // Goes through all reels, not just the first. Both the symbols on show and the strips are
  // filled, the strips from entry 0, since no result occupies their top rows yet.
  for (int reelIndex = 0; reelIndex < m_ReelController->GetCount(); ++reelIndex) {
    Reel& reel = m_ReelController->GetReel(reelIndex);
    FillPlaceholderSymbols(reel, RANDOM_SYMBOL_INDEX_1, kHighFillers);
    FillPlaceholderSymbols(reel, RANDOM_SYMBOL_INDEX_2, kLowFillers);
    ReelStrips strip = OwnCopy(reel.GetReelStrips());
    FillPlaceholders(strip, RANDOM_SYMBOL_INDEX_1, kHighFillers, 0);
    FillPlaceholders(strip, RANDOM_SYMBOL_INDEX_2, kLowFillers, 0);
    reel.SetReelStrips(strip);
  }
}

ReelStrips Slot62::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  ReelStrips strip = OwnCopy(reelStrips);
  // The fill starts past the first three entries, which hold the result's column with its wilds
  // already written in. SpinHandler calls this method for each reel, so m_info.OnSpin runs that
  // many times in a spin.
  FillPlaceholders(strip, RANDOM_SYMBOL_INDEX_1, kHighFillers, kResultRows);
  FillPlaceholders(strip, RANDOM_SYMBOL_INDEX_2, kLowFillers, kResultRows);
  m_info.OnSpin(*this);
  return VeskSlotMachine::OnSpinHandler(reelIndex, std::move(strip));
}

// ---- The wilds of a result

// A cell's level, 0 for one that is not wild. A value beyond the three levels is dropped: the
// reels could not land on it, and the intro would wait for a lantern that no wild takes.
int64_t Slot62::CellValue(const Extras& extras, int element) {
  const int64_t value = element < extras.size() - 1 ? extras[element] : 0;
  return value >= 1 && value <= kMostLevel ? value : 0;
}

int Slot62::CalculationWildCount() {
  // Clearing comes before the early return, so a missing result also wipes the levels of the
  // previous spin.
  wildList.fill(0);
  if (!model->spinResult) return 0;
  const Extras& extras = model->spinResult->extras;
  int count = 0;
  for (int element = 0; element < extras.size() - 1; ++element) {
    const int64_t value = CellValue(extras, element);
    // Both blocks fold onto the same 15 cells: element 17 lands on cell 17 % 15 = 2. The first
    // level found stays, so the first block wins over the second and a cell marked in both is
    // counted once.
    int& cell = wildList[element % kCells];
    if (value > 0 && cell == 0) {
      cell = static_cast<int>(value);
      ++count;
    }
  }
  return count;
}

// Needs a spin result to be present; ShowBonusWild calls it only after a count above zero, which
// implies one. Reel 2 is full when elements 15 + 2, 15 + 7 and 15 + 12, that is 17, 22 and 27, all
// hold a level. Elements past the end read as 0, so a lone first block gives false.
bool Slot62::HasFullWildColumn() const {
  const Extras& extras = model->spinResult->extras;
  for (int reel = 0; reel < kReels; ++reel) {
    bool full = true;
    for (int row = 0; row < kRows; ++row) {
      full = full && CellValue(extras, kSecondBlock + reel + kReels * row) > 0;
    }
    if (full) return true;
  }
  return false;
}

// Every reel stops on a column with the wilds written over the result's own symbols, the ×2 and
// ×3 wilds among them; the strips are those of the normal mode, also in free spins.
void Slot62::SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) {
  const bool parsed = model->ParseSpinData(jsonData);
  if (parsed) {
    CheckBoardSymbols();
    const SpinResult& result = model->spinResult.value();
    const bool hasWilds = CalculationWildCount() > 0;
    for (int reel = 0; reel < m_ReelController->GetCount(); ++reel) {
      SharedList<int> column = result.symbols[reel];
      if (hasWilds && reel < std::ssize(changeWildList)) {
        std::vector<int>& written = changeWildList[reel];
        written.clear();
        for (int row = 0; row < kRows; ++row) {
          // Cells run row by row, so reel 1 reads wildList at 1, 6 and 11. Levels 0, 2 and 1 there
          // give the result's own top symbol, then the ×2 wild, then the plain wild.
          switch (wildList[reel + kReels * row]) {
            case 3: written.push_back(WILD_3X_SYMBOL_INDEX); break;
            case 2: written.push_back(WILD_2X_SYMBOL_INDEX); break;
            case 1: written.push_back(WILD_SYMBOL_INDEX); break;
            default: written.push_back(column.Get(row)); break;
          }
        }
        column = SharedList<int>(written);
      }
      m_ReelController->GetReel(reel).SetReelStrips(
          OnSpinHandler(reel, m_normalStrips.CreateReelStrips(reel, column)));
    }
  }
  // Reached on success and on failure alike. After a failed parse the strips are left as they
  // were, and on success they are all in place before the callback hears of it.
  onCompleteCallback(parsed);
}

// ---- The spin

Routine Slot62::SpinState() {
  // Cleared at the start of each spin, so that the intro can play once in it.
  m_bonusShown = false;
  HideAllCoins();
  PlaySound("qerl_spin_button_SFX");
  // The engine's start of a spin.
  PlaySpinSFX();
  ClearWinDisplay();
  ResetShownWin();
  ResetSymbols(/*hideHighlightSymbols=*/!ContainsStickySymbols());
  // The intro plays between the answer and the stop.
  while (m_State == SlotState::SpinState && !HasFreshResult() && m_ReelController->IsSpin()) {
    // The wait also ends when the state changes or the reels stop turning, which is why the
    // conditions are tested again below. A single wild lands without an intro.
    co_await NextFrame();
  }
  if (m_State == SlotState::SpinState && HasFreshResult() && !m_bonusShown &&
      CalculationWildCount() >= 2) {
    co_await ShowBonusWild();
  }
  co_await StopReelsOnResult();
}

void Slot62::StopSpin(bool forceStop) {
  // The skip request is recorded even during the intro; only the base class's stop is held back.
  m_IsStepSkip = forceStop;
  if (!isPlayBonus) VeskSlotMachine::StopSpin(forceStop);
}

void Slot62::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  VeskSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
  // The lanterns over this reel give way to the wilds beneath them.
  for (Node* coin : CoinHolder().Children()) {
    // The exact comparison relies on CellPosition taking its x from ReelX too. A lantern still
    // hopping, or standing off-centre after its fall, does not match and stays visible.
    if (coin->IsActiveSelf() && coin->LocalPosition().x == ReelX(reelIndex)) coin->SetActive(false);
  }
}

// ---- The bonus intro

float Slot62::ReelX(int reel) { return kCellWidth * static_cast<float>(reel) + kFirstReelX; }

// Cell 7 is reel 7 % 5 = 2 and row 7 / 5 = 1, which gives x = 191 * 2 - 382 = 0 and y = 184 - 184
// = 0, the middle of the board.
Vec3 Slot62::CellPosition(int cell) {
  return {ReelX(cell % kReels), kTopRowY - kCellHeight * static_cast<float>(cell / kReels), 0};
}

Node& Slot62::CoinHolder() const { return BonusGameObj->Child(kCoinHolder); }

Skeleton& Slot62::Coin(int index) const {
  // The skeleton is dereferenced unchecked, so each lantern child that an intro uses must carry
  // one.
  Ref<Skeleton> coin = CoinHolder().Child(index).Get<Skeleton>();
  return *coin;
}

void Slot62::HideAllCoins() {
  for (Node* coin : CoinHolder().Children()) {
    // A fall or hop still running would otherwise keep moving the lantern after it is put back at
    // rest.
    KillTweens(Ref<Node>(coin));
    coin->SetLocalPosition(kCoinRest);
    coin->SetActive(false);
  }
  dropCoinList.clear();
}

Skeleton& Slot62::ShowCoin(int index, Vec3 position, std::string_view animation) {
  Skeleton& coin = Coin(index);
  Node& node = coin.GetNode();
  node.SetLocalPosition(position);
  node.SetActive(true);
  coin.Reset();
  coin.Play(animation);
  return coin;
}

// Only y is animated, so the lantern keeps the x it started from until it hops. It is appended to
// dropCoinList, whose order decides its cell; callers clear the list before each drop.
void Slot62::DropCoin(int index, Vec3 from) {
  Skeleton& coin = ShowCoin(index, from, "down_coin");
  MoveYTo(Ref<Node>(&coin.GetNode()), kDropToY, kDropSeconds).Ease(Ease::InSine);
  dropCoinList.emplace_back(&coin);
}

void Slot62::PlayLandingSounds() {
  PlaySound("qerl_wild_symbol_1_a_SFX");
  PlaySound("qerl_wild_symbol_1_b_SFX", {.delay = kSecondLandingSound});
}

void Slot62::FlashLanding(float x) {
  Node& flash = BonusGameObj->Child(kLandingFlash);
  flash.SetLocalPosition({x, kLandingFlashY, 0});
  flash.SetActive(true);
  // The animation is optional: without a skeleton the node is still placed and shown. Reset lets
  // the same flash start over for each drop.
  if (const Ref<Skeleton> skeleton = flash.Get<Skeleton>()) {
    skeleton->Reset();
    skeleton->Play("down_hit");
  }
}

void Slot62::CoinMoveTargetPos(int i) {
  const std::vector<int>& cells = appearWildList.at(i);
  // Lantern j takes cell j, and the shorter list sets the limit. The fall must be over by now, as
  // both tweens move the same node.
  for (int j = 0; j < std::ssize(dropCoinList) && j < std::ssize(cells); ++j) {
    JumpTo(Ref<Node>(&dropCoinList[j]->GetNode()), CellPosition(cells[j]), kJumpHeight, 1,
           kJumpSeconds);
  }
}

Routine Slot62::ShowBonusWild() {
  m_bonusShown = true;
  introType = kNoIntro;
  // Counting again also refreshes wildList, which the three intros read. With no wilds the routine
  // leaves before isPlayBonus is set, so nothing has to be undone.
  const int count = CalculationWildCount();
  if (count == 0) co_return;
  isPlayBonus = true;
  BonusGameObj->SetActive(true);
  BonusGameObj->Child(kDimLayer).SetActive(true);

  // The count is tested first: nine wilds with a full column still open with fireworks, while five
  // with a full column get the rainbow. Below eight wilds the opening does not affect the
  // lanterns, which depend on the count alone.
  const Opening opening = count >= kFireworkWilds ? kFireworkOpening
                          : HasFullWildColumn()   ? kRainbowOpening
                                                  : kFirecrackerOpening;
  PlaySound(opening.sound);
  introType = opening.type;
  Node& shown = BonusGameObj->Child(kOpenings).Child(opening.type - 1);
  shown.SetActive(true);
  if (const Ref<Skeleton> skeleton = shown.Get<Skeleton>()) {
    skeleton->Reset();
    skeleton->Play("win");
  }
  co_await Seconds(opening.seconds);

  if (introType == kFirework) {
    co_await ShowIntro_3();
  } else if (count < kIntro2Wilds) {
    co_await ShowIntro_1(count);
  } else {
    co_await ShowIntro_2();
  }

  for (Node* child : BonusGameObj->Child(kOpenings).Children()) child->SetActive(false);
  // isPlayBonus is still set during this pause, so stops stay held back until the overlay has
  // settled.
  co_await Seconds(kOpeningsHidden);
  BonusGameObj->Child(kDimLayer).SetActive(false);
  // Left set, this flag would make StopSpin go on ignoring every stop.
  isPlayBonus = false;
}

// Lanterns fall over reels in up to four drops, and spread to the wilds on the reels beside
// each: the drops are planned first, a frame each, and planned again whenever they cannot end.
Routine Slot62::ShowIntro_1(int wildCnt) {
  std::array<int, kCells> left = wildList;
  int appeared = 0;
  int drops = 0;
  std::vector<int> dropReels;
  const auto restart = [&] {
    appeared = 0;
    drops = 0;
    dropReels.clear();
    for (int i = 0; i < kDropLists && i < std::ssize(appearWildList); ++i)
      appearWildList[i].clear();
    left = wildList;
  };
  const auto neighbours = [](int reel) {
    std::vector<int> beside;
    if (reel > 0) beside.push_back(reel - 1);
    if (reel < kReels - 1) beside.push_back(reel + 1);
    return beside;
  };
  // The lists may still hold the plan of an earlier spin, so planning starts by clearing them.
  restart();

  while (appeared < wildCnt) {
    // A fourth drop is allowed, but wilds left over after it void the plan. Five wilds dropped as
    // 1, 1, 1, 1 leave one over and start again; 2, 1, 1, 1 fits.
    if (drops > kPlannedDrops) restart();
    // Counts, for each reel, the unclaimed wilds on the reels next to it, since a lantern hops to
    // a neighbouring reel and not to the one it fell on.
    std::array<int, kReels> sideCount{};
    for (int reel = 0; reel < kReels; ++reel) {
      for (const int side : neighbours(reel)) {
        for (int row = 0; row < kRows; ++row) sideCount[reel] += left[side + kReels * row] > 0;
      }
    }
    const int dropsLeft = kPlannedDrops - drops;
    const int wildsLeft = wildCnt - appeared;
    // Once the wilds left fit the drops left, each drop takes one. Otherwise the draw is capped to
    // save a wild for each later planned drop: five wilds and three drops give Range(1, 3), so 1
    // or 2. As wildsLeft exceeds dropsLeft here, the range's end is at least 2 and the range is
    // not empty.
    const int size = wildsLeft <= dropsLeft
                         ? 1
                         : Random::Range(1, std::min(wildsLeft - dropsLeft + 1, kMostCoinsInADrop));
    // If no reel has enough wilds beside it, the plan starts over on the next frame. This check
    // also guarantees that the redraw of `reel` below can end.
    if (std::ranges::none_of(sideCount, [size](int n) { return n >= size; })) {
      restart();
      co_await NextFrame();
      continue;
    }
    int reel = Random::Range(0, kReels);
    while (sideCount[reel] < size) reel = Random::Range(0, kReels);
    dropReels.push_back(reel);
    std::vector<int>& cells = appearWildList.at(drops);
    // Claims wilds from the top row down, the left neighbour before the right. Setting a cell to 0
    // in `left` keeps a later drop from claiming it again, while wildList stays intact for a
    // restart.
    for (int row = 0; row < kRows; ++row) {
      for (const int side : neighbours(reel)) {
        const int cell = side + kReels * row;
        if (std::ssize(cells) < size && left[cell] > 0) {
          cells.push_back(cell);
          left[cell] = 0;
        }
      }
    }
    // A size does not exceed the wilds left, so the loop ends with `appeared` equal to wildCnt.
    // The drops then count on from there: with five wilds they use lanterns 5 to 9, so the holder
    // needs twice as many children as there are wilds.
    appeared += size;
    ++drops;
    co_await NextFrame();
  }

  // The coins of each drop follow those of the plan's total.
  for (int i = 0; i < drops; ++i) {
    dropCoinList.clear();
    const int reel = dropReels[i];
    const int coins = static_cast<int>(appearWildList[i].size());
    for (int k = 0; k < coins; ++k) {
      DropCoin(appeared + k, {static_cast<float>(Random::Range(-10, 11)) + ReelX(reel),
                              kDropFromY + static_cast<float>(Random::Range(0, 11)), 0});
    }
    // Waits out the fall, so that the hop starts from where the lantern landed.
    co_await Seconds(kDropSeconds);
    PlayLandingSounds();
    co_await Seconds(kFlashAfter);
    FlashLanding(ReelX(reel));
    CoinMoveTargetPos(i);
    appeared += coins;
    co_await Seconds(kAfterDrop);
  }
  co_await NextFrame();
}

// One drop in the middle, whose lanterns spread to every wild.
Routine Slot62::ShowIntro_2() {
  // Runs for six or seven wilds. Cells are listed in ascending order and lantern k goes to the
  // k-th of them, so the holder's first seven children are enough.
  std::vector<int>& cells = appearWildList.at(0);
  cells.clear();
  for (int cell = 0; cell < kCells; ++cell) {
    if (wildList[cell] > 0) cells.push_back(cell);
  }
  dropCoinList.clear();
  for (int k = 0; k < std::ssize(cells); ++k) {
    DropCoin(k, {static_cast<float>(Random::Range(-20, 21)),
                 kDropFromY + static_cast<float>(Random::Range(0, 11)), 0});
  }
  co_await Seconds(kDropSeconds);
  PlayLandingSounds();
  co_await Seconds(kFlashAfter);
  FlashLanding(0);
  CoinMoveTargetPos(0);
  co_await Seconds(kAfterDrop);
}

// Fireworks burst over every wild cell at once.
Routine Slot62::ShowIntro_3() {
  std::vector<int>& cells = appearWildList.at(0);
  cells.clear();
  for (int cell = 0; cell < kCells; ++cell) {
    if (wildList[cell] > 0) cells.push_back(cell);
  }
  PlaySound("qerl_wild_symbol_2_a_SFX");
  dropCoinList.clear();
  for (int k = 0; k < std::ssize(cells); ++k) {
    // These lanterns appear directly on their cells, with no fall or hop. A fully wild board needs
    // 15 of them.
    dropCoinList.emplace_back(&ShowCoin(k, CellPosition(cells[k]), "firework_wild"));
  }
  co_await Seconds(kFireworkCoinsShown);
  for (const Ref<Skeleton>& coin : dropCoinList) coin->Play("win_wild");
  co_await Seconds(kFireworkCoinsWin);
}

// ---- The result

// The ×2 and ×3 wilds are set anew before the wins, whose big-win popup opens beside them.
Routine Slot62::ResultState() {
  // Hides lanterns and landing flash along with the overlay, including any that no reel stop has
  // hidden.
  BonusGameObj->SetActive(false);
  co_await Inline(ChangeWildMultiple());
  const SpinResult result = BeginResult();
  co_await Inline(ShowWinsBesideBigWin(result));
  if (model->isFreeSpinStart.Get()) {
    PlaySound("FreespinPopupStep1", {.endTime = kFreespinPopupStep1Seconds});
  }
  co_await Inline(EndResult(result, CoinsToCredit(result)));
}

// Reads only the first block, so a level found solely in the second block does not flash here. The
// cells are gathered once and passed over twice: first to start the flash, then, two seconds
// later, to set the symbols.
Routine Slot62::ChangeWildMultiple() {
  if (!model->spinResult) co_return;
  const Extras extras = model->spinResult->extras;
  const Board board = model->board();
  std::vector<std::pair<int, int64_t>> multiplied;
  for (int cell = 0; cell < kCells; ++cell) {
    const int64_t level = CellValue(extras, cell);
    if (level > 1) multiplied.emplace_back(cell, level);
  }
  if (multiplied.empty()) co_return;
  for (const auto& [cell, level] : multiplied) {
    const SymbolCoord at = board.FromServerIndex(cell);
    m_ReelController->GetReel(at.col).GetSymbol(at.row).SetState(SymbolState::ETC_1);
  }
  // One sound plays for all the cells, chosen by the last in cell order: a ×3 at cell 2 and a ×2
  // at cell 9 give the ×2 sound.
  const int64_t last = multiplied.back().second;
  if (last == 3) PlaySound("qerl_multiwild_3x_SFX");
  if (last == 2) PlaySound("qerl_multiwild_2x_SFX");
  co_await Seconds(kMultiplierFlash);
  for (const auto& [cell, level] : multiplied) {
    const SymbolCoord at = board.FromServerIndex(cell);
    // CellValue caps levels at 3 and only those above 1 were gathered, so anything other than 2 is
    // a ×3 wild.
    m_ReelController->GetReel(at.col).SetSymbol(
        at.row, level == 2 ? WILD_2X_SYMBOL_INDEX : WILD_3X_SYMBOL_INDEX);
  }
  co_await NextFrame();
}

// A big win is silent in free spins, and elsewhere unless a multiplier has changed it.
void Slot62::PlayWinAndStopSFXSequence() {
  // Wins that are not big pass this test whatever the mode.
  if (_isBigwin && (model->isFreeSpin.Get() || !m_CurrentSpinResult)) return;
  VeskSlotMachine::PlayWinAndStopSFXSequence();
}

// ---- Free spins

// Spins added are told by their sound, between short pauses around the scatters.
Routine Slot62::ShowScatterSymbols() {
  if (!model->isExtraFreeSpinStart.Get()) {
    co_await VeskSlotMachine::ShowScatterSymbols();
    co_return;
  }
  co_await Seconds(0.2f);
  PlaySound("MorePopupSFX");
  co_await VeskSlotMachine::ShowScatterSymbols();
  co_await Seconds(0.2f);
}

// The popup for added spins has no sound here because ShowScatterSymbols has already played one;
// the subclass moves that sound to the popup.
RunPopups Slot62::GetRunPopups() const {
  return {.start = {.templateName = "Slot62_FreespinsPopup",
                    .id = "Slot62FreespinsPopup",
                    .keepsCount = true,
                    .sound = "qerl_free_game_popup_SFX",
                    .music = PopupMusic::Stop},
          .extra = {.templateName = "Slot62_FreespinsPopup",
                    .id = "Slot62FreespinsPopup",
                    .closeAfter = SLOT_EXTRA_POPUP_AUTOCLOSE_TIME,
                    .keepsCount = true},
          .result = {.templateName = "Slot62_FreespinsResultPopup",
                     .id = "Slot62FreespinsResultPopup",
                     .music = PopupMusic::FadeOut}};
}

void Slot62::OnRunPopupOpening(RunPopupKind kind) {
  // The total's sound waits for the music to fade.
  if (kind == RunPopupKind::Result) PlaySound("qerl_total_popup_SFX", {.delay = 0.3f});
}

void Slot62::OnRunPopupClosed(RunPopupKind kind) {
  // Only the closing of the total ends the run. The start and extra popups leave the paylines,
  // symbols and free-spin display untouched.
  if (kind != RunPopupKind::Result) return;
  ClearPaylines();
  ResetSymbols(true);
  StopLoopHitSymbolsAndDrawPaylines();
  m_info.OnRunEnd(*this);
}

// ---- The high-roller edition

Routine Slot1062::ShowScatterSymbols() { co_await VeskSlotMachine::ShowScatterSymbols(); }

RunPopups Slot1062::GetRunPopups() const {
  // Builds on the base settings, so changes made there carry over; only the popup for added spins
  // differs.
  RunPopups popups = Slot62::GetRunPopups();
  popups.extra.sound = "MorePopupSFX";
  popups.extra.soundAhead = kExtraSoundAhead;
  return popups;
}

}  // namespace lumora
