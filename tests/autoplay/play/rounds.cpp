/*
 * Orders a round from the house, has it played at the machine, and holds what the player saw
 * against the house's own record. RoundPlay carries one such round: Start or Watch marks where
 * popups, share requests and resyncs stand, the seat plays, and the Expect methods compare what
 * came after the marks. Finish has to run before ExpectWinBox, which uses the reading that Finish
 * stored. The functions at the end differ in how the player behaves, and so in which of the checks
 * they make.
 */
#include "tests/autoplay/play/rounds.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <span>

#include "app/core/model/lm_model.h"
#include "app/net/user/user.h"
#include "tests/autoplay/play/balance.h"
#include "tests/autoplay/play/seat.h"
#include "tests/autoplay/play/win_box.h"
#include "tests/autoplay/player.h"
#include "tests/support/shown_scene.h"

namespace lumora::autoplay {
namespace {

using sandbox::DealtRound;
using sandbox::Sight;

constexpr float kLongestHesitation = 0.6f;
// PlayUntil's condition is called at each look at the machine; this keeps the questions to the
// house down to four a second.
constexpr double kAskServerEvery = 0.25;
// Growth of memory is measured from here, when the caches have filled.
constexpr int kSpinsBeforeBaseline = 1000;
const std::string kShareFeed = "share/feed";
constexpr double kWinBoxLook = 0.1;
// With a look every 0.1 s, the text must read the same five times in a row. One change starts the
// count again.
constexpr double kWinBoxStill = 0.5;
constexpr double kLongestWinBoxCount = 10;

// A round at the machine, from its order to the verdict.
class RoundPlay {
 public:
  // The plan is kept by reference and must outlive this object.
  RoundPlay(Session& session, const RoundPlan& plan)
      : seat(session), m_session(session), m_plan(plan) {}

  // The round is ordered before the tap, or the spin would be dealt something else. The marks are
  // set before it too, so that the round's first popup already counts.
  void Start() {
    m_session.house.DealNext(m_plan.kind, m_plan.name);
    seat.habits.plannedTaps.assign(m_plan.way.taps.begin(), m_plan.way.taps.end());
    seat.habits.untapped = m_plan.way.untapped;
    Watch();
    seat.Spin();
  }

  // The checks count from here.
  void Watch() {
    // An index into the popup history: what was shown earlier, such as greetings on entry, stays
    // out of Seen.
    m_firstShowing = m_session.popups.History().size();
    if (SeesRequests()) m_sharesBefore = m_session.house.Network().Count(kShareFeed);
    m_resyncs = Lumora::Instance().Model->ResyncCount();
  }

  // The kind and name are compared because the house may still hold an earlier round when the tap
  // started nothing. That one must not pass for the planned round.
  DealtRound Dealt() const {
    const std::optional<DealtRound> round = m_session.house.LastRound();
    if (!round || round->kind != m_plan.kind || round->name != m_plan.name) {
      m_session.Disappoint("the spin button brought no round; " + Seat::Describe());
    }
    return *round;
  }

  // False when the machine came to rest first.
  bool PlayUntil(const std::function<bool(const DealtRound&)>& isReached) {
    double nextAsking = m_session.Now() + kAskServerEvery;
    // Seat::Play gives true for a machine at rest, hence the negation. The first question comes
    // 0.25 s into the play, not at once.
    return !seat.Play([&] {
      if (m_session.Now() < nextAsking) return false;
      nextAsking = m_session.Now() + kAskServerEvery;
      const std::optional<DealtRound> round = m_session.house.LastRound();
      return round && isReached(*round);
    });
  }

  DealtRound Finish() {
    seat.Play();
    // The box is read after the machine rests and before the checks, as its count can outlast the
    // machine's own states.
    m_winBoxAtRest = ReadWinBoxOnceStill();
    m_session.Shot("rest");
    const DealtRound round = Dealt();
    if (round.state != DealtRound::State::Finished) {
      m_session.Disappoint(fmt::format(
          "the machine rests after {} answers, but the run is not over", round.answers));
    }
    // A run can finish on other choices than the planned ones, so what the house received is
    // compared as well.
    if (round.choices != m_plan.way.choices) {
      m_session.Disappoint(fmt::format("the choices sent were {}, not {}; tapped for them: {}",
                                       round.choices, m_plan.way.choices, m_plan.way.taps));
    }
    // Taps still planned at the end were never made, even if the choices happen to agree.
    if (!seat.habits.plannedTaps.empty()) {
      m_session.Disappoint(
          fmt::format("{} could never be tapped", seat.habits.plannedTaps.front()));
    }
    return round;
  }

