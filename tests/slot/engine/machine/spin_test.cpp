/*
 * Follows a spin from the bet through every state back to rest, and checks who may start, stop,
 * skip or leave one. The handler plays the server: it gives the scripted answers in order and logs
 * requests, payments and states. Small games derived from the machine override single hooks, to
 * record calls, to spin a second set of reels or to fail on purpose. An answer that cannot be read
 * or shown must end in one reported failure and no payment; a fault is recorded on top only when
 * the game's own code raised it.
 */
#include "framework/sound/sound_manager.h"
#include "platform/render/camera.h"
#include "platform/routines/signal.h"
#include "platform/scene/clock.h"
#include "platform/ui/canvas.h"
#include "tests/slot/engine/machine_test.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

using SpinTest = MachineTest;

TEST_F(SpinTest, EnteringSetsTheBetAndTheModeAndIgnoresAnEarlySpin) {
  Enter();
  // The machine has not come to rest yet, so the spin is dropped: nothing is paid, and the
  // callback is not even told of a refusal.
  m_machine->Spin({.onCompleteCallback = [] { ADD_FAILURE(); }});
  RunToRest();
  EXPECT_THAT(m_handler.TakeLog(),
              ElementsAre("bet 30", "state EnterState", "mode normal", "state IdleState"));
}

TEST_F(SpinTest, ALossGoesThroughEveryState) {
  EnterAndRest();
  m_handler.Script();
  Play();
  EXPECT_THAT(m_handler.TakeLog(), ElementsAre("pay 30", "request spin", "state SpinState", "win 0",
                                               "state EndSpinState", "state ResultState", "earn 0",
                                               "state EndResultState", "state IdleState"));
  EXPECT_EQ(m_handler.coins, 970u);
  EXPECT_EQ(ShownIds(), (Cells{1, 2, 3, 2, 3, 1, 3, 1, 2}));
}

TEST_F(SpinTest, ASpinIsRefusedWhileReelsTurnOrWithoutCoins) {
  EnterAndRest();
  std::vector<bool> outcomes;
  const SpinOptions options{.onCompleteCallback = {this, [&](bool ok) { outcomes.push_back(ok); }}};
  // Enough for one bet of 30, which leaves 29. The second call is refused at once because the
  // reels turn, so its false comes before the first call's true; the third lacks the coins and
  // brings up the offer.
  m_handler.coins = 59;
  m_handler.Script();
  m_machine->Spin(options);
  m_machine->Spin(options);
  RunToRest();
  m_machine->Spin(options);
  EXPECT_THAT(outcomes, ElementsAre(false, true, false));
  EXPECT_THAT(m_handler.TakeLog({"pay", "request", "offer"}),
              ElementsAre("pay 30", "request spin", "offer coins"));
  EXPECT_FALSE(m_machine->reelController()->IsSpin());
}

TEST_F(SpinTest, AutoSpinEndsWhenTheCoinsDo) {
  EnterAndRest();
  // Two bets fit, 70 - 30 - 30 = 10. The third attempt makes the offer and switches the auto spin
  // off, with 8 of its 10 spins left over.
  m_handler.coins = 70;
  m_handler.Script();
  m_handler.Script();
  m_model.autoSpinCnt.Set(10);
  m_model.activateAutoSpin.Set(true);
  RunToRest();
  Step(2);

  std::vector<std::string> expected;
  for (int spin = 0; spin < 2; ++spin) {
    expected.insert(expected.end(),
                    {"pay 30", "request auto spin", "state SpinState", "state EndSpinState",
                     "state ResultState", "earn 0", "state EndResultState", "state IdleState"});
  }
  expected.insert(expected.end(), {"offer coins", "state IdleState"});
  EXPECT_THAT(m_handler.TakeLog({"pay", "request", "offer", "state", "earn"}),
              testing::ElementsAreArray(expected));
  EXPECT_FALSE(m_model.activateAutoSpin.Get());
  EXPECT_EQ(m_model.autoSpinCnt.Get(), 8);
  EXPECT_EQ(m_handler.coins, 10u);
}

