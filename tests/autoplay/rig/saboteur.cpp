#include "tests/autoplay/rig/saboteur.h"

#include <fmt/format.h>

#include <algorithm>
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

// Of a list only the ends are taken, so that a long one does not draw all the harm.
void CollectPlaces(Json& holder, const std::string& path, std::vector<Place>& places) {
  for (size_t index = 0; index < holder.Size(); ++index) {
    if (holder.IsArray() && index > 0 && index + 1 < holder.Size()) continue;
    const std::string key =
        holder.IsObject() ? holder.Members()[index].first : std::to_string(index);
    if (key == "userid") continue;
    const Place place{&holder, index, path + "/" + key};
    places.push_back(place);
    CollectPlaces(place.Value(), place.path, places);
  }
}

Json Shortened(const Json& value) {
  if (value.IsString()) return value.AsString().substr(0, value.AsString().size() / 2);
  JsonArray items = value.Items();
  items.resize(items.size() / 2);
  return items;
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
  CollectPlaces(data, "", places);
  if (harm == Harm::FieldShortened) {
    std::erase_if(places, [](const Place& place) {
      return !place.Value().IsString() && !place.Value().IsArray();
    });
  }
  if (places.empty()) return "";

  const Place& place = places[m_random.Range(0, static_cast<int>(places.size()))];
  if (harm == Harm::FieldDropped) {
    place.Drop();
  } else if (harm == Harm::FieldShortened) {
    place.Value() = Shortened(place.Value());
  } else {
    std::vector<Json> others{Json(), true, 7, "text", JsonArray{}, JsonObject{}};
    std::erase_if(others,
                  [&](const Json& other) { return other.GetKind() == place.Value().GetKind(); });
    place.Value() = others[m_random.Range(0, static_cast<int>(others.size()))];
  }
  return " " + place.path;
}

}  // namespace lumora::autoplay
