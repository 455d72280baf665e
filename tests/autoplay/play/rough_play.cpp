#include "tests/autoplay/play/rough_play.h"

#include <fmt/format.h>

#include "app/core/requests/lm_http.h"
#include "app/net/store/saved_receipts.h"
#include "platform/device/launch_options.h"
#include "tests/autoplay/play/balance.h"
#include "tests/autoplay/play/seat.h"
#include "tests/autoplay/player.h"
#include "tests/autoplay/target.h"
#include "tests/support/shown_scene.h"

namespace lumora::autoplay {
namespace {

constexpr double kCalmSeconds = 1;
constexpr double kLongestStruggle = 3600;
constexpr int kMostVisitsInVain = 200;
constexpr double kAskServerEvery = 0.25;
constexpr float kLongestHesitation = 0.6f;

// When the client is killed in a run of the dealt round: after its trigger, at each choice, and
// once more on reaching `middle` answers.
struct Restarts {
  int kind = 0;
  std::string round;
  int middle = 0;
  int answersBefore = 0;  // Those that earlier launches got, in this run.
  double nextAsking = 0;
};

class RoughPlay {
 public:
  explicit RoughPlay(Session& session) : m_session(session), m_seat(session) {
    m_seat.visitors = Seat::Visitors::Accept;
  }

  // Goes through whatever comes, until the lobby or a game is at rest.
  void Recover() {
    const double start = m_session.Now();
    for (double calmSince = start; m_session.Now() - calmSince < kCalmSeconds; m_seat.Glance()) {
      if (RestartIfDue()) calmSince = m_session.Now();
      // Some alerts can only end the program. A person starts it again.
      if (Runtime::Current().IsQuitRequested()) m_session.Launch();
      // The pack's scene is left by its own buttons.
      if (IsSceneShown(Constants::Scene::CHALLENGE) && !m_session.popups.Top()) {
        for (const Ref<Node>& scene : Class("ChallengeScene").Find()) m_seat.habits.Prod(*scene);
      }
      if (!IsCalm()) calmSince = m_session.Now();
      if (m_session.Now() - start > kLongestStruggle) {
        m_session.Disappoint("waited for the lobby or a game to come to rest; " + Seat::Describe());
      }
    }
  }

  void Spin(int kind, const std::string& round = {}) {
    Recover();
    if (!round.empty()) m_round = {kind, round};
    NoteAnswers();
    for (int visits = 0; Seat::Kind() != kind; ++visits) {
      if (visits == kMostVisitsInVain) m_session.Disappoint("the game cannot be entered again");
      Service<LaunchOptions>().slotKind = kind;
      Lumora::Instance().EnterLaunchSlot();
      Recover();
    }
    if (!round.empty()) {
      m_session.house.DealNext(kind, round);
      if (m_restarts) m_restarts->answersBefore = 0;
    }
    m_seat.Spin();
  }

  void RestartInRuns(int kind, const std::string& round, int answers) {
    m_restarts = Restarts{.kind = kind, .round = round, .middle = m_session.whim.Range(2, answers)};
  }

  // The most answers that a run of the dealt round took, as far as the player has seen.
  int MostAnswers() {
    NoteAnswers();
    return m_mostAnswers;
  }

  // Each tap of the way by its button's name, which the player prefers to the button's rivals;
  // and the buttons that it leaves alone.
  void PreferTaps(const sandbox::Way& way) {
    for (const std::string& path : way.taps)
      m_seat.habits.preferredTaps.push_back(path.substr(path.find_last_of('/') + 1));
    m_seat.habits.untapped = way.untapped;
  }

  void ExpectRecovery(int kind) {
    m_session.saboteur.Stop();
    m_restarts.reset();
    Recover();
    if (kind != 0) ExpectPlayable(kind);
    // What the client credited during play, before a login tells it the balance again. A value
    // that the faults changed may have been an amount, which no client can tell from a true one;
    // an answer that the server gave and the client could not read may have paid what the client
    // never heard of; and a purchase is settled only at the next login. A gem stake taken ahead
    // of a request that the server never saw stays off the gems until an answer tells them, and
    // so does the coin stake of such a spin, whose failure ends the game: the lobby's answer that
    // would tell the coins may have failed too.
    const Saboteur& saboteur = m_session.saboteur;
    if (!saboteur.HasChangedValues() && !saboteur.HasUnreadAnswers() &&
        SavedReceipts::All().empty()) {
      ExpectSettled(m_session,
                    {.gems = saboteur.HasUnseenFailures(), .stakes = saboteur.UnseenStakes()});
    }

    Player player(m_session);
    player.LogIn();
    player.ClosePopups();
    player.WaitUntil("the server's verdict on every purchase",
                     [] { return SavedReceipts::All().empty(); });
    ExpectSettled(m_session);
  }