class StopLogger : public SlotMachine {
 public:
  std::vector<std::string> stops;
  std::vector<int64_t> landingFrames;

 private:
  void OnStopHandler() override { stops.push_back("stop"); }
  void OnForceStopHandler() override { stops.push_back("forced"); }
  // Records the frame in which each reel lands, so that a test can measure how far apart the
  // landings are.
  void OnReelSlowdownEndHandler(int, Reel&) override { landingFrames.push_back(Clock::Frame()); }
};

TEST_F(SpinTest, AForcedStopLandsAllReelsTogetherButNotBeforeTheAnswer) {
  StopLogger& game = AddMachine<StopLogger>();
  EnterAndRest();
  const auto playWithStop = [&] {
    game.stops.clear();
    game.landingFrames.clear();
    m_handler.Script(R"("syms": [0, 1, 2, 3, 4, 5, 6, 0, 1], "pays": [)" + LinePay(0, 50) + "]");
    game.Spin();
    // This stop comes before the answer, when the reels do not know yet where to land, so it must
    // not force them. The one after twice the latency finds the answer there.
    game.StopSpin(true);
    EXPECT_FALSE(game.reelController()->IsForceStop());
    RunFor(2 * ScriptedHandler::kLatency);
    game.StopSpin(true);
    RunToRest();
    EXPECT_EQ(ShownIds(), (Cells{0, 1, 2, 3, 4, 5, 6, 0, 1}));
    EXPECT_THAT(m_handler.TakeLog({"pay", "earn"}), ElementsAre("pay 30", "earn 50"));
    return game.landingFrames.at(2) - game.landingFrames.at(0);
  };

  // At most two frames lie between the first reel and the last when the stop is forced. With
  // ignoreForceStop they land one after another, over more than 20 frames, and the forced hook is
  // not called.
  EXPECT_LE(playWithStop(), 2);
  EXPECT_THAT(game.stops, ElementsAre("stop", "forced"));

  game.ignoreForceStop = true;
  EXPECT_GT(playWithStop(), 20);
  EXPECT_THAT(game.stops, ElementsAre("stop"));
}

TEST_F(SpinTest, ASpinOfNoReelWaitsForItsAnswerAndIsPaid) {
  EnterAndRest();
  const Cells before = ShownIds();
  m_handler.Script(R"("pays": [{"line": -1, "pay": 40}])");
  // No reel turns, so no landing can end the spin: it has to wait for the answer itself. The win
  // is paid, and the board stays as it was.
  m_machine->Spin({.reelIndexFlag = kNoReels});
  RunToRest();
  EXPECT_THAT(m_handler.TakeLog({"pay", "earn"}), ElementsAre("pay 30", "earn 40"));
  EXPECT_EQ(ShownIds(), before);
}

// Asks for a choice in the middle of its result, and spins the answer on a second set of reels.
class ChoiceGame : public SlotMachine {
 public:
  void SetUpBonusReels(ReelController& reels) {
    GiveFirstStrips(reels);
    reels.Init();
    m_bonusReels = reels;
  }

 private:
  Routine ResultState() override {
    // Keeps a copy of its own, because the nested spin below puts a new result into the model
    // before this one has been settled.
    const SpinResult result = TakeResult();
    if (result.fiveKind > 0) {
      const Reply<Json> answer;
      RequestSlotChoice(2, answer.Setter<const Json&>());
      co_await answer;
      // The reels are swapped before Spin, so that the second answer lands on the bonus set. That
      // spin is given its answer and has automatic payment off, so it makes no request and costs
      // no second bet. Its answer has no fivekind, which ends the nesting.
      m_ReelController = m_bonusReels;
      Spin({.enableAutoPay = false, .jsonData = answer.Get()});
    }
    co_await SettleResult(result);
  }

  Ref<ReelController> m_bonusReels;
};