  // The pointers lead into the popup history and hold as long as its entries stay there. Appending
  // to a deque does not move them.
  std::vector<const Showing*> Seen() const {
    std::vector<const Showing*> seen;
    const std::deque<Showing>& history = m_session.popups.History();
    for (size_t i = m_firstShowing; i < history.size(); ++i) {
      // An alert is only played through where the round lists it.
      if (history[i].role != Showing::Role::Application) seen.push_back(&history[i]);
    }
    return seen;
  }

  void ExpectPopups(std::span<const Showing* const> seen, std::span<const Sight> sights) const {
    std::vector<std::string> seenNames;
    std::vector<std::string> dueNames;
    for (const Showing* showing : seen) seenNames.push_back(showing->name);
    for (const Sight& sight : sights) dueNames.push_back(sight.popup);
    // Order and repeats count: a popup seen twice but due once is a failure, as is a swapped pair.
    if (seenNames != dueNames) {
      m_session.Disappoint(fmt::format("the popups were [{}], but the round says [{}]",
                                       fmt::join(seenNames, ", "), fmt::join(dueNames, ", ")));
    }
  }

  void ExpectPopupsAndAmounts(std::span<const Showing* const> seen,
                              std::span<const Sight> sights) const {
    // The names must agree first, since the loop below pairs seen[i] with sights[i] by position
    // alone.
    ExpectPopups(seen, sights);
    for (size_t i = 0; i < sights.size(); ++i) {
      for (const uint64_t amount : sights[i].amounts) {
        if (seen[i]->HasShown(amount)) continue;
        m_session.Disappoint(fmt::format("{} of answer {} never showed {}; it said \"{}\"",
                                         sights[i].popup, sights[i].answer, amount,
                                         fmt::join(seen[i]->texts, " ")));
      }
    }
  }

  // A count may run on into the rest. It is read once it stands, as a person would.
  std::string ReadWinBoxOnceStill() const {
    std::string text = ReadWinBox();
    // If the text goes on changing for about 10 s, the last reading is returned as it is, and the
    // comparison with the round decides.
    for (double still = 0, waited = 0; still < kWinBoxStill && waited < kLongestWinBoxCount;
         waited += kWinBoxLook) {
      m_session.Wait(kWinBoxLook);
      std::string now = ReadWinBox();
      still = now == text ? still + kWinBoxLook : 0;
      text = std::move(now);
    }
    return text;
  }

  // At rest, and behind the result of a run, the WIN box shows the spin's win or the run's total
  // so far, or what the round says that the game shows instead.
  void ExpectWinBox(std::span<const Showing* const> seen, const DealtRound& round) const {
    const std::string payer = round.answers > 1 ? "the run paid" : "the spin paid";
    // Popups and sights are paired by position, up to the end of the shorter list, so this relies
    // on ExpectPopups having matched them.
    for (size_t i = 0; i < seen.size() && i < round.sights.size(); ++i) {
      if (!round.sights[i].endsRun) continue;
      // Seat::Glance fills this map while readsWinBox is set and the popup has text. A missing
      // entry therefore means that no glance caught the popup with its text, and nothing can be
      // compared.
      const auto behind = seat.winBoxBehind.find(seen[i]);
      if (behind == seat.winBoxBehind.end()) {
        m_session.Disappoint(fmt::format("the win box was never read behind {}", seen[i]->name));
        continue;
      }
      // A count that still runs as the player closes the popup goes on behind it: the reading at
      // rest, once it stands, holds its amount.
      if (behind->second.counting) continue;
      if (const auto differs =
              WinBoxDiffers(behind->second.text, round.winBox, "behind " + seen[i]->name, payer)) {
        m_session.Disappoint(*differs);
      }
    }
    if (const auto differs = WinBoxDiffers(m_winBoxAtRest, round.winBox, "at rest", payer)) {
      m_session.Disappoint(*differs);
    }
  }

