// The coin bonus: one-cell reels that the client respins by the server's script, the collection
// of the coins and their jackpots, and the grand jackpot. It credits nothing itself: the spin is
// credited after it with what the answer earned.

#include "framework/sound/sound_manager.h"
#include "games/slot60/slot60.h"
#include "games/slot60/slot60_popups.h"
#include "games/slot60/slot60_reels.h"
#include "platform/animation/particle_emitter.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/clock.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {
namespace {

// The names of the strip sets for the two coin grids; CoinRespin picks one for each respin.
constexpr char kCoinStrips[] = "coin";
constexpr char kBigCoinStrips[] = "bigcoin";

constexpr float kPopupSeconds = 30;
constexpr float kCoinsLitSeconds = 1;
constexpr float kIntroClickAfter = 5;
constexpr float kCounterResetPause = 0.3f;
constexpr float kRespinSeconds = 2;
constexpr float kCountSeconds = 0.5f;
constexpr float kJackpotCatchUp = 0.1f;
constexpr float kValueCoinSeconds = 1;
constexpr float kValueCoinCount = 1;
constexpr float kCoinCountVolume = 0.7f;
// The pause after each grand coin, which sets the length of the fill: 15 cells x 0.55 s = 8.25 s
// on the small grid, 7 cells x 1.04 s = 7.28 s on the big one.
constexpr float kGrandCoinSeconds = 0.55f;
constexpr float kBigGrandCoinSeconds = 1.04f;
// The same for the closing wave over the coins: a full small grid takes 15 x 0.15 = 2.25 s, a full
// big one 7 x 0.6 = 4.2 s.
constexpr float kHitCoinSeconds = 0.15f;
constexpr float kBigHitCoinSeconds = 0.6f;
constexpr float kAfterHitCoins = 0.8f;
constexpr float kBackOnBoardSeconds = 1;
constexpr int kBonusEffect = 5;  // Of TopInfo.
constexpr int kNoCoinSpinsShown = 0;
constexpr Coins kTotalShownAtOnce = 1;

// Where the bonus effect of the bar stands while the coins are collected, and where it rests, in
// the design pixels of the front canvas.
constexpr Vec3 kEffectWhileCollecting{0, 236, -10};
constexpr Vec3 kEffectAtRest{-100, 249, -10};

}  // namespace

// ---- The bonus

