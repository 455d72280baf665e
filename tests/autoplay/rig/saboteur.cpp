#include "tests/autoplay/rig/saboteur.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <span>

#include "platform/base/compression.h"
#include "platform/base/enum_names.h"
#include "platform/base/envelope.h"
#include "platform/scene/clock.h"
#include "sandbox/core/refusal.h"
#include "tests/support/sandbox_transport.h"

namespace lumora::autoplay {
namespace {

using Harm = Saboteur::Harm;

constexpr float kLongestDelay = 20;
constexpr int kDamagedBytes = 3;
constexpr size_t kHarmsReported = 6;

// Without `UnknownAccount`, which makes the client start another.
constexpr sandbox::ErrorCode kErrorCodes[] = {
    sandbox::ErrorCode::InvalidRequest, sandbox::ErrorCode::InvalidId,
    sandbox::ErrorCode::AlreadyClaimed, sandbox::ErrorCode::GameServerFailure};

// The client forgets its account on this answer, so it must hear it as the server gave it.
bool ForgetsAccount(const HttpResponse& response) {
  const std::optional<Json> reply = Json::Parse(response.body);
  return reply && reply->IsObject() &&
         (*reply)["errorCode"].AsInt() == static_cast<int>(sandbox::ErrorCode::UnknownAccount);
}

bool ReachesServer(Harm harm) {
  return harm != Harm::RequestLost && harm != Harm::Http500 && harm != Harm::ServerError;
}

// A value inside an answer, and the object or list that holds it.
struct Place {
  Json* holder;
  size_t index;
  std::string path;

  Json& Value() const {
    return holder->IsObject() ? holder->EditMembers()[index].second : holder->EditItems()[index];
  }
  void Drop() const {
    if (holder->IsObject()) {
      holder->EditMembers().erase(holder->EditMembers().begin() + index);
    } else {
      holder->EditItems().erase(holder->EditItems().begin() + index);
    }
  }
};

// Of a list the ends are taken and one entry between them, so that a long one does not draw all
// the harm.
void CollectPlaces(Json& holder, const std::string& path, RandomGenerator& random,
                   std::vector<Place>& places) {
  const size_t size = holder.Size();
  const size_t middle = holder.IsArray() && size > 2
                            ? static_cast<size_t>(random.Range(1, static_cast<int>(size) - 1))
                            : 0;
  for (size_t index = 0; index < size; ++index) {
    if (holder.IsArray() && index > 0 && index + 1 < size && index != middle) continue;
    const std::string key =
        holder.IsObject() ? holder.Members()[index].first : std::to_string(index);
    if (key == "userid") continue;
    const Place place{&holder, index, path + "/" + key};
    places.push_back(place);
    CollectPlaces(place.Value(), place.path, random, places);
  }
}

Json Shortened(const Json& value) {
  if (value.IsString()) return value.AsString().substr(0, value.AsString().size() / 2);
  JsonArray items = value.Items();
  items.resize(items.size() / 2);
  return items;
}

Json Retyped(const Json& value, RandomGenerator& random) {
  std::vector<Json> others{Json(), true, 7, "text", JsonArray{}, JsonObject{}};
  std::erase_if(others, [&](const Json& other) { return other.GetKind() == value.GetKind(); });
  return others[random.Range(0, static_cast<int>(others.size()))];
}

// Below zero, beyond what any count or amount reaches, or an index one or two past the end.
Json OutOfRange(const Json& value, RandomGenerator& random) {
  constexpr int64_t kHuge[] = {int64_t{1} << 40, int64_t{1} << 53,
                               std::numeric_limits<int64_t>::max()};
  const int step = random.Range(1, 3);
  switch (random.Range(0, 3)) {
    case 0:
      if (value.IsInteger()) {
        const int64_t number = value.AsInt();
        if (number > 0) return -number;
        return number > std::numeric_limits<int64_t>::min() + step ? number - step : number + step;
      }
      return value.AsDouble() > 0 ? -value.AsDouble() : value.AsDouble() - step;
    case 1: {
      const int64_t huge = kHuge[random.Range(0, static_cast<int>(std::size(kHuge)))];
      return value.IsInteger() ? Json(huge) : Json(static_cast<double>(huge));
    }
    default:
      if (value.IsInteger()) {
        const int64_t number = value.AsInt();
        return number < std::numeric_limits<int64_t>::max() - step ? number + step : number - step;
      }
      return value.AsDouble() + step;
  }
}

// No game has these: its symbols are powers of two, some plus 10000, 20000 or 30000 from 32 on,
// and 99999, and its modes and tables are few.
Json UndefinedId(RandomGenerator& random) {
  return random.Range(0, 2) == 0 ? 20000 + random.Range(1, 32) : 987654;
}

}  // namespace

class Saboteur::Transport final : public HttpTransport {
 public:
  Transport(Saboteur& saboteur, std::unique_ptr<HttpTransport> sound)
      : m_saboteur(saboteur), m_sound(std::move(sound)) {}

  void Start(std::shared_ptr<HttpExchange> exchange) override {
    const Harm harm = m_saboteur.ChooseHarm(exchange->request);
    if (harm == Harm::None) return m_sound->Start(std::move(exchange));

    const auto behind = std::make_shared<HttpExchange>(*exchange);
    if (ReachesServer(harm)) m_sound->Start(behind);
    m_harmed.push_back(
        {std::move(exchange), behind, harm, Clock::RealTime() + m_saboteur.ChooseDelay(harm)});
  }

