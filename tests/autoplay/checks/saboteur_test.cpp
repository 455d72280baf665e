// What the saboteur harms, and what it leaves alone.

#include "tests/autoplay/rig/saboteur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "platform/base/encoding.h"
#include "platform/base/enum_names.h"
#include "platform/base/envelope.h"
#include "platform/scene/clock.h"
#include "sandbox/core/refusal.h"
#include "sandbox/sandbox.h"
#include "tests/support/platform_test.h"

namespace lumora::autoplay {
namespace {

// A server that answers every request at once with the same body.
class CannedServer final : public HttpTransport {
 public:
  explicit CannedServer(std::string body, int& reached)
      : m_body(std::move(body)), m_reached(reached) {}

  void Start(std::shared_ptr<HttpExchange> exchange) override {
    ++m_reached;
    exchange->response = HttpResponse::Answer(200, m_body);
  }
  void Poll() override {}

 private:
  std::string m_body;
  int& m_reached;
};

class SaboteurSpares : public PlatformTest {};

// The client forgets its account when the server does not know it, so a spoilt copy of that answer
// would make another account; every answer that reached the server must come back whole.
TEST_F(SaboteurSpares, TheAnswerThatTheAccountIsUnknown) {
  const std::string unknown =
      R"({"proto":"login","error":"This account is not known.","errorCode":16})";
  int reached = 0;
  Saboteur saboteur(7, 1.0, FromHex(sandbox::Settings().ivHex).value());
  const std::unique_ptr<HttpTransport> transport =
      saboteur.Wrap(std::make_unique<CannedServer>(unknown, reached));

  std::vector<std::shared_ptr<HttpExchange>> exchanges;
  for (int i = 0; i < 60; ++i) {
    auto exchange = std::make_shared<HttpExchange>();
    exchange->request.url = "https://server.example/login/login.php";
    exchange->request.form = {{"proto", "login"}, {"sessid", "0123"}};
    transport->Start(exchange);
    exchanges.push_back(exchange);
  }
  ASSERT_TRUE(RunUntil(
      [&] {
        transport->Poll();
        return std::ranges::all_of(exchanges, [](const auto& call) { return call->IsOver(); });
      },
      30));

  const auto whole = std::ranges::count_if(
      exchanges, [&](const auto& call) { return call->response.body == unknown; });
  EXPECT_GT(reached, 0);
  EXPECT_EQ(whole, reached);
  EXPECT_EQ(saboteur.HarmCount(), static_cast<int>(exchanges.size()) - reached);
}

const std::string kSessionId = "0123";

// An answer of the kinds of values that spins carry.
const Json kAnswer = JsonObject{
    {"userid", "u-42"},
    {"balance", 1000000},
    {"freeindx", 3},
    {"multiplier", 2.5},
    {"reels", JsonArray{JsonArray{1, 2, 4}, JsonArray{8, 16, 32}, JsonArray{64, 128, 256},
                        JsonArray{512, 1, 2}, JsonArray{4, 8, 16}}},
    {"extras", JsonArray{5, 6, 7, 8, 9, 10, 11}},
    {"name", "Lucky"},
    {"on", true}};

// The client's time limit on each request that the tests send.
constexpr float kTimeLimit = 8;

// One answer as the client got it, and what the saboteur says it did to it.
struct Harmed {
  std::string kind;
  std::string path;  // Of the value harmed, such as "/reels/2/1".
  // Of several values harmed, each harm and its path.
  std::vector<std::pair<std::string, std::string>> spoils;
  std::optional<Json> answer;
  HttpResponse response;
  bool hasReachedServer = false;
  double seconds = 0;              // Until the response came.
  bool hadChangedValues = false;   // What the saboteur said after it.
  bool hadUnreadAnswers = false;   // Likewise.
  bool hadUnseenFailures = false;  // Likewise.
};

struct Untold;

class SaboteurHarms : public PlatformTest {
 protected:
  void ExpectTold(const Untold& untold);
  // Sends `count` requests one after the other, each answered with `kAnswer` in the envelope.
  // A `body` goes signed and sealed, as the client's.
  std::vector<Harmed> Send(Saboteur& saboteur, int count, float timeLimit = kTimeLimit,
                           const std::string& proto = "spin", const Json& body = Json());