TEST_F(SpinTest, AGameMaySpinOtherReelsFromInsideItsResult) {
  ChoiceGame& game = AddMachine<ChoiceGame>();
  EnterAndRest();
  game.SetUpBonusReels(AddReels(game.GetNode()));
  m_handler.Script(R"("fivekind": 1, "pays": [)" + LinePay(0, 20) + "]");
  m_handler.Script(R"("syms": [3, 3, 3, 2, 2, 2, 1, 1, 1], "pays": [)" + LinePay(1, 70) + "]");
  Play();
  EXPECT_THAT(m_handler.TakeLog({"pay", "request", "earn"}),
              ElementsAre("pay 30", "request spin", "request choice 2", "earn 20", "earn 70"));
  EXPECT_EQ(ShownIds(), (Cells{3, 3, 3, 2, 2, 2, 1, 1, 1}));
}

class OwnSpinHandler : public SlotMachine {
  // Replaces the machine's handling of the answer and never calls the callback. A refused answer
  // must be reported even so, and the throw comes after the strips are set, when the reels could
  // already land.
  void SpinHandler(const Json& jsonData, Callback<bool>) override {
    if (model->ParseSpinData(jsonData)) SetResultStrips();
    if (jsonData.Has("upset")) throw Fault("the game cannot make sense of it");
  }
};

struct UnplayableAnswer {
  const char* members;
  bool isFault = false;
};

class UnplayableAnswerTest : public MachineTest,
                             public testing::WithParamInterface<UnplayableAnswer> {};

