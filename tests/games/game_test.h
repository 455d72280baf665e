#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/counting/animated_number_count.h"
#include "framework/popups/popup_manager.h"
#include "slot/engine/machine/slot_machine.h"
#include "slot/engine/model/slot_model.h"
#include "slot/kit/popups/show_popup.h"
#include "tests/slot/engine/scripted_handler.h"
#include "tests/slot/engine/shown_board.h"
#include "tests/support/framework_test.h"

namespace lumora {

// A game from its own bundle, played against a `ScriptedHandler`. Its lines are its rows from the
// top, and the line bet is 10. This is for the rules that a round cannot see.
class GameTest : public FrameworkTest {
 protected:
  using Cells = std::vector<int>;  // In the server's order.

  // `members` are added to the enter answer. A high-roller kind plays its edition's class.
  void Enter(int kind, const std::string& members = "");
  // The same as far as the machine's `Enter`, without waiting for anything after it.
  void StartEntering(int kind, const std::string& members = "");
  // Starts a spin whose answer has this board and these further members.
  void SpinTo(const Cells& board, const std::string& members = "");
  void RunToState(SlotState state);
  // Enters a run of `spins` free spins at its last spin, with no board kept from before the run,
  // plays that spin to `board`, and closes the run's result popup 1.5 s after it shows.
  template <class ResultPopup>
  void EndAResumedRunWithoutASavedBoard(int kind, int spins, const Cells& board) {
    ResumeAtTheLastSpin(kind, spins, board);
    const auto result = [] { return PopupManager::Instance().GetPopup<ResultPopup>(); };
    ASSERT_TRUE(RunUntil([&] { return bool(result()); }, 30)) << "the run's result";
    RunFor(1.5);
    result()->Close();
    ASSERT_TRUE(RunUntil([&] { return !result(); }, 10));
    RunFor(0.1);
  }

  // Shows the run's result popup cached as `id` for a run that won nothing against a bet of 100,
  // closes it, and shows it again for a run that won 500. Gives the second showing's counter
  // 0.3 s after it was asked for; the popup is still up.
  template <class ResultPopup>
  Ref<AnimatedNumberCount> ResultCounterAfterARunThatWonNothing(const std::string& id) {
    const auto show = [&](Coins coins) -> Ref<Popup> {
      m_machine->StartRoutine(ShowPopup<ResultPopup>(id, coins, Coins{100}, 30.0f));
      RunFor(0.3f);
      return PopupManager::Instance().GetPopup<ResultPopup>();
    };
    const Ref<Popup> none = show(0);
    if (!none) return {};
    none->Close();
    RunFor(1.5f);
    const Ref<Popup> won = show(500);
    if (!won) return {};
    return won->GetNode().GetInChildren<AnimatedNumberCount>();
  }

  // Starts `showing`, a run's start popup, and closes the popup 1.1 s in: its button "Start" goes
  // at once, while the popup is still fading out, and the popup is gone within a second.
  template <class StartPopup>
  void ExpectTheStartButtonGoesBeforeTheFade(Routine showing) {
    const RoutineHandle shows = m_machine->StartRoutine(std::move(showing));
    RunFor(1.1f);
    const Ref<Popup> popup = PopupManager::Instance().GetPopup<StartPopup>();
    ASSERT_TRUE(popup);
    const Ref<Node> start = popup->GetNode().Find("Body/Panel/Start");
    ASSERT_TRUE(start);
    EXPECT_TRUE(start->IsActiveSelf());
    popup->Close();
    RunFor(0.05f);
    EXPECT_TRUE(shows.IsRunning()) << "still fading";
    EXPECT_FALSE(start->IsActiveSelf());
    EXPECT_TRUE(RunUntil([&shows] { return !shows.IsRunning(); }, 1));
  }

  Cells ShownIds() const { return shown::Ids(*m_machine); }
  Cells CellsIn(SymbolState state) const { return shown::CellsIn(*m_machine, state); }
  // Of a sound of the machine, by its name in `sounds` or its field, or of an entry of a list.
  bool IsPlaying(std::string_view field) const;
  bool IsPlaying(std::string_view field, int index) const;
  // The names of a popup's buttons that are shown, in their order.
  static std::vector<std::string> ShownButtons(const Node& popup);
  // Whether the popup's button of that name takes presses.
  static bool IsButtonUsable(const Node& popup, std::string_view name);
  // Shows a popup and names the animation on its "Body" skeleton at 0.2 s and at 3.2 s ("" for
  // none); then closes it.
  std::vector<std::string> BodyClipsWhileShowing(Routine showing);
  // That the game keeps these popups cached under these ids, and drops them when it is left.
  void ExpectPopupsKeptUntilExit(std::initializer_list<std::string_view> ids);
  // Signs the player in through the local social network, with a request client, so that a share
  // waits for its answer.
  void SignInWithSharesThatWait();

  SlotModel m_model;
  ScriptedHandler m_handler;
  Ref<SlotMachine> m_machine;
  // Changes the machine's settings, as its template would, before it is initialised.
  std::function<void(SlotMachine&)> m_beforeInit;

 private:
  void ResumeAtTheLastSpin(int kind, int spins, const Cells& board);
  void* FieldOfMachine(std::string_view name) const;
};

}  // namespace lumora