Routine Slot60::DoCoinFeature() {
  // The respin, collection and grand steps read m_bonusResult without testing it, so it has to be
  // set before any of them runs.
  m_bonusResult = *model->spinResult;
  const SpinResult result = *m_bonusResult;
  const bool big = InBigLayout() || (model->isFreeSpin.Get() && model->isFreeSpinEnd.Get());
  // Leaves the stop list empty, which is how SetCoinActiveReelArray and PlanStopSymbol know that
  // they must start from the spin's result and not from an earlier respin.
  ClearCoinFeatureSetup();
  SoundManager::Instance().StopBGM();
  PlaySound("CoinPayLineSFX");
  // The board of the spin is still the grid in play here, so it is its coins that light up; the
  // coin grid takes over further down.
  SetCoinSymbolState(SymbolState::HIT);
  co_await Seconds(kCoinsLitSeconds);

  if (GetEdition().clearsWinMeterForBonus && !model->isFreeSpin.Get()) OnWinSpin(0, 0);
  m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL);
  // Kept before UseGrid changes the grid in play: both ways out of the bonus need it to put the
  // coins back on the board and to return to it.
  backupReelController = m_ReelController;
  ShowGrid(backupReelController, false);
  UseGrid(big ? BigCoinReelController : CoinReelController);
  const bool reachesGrand = ReachesGrand(result);
  // With the GRAND reached and no script of landings there is nothing to respin: the intro is
  // skipped, and ShowGrandJackpot shows the coin grid and brings the board back itself, so nothing
  // may follow it here.
  if (reachesGrand && !result.extras) {
    co_await ShowGrandJackpot(/*isDirect=*/true);
    co_return;
  }
  co_await ShowBonusIntro();

  PlayMusic("BonusBgmSFX");
  // The coin grid is shown only now, after the intro, and is given its symbols before the intro is
  // hidden.
  ShowGrid(m_ReelController, true);
  SetBetCoinController(*m_ReelController);
  if (big) {
    // This pass only dresses the grid with the symbols of the result. CoinSpin clears the marks it
    // leaves, and each respin marks the reels again.
    SetCoinActiveReelArray(bigCoinSpinActiveReel, /*isBigReel=*/true);
  } else {
    SetCoinActiveReelArray(coinSpinActiveReel, /*isBigReel=*/false);
  }
  HideNodes({CoinBonusIntro});
  co_await CoinSpin();

  // The landings have been played by now, so the coin grid is already shown and filled; hence
  // isDirect is false.
  if (reachesGrand) {
    co_await ShowGrandJackpot(/*isDirect=*/false);
    co_return;
  }
  SetCoinSymbolState(SymbolState::NORMAL);
  co_await ShowCollectCoin();
  PlaySound("CoinPayLineSFX");
  co_await ShowHitAndNormal();
  co_await OpenCoinBonusResultPopup(GetEdition().bonusResultShowsCollected ? bonusTotalCoin
                                                                           : SpinEarn(result));

  // The board gets its coins while it is still hidden, and the two grids change places without a
  // wait between, so neither the old symbols nor an empty place are seen.
  CopySymbols(*backupReelController);
  ShowGrid(backupReelController, true);
  ShowGrid(m_ReelController, false);
  co_await Seconds(kBackOnBoardSeconds);
  UseGrid(backupReelController);
  UpdateInfoText(-1, 0, kCountSeconds);
  // Has to follow UseGrid, since it sets the coins of whichever grid is in play: before it, the
  // hidden coin grid would change instead of the board.
  SetCoinSymbolState(SymbolState::ETC_1);
  PlayRunMusic(model->isFreeSpin.Get());
}

// The intro waits for its button, for 5 s, or for a stop.
Routine Slot60::ShowBonusIntro() {
  ShowNodes({CoinBonusIntro});
  ClearPaylines();
  // Both flags are cleared before the wait, or a click or stop left from earlier would close the
  // intro at once.
  isClick = false;
  m_IsStepSkip = false;
  DelayCall(kIntroClickAfter, {this, [this] { isClick = true; }});
  co_await Until([this] { return isClick || m_IsStepSkip; });
}

// The server's landings, each after the counter starts again at 3, and then three empty respins,
// unless the spin has won the GRAND.
Routine Slot60::CoinSpin() {
  const SpinResult result = *m_bonusResult;
  const bool big = m_ReelController == BigCoinReelController;
  // The dressing pass has marked the coin reels as held. Clearing makes the first respin look at
  // every reel again and take its symbols from the result.
  ClearCoinFeatureSetup();
  if (result.extras) {
    // The extras hold a coin id for each of the 15 cells, then pairs of a respin count and a mask
    // of cells. With 19 entries there are (19 - 15) / 2 = 2 landings, at 15 and 16 and at 17 and
    // 18; a lone last entry is dropped.
    const int landings = (result.extras.size() - EXTRAS_LANDINGS_INDEX) / 2;
    for (int k = 0; k < landings; ++k) {
      const auto respins = static_cast<int>(result.extras.Get(EXTRAS_LANDINGS_INDEX + 2 * k));
      const auto mask = static_cast<int>(result.extras.Get(EXTRAS_LANDINGS_INDEX + 2 * k + 1));
      PlaySound("FreespinRemainSFX");
      UpdateInfoText(COIN_SPINS_AFTER_LANDING, 0, kCountSeconds);
      co_await Seconds(kCounterResetPause);
      // Only the last respin of a pair lands coins. For the pair 2 and 5 the counter goes from 3
      // to 2 on an empty respin, then to 1 on the one that lands coins in cells 0 and 2, the bits
      // set in 5. A count of 0 plays nothing, and its mask is passed over.
      for (int j = 0; j < respins; ++j) {
        UpdateInfoText(COIN_SPINS_AFTER_LANDING - 1 - j, 0, kCountSeconds);
        const bool lands = j == respins - 1;
        co_await (big ? BigCoinFeatureSpin(lands, lands ? mask : 0)
                      : CoinFeatureSpin(lands, lands ? mask : 0));
      }
    }
  }
  // The grand sequence covers every cell next, so the three empty respins are left out.
  if (ReachesGrand(result)) co_return;
  UpdateInfoText(COIN_SPINS_AFTER_LANDING, 0, kCountSeconds);
  PlaySound("FreespinRemainSFX");
  co_await Seconds(kCounterResetPause);
  // The counter runs 2, 1, 0; with isDone false and an empty mask no coin can land.
  for (int j = 0; j < COIN_SPINS_AFTER_LANDING; ++j) {
    UpdateInfoText(COIN_SPINS_AFTER_LANDING - 1 - j, 0, kCountSeconds);
    co_await (big ? BigCoinFeatureSpin(false, 0) : CoinFeatureSpin(false, 0));
  }
}

