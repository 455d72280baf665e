/*
 * Carries a game from its bundle to a playable state and gives tests ways to drive and inspect it.
 * Entering loads the bundle, fills the model, scripts the server's enter answer, then builds and
 * starts the machine; later spins are scripted on the same handler before the machine asks for
 * them. The model, handler and machine are shared by the helpers, so a game must be entered before
 * the others are used. Time moves only as the helpers run it.
 */
#include "tests/games/game_test.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/core/requests/lm_http.h"
#include "app/net/facebook/my_fb.h"
#include "app/net/user/user.h"
#include "framework/popups/popup_manager.h"
#include "platform/animation/skeleton.h"
#include "platform/services/facebook.h"
#include "platform/services/local/local_facebook.h"
#include "platform/services/local/local_services.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "slot/app/scene/machine_template.h"
#include "slot/engine/model/slot_data_list.h"
#include "slot/engine/model/slot_util.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

Json RowsAsLines(Board board) {
  Json lines = JsonArray{};
  for (int row = 0; row < board.rows; ++row) {
    Json line = JsonArray{};
    for (int reel = 0; reel < board.columns; ++reel) line.Push(row * board.columns + reel);
    lines.Push(line);
  }
  return lines;
}

}  // namespace

void GameTest::Enter(int kind, const std::string& members) {
  StartEntering(kind, members);
  // A failed ASSERT leaves only the function it is in, so without this check the code below would
  // go on with no machine.
  if (testing::Test::HasFatalFailure()) return;
  RunFor(1);
  // A run spins by itself, and a choice that the server waits for is offered.
  const bool goesOn =
      m_model.HasUnfinishedRun() || m_model.freeGame.Get() == BaseSlotModel::FreegameType::CHOICE;
  // A resumed run or an open choice does not come to rest by itself, so waiting for the idle state
  // would fail.
  if (!goesOn) RunToState(SlotState::IdleState);
  // Drops what entering logged, so that a test sees just what its own steps cause.
  m_handler.TakeLog();
}

void GameTest::StartEntering(int kind, const std::string& members) {
  const std::string bundleName = SlotUtil::GetAssetBundleName(kind);
  const std::shared_ptr<Bundle> bundle = LoadBundle(bundleName);
  AssetBundleManager::Instance().AddAssetBundleInfo(bundleName, bundle, bundle->Names());
  // The slot scene gives the data the kind entered, which the bundle of an edition does not hold.
  SlotDataInfo data = bundle->Data<SlotDataInfo>("SlotDataInfo");
  // `data` is a local copy, so the kind set here does not alter the bundle's own data.
  data.general.kind = kind;
  m_model.Init(data, bundleName, m_handler.coins, 100);

  const Json lines =
      JsonObject{{"payline", m_model.reelRow()}, {"paylines", RowsAsLines(m_model.board())}};
  m_handler.enterAnswer = WithMembers(
      WithMembers(lines, R"("betrange": [{"unlockLevel": 1000, "betIndex": 0, "bets": [10, 20]}])"),
      members);
  m_handler.plainSpin = JsonObject{{"kind", kind}, {"bet", 10}};
  ASSERT_TRUE(m_model.ParseEnterData(m_handler.enterAnswer));
  m_model.SetPrevBetRange(1, true);

  m_machine =
      Instantiate(*MachineTemplate(*bundle, /*isPad=*/false, SlotDataListItem::IsVIpSlot(kind)))
          .Get<SlotMachine>();
  // The hook needs the built machine but must come before `Init`, which may already use the
  // settings it changes.
  if (m_beforeInit) m_beforeInit(*m_machine);
  m_machine->Init(m_model, m_handler, m_handler);
  m_machine->Enter();
}

// The answer is scripted before the spin asks for it. On return the spin is still under way, so a
// test must run on to see its outcome. The comma is added only when there are further members,
// which keeps the JSON valid.
void GameTest::SpinTo(const Cells& board, const std::string& members) {
  RunToState(SlotState::IdleState);
  m_handler.Script(fmt::format(R"("syms": [{}]{}{})", fmt::join(board, ","),
                               members.empty() ? "" : ",", members));
  m_machine->Spin();
  RunToState(SlotState::SpinState);
}