 private:
  bool IsCalm() const {
    if (!LMHTTP::Instance().IsIdle() || Lumora::Instance().IsSceneLoading()) return false;
    if (Seat::Kind() != 0) return m_seat.IsAtRest();
    return IsSceneShown(Constants::Scene::LOBBY) && !m_session.popups.Top() && !IsPopupComing();
  }

  void NoteAnswers() {
    if (m_round.second.empty()) return;
    const std::optional<sandbox::DealtRound> dealt = m_session.house.LastRound();
    if (dealt && dealt->kind == m_round.first && dealt->name == m_round.second)
      m_mostAnswers = std::max(m_mostAnswers, dealt->answers);
  }

  std::optional<sandbox::DealtRound> RunningRound() const {
    std::optional<sandbox::DealtRound> dealt = m_session.house.LastRound();
    if (!dealt || dealt->kind != m_restarts->kind || dealt->name != m_restarts->round ||
        dealt->state != sandbox::DealtRound::State::Running) {
      return std::nullopt;
    }
    return dealt;
  }

  // Kills the client and launches it into the game again, if the run has come so far.
  bool RestartIfDue() {
    if (!m_restarts || m_session.Now() < m_restarts->nextAsking) return false;
    Restarts& restarts = *m_restarts;
    restarts.nextAsking = m_session.Now() + kAskServerEvery;
    std::optional<sandbox::DealtRound> dealt = RunningRound();
    if (!dealt || dealt->answers <= restarts.answersBefore) return false;
    const bool isDue =
        restarts.answersBefore == 0 || dealt->awaitsChoice ||
        (restarts.answersBefore < restarts.middle && dealt->answers >= restarts.middle);
    if (!isDue) return false;

    m_session.Wait(m_session.whim.Range(0.0f, kLongestHesitation));
    if (!(dealt = RunningRound())) return false;
    restarts.answersBefore = dealt->answers;
    m_session.Launch(restarts.kind);
    m_session.Shot("resumed");
    return true;
  }

  // What the faults left behind may spoil one more spin, which ends the visit. A spin refused for
  // a balance that they spoiled into a smaller amount is tried again after a visit to the lobby,
  // which tells the balance again, as a person would go there.
  void ExpectPlayable(int kind) {
    constexpr int kTries = 2;
    for (int tries = 0; tries < kTries; ++tries) {
      Spin(kind);
      const bool hasStarted = !m_seat.IsAtRest();
      Recover();
      if (hasStarted && Seat::Kind() == kind) return;
      if (!hasStarted && Seat::Kind() == kind && !WalletHoldsTheLedger(m_session)) {
        Player player(m_session);
        player.Tap(Class("LobbyButton"));
        player.WaitForScene(Constants::Scene::LOBBY);
      }
    }
    m_session.Disappoint("the game cannot be played after the faults have stopped");
  }

  Session& m_session;
  Seat m_seat;
  std::optional<Restarts> m_restarts;
  std::pair<int, std::string> m_round;  // The kind and the round dealt.
  int m_mostAnswers = 0;
};

}  // namespace

int PlayRoughly(Session& session, int kind, int spins, const std::string& round,
                const sandbox::Way& way) {
  RoughPlay play(session);
  play.PreferTaps(way);
  session.Launch();
  for (int spin = 0; spin < spins; ++spin) play.Spin(kind, round);
  play.Recover();
  const int answers = play.MostAnswers();
  play.ExpectRecovery(kind);
  return answers;
}

void PlayRoughlyWithRestarts(Session& session, int kind, int spins, const std::string& round,
                             const sandbox::Way& way, int answers) {
  RoughPlay play(session);
  play.PreferTaps(way);
  play.RestartInRuns(kind, round, answers);
  session.Launch();
  for (int spin = 0; spin < spins; ++spin) play.Spin(kind, round);
  play.Recover();
  play.ExpectRecovery(kind);
}

void TravelRoughly(Session& session, const std::function<void()>& journey) {
  try {
    journey();
  } catch (const Disappointment&) {
    // The faults have led somewhere else.
  }
  if (!session.IsRunning()) return;
  if (!session.house.IsRemote()) {
    session.house.Network().Heal();
    session.house.Server().settings.maintenanceHours.reset();
  }
  Player player(session);
  if (const Target cancel = Target("Cancel").In(Class("PlainDialog")); player.CanTap(cancel))
    player.Tap(cancel);
  RoughPlay(session).ExpectRecovery(Seat::Kind());
}

}  // namespace lumora::autoplay