  void Poll() override {
    m_sound->Poll();
    for (const Harmed& call : m_harmed) {
      if (call.exchange->IsOver() || Clock::RealTime() < call.due) continue;
      if (ReachesServer(call.harm) && !call.behind->IsOver()) continue;
      call.exchange->response =
          m_saboteur.Spoil(call.harm, call.behind->request, call.behind->response);
    }
    std::erase_if(m_harmed, [](const Harmed& call) { return call.exchange->IsOver(); });
  }

 private:
  struct Harmed {
    std::shared_ptr<HttpExchange> exchange;  // The client's.
    std::shared_ptr<HttpExchange> behind;    // The server's.
    Harm harm;
    double due;
  };

  Saboteur& m_saboteur;
  std::unique_ptr<HttpTransport> m_sound;
  std::vector<Harmed> m_harmed;
};

std::unique_ptr<HttpTransport> Saboteur::Wrap(std::unique_ptr<HttpTransport> sound) {
  return std::make_unique<Transport>(*this, std::move(sound));
}

std::string Saboteur::RecentHarms() const {
  return fmt::to_string(
      fmt::join(std::span(m_log).last(std::min(m_log.size(), kHarmsReported)), ", "));
}

Harm Saboteur::ChooseHarm(const HttpRequest& request) {
  if (!IsAtWork() || m_random.Range(0.0f, 1.0f) > m_rate) return Harm::None;
  ++m_harmCount;
  const Harm end = FieldOf(request, "proto").empty() ? Harm::ServerError : Harm::Count;
  return static_cast<Harm>(m_random.Range(1, static_cast<int>(end)));
}

// A loss is noticed at once, or only after a while.
double Saboteur::ChooseDelay(Harm harm) {
  const bool isLoss = harm == Harm::RequestLost || harm == Harm::ReplyLost;
  const bool isSlow = harm == Harm::ReplyLate || (isLoss && m_random.Range(0, 2) == 0);
  return isSlow ? m_random.Range(1.0f, kLongestDelay) : 0;
}

HttpResponse Saboteur::Spoil(Harm harm, const HttpRequest& request, HttpResponse response) {
  if (ReachesServer(harm) && ForgetsAccount(response)) {
    --m_harmCount;
    return response;
  }
  const std::string proto = FieldOf(request, "proto");
  const std::string_view url = std::string_view(request.url).substr(0, request.url.find('?'));
  m_log.push_back(
      fmt::format("{} {}", EnumName(harm), proto.empty() ? url.substr(url.rfind('/') + 1) : proto));

  switch (harm) {
    case Harm::RequestLost:
    case Harm::ReplyLost: return HttpResponse::Failure("The connection was lost");
    case Harm::ReplyLate: return response;
    case Harm::Http500: return HttpResponse::Answer(500, "Internal Server Error");
    case Harm::BytesDamaged: DamageBytes(response.body); return response;
    case Harm::ServerError: {
      const auto code = kErrorCodes[m_random.Range(0, static_cast<int>(std::size(kErrorCodes)))];
      const Json reply = JsonObject{
          {"proto", proto}, {"error", "The server failed."}, {"errorCode", static_cast<int>(code)}};
      return HttpResponse::Answer(200, reply.Dump());
    }
    default: break;
  }

  Json reply = Json::Parse(response.body).value_or(Json());
  const std::string key = envelope::CipherKey(FieldOf(request, "sessid"));
  std::optional<std::string> plain = envelope::Decrypt(reply["data"].AsString(), key, m_iv);
  if (plain && reply["encode_gz"].AsInt() == 1) plain = Inflate(*plain);
  std::optional<Json> data = Json::Parse(plain.value_or(""));
  if (!data) return response;

  m_log.back() += SpoilField(harm, *data);
  reply.Erase("encode_gz");
  response.body = reply.Set("data", envelope::Encrypt(data->Dump(), key, m_iv)).Dump();
  return response;
}

void Saboteur::DamageBytes(std::string& bytes) {
  for (int i = 0; i < kDamagedBytes; ++i) {
    const auto at = static_cast<size_t>(m_random.Range(0.0f, 1.0f) * bytes.size());
    if (at < bytes.size()) bytes[at] = bytes[at] == 'A' ? 'B' : 'A';
  }
}

std::string Saboteur::SpoilField(Harm harm, Json& data) {
  std::vector<Place> places;
  CollectPlaces(data, "", m_random, places);
  std::erase_if(places, [harm](const Place& place) {
    const Json& value = place.Value();
    switch (harm) {
      case Harm::FieldShortened: return !value.IsString() && !value.IsArray();
      case Harm::NumberOutOfRange:
      case Harm::IdUndefined: return !value.IsNumber();
      default: return false;
    }
  });
  if (places.empty()) return "";

  const Place& place = places[m_random.Range(0, static_cast<int>(places.size()))];
  Json& value = place.Value();
  switch (harm) {
    case Harm::FieldDropped: place.Drop(); return " " + place.path;
    case Harm::FieldShortened: value = Shortened(value); break;
    case Harm::NumberOutOfRange: value = OutOfRange(value, m_random); break;
    case Harm::IdUndefined: value = UndefinedId(m_random); break;
    default: value = Retyped(value, m_random); break;
  }
  return fmt::format(" {} = {:.40}", place.path, value.Dump());
}

}  // namespace lumora::autoplay