  // Each feed that the round posts, with coins that one of its popups had to show.
  void ExpectShares(const DealtRound& round) const {
    if (!SeesRequests()) return;
    const std::vector<Json> sent = m_session.house.Network().Sent(kShareFeed);
    std::vector<std::string> feeds;
    for (size_t i = m_sharesBefore; i < sent.size(); ++i) {
      feeds.push_back(sent[i]["type"].AsString());
      const auto coins = static_cast<uint64_t>(sent[i]["winAmount"].AsInt());
      // The amount may come from any popup of the round, since the request does not say which one
      // it belongs to.
      const bool isShown = std::ranges::any_of(round.sights, [coins](const Sight& sight) {
        return std::ranges::find(sight.amounts, coins) != sight.amounts.end();
      });
      if (!isShown) {
        m_session.Disappoint(
            fmt::format("the {} feed shared {} coins, which no popup of the round showed",
                        feeds.back(), coins));
      }
    }
    // Order and repeats count here too, and a plan without shares demands that nothing was posted.
    if (feeds != m_plan.shares) {
      m_session.Disappoint(fmt::format("the feeds posted were [{}], but the round says [{}]",
                                       fmt::join(feeds, ", "), fmt::join(m_plan.shares, ", ")));
    }
  }

  // A resync would make the client's balance right by copying the server's, and so hide a wrong
  // sum of its own. That is why the count since Watch must stand still, besides the balance being
  // settled.
  void ExpectSettledWithoutResync() const {
    ExpectSettled(m_session);
    if (Lumora::Instance().Model->ResyncCount() != m_resyncs) {
      m_session.Disappoint("the client took over the server's balance during the game");
    }
  }

  Seat seat;

 private:
  // Not over a network, nor in free play, which keeps no record of them.
  bool SeesRequests() const {
    return !m_session.house.IsRemote() && m_session.house.Network().IsKeepingSent();
  }