// isDone says that coins land on this respin, and AppearPos has a bit set for each cell where they
// do.
Routine Slot60::CoinFeatureSpin(bool isDone, int AppearPos) {
  co_await CoinRespin(isDone, AppearPos, /*big=*/false);
}

Routine Slot60::BigCoinFeatureSpin(bool isDone, int AppearPos) {
  co_await CoinRespin(isDone, AppearPos, /*big=*/true);
}

Routine Slot60::CoinRespin(bool isDone, int AppearPos, bool big) {
  const ReelStripsHelper strips = reelStripsHelper().Fresh(big ? kBigCoinStrips : kCoinStrips);
  // FindSpinPos only appends, and returns early on an empty respin, so the cells of the last
  // landing must be removed here.
  AppearReelIndex.clear();
  // A view of a member array, which therefore stays valid while StartAndStopSpin waits.
  const std::span<int> active =
      big ? std::span<int>(bigCoinSpinActiveReel) : std::span<int>(coinSpinActiveReel);
  // Must come before the stops are planned. It reads the list as the previous respin left it, so a
  // coin that landed then is now held; if the list already had this respin's stops, a new coin
  // would appear at once and its reel would not spin.
  SetCoinActiveReelArray(active, big);
  FindSpinPos(isDone, AppearPos);
  if (big) {
    CreateBigStopReelStrips(isDone);
  } else {
    CreateStopReelStrips(isDone);
  }
  SetCoinReelStrips(strips);
  co_await StartAndStopSpin(active);
}

// A reel that holds a coin keeps it, lit and never dimmed; the others spin dimmed.
void Slot60::SetCoinActiveReelArray(std::span<int> activeReels, bool isBigReel) {
  const SpinResult& result = *m_bonusResult;
  // An empty list means that no respin has been planned yet, so the ids come from the spin's
  // result; afterwards they come from the last stops.
  const bool firstRespin = StopCoinReelSymbolList.empty();
  const int count = std::min(m_ReelController->GetCount(), static_cast<int>(activeReels.size()));
  for (int i = 0; i < count; ++i) {
    // A reel once marked as held stays so until ClearCoinFeatureSetup, as its coin has already
    // been placed and lit.
    if (activeReels[i] == -1) continue;
    const int id =
        firstRespin ? ResultIdOfCoinReel(result, i, isBigReel) : StopCoinReelSymbolList.at(i);
    Reel& reel = m_ReelController->GetReel(i);
    const Ref<Slot60_VerticalSpin> spin = SpinOf(reel);
    if (IsCoin(id)) {
      Symbol& symbol = reel.ReplaceSymbol(0, id);
      SetCoinSymbolText(symbol);
      if (spin) spin->isDim = false;
      Slot60_VerticalSpin::SetSymbolDim(symbol, false);
      symbol.SetState(SymbolState::ETC_1);
      activeReels[i] = -1;
    } else {
      // The coin grid opens with the plain symbols of the spin, so it looks like the board it
      // replaces. Later respins leave what the reel stopped on. An id of 0 stands for no entry in
      // the result and changes nothing.
      if (firstRespin && id > 0) reel.ReplaceSymbol(0, id);
      if (spin) {
        spin->isDim = true;
        spin->SetSymbolDim();
      }
      // The arrays are cleared to 0, which would name reel 0 in every entry; each open reel has to
      // write its own index before ActiveReelFlags reads them.
      activeReels[i] = i;
    }
  }
}

