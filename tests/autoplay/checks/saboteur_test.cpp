// What the saboteur harms, and what it leaves alone.

#include "tests/autoplay/rig/saboteur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/base/encoding.h"
#include "platform/base/envelope.h"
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

// One answer as the client got it, and what the saboteur says it did to it.
struct Harmed {
  std::string kind;
  std::string path;  // Of the value harmed, such as "/reels/2/1".
  std::optional<Json> answer;
};

class SaboteurHarms : public PlatformTest {
 protected:
  // Sends `count` requests one after the other, each answered with `kAnswer` in the envelope.
  std::vector<Harmed> Send(Saboteur& saboteur, int count);
};

std::vector<Harmed> SaboteurHarms::Send(Saboteur& saboteur, int count) {
  const std::string iv = FromHex(sandbox::Settings().ivHex).value();
  const std::string key = envelope::CipherKey(kSessionId);
  const Json reply =
      JsonObject{{"proto", "spin"}, {"data", envelope::Encrypt(kAnswer.Dump(), key, iv)}};
  int reached = 0;
  const std::unique_ptr<HttpTransport> transport =
      saboteur.Wrap(std::make_unique<CannedServer>(reply.Dump(), reached));

  std::vector<Harmed> harmed;
  for (int i = 0; i < count; ++i) {
    auto exchange = std::make_shared<HttpExchange>();
    exchange->request.url = "https://server.example/slot/spin.php";
    exchange->request.form = {{"proto", "spin"}, {"sessid", kSessionId}};
    const int harmsBefore = saboteur.HarmCount();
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
    Harmed one{.kind = entry.substr(0, entry.find(' '))};
    // "FieldRetyped spin /reels/2/1 = 7"
    if (const size_t at = entry.find(" /"); at != std::string::npos)
      one.path = entry.substr(at + 1, entry.find(" = ") - at - 1);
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

bool IsSpoiltField(const Harmed& harmed) {
  return harmed.kind.starts_with("Field") || harmed.kind == "NumberOutOfRange" ||
         harmed.kind == "IdUndefined";
}

// Whatever it does to an answer, it does in one place, which it names, and leaves the rest whole.
TEST_F(SaboteurHarms, AnAnswerInOnePlace) {
  Saboteur saboteur(11, 1.0, FromHex(sandbox::Settings().ivHex).value());
  int checked = 0;
  for (const Harmed& harmed : Send(saboteur, 400)) {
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

// Over many answers: entries between a list's ends, numbers that no game can use, and never the
// account's id.
TEST_F(SaboteurHarms, EveryPartOfAnAnswer) {
  Saboteur saboteur(12, 1.0, FromHex(sandbox::Settings().ivHex).value());
  std::set<std::string> paths;
  std::set<std::string> outcomes;
  for (const Harmed& harmed : Send(saboteur, 600)) {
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
