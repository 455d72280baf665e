#pragma once

#include <memory>
#include <string>

#include "platform/base/json.h"
#include "platform/net/http_transport.h"
#include "platform/scene/random.h"

namespace lumora::autoplay {

// Makes a share of all requests go wrong, chosen by the seed. It outlasts the client's runs.
class Saboteur {
 public:
  enum class Harm {
    None,
    RequestLost,
    ReplyLost,
    ReplyLate,
    Http500,
    BytesDamaged,
    // The rest are for requests in the envelope only.
    ServerError,
    FieldDropped,
    FieldRetyped,
    FieldShortened,
    NumberOutOfRange,  // Made negative, huge, or shifted by a step or two.
    IdUndefined,       // In place of a number, an id that no game defines.
    Count,
  };

  // `iv` is the envelope's, as bytes.
  Saboteur(uint64_t seed, double rate, std::string iv)
      : m_random(seed), m_rate(rate), m_iv(std::move(iv)) {}

  std::unique_ptr<HttpTransport> Wrap(std::unique_ptr<HttpTransport> sound);

  bool IsAtWork() const { return m_rate > 0; }
  void Stop() { m_rate = 0; }
  int HarmCount() const { return m_harmCount; }
  // The last few, for a failure's message.
  std::string RecentHarms() const;

 private:
  class Transport;

  Harm ChooseHarm(const HttpRequest& request);
  double ChooseDelay(Harm harm);
  HttpResponse Spoil(Harm harm, const HttpRequest& request, HttpResponse response);
  void DamageBytes(std::string& bytes);
  // Gives the path of the field.
  std::string SpoilField(Harm harm, Json& data);

  RandomGenerator m_random;
  double m_rate;
  std::string m_iv;
  int m_harmCount = 0;
  std::vector<std::string> m_log;
};

}  // namespace lumora::autoplay