// The cells where coins land on this respin, the highest first.
void Slot60::FindSpinPos(bool isDone, int AppearPos) {
  // The scan covers the 31 value bits of an int, as a negative mask has already been turned away.
  // A mask of 1025 gives cells 10 and 0.
  if (!isDone || AppearPos <= 0) return;
  for (int cell = 30; cell >= 0; --cell) {
    if ((AppearPos >> cell) & 1) AppearReelIndex.push_back(cell);
  }
}

bool Slot60::CoinLandsIn(int cell, bool isDone) const {
  // The mask decides when a coin lands and the extras decide which one, so a cell that is named
  // but has id 0 gets no coin. Testing isDone first also keeps the extras unread on empty respins.
  return isDone && m_bonusResult->extras.Get(cell) != 0 &&
         std::ranges::find(AppearReelIndex, cell) != AppearReelIndex.end();
}

void Slot60::CreateStopReelStrips(bool isDone) {
  // Read once before the loop, because the first push_back makes the list non-empty, and the later
  // reels would then be looked up in entries that do not exist yet.
  const bool firstRespin = StopCoinReelSymbolList.empty();
  for (int r = 0; r < COIN_CELLS; ++r) PlanStopSymbol(r, /*big=*/false, firstRespin, isDone);
}

// A reel that holds a coin keeps it; any other stops on the coin that lands in its cell, or on a
// plain symbol at random. The filler is drawn for every reel.
void Slot60::PlanStopSymbol(int r, bool big, bool firstRespin, bool isDone) {
  const int filler = RandomPlainSymbol();
  // Coin reels count down each column in turn, while the server's cells count along the rows, so
  // the reel index can't be used for the extras.
  const int cell = CellOfCoinReel(r, big);
  const int landed =
      CoinLandsIn(cell, isDone) ? static_cast<int>(m_bonusResult->extras.Get(cell)) : 0;
  if (firstRespin) {
    const int base = ResultIdOfCoinReel(*m_bonusResult, r, big);
    // A coin from the spin wins over one that lands in the same cell. Entries are appended here,
    // so reels must be planned in order from 0 for the index to equal the reel.
    StopCoinReelSymbolList.push_back(IsCoin(base) ? base : (landed != 0 ? landed : filler));
  } else if (int& entry = StopCoinReelSymbolList.at(r); !IsCoin(entry)) {
    // Reached only for an entry without a coin: an 8 from the last respin is replaced, an 8192
    // stays to the end.
    entry = landed != 0 ? landed : filler;
  }
}

// No coin lands on the big centre, which keeps what the spin showed there.
void Slot60::CreateBigStopReelStrips(bool isDone) {
  const bool firstRespin = StopCoinReelSymbolList.empty();
  for (int r = 0; r < BIG_COIN_CELLS; ++r) {
    if (r != BIG_CENTRE_REEL) {
      PlanStopSymbol(r, /*big=*/true, firstRespin, isDone);
      continue;
    }
    // With this one, each big respin makes seven draws, one for each reel, whatever the reels
    // hold.
    RandomPlainSymbol();  // Its filler is drawn too, and not used.
    // Even though the centre is never planned, it needs its entry on the first respin; without it
    // the entries of the right column would move down by one.
    if (firstRespin) {
      StopCoinReelSymbolList.push_back(ResultIdOfCoinReel(*m_bonusResult, r, /*big=*/true));
    }
  }
}