TEST_P(UnplayableAnswerTest, IsReportedOnceAndNeverPaid) {
  AddMachine<OwnSpinHandler>();
  EnterAndRest();
  // A good spin first, so that the case with the same ts is a repeat of an answer already played.
  m_handler.Script(R"("ts": 500)");
  Play();
  m_handler.TakeLog();

  // Each bad answer also carries a win of 50, so a payment made by mistake would show up as
  // "earn". The parentheses build a std::string first; two plain literals could not be added.
  m_handler.Script(GetParam().members + (R"(, "pays": [)" + LinePay(0, 50) + "]"));
  m_machine->Spin();
  RunFor(1);
  // A forced stop after the failure must not bring the spin back to life or cause a second report.
  m_machine->StopSpin(true);
  RunFor(10);
  EXPECT_THAT(m_handler.TakeLog({"failure", "earn"}), ElementsAre(StartsWith("failure The ")));
  EXPECT_THAT(TakeFaults(), SizeIs(GetParam().isFault ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(
    , UnplayableAnswerTest,
    testing::Values(UnplayableAnswer{R"("kind": 8)"}, UnplayableAnswer{R"("ts": 500)"},
                    UnplayableAnswer{R"("syms": [])"}, UnplayableAnswer{R"("freeindx": "text")"},
                    UnplayableAnswer{R"("totwin": -5)"}, UnplayableAnswer{R"("upset": 1)", true}));

TEST_F(SpinTest, AnAnswerWithoutContentIsReported) {
  EnterAndRest();
  m_handler.ScriptEmptyAnswer();
  m_machine->Spin({.onCompleteCallback = [] { ADD_FAILURE(); }});
  RunFor(1);
  EXPECT_THAT(m_handler.TakeLog({"failure"}), SizeIs(1));
}

// A board that names a symbol the game does not have was damaged on its way: the answer fails as
// one that cannot be read, and is never paid. It is no fault of the game's. The model refuses it.
TEST_F(SpinTest, ABoardWithASymbolTheGameLacksFailsTheAnswer) {
  EnterAndRest();
  m_handler.Script(R"("syms": [1, 1, 1, 1, 1, 1, 1, 1, 99], "pays": [)" + LinePay(0, 50) + "]");
  m_machine->Spin();
  RunFor(10);
  EXPECT_THAT(m_handler.TakeLog({"failure", "earn"}),
              ElementsAre("failure The result of the spin could not be read."));
  EXPECT_THAT(TakeFaults(), SizeIs(0));
}

// For a game whose boards carry ids of its own making, the reels refuse what they cannot show.
TEST_F(SpinTest, ABoardOfOwnIdsWithASymbolTheGameLacksFailsTheAnswer) {
  m_model.boardNamesSymbols = false;
  EnterAndRest();
  m_handler.Script(R"("syms": [1, 1, 1, 1, 1, 1, 1, 1, 99], "pays": [)" + LinePay(0, 50) + "]");
  m_machine->Spin();
  RunFor(10);
  EXPECT_THAT(m_handler.TakeLog({"failure", "earn"}),
              ElementsAre("failure The result of the spin names a symbol that the game does not "
                          "have."));
  EXPECT_THAT(TakeFaults(), SizeIs(0));
}

// A damaged counter of an earlier answer can leave the game in a mode that has no strips: the next
// answer fails as one that cannot be shown, and is no fault of the game's.
class ModeSwitcher : public SlotMachine {
 public:
  using SlotMachine::SetMode;
};

TEST_F(SpinTest, AnAnswerInAModeWithoutStripsFailsTheAnswer) {
  ModeSwitcher& game = AddMachine<ModeSwitcher>();
  EnterAndRest();
  game.SetMode("nowhere");
  m_handler.Script(R"("pays": [)" + LinePay(0, 50) + "]");
  m_machine->Spin();
  RunFor(10);
  EXPECT_THAT(m_handler.TakeLog({"failure", "earn"}),
              ElementsAre("failure The result of the spin comes in a mode that the game does not "
                          "have."));
  EXPECT_THAT(TakeFaults(), SizeIs(0));
}

class BrokenGame : public SlotMachine {
  Routine BucksCoroutine(SpinResult result) override {
    // The scripted answer has no extras, so reading the first one raises a fault inside
    // ResultState. It comes before the payment, which is why no "earn" follows, and the report
    // names the state.
    co_await Seconds(static_cast<float>(result.extras[0]));
  }
};

TEST_F(SpinTest, AFaultInAStateIsReportedAndEndsThePlay) {
  AddMachine<BrokenGame>();
  EnterAndRest();
  m_handler.Script();
  m_machine->Spin();
  RunFor(10);
  EXPECT_THAT(m_handler.TakeLog({"failure", "earn"}),
              ElementsAre("failure The game has stopped working (ResultState)."));
  EXPECT_THAT(TakeFaults(), SizeIs(1));
}

struct Interlude : Object {
  Routine Run() {
    started = true;
    co_await finished;
  }
  bool started = false;
  Signal finished;
};

TEST_F(SpinTest, TheLastInterludeAndAHeldTransitionKeepTheNextStateBack) {
  EnterAndRest();
  Interlude first, last;
  // Both are subscribed, but only the last one runs, and the machine stays in EndResultState until
  // its signal is set, however long that takes.
  m_machine->OnInterludeEndResult.Subscribe(&first, &Interlude::Run);
  m_machine->OnInterludeEndResult.Subscribe(&last, &Interlude::Run);
  m_handler.Script();
  m_machine->Spin();
  RunFor(10);
  EXPECT_EQ(m_handler.TakeLog().back(), "state EndResultState");
  EXPECT_FALSE(first.started);

  // With the flag set, the machine already gives IdleState as its current state but does not enter
  // it, so the log stays empty. One step after the flag is cleared the state is entered and
  // logged.
  m_machine->preventStateTransition = true;
  last.finished.Set();
  Step(5);
  EXPECT_EQ(m_machine->GetCurrentState(), SlotState::IdleState);
  EXPECT_THAT(m_handler.TakeLog(), IsEmpty());
  m_machine->preventStateTransition = false;
  Step();
  EXPECT_THAT(m_handler.TakeLog(), ElementsAre("state IdleState"));
}

TEST_F(SpinTest, BetsStayWithinTheOnesOnOffer) {
  EnterAndRest();
  m_model.betCount = 3;
  struct Case {
    Coins bet, previous, next;
  };
  // The logged bet is the chosen one times betCount, so 5 gives 15. At 5 there is no lower step
  // and at 20 no higher one, so the bet stays; 50 goes down to 20 but no further up. 15 lies on no
  // step and gives 5 both ways.
  for (const Case each : {Case{5, 5, 10}, {10, 5, 20}, {20, 10, 20}, {50, 20, 50}, {15, 5, 5}}) {
    m_machine->SetBet(each.bet);
    EXPECT_THAT(m_handler.TakeLog(), ElementsAre("bet " + std::to_string(each.bet * 3)));
    EXPECT_EQ(m_machine->GetPrevBet(), each.previous) << each.bet;
    EXPECT_EQ(m_machine->GetNextBet(), each.next) << each.bet;
  }
}

TEST_F(SpinTest, LeavingARunNeedsTheHandlersConsentUnlessItIsForced) {
  AddMachine().freespinBGM = SoundClip::Silence(5);
  Enter(R"("freegame": 1, "freespin": 5, "freeindx": 2)");
  m_handler.TakeLog();
  m_machine->Exit(false);
  EXPECT_THAT(m_handler.TakeLog(), ElementsAre("request give-up"));
  EXPECT_TRUE(SoundManager::Instance().HasBGM());

  // Until now there was no answer to the request, so the game stayed and its music played on. An
  // empty object is enough as consent; a forced exit does not ask for any.
  m_handler.giveUpAnswer = JsonObject{};
  m_machine->Exit(false);
  EXPECT_THAT(m_handler.TakeLog(), ElementsAre("request give-up", "exit"));
  EXPECT_FALSE(SoundManager::Instance().HasBGM());

  m_machine->Exit(true);
  EXPECT_THAT(m_handler.TakeLog(), ElementsAre("request leave", "exit"));
}

TEST_F(SpinTest, AGameWithItsOwnScreenTellsTheSharedOneNothing) {
  // Set before entering, since the first bet would be logged there. The payment still goes through
  // the handler, because the coins do not belong to the screen.
  m_asset.general.includeSlotUI = true;
  Enter();
  RunToRest();
  m_handler.Script(R"("pays": [)" + LinePay(0, 50) + "]");
  Play();
  EXPECT_THAT(m_handler.TakeLog({"bet", "win", "earn"}), ElementsAre("earn 50"));
}

TEST_F(SpinTest, MysterySymbolsCanBeDrawnAgainForEverySpin) {
  constexpr int kMystery = 20;
  m_asset.mysterySymbolList.push_back({.id = kMystery, .symbolIdList = {1}});
  AddMachine().randomizeMysterySymbolsType = RandomMysterySymbolsType::EVERY;
  EnterAndRest();
  for (const int id : {1, 2}) {
    // An entry in the list is one higher than the id it shows: 2 shows symbol 1, and 3 shows
    // symbol 2. Changing it between spins proves that the symbol is drawn anew.
    m_model.mysterySymbolsList()[0].symbolIdList = {id + 1};
    m_handler.Script(R"("syms": [20, 0, 0, 0, 0, 0, 0, 0, 0])");
    Play();
    EXPECT_EQ(ShownIds()[0], id);
  }
}

// Off any canvas, a child with a canvas of its own stays and its content moves; every other child
// moves itself, and the cameras move the other way.
TEST_F(SpinTest, TheTourneyShiftMovesContentAndCamerasOppositeWays) {
  Node& machine = AddMachine().GetNode();
  Node& camera = Node::Create("Camera", machine);
  camera.Add<Camera>().orthographicSize = 7.5f;
  Node& canvas = Node::Create("Canvas", machine);
  canvas.Add<Canvas>();
  const Node& banner = Node::Create("Banner", canvas);
  const Node& reels = *machine.Find("Reels");

  // The shift is over within 1.1 seconds. The content goes 80 to the left, while the camera, with
  // an orthographicSize of 7.5, ends up 1.6 to the right; toggling back returns the content to 0.
  m_machine->TourneyToggle(true);
  RunFor(1.1);
  EXPECT_FLOAT_EQ(banner.LocalPosition().x, -80);
  EXPECT_FLOAT_EQ(reels.LocalPosition().x, -80);
  EXPECT_FLOAT_EQ(camera.WorldPosition().x, 1.6f);

  m_machine->TourneyToggle(false);
  RunFor(1.1);
  EXPECT_FLOAT_EQ(banner.LocalPosition().x, 0);
  EXPECT_FLOAT_EQ(reels.LocalPosition().x, 0);
}

}  // namespace
}  // namespace lumora