  const std::string m_reply =
      Json(JsonObject{{"proto", "spin"},
                      {"data", envelope::Encrypt(kAnswer.Dump(), envelope::CipherKey(kSessionId),
                                                 FromHex(sandbox::Settings().ivHex).value())}})
          .Dump();
};

// "/reels/2/1" from "... /reels/2/1 = 7".
std::string PathIn(const std::string& spoil) {
  const size_t at = spoil.find(" /");
  return at == std::string::npos ? "" : spoil.substr(at + 1, spoil.find(" = ") - at - 1);
}

std::vector<Harmed> SaboteurHarms::Send(Saboteur& saboteur, int count, float timeLimit,
                                        const std::string& proto, const Json& body) {
  const std::string iv = FromHex(sandbox::Settings().ivHex).value();
  const std::string key = envelope::CipherKey(kSessionId);
  int reached = 0;
  const std::unique_ptr<HttpTransport> transport =
      saboteur.Wrap(std::make_unique<CannedServer>(m_reply, reached));

  std::vector<Harmed> harmed;
  for (int i = 0; i < count; ++i) {
    auto exchange = std::make_shared<HttpExchange>();
    exchange->request.url = "https://server.example/slot/spin.php";
    exchange->request.form = {{"proto", proto}, {"sessid", kSessionId}};
    if (!body.IsNull()) {
      const std::string signedBody = envelope::Sign(body.Dump(), envelope::SigningKey(kSessionId));
      exchange->request.form.push_back({"signed_request", envelope::Encrypt(signedBody, key, iv)});
    }
    exchange->settings.requestTimeoutSeconds = timeLimit;
    const int harmsBefore = saboteur.HarmCount();
    const int reachedBefore = reached;
    const double start = Clock::RealTime();
    transport->Start(exchange);
    const bool isOver = RunUntil(
        [&] {
          transport->Poll();
          return exchange->IsOver();
        },
        30);
    EXPECT_TRUE(isOver);
    if (!isOver) break;
    if (saboteur.HarmCount() == harmsBefore) continue;

    const std::string log = saboteur.RecentHarms();
    std::string entry = log.substr(log.rfind(", ") == std::string::npos ? 0 : log.rfind(", ") + 2);
    Harmed one{.kind = entry.substr(0, entry.find(' ')),
               .response = exchange->response,
               .hasReachedServer = reached > reachedBefore,
               .seconds = Clock::RealTime() - start,
               .hadChangedValues = saboteur.HasChangedValues(),
               .hadUnreadAnswers = saboteur.HasUnreadAnswers(),
               .hadUnseenFailures = saboteur.HasUnseenFailures()};
    // "FieldRetyped spin /reels/2/1 = 7", or
    // "SeveralFields spin; FieldDropped /name; NumberAsText /balance = "1000000""
    if (one.kind == "SeveralFields") {
      for (size_t at = entry.find("; "); at != std::string::npos;) {
        const size_t end = entry.find("; ", at + 2);
        const std::string spoil =
            entry.substr(at + 2, end == std::string::npos ? end : end - at - 2);
        one.spoils.emplace_back(spoil.substr(0, spoil.find(' ')), PathIn(spoil));
        at = end;
      }
    } else {
      one.path = PathIn(entry);
    }
    const std::optional<Json> body = Json::Parse(exchange->response.body);
    if (body && body->Has("data")) {
      const std::optional<std::string> plain =
          envelope::Decrypt((*body)["data"].AsString(), key, iv);
      if (plain) one.answer = Json::Parse(*plain);
    }
    harmed.push_back(std::move(one));
  }
  return harmed;
}

std::vector<std::string> Steps(const std::string& path) {
  std::vector<std::string> steps;
  for (size_t at = 1; at <= path.size();) {
    const size_t end = std::min(path.find('/', at), path.size());
    steps.push_back(path.substr(at, end - at));
    at = end + 1;
  }
  return steps;
}

// The value at the path, or null when there is none.
Json* Find(Json& root, const std::string& path) {
  Json* value = &root;
  for (const std::string& step : Steps(path)) {
    if (value->IsObject()) {
      if (!value->Has(step)) return nullptr;
      value = &value->Edit(step);
    } else if (value->IsArray() && std::stoul(step) < value->Size()) {
      value = &value->EditItems()[std::stoul(step)];
    } else {
      return nullptr;
    }
  }
  return value;
}

void Drop(Json& root, const std::string& path) {
  const size_t last = path.rfind('/');
  Json* holder = last == 0 ? &root : Find(root, path.substr(0, last));
  ASSERT_NE(holder, nullptr) << path;
  const std::string step = path.substr(last + 1);
  if (holder->IsObject()) {
    holder->Erase(step);
  } else {
    holder->EditItems().erase(holder->EditItems().begin() + std::stol(step));
  }
}

bool IsSpoiltField(const std::string& kind) {
  return kind.starts_with("Field") || kind.starts_with("Number") || kind.starts_with("Entr") ||
         kind == "IdUndefined" || kind == "ListLengthened";
}

bool IsSpoiltField(const Harmed& harmed) { return IsSpoiltField(harmed.kind); }

bool Contains(const JsonArray& items, const Json& item) {
  return std::ranges::find(items, item) != items.end();
}

std::vector<std::string> Sorted(const JsonArray& items) {
  std::vector<std::string> dumps;
  for (const Json& item : items) dumps.push_back(item.Dump());
  std::ranges::sort(dumps);
  return dumps;
}

// Whatever it does to an answer, it does in one place, which it names, and leaves the rest whole.
TEST_F(SaboteurHarms, AnAnswerInOnePlace) {
  Saboteur saboteur(11, 1.0, FromHex(sandbox::Settings().ivHex).value());
  int checked = 0;
  for (const Harmed& harmed : Send(saboteur, 700)) {
    if (!IsSpoiltField(harmed)) continue;
    SCOPED_TRACE(harmed.kind + " " + harmed.path);
    ASSERT_TRUE(harmed.answer);
    ASSERT_FALSE(harmed.path.empty());
    Json expected = kAnswer;
    Json* was = Find(expected, harmed.path);
    ASSERT_NE(was, nullptr);
    Json got = *harmed.answer;
    Json* is = Find(got, harmed.path);

    if (harmed.kind == "FieldDropped") {
      Drop(expected, harmed.path);
    } else {
      ASSERT_NE(is, nullptr);
      if (harmed.kind == "FieldRetyped") {
        EXPECT_NE(is->GetKind(), was->GetKind());
      } else if (harmed.kind == "FieldShortened") {
        EXPECT_EQ(is->GetKind(), was->GetKind());
        if (was->IsString()) {
          EXPECT_LT(is->AsString().size(), was->AsString().size());
        } else {
          EXPECT_LT(is->Size(), was->Size());
        }
      } else if (harmed.kind == "NumberOutOfRange") {
        ASSERT_TRUE(was->IsNumber() && is->IsNumber());
        const double before = was->AsDouble();
        const double after = is->AsDouble();
        EXPECT_TRUE(after < 0 || after >= 0x1p40 || after == before + 1 || after == before + 2)
            << before << " became " << after;
      } else if (harmed.kind == "IdUndefined") {
        ASSERT_TRUE(was->IsNumber());
        const int64_t id = is->AsInt();
        EXPECT_TRUE((id > 20000 && id < 20032) || id == 987654) << id;
      } else if (harmed.kind == "NumberAsText") {
        ASSERT_TRUE(was->IsNumber());
        ASSERT_TRUE(is->IsString());
        const bool beyond32Bits =
            was->IsInteger() && is->AsString() == std::to_string(was->AsInt() + (int64_t{1} << 32));
        EXPECT_TRUE(is->AsString() == was->Dump() || beyond32Bits) << is->AsString();
      } else if (harmed.kind == "NumberAsFraction") {
        ASSERT_TRUE(was->IsInteger());
        ASSERT_EQ(is->GetKind(), Json::Kind::Double);
        EXPECT_EQ(is->AsDouble(), static_cast<double>(was->AsInt()) + 0.5);
      } else if (harmed.kind == "ListLengthened") {
        ASSERT_TRUE(was->IsArray() && is->IsArray());
        ASSERT_GT(is->Size(), was->Size());
        EXPECT_LE(is->Size(), was->Size() + 3);
        const JsonArray& items = is->Items();
        EXPECT_EQ(JsonArray(items.begin(), items.begin() + was->Size()), was->Items());
        for (size_t i = was->Size(); i < items.size(); ++i)
          EXPECT_TRUE(Contains(was->Items(), items[i])) << items[i].Dump();
      } else if (harmed.kind == "EntryRepeated") {
        ASSERT_TRUE(was->IsArray() && is->IsArray());
        ASSERT_EQ(is->Size(), was->Size());
        int changed = 0;
        for (size_t i = 0; i < is->Size(); ++i) {
          if (is->Items()[i] == was->Items()[i]) continue;
          ++changed;
          EXPECT_TRUE(Contains(was->Items(), is->Items()[i])) << is->Items()[i].Dump();
        }
        EXPECT_EQ(changed, 1) << is->Dump();
      } else if (harmed.kind == "EntriesReordered") {
        ASSERT_TRUE(was->IsArray() && is->IsArray());
        EXPECT_NE(*is, *was);
        EXPECT_EQ(Sorted(is->Items()), Sorted(was->Items())) << is->Dump();
      } else {
        ADD_FAILURE() << "an unknown harm";
      }
      *was = *is;
    }
    EXPECT_EQ(got, expected) << got.Dump();
    ++checked;
  }
  EXPECT_GT(checked, 150);
}

// Several values of one answer, each harmed as it would be alone.
TEST_F(SaboteurHarms, SeveralPlacesOfAnAnswer) {
  Saboteur saboteur(14, 1.0, FromHex(sandbox::Settings().ivHex).value());
  int checked = 0;
  for (const Harmed& harmed : Send(saboteur, 400)) {
    if (harmed.kind != "SeveralFields") continue;
    SCOPED_TRACE(harmed.response.body);
    ASSERT_TRUE(harmed.answer);
    EXPECT_GE(harmed.spoils.size(), 2u);
    EXPECT_LE(harmed.spoils.size(), 4u);
    for (const auto& [kind, path] : harmed.spoils) {
      EXPECT_TRUE(IsSpoiltField(kind)) << kind;
      EXPECT_FALSE(path.empty()) << kind;
    }
    EXPECT_NE(*harmed.answer, kAnswer);
    EXPECT_EQ((*harmed.answer)["userid"], kAnswer["userid"]);
    ++checked;
  }
  EXPECT_GT(checked, 5);
}

// Each kind of harm is done, and does to the reply what it says, with or without the server.
TEST_F(SaboteurHarms, EveryKind) {
  Saboteur saboteur(15, 1.0, FromHex(sandbox::Settings().ivHex).value());
  const std::vector<Harmed> harms = Send(saboteur, 1500);
  std::map<std::string, int> counts;
  for (const Harmed& harmed : harms) {
    ++counts[harmed.kind];
    SCOPED_TRACE(harmed.kind);
    const HttpResponse& response = harmed.response;
    const std::optional<Json> reply = Json::Parse(response.body);
    const std::string_view kind = harmed.kind;
    const bool isLostOnTheWay = kind == "RequestLost" || kind == "Http404" || kind == "Http500" ||
                                kind == "Http503" || kind == "ServerError" ||
                                kind == "ErrorWithoutCode";
    EXPECT_EQ(harmed.hasReachedServer, !isLostOnTheWay);

    if (kind == "RequestLost" || kind == "ReplyLost") {
      EXPECT_EQ(response.outcome, HttpOutcome::Failed);
    } else if (kind == "ReplyLate") {
      EXPECT_EQ(response.body, m_reply);
    } else if (kind == "ReplyTimedOut") {
      EXPECT_EQ(response.outcome, HttpOutcome::TimedOut);
      EXPECT_GE(harmed.seconds, kTimeLimit);
    } else if (kind.starts_with("Http")) {
      EXPECT_EQ(response.outcome, HttpOutcome::Answered);
      EXPECT_EQ("Http" + std::to_string(response.status), kind);
      EXPECT_FALSE(reply);
    } else if (kind == "BytesDamaged") {
      EXPECT_EQ(response.body.size(), m_reply.size());
      EXPECT_NE(response.body, m_reply);
    } else if (kind == "BodyEmpty") {
      EXPECT_TRUE(response.IsSuccess());
      EXPECT_EQ(response.body, "");
    } else if (kind == "BodyCut") {
      EXPECT_TRUE(response.IsSuccess());
      EXPECT_FALSE(response.body.empty());
      EXPECT_LT(response.body.size(), m_reply.size());
      EXPECT_TRUE(m_reply.starts_with(response.body));
    } else if (kind == "BodyNotJson") {
      EXPECT_TRUE(response.IsSuccess());
      EXPECT_FALSE(response.body.empty());
      EXPECT_FALSE(reply);
    } else if (kind == "ServerError" || kind == "ErrorWithoutCode" || kind == "CodeWithoutError") {
      ASSERT_TRUE(response.IsSuccess() && reply);
      EXPECT_EQ((*reply)["proto"], "spin");
      EXPECT_EQ(reply->Has("error"), kind != "CodeWithoutError");
      EXPECT_EQ(reply->Has("errorCode"), kind != "ErrorWithoutCode");
      EXPECT_NE((*reply)["errorCode"].AsInt(),
                static_cast<int>(sandbox::ErrorCode::UnknownAccount));
      // Over the server's answer, or in place of it.
      EXPECT_EQ(harmed.answer == kAnswer, kind == "CodeWithoutError");
    } else {
      EXPECT_TRUE(IsSpoiltField(harmed) || kind == "SeveralFields");
      EXPECT_TRUE(harmed.answer);
    }
  }

  for (int kind = 1; kind < static_cast<int>(Saboteur::Harm::Count); ++kind) {
    const std::string name(EnumName(static_cast<Saboteur::Harm>(kind)));
    EXPECT_GT(counts[name], 10) << name;
  }
}

// A request without a time limit waits for its reply, which comes late.
TEST_F(SaboteurHarms, NoTimeLimitToPass) {
  Saboteur saboteur(15, 1.0, FromHex(sandbox::Settings().ivHex).value());
  int late = 0;
  for (const Harmed& harmed : Send(saboteur, 300, 0)) {
    EXPECT_NE(harmed.kind, "ReplyTimedOut");
    if (harmed.kind == "ReplyLate") ++late;
  }
  EXPECT_GT(late, 15);
}

// A server that never answers.
class SilentServer final : public HttpTransport {
 public:
  void Start(std::shared_ptr<HttpExchange> /*exchange*/) override {}
  void Poll() override {}
};

// On a faulty network a request that nothing answers ends at the client's time limit, as on a real
// one, whether or not it was harmed.
TEST_F(SaboteurHarms, KeepsTheTimeLimit) {
  Saboteur saboteur(17, 1e-9, FromHex(sandbox::Settings().ivHex).value());
  const std::unique_ptr<HttpTransport> transport = saboteur.Wrap(std::make_unique<SilentServer>());
  auto exchange = std::make_shared<HttpExchange>();
  exchange->request.form = {{"proto", "user/inbox"}, {"sessid", kSessionId}};
  exchange->settings.requestTimeoutSeconds = kTimeLimit;
  const double start = Clock::RealTime();
  transport->Start(exchange);
  ASSERT_TRUE(RunUntil(
      [&] {
        transport->Poll();
        return exchange->IsOver();
      },
      30));
  EXPECT_EQ(saboteur.HarmCount(), 0);
  EXPECT_EQ(exchange->response.outcome, HttpOutcome::TimedOut);
  EXPECT_GE(Clock::RealTime() - start, kTimeLimit);
}

// Only a harm that leaves the answer readable with another value in it can have changed an amount,
// until the balance is told again.
TEST_F(SaboteurHarms, TellsOfChangedValues) {
  Saboteur saboteur(16, 0.5, FromHex(sandbox::Settings().ivHex).value());
  EXPECT_FALSE(saboteur.HasChangedValues());
  bool hasChanged = false;
  for (const Harmed& harmed : Send(saboteur, 200)) {
    hasChanged = hasChanged || IsSpoiltField(harmed) || harmed.kind == "SeveralFields";
    EXPECT_EQ(harmed.hadChangedValues, hasChanged) << harmed.kind;
  }
  EXPECT_TRUE(hasChanged);

  saboteur.Stop();
  Send(saboteur, 1, kTimeLimit, "bonus/collect");
  EXPECT_TRUE(saboteur.HasChangedValues());
  for (const char* proto : {"login", "lobby/tolobby"}) {
    Saboteur told(16, 1.0, FromHex(sandbox::Settings().ivHex).value());
    while (!told.HasChangedValues()) Send(told, 1);
    told.Stop();
    Send(told, 1, kTimeLimit, proto);
    EXPECT_FALSE(told.HasChangedValues()) << proto;
  }
}

// The harms whose requests the server saw and whose answers the client could not read, and those
// whose requests the server never saw and that failed for the client.
const std::set<std::string> kUnreadable = {"ReplyLost",    "ReplyTimedOut",   "Http502",
                                           "BytesDamaged", "BodyEmpty",       "BodyCut",
                                           "BodyNotJson",  "CodeWithoutError"};
const std::set<std::string> kUnseen = {"RequestLost", "Http404",     "Http500",
                                       "Http503",     "ServerError", "ErrorWithoutCode"};

// What the saboteur tells of requests that went untold to the client: which harms start it, and
// which of the others leave it as it was.
struct Untold {
  const std::set<std::string>& kinds;
  const std::set<std::string>& kept;
  bool reachesServer;
  bool Harmed::* had;
  bool (Saboteur::*has)() const;
  uint64_t seed;
};

// Told after the harm that starts it, and until a request is read however spoilt; then told until
// the same request is answered readably or the balance is told again. The requests sent are all
// the same one, as a client's retries are.
void SaboteurHarms::ExpectTold(const Untold& untold) {
  Saboteur saboteur(untold.seed, 1.0, FromHex(sandbox::Settings().ivHex).value());
  bool isUntold = false;
  std::set<bool> seen;
  for (const Harmed& harmed : Send(saboteur, 150)) {
    if (untold.kinds.contains(harmed.kind)) {
      EXPECT_EQ(harmed.hasReachedServer, untold.reachesServer) << harmed.kind;
      isUntold = true;
    } else if (!untold.kept.contains(harmed.kind)) {
      isUntold = false;  // Read, however spoilt.
    }
    EXPECT_EQ(harmed.*untold.had, isUntold) << harmed.kind;
    seen.insert(isUntold);
  }
  EXPECT_EQ(seen.size(), 2U);

  Saboteur told(untold.seed + 1, 1.0, FromHex(sandbox::Settings().ivHex).value());
  for (int sent = 0; sent < 50 && !(told.*untold.has)(); ++sent) Send(told, 1);
  ASSERT_TRUE((told.*untold.has)());
  told.Stop();
  Send(told, 1, kTimeLimit, "bonus/collect");
  EXPECT_TRUE((told.*untold.has)()) << "another request's answer";
  Send(told, 1, kTimeLimit, "lobby/tolobby");
  EXPECT_FALSE((told.*untold.has)()) << "an answer that tells the balance";

  Saboteur repeated(untold.seed + 2, 1.0, FromHex(sandbox::Settings().ivHex).value());
  for (int sent = 0; sent < 50 && !(repeated.*untold.has)(); ++sent) Send(repeated, 1);
  ASSERT_TRUE((repeated.*untold.has)());
  repeated.Stop();
  Send(repeated, 1);
  EXPECT_FALSE((repeated.*untold.has)()) << "the same request answered whole";
}

// An answer that the server gave and that reached the client unreadable may have paid what the
// client never heard of.
TEST_F(SaboteurHarms, TellsOfUnreadAnswers) {
  ExpectTold({.kinds = kUnreadable,
              .kept = kUnseen,
              .reachesServer = true,
              .had = &Harmed::hadUnreadAnswers,
              .has = &Saboteur::HasUnreadAnswers,
              .seed = 18});

  // Where the server books nothing for the requests, no unreadable answer can have paid anything.
  Saboteur unbooked(18, 1.0, FromHex(sandbox::Settings().ivHex).value());
  unbooked.WatchLedger([] { return sandbox::Balance{.coins = 1000, .gems = 5}; });
  for (const Harmed& harmed : Send(unbooked, 150)) EXPECT_FALSE(harmed.hadUnreadAnswers);
  Saboteur booked(18, 1.0, FromHex(sandbox::Settings().ivHex).value());
  booked.WatchLedger([coins = Coins{0}]() mutable { return sandbox::Balance{.coins = ++coins}; });
  const std::vector<Harmed> bookedHarms = Send(booked, 150);
  EXPECT_TRUE(std::ranges::any_of(bookedHarms, &Harmed::hadUnreadAnswers));
}

// A request that the server never saw and that failed for the client leaves a gem stake taken
// ahead of it off the client's count.
TEST_F(SaboteurHarms, TellsOfUnseenFailures) {
  ExpectTold({.kinds = kUnseen,
              .kept = kUnreadable,
              .reachesServer = false,
              .had = &Harmed::hadUnseenFailures,
              .has = &Saboteur::HasUnseenFailures,
              .seed = 21});
}

// The coins that a paid spin which the server never saw asked for stay off the client's count as
// long as the request stays among those failures; other requests stake none.
TEST_F(SaboteurHarms, TellsOfTheStakesOfUnseenSpins) {
  const Json spin = JsonObject{{"sessid", kSessionId}, {"bet", 400}, {"line", 25}};
  Saboteur saboteur(24, 1.0, FromHex(sandbox::Settings().ivHex).value());
  for (int sent = 0; sent < 50 && !saboteur.HasUnseenFailures(); ++sent)
    Send(saboteur, 1, kTimeLimit, "spin", spin);
  ASSERT_TRUE(saboteur.HasUnseenFailures());
  EXPECT_EQ(saboteur.UnseenStakes(), std::vector<Coins>{10000});
  saboteur.Stop();
  Send(saboteur, 1, kTimeLimit, "lobby/tolobby");
  EXPECT_TRUE(saboteur.UnseenStakes().empty()) << "an answer that tells the balance";

  Saboteur collect(24, 1.0, FromHex(sandbox::Settings().ivHex).value());
  for (int sent = 0; sent < 50 && !collect.HasUnseenFailures(); ++sent)
    Send(collect, 1, kTimeLimit, "bonus/collect", spin);
  ASSERT_TRUE(collect.HasUnseenFailures());
  EXPECT_TRUE(collect.UnseenStakes().empty());
}

// Over many answers: entries between a list's ends, numbers that no game can use, and never the
// account's id.
TEST_F(SaboteurHarms, EveryPartOfAnAnswer) {
  Saboteur saboteur(12, 1.0, FromHex(sandbox::Settings().ivHex).value());
  std::set<std::string> paths;
  std::set<std::string> outcomes;
  for (const Harmed& harmed : Send(saboteur, 1000)) {
    if (!harmed.answer) continue;
    EXPECT_EQ((*harmed.answer)["userid"], kAnswer["userid"]);
    paths.insert(harmed.path);
    Json got = *harmed.answer;
    const Json* is = harmed.path.empty() ? nullptr : Find(got, harmed.path);
    if (!is || !is->IsNumber()) continue;
    const double value = is->AsDouble();
    if (value < 0) outcomes.insert("negative");
    if (value >= 0x1p40) outcomes.insert("huge");
    if (harmed.kind == "IdUndefined") outcomes.insert(value == 987654 ? "987654" : "20000 + a few");
  }

  for (const char* path : {"/extras/0", "/extras/6", "/reels/0", "/reels/4", "/reels/2/1"})
    EXPECT_TRUE(paths.contains(path)) << path;
  const auto inTheMiddle = std::ranges::count_if(paths, [](const std::string& path) {
    return path.starts_with("/extras/") && path != "/extras/0" && path != "/extras/6";
  });
  EXPECT_GE(inTheMiddle, 3);
  EXPECT_EQ(outcomes, (std::set<std::string>{"negative", "huge", "987654", "20000 + a few"}));
}

// One seed, one run: the same requests are harmed alike.
TEST_F(SaboteurHarms, AlikeForOneSeed) {
  const std::string iv = FromHex(sandbox::Settings().ivHex).value();
  Saboteur first(13, 0.5, iv);
  Saboteur second(13, 0.5, iv);
  const std::vector<Harmed> once = Send(first, 80);
  const std::vector<Harmed> again = Send(second, 80);
  ASSERT_EQ(once.size(), again.size());
  for (size_t i = 0; i < once.size(); ++i) {
    EXPECT_EQ(once[i].kind, again[i].kind);
    EXPECT_EQ(once[i].path, again[i].path);
    EXPECT_EQ(once[i].answer, again[i].answer);
  }
  EXPECT_EQ(first.RecentHarms(), second.RecentHarms());
}

}  // namespace
}  // namespace lumora::autoplay