void Slot60::SetCoinReelStrips(const ReelStripsHelper& strips) {
  for (int r = 0; r < m_ReelController->GetCount() && r < std::ssize(StopCoinReelSymbolList); ++r) {
    // Each reel shows a single cell, so its strip is made from the one id where it has to stop.
    // Held reels get a strip too, carrying their own coin.
    SymbolIdList = {StopCoinReelSymbolList[r]};
    const ReelStrips strip = OnSpinHandler(r, strips.CreateReelStrips(r, SymbolIdList));
    m_ReelController->GetReel(r).SetReelStrips(strip);
  }
}

Routine Slot60::StartAndStopSpin(std::span<const int> activeReels) {
  // Held reels have -1 in the array and so get no flag: they stand still while the others turn.
  m_ReelController->StartSpin(ActiveReelFlags(activeReels));
  co_await Seconds(kRespinSeconds);
  m_ReelController->StopSpin(/*forceStop=*/false);
  // StopSpin only begins the stop. The next respin replaces symbols on these reels, so this waits
  // until none of them turns.
  co_await While([this] { return m_ReelController->IsSpin(); });
}

int Slot60::ResultIdOfCoinReel(const SpinResult& result, int reel, bool big) const {
  const auto at = [&](int column, int row) {
    return result.symbols.Has(column) ? result.symbols[column].Get(row) : 0;
  };
  // On the small grid each column of the result has three reels: reel 7 is column 2, row 1. The
  // big grid has seven, 0 to 2 for the left column, 3 for the centre and 4 to 6 for the right one,
  // so reel 5 is column 2, row 1 of a result with three columns.
  if (!big) return at(reel / 3, reel % 3);
  if (reel < BIG_CENTRE_REEL) return at(0, reel);
  if (reel == BIG_CENTRE_REEL) return at(1, 0);
  return at(2, reel - BIG_CENTRE_REEL - 1);
}

// An answer without the GRAND's amount, or with none to pay, has not reached it.
bool Slot60::ReachesGrand(const SpinResult& result) const {
  return result.progs.Has(GRAND) && result.progs[GRAND] != 0 &&
         result.totalWinCoin >= result.progs[GRAND];
}

Coins Slot60::Prog(int jackpot) const {
  return m_bonusResult ? m_bonusResult->progs.Get(jackpot) : 0;
}

// ---- The collection