// For 8 spins the run is entered at index 7, so the machine asks for the next spin by itself. That
// waiting request is answered with index 8 of 8, which ends the run.
void GameTest::ResumeAtTheLastSpin(int kind, int spins, const Cells& board) {
  Enter(kind, fmt::format(R"("freegame": 1, "freespin": {}, "freeindx": {})", spins, spins - 1));
  m_handler.AnswerWaiting(
      fmt::format(R"("syms": [{}], "freegame": 1, "freespin": {}, "freeindx": {})",
                  fmt::join(board, ","), spins, spins));
}

// A timeout fails the test but returns to the caller as usual; a caller that must not go on has to
// check for the fatal failure.
void GameTest::RunToState(SlotState state) {
  ASSERT_TRUE(RunUntil([&] { return m_machine->GetCurrentState() == state; }));
}

// The address comes without its type, so the caller must cast it to the field's real one; nothing
// checks this. An unknown name throws, which shows up a misspelt field.
void* GameTest::FieldOfMachine(std::string_view name) const {
  for (const Binder::BoundField& field : Binder::FieldsOf(*m_machine)) {
    if (field.name == name) return field.address;
  }
  throw Fault(fmt::format("the machine has no field {}", name));
}

bool GameTest::IsPlaying(std::string_view field) const {
  // The machine's `sounds` come first; a name not found there is taken as a field, which must be a
  // single sound.
  if (m_machine->sounds.Has(field))
    return SoundManager::Instance().HasFX(m_machine->Sound(field).id);
  return SoundManager::Instance().HasFX(static_cast<SFXAudioClipInfo*>(FieldOfMachine(field))->id);
}

bool GameTest::IsPlaying(std::string_view field, int index) const {
  const SoundList& sounds = m_machine->sounds.Has(field)
                                ? m_machine->Sounds(field)
                                : *static_cast<SoundList*>(FieldOfMachine(field));
  // `at` throws for an index past the list, so a wrong index is not mistaken for silence.
  return SoundManager::Instance().HasFX(sounds.at(index).id);
}

std::vector<std::string> GameTest::ShownButtons(const Node& popup) {
  std::vector<std::string> shown;
  for (const Ref<Node>& button : popup.Find("Body/Panel/Buttons")->Children()) {
    // Looks at the button's own flag, so a button counts as shown even while a parent hides it.
    if (button->IsActiveSelf()) shown.push_back(button->Name());
  }
  return shown;
}

bool GameTest::IsButtonUsable(const Node& popup, std::string_view name) {
  const Ref<Node> button = popup.Find("Body/Panel/Buttons/" + std::string(name));
  // A missing button counts as unusable, so a false result does not prove that the button exists.
  return button && button->GetInChildren<Button>()->Interactable();
}

std::vector<std::string> GameTest::BodyClipsWhileShowing(Routine showing) {
  m_machine->StartRoutine(std::move(showing));
  std::vector<std::string> seen;
  // The steps add up: 0.2 s, then 3.0 s more, makes 3.2 s.
  for (const double step : {0.2, 3.0}) {
    RunFor(step);
    // Takes the popup at index 0, so no other popup may be open when this is called.
    const auto current =
        PopupManager::Instance().GetPopup(0)->GetNode().Find("Body")->Get<Skeleton>()->Current();
    seen.push_back(current ? current->Name() : "");
  }
  PopupManager::Instance().GetPopup(0)->Close();
  RunFor(1);
  return seen;
}

void GameTest::ExpectPopupsKeptUntilExit(std::initializer_list<std::string_view> ids) {
  PopupManager& popups = PopupManager::Instance();
  // Checked before leaving as well; otherwise a misspelt id would pass the second check, as it is
  // never cached.
  for (const std::string_view id : ids) EXPECT_TRUE(popups.HasCachedPopup(std::string(id))) << id;
  m_machine->Exit(/*forceExit=*/true);
  RunFor(1);
  for (const std::string_view id : ids) EXPECT_FALSE(popups.HasCachedPopup(std::string(id))) << id;
}

void GameTest::SignInWithSharesThatWait() {
  Node::Create("Requests").Add<LMHTTP>().Init(kContentUrl, "1.0", 0);
  Service<Facebook>().Init({}, {}, {});
  RunFor(1);
  Local<LocalFacebook>().LogIn({}, {});
  // The login is answered over time, so it is awaited for up to a second before the user is given
  // the account's details.
  ASSERT_TRUE(RunUntil(MyFB::IsLogin, 1));
  User::Me().SetFBInfo(FBInfo{});
  ASSERT_FALSE(User::Me().IsGuest());
}

}  // namespace lumora