  Session& m_session;
  const RoundPlan& m_plan;
  size_t m_firstShowing = 0;
  size_t m_sharesBefore = 0;
  int m_resyncs = 0;
  std::string m_winBoxAtRest;
};

}  // namespace

void LinkSocialAccount(Session& session) {
  Player player(session);
  player.LogIn();
  player.ClosePopups();
  player.Tap(Path("MenuButton"));
  player.Tap("ACCOUNTS");
  player.Tap(Path("Facebook/Login").In(Class("SettingPopup")));
  // The popup has to be gone before the user is looked at, as the sign-in takes a while after the
  // tap.
  player.SeeNo(Class("SettingPopup"));
  player.Expect(!User::Me().IsGuest(), "the player is signed in with the social account");
}

int PlayRound(Session& session, const RoundPlan& plan) {
  RoundPlay play(session, plan);
  // Set before the spin, so that the box is read behind the first popup as well.
  play.seat.readsWinBox = true;
  play.Start();
  const DealtRound round = play.Finish();
  const std::vector<const Showing*> seen = play.Seen();
  play.ExpectPopupsAndAmounts(seen, round.sights);
  play.ExpectWinBox(seen, round);
  play.ExpectShares(round);
  play.ExpectSettledWithoutResync();
  return round.answers;
}

void PlayRoundHastily(Session& session, const RoundPlan& plan) {
  RoundPlay play(session, plan);
  play.seat.Enter(plan.kind);
  play.seat.isHasty = true;
  play.Start();
  const DealtRound round = play.Finish();
  // Hasty presses can cut a popup short before its amounts are up, so names and order are checked
  // but amounts are not.
  play.ExpectPopups(play.Seen(), round.sights);
  play.ExpectSettledWithoutResync();
}

void PlayRoundWithRestarts(Session& session, const RoundPlan& plan, int answers) {
  RoundPlay play(session, plan);
  play.seat.Enter(plan.kind);
  play.Start();

  const int middle = session.whim.Range(2, answers);
  int answersBefore = 0;  // Those that earlier launches got.
  // Asks for a kill at the first answer, at each choice, and once on reaching the middle. With the
  // middle at 5 and a choice at answer 3, the kills come at answers 1, 3 and 5; after that, just
  // at further choices. Demanding more answers than before keeps a resumed client from being
  // killed again at the same spot.
  const auto isTimeToKill = [&](const DealtRound& round) {
    return round.state == DealtRound::State::Running && round.answers > answersBefore &&
           (answersBefore == 0 || round.awaitsChoice ||
            (answersBefore < middle && round.answers >= middle));
  };
  while (play.PlayUntil(isTimeToKill)) {
    session.Wait(session.whim.Range(0.0f, kLongestHesitation));
    // The run can end during the hesitation. There is then nothing to resume, and Finish plays out
    // the rest.
    if (play.Dealt().state != DealtRound::State::Running) break;
    session.Kill();
    // Counted after the kill, when the client can fetch no more, so an answer that came during the
    // hesitation is included.
    answersBefore = play.Dealt().answers;
    play.seat.Enter(plan.kind);
    session.Shot("resumed");
    // The marks are set anew, as popups and resyncs of the earlier launch say nothing about this
    // one.
    play.Watch();
  }
  if (answersBefore == 0) session.Disappoint("the run was over before the client could be killed");

  // Re-entry may bring popups of its own, before those of the answers to come.
  DealtRound round = play.Finish();
  // Popups of earlier answers were due before the last kill. With 3 answers before it, sights of
  // answers 0 to 2 go and those from 3 on stay.
  std::erase_if(round.sights, [&](const Sight& sight) { return sight.answer < answersBefore; });
  const std::vector<const Showing*> seen = play.Seen();
  // Comparing the tail lets extra popups of the re-entry pass. The minimum keeps last() within the
  // span when too few were seen, and the names then fail to match.
  play.ExpectPopupsAndAmounts(std::span(seen).last(std::min(seen.size(), round.sights.size())),
                              round.sights);
  play.ExpectShares(round);
  play.ExpectSettledWithoutResync();
}

void GiveRoundUp(Session& session, const RoundPlan& plan) {
  RoundPlay play(session, plan);
  play.seat.Enter(plan.kind);
  play.Start();
  // Stops inside the run with no answer outstanding, so that leaving does not cross a request.
  // Coming to rest instead means that there was no run to give up.
  if (play.seat.Play([] { return Seat::IsInRun() && !Seat::AwaitsAnswer(); })) {
    session.Disappoint("the machine never began a run");
  }

  Player player(session);
  player.Press(Key::Escape);
  player.Tap(Target("YES").In(Class("AlertPopup")));
  player.WaitForScene(Constants::Scene::LOBBY);
  player.Expect(play.Dealt().state != DealtRound::State::Running, "the server has dropped the run");
  ExpectSettled(session);

  play.seat.Enter(plan.kind);
  player.Expect(!Seat::IsInRun(), "the run that was given up does not come back");
  play.Watch();
  // No round is ordered for this spin. Finish would ask for the planned one, so the seat plays it
  // out directly.
  play.seat.Spin();
  play.seat.Play();
  play.ExpectSettledWithoutResync();
}

void PlaySpins(Session& session, int kind, int spins) {
  // Named, not passed as a temporary, because RoundPlay keeps a reference to it.
  const RoundPlan none;
  RoundPlay play(session, none);
  play.seat.Enter(kind);
  play.Watch();
  if (session.measures.IsOn()) session.WaitForPainters();
  session.measures.SetBaseline();
  for (int spin = 0; spin < spins; ++spin) {
    // Spins count from 0, so this falls between the 1,000th and the 1,001st. A shorter play keeps
    // the baseline set on entry.
    if (spin == kSpinsBeforeBaseline) session.measures.SetBaseline();
    // Free play checks the balance alone, and keeps no record of the spins that it has played
    // (nor of the requests sent: see the runner).
    session.ForgetClosedPopups();
    play.seat.Spin();
    // Spin returns without complaint when its taps go unheard, so a machine still at rest is what
    // tells that nothing started.
    if (play.seat.IsAtRest()) session.Disappoint(fmt::format("spin {} did not start", spin + 1));
    play.seat.Play();
  }
  session.Shot("rest");
  play.ExpectSettledWithoutResync();
}

}  // namespace lumora::autoplay