// Reel by reel of the coin grid: value coins add their multiple of the bet, and jackpot coins
// their jackpot with a 13-second count that a stop cuts short, and the jackpot's popup.
Routine Slot60::ShowCollectCoin() {
  const SpinResult result = *m_bonusResult;
  const Coins earn = SpinEarn(result);
  // What the win meter already counts before the first coin: each step below shows this plus the
  // coins collected so far. In free spins it is worked out again from the total of the run.
  Coins spinWin =
      winCoinsType == ResultWincoinsType::PAYLINES ? result.totalWinCoinExceptNotExistLine : earn;
  if (model->isFreeSpin.Get()) {
    spinWin = CoinsLessPlus(model->totalFreespinWinCoin.Get(), earn, spinWin);
  }
  const Ref<Node> effect = TopInfoPart(kBonusEffect);
  const auto playEffect = [&effect] {
    if (!effect) return;
    effect->SetActive(true);
    if (const Ref<Skeleton> skeleton = effect->Get<Skeleton>()) {
      skeleton->Reset();
      skeleton->Play("win");
    }
  };
  if (effect) effect->SetLocalPosition(kEffectWhileCollecting);
  bonusTotalCoin = 0;
  if (GetEdition().collectTotalStartsAtOne) UpdateInfoText(0, kTotalShownAtOnce, 0);

  // Only coins that pay make the loop wait; the other reels are passed in the same frame.
  for (int i = 0; i < m_ReelController->GetCount(); ++i) {
    Symbol& symbol = m_ReelController->GetReel(i).GetSymbol(0);
    PlaySound("CoinCountSFX", {.volume = kCoinCountVolume});
    const int id = symbol.ID();
    // Ids from 4000 to 16385 are judged as jackpot coins alone, so a coin that pays a multiple of
    // the bet has to have an id above them.
    if (id >= FIRST_COIN_INDEX && id <= LAST_JACKPOT_COIN_INDEX) {
      // A grand coin is placed only by the grand sequence; one here pays nothing.
      const std::optional<int> jackpot = JackpotOfCoin(id);
      if (!jackpot) continue;
      symbol.SetState(SymbolState::HIT);
      if (JackpotHUD) JackpotHUD->SetJackpotState(*jackpot);
      const Coins amount = Prog(*jackpot);
      // Each jackpot coin adds the whole amount, so two MINI coins add it twice.
      bonusTotalCoin += amount;
      UpdateInfoText(kNoCoinSpinsShown, bonusTotalCoin, JACKPOT_SOUNT_PLAY_TIME);
      playEffect();
      OnWinSpin(spinWin + bonusTotalCoin, JACKPOT_SOUNT_PLAY_TIME);
      PlayMusic("GrandJackpotBGM");
      if (PopCoinPS) {
        PopCoinPS->Stop();
        PopCoinPS->GetNode().SetActive(true);
        PopCoinPS->Play();
      }
      // Cleared just before the count, so that a stop used on an earlier coin does not cut this
      // one short.
      m_IsStepSkip = false;
      for (float waited = 0; waited < JACKPOT_SOUNT_PLAY_TIME && !m_IsStepSkip;
           waited += Clock::Delta()) {
        co_await NextFrame();
      }
      if (PopCoinPS) PopCoinPS->Stop();
      // If a stop ended the wait, both counts are still on their way; sending them to the same
      // totals over 0.1 s finishes them before the popup opens.
      UpdateInfoText(kNoCoinSpinsShown, bonusTotalCoin, kJackpotCatchUp);
      OnWinSpin(spinWin + bonusTotalCoin, kJackpotCatchUp);
      symbol.SetState(SymbolState::NORMAL);
      PlayMusic("BonusBgmSFX");
      co_await OpenJackpotPopup(amount, *jackpot);
      if (PopCoinPS) PopCoinPS->GetNode().SetActive(false);
      if (JackpotHUD) JackpotHUD->SetJackpotState(JackpotHUD::kNoTier);
    } else if (const Coins value = model->totalBet.Get() * slot60::CoinPayMultiple(id);
               value != 0) {
      symbol.SetState(SymbolState::HIT);
      // With a total bet of 1,000 and a multiple of 5 the coin adds 5,000. If it is the first and
      // spinWin is 2,000, the win meter goes to 7,000 and the total on the bar to 5,000.
      bonusTotalCoin += value;
      OnWinSpin(bonusTotalCoin + spinWin);
      UpdateInfoText(kNoCoinSpinsShown, bonusTotalCoin, kValueCoinCount);
      playEffect();
      PlayWinSFX();
      co_await Seconds(kValueCoinSeconds);
      StopWinSFX();
      PlayWinStopSFX();
      symbol.SetState(SymbolState::NORMAL);
    }
  }
  // The effect was moved for the collection only, and nothing else here puts it back.
  if (effect) effect->SetLocalPosition(kEffectAtRest);
}

// The board fills with grand coins, one cell after another.
Routine Slot60::ShowGrandJackpot(bool isDirect) {
  SoundManager::Instance().StopBGM();
  PlayMusic("GrandJackpotBGM");
  const SpinResult result = *m_bonusResult;
  const bool big = InBigLayout();
  // On the direct way the coin grid has been chosen but not shown yet.
  if (isDirect) {
    ShowGrid(m_ReelController, true);
    ShowGrid(backupReelController, false);
  }
  if (JackpotHUD) JackpotHUD->SetJackpotState(GRAND);
  const Coins amount = Prog(GRAND);
  UpdateInfoText(kNoCoinSpinsShown, amount, JACKPOT_SOUNT_PLAY_TIME);
  // The GRAND is shown alone: neither the pays of the spin nor the value of the coins is added to
  // it.
  OnWinSpin(amount, JACKPOT_SOUNT_PLAY_TIME);
  if (PopCoinPS) {
    PopCoinPS->Stop();
    PopCoinPS->GetNode().SetActive(true);
    PopCoinPS->Play();
  }
  const bool bigGrid = m_ReelController == BigCoinReelController;
  const int reels = m_ReelController->GetCount();
  if (isDirect) {
    // No respin has dressed the grid on the direct way, so it first gets the symbols of the spin,
    // which the grand coins then cover one by one.
    for (int i = 0; i < reels; ++i) {
      SetCoinSymbolText(
          m_ReelController->GetReel(i).ReplaceSymbol(0, ResultIdOfCoinReel(result, i, bigGrid)));
    }
  }
  // Without a respin the list is still empty: it gets an entry for every reel first.
  if (std::ssize(StopCoinReelSymbolList) < reels) StopCoinReelSymbolList.resize(reels, 0);
  for (int i = 0; i < reels; ++i) {
    // The big centre has a grand coin of its own, 4001; every other cell gets 4000.
    const int id = bigGrid && i == BIG_CENTRE_REEL ? GRAND_COIN_INDEX + 1 : GRAND_COIN_INDEX;
    Symbol& symbol = m_ReelController->GetReel(i).ReplaceSymbol(0, id);
    Slot60_VerticalSpin::SetSymbolDim(symbol, false);
    // CopySymbols fills the board from this list and not from the reels, so the grand coins must
    // be written here as well.
    StopCoinReelSymbolList[i] = id;
    symbol.SetState(SymbolState::HIT);
    // The coin stays lit for 1 s while the loop goes on: at 0.55 s a cell two neighbours are lit
    // together, at 1.04 s one goes out before the next lights up.
    DelayCall(kCoinsLitSeconds, {this, [lit = Ref<Symbol>(symbol)] {
                                   if (lit) lit->SetState(SymbolState::NORMAL);
                                 }});
    co_await Seconds(big ? kBigGrandCoinSeconds : kGrandCoinSeconds);
  }
  co_await ShowHitAndNormal();
  SoundManager::Instance().StopBGM();
  if (PopCoinPS) PopCoinPS->Stop();
  co_await OpenJackpotPopup(amount, GRAND);

  if (PopCoinPS) PopCoinPS->GetNode().SetActive(false);
  // The same return to the board as at the end of DoCoinFeature, which leaves right after this
  // routine and would otherwise stay on the coin grid.
  CopySymbols(*backupReelController);
  ShowGrid(backupReelController, true);
  ShowGrid(m_ReelController, false);
  UseGrid(backupReelController);
  UpdateInfoText(-1, 0, kCountSeconds);
  SetCoinSymbolState(SymbolState::ETC_1);
  PlayRunMusic(big);
}

Routine Slot60::ShowHitAndNormal() {
  const bool big = m_ReelController == BigCoinReelController;
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    Symbol& symbol = reel->GetSymbol(0);
    // Plain symbols are passed without a pause, so the wave takes as long as there are coins. On
    // the small grid, at 0.15 s a coin and 1 s lit, up to seven shine at once.
    if (!IsCoin(symbol.ID())) continue;
    symbol.SetState(SymbolState::HIT);
    DelayCall(kCoinsLitSeconds, {this, [lit = Ref<Symbol>(symbol)] {
                                   if (lit) lit->SetState(SymbolState::NORMAL);
                                 }});
    co_await Seconds(big ? kBigHitCoinSeconds : kHitCoinSeconds);
  }
  co_await Seconds(kAfterHitCoins);
}

// The coins that ended the bonus stand on the grid that was in play before it.
void Slot60::CopySymbols(ReelController& grid) {
  // The dimming from the respins is taken off every reel first, also where no symbol is replaced
  // below.
  for (const Ref<Reel>& reel : grid.Reels()) {
    if (const Ref<Slot60_VerticalSpin> spin = SpinOf(*reel)) {
      spin->isDim = false;
      spin->SetSymbolDim();
    }
  }
  const auto put = [&](int reel, int row, int entry) {
    // A reel, row or entry that does not exist is passed over, and so is an id of 0 or less, which
    // leaves the board's own symbol in place.
    if (reel >= grid.GetCount() || entry >= std::ssize(StopCoinReelSymbolList)) return;
    Reel& target = grid.GetReel(reel);
    if (row >= target.activeSymbolCount()) return;
    const int id = StopCoinReelSymbolList[entry];
    if (id <= 0) return;
    Symbol& symbol = target.ReplaceSymbol(row, id);
    Slot60_VerticalSpin::SetSymbolDim(symbol, false);
    SetCoinSymbolText(symbol);
  };
  const auto putColumn = [&](int reel, int firstEntry) {
    // The list runs from the top of a column down, but the rows of a reel count up from the
    // bottom: entry 6 goes to row 2 of reel 2, entry 7 to row 1 and entry 8 to row 0.
    for (int k = 0; k < 3; ++k) put(reel, 2 - k, firstEntry + k);  // From the top row down.
  };
  // The big board takes seven entries: 0 to 2 on the left reel, 3 on the single cell of the big
  // reel and 4 to 6 on the right one. Any other board takes three for each reel, from 3 x column
  // on.
  if (&grid == BigReelController.Get() && InBigLayout()) {
    putColumn(0, 0);
    put(1, 0, BIG_CENTRE_REEL);
    putColumn(2, BIG_CENTRE_REEL + 1);
    return;
  }
  for (int column = 0; column < grid.GetCount(); ++column) putColumn(column, 3 * column);
}

void Slot60::SetCoinSymbolText(Symbol& symbol) {
  slot60::WriteCoinValue(symbol, model->totalBet.Get(), /*writesDecoy=*/false);
}

void Slot60::SetCoinSymbolState(SymbolState state) {
  // Goes through every row, so it serves the three-row board as well as the one-cell grids.
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    for (int row = 0; row < reel->activeSymbolCount(); ++row) {
      Symbol& symbol = reel->GetSymbol(row);
      if (IsCoin(symbol.ID())) symbol.SetState(state);
    }
  }
}

void Slot60::ClearCoinFeatureSetup() {
  // List and marks are cleared together: a list emptied alone would leave reels held for coins
  // that no entry records.
  StopCoinReelSymbolList.clear();
  coinSpinActiveReel.fill(0);
  bigCoinSpinActiveReel.fill(0);
}

// ---- Its popups and music

Routine Slot60::OpenJackpotPopup(Coins winCoins, int jackpotState) {
  PlaySound("BonusJackpotPopupSFX");
  PlaySound("JakcpotPopupSFX");
  co_await ShowPopupWith<Slot60_JackpotPopup>(SLOT_JACKPOT_POPUP_ID,
                                              [winCoins, jackpotState](Slot60_JackpotPopup& popup) {
                                                popup.JACKPOT_STATE = jackpotState;
                                                popup.Init(winCoins, kPopupSeconds);
                                              });
}

Routine Slot60::OpenCoinBonusResultPopup(Coins winCoin) {
  PlaySound("TotalPopupSFX");
  SoundManager::Instance().StopBGM();
  // The bonus has no result popup of its own and uses the one of the free spins. The music stopped
  // above comes back only with PlayRunMusic at the end of DoCoinFeature.
  co_await ShowPopup<Slot60_FreeSpinsResultPopup>(SLOT_FREESPINSRESULT_POPUP_ID, winCoin,
                                                  model->totalBet.Get(), kPopupSeconds);
}

void Slot60::PlayMusic(std::string_view name) {
  SoundManager::Instance().PlayBGM(Sound(name).audioClip);
}

void Slot60::PlayRunMusic(bool inFreeSpins) {
  if (inFreeSpins) {
    PlayFreespinBGM();
  } else {
    PlayNormalBGM();
  }
}

}  // namespace lumora
