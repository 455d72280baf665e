/*
 * Plays the client's half of the protocol and starts the sandbox that the tests talk to. Compose
 * signs a JSON body, encrypts it and wraps it in a form; Open reverses this for an answer, and
 * Send, ErrorOf, LogIn and Claim are built on the two. The keys derive from the device name alone,
 * so a client can go on after a restart of the server.
 */
#include "tests/sandbox/sandbox_test.h"

#include "platform/base/compression.h"
#include "platform/base/crypto.h"
#include "platform/base/encoding.h"

namespace lumora::sandbox {
namespace {

constexpr char kIv[] = "LumoraSandboxIV!";

// Slot protos are sent bare but live in a folder: "spin" goes to slot/spin.php, while "user/inbox"
// goes to user/inbox.php.
std::string ScriptOf(const std::string& proto) {
  if (proto == "login") return "login/login.php";
  for (const char* slot :
       {"enter", "bet", "spin", "next", "choice", "giveup", "leave", "freegame"}) {
    if (proto == slot) return "slot/" + proto + ".php";
  }
  return proto + ".php";
}

}  // namespace

Request TestClient::Compose(const std::string& proto, const JsonObject& fields) {
  // The "ts" grows with each composed request, sent or not, so two requests of one client differ
  // even when their fields are equal.
  Json body = JsonObject{{"ts", ++m_sent}, {"userid", userId}, {"sessid", m_device}};
  // Set after the defaults, so a test can replace "sessid" or "userid".
  for (const auto& [key, value] : fields) body.Set(key, value);
  const std::string text = body.DumpIndented();
  // The signature covers the text exactly as dumped, so the same string must be signed and
  // encrypted.
  const std::string signature = ToHex(crypto::HmacSha1(ToHex(crypto::Sha1(m_device)), text));
  const std::string cipher =
      crypto::AesEncrypt(text + "|" + signature, ToHex(crypto::Md5(m_device)), kIv);
  return {"/" + ScriptOf(proto),
          {{"sessid", m_device},
           {"proto", proto},
           {"accept_gz", "1"},
           {"signed_request", ToBase64(cipher)}}};
}

Json TestClient::Open(const Response& response) const {
  const Json reply = J(response.body);
  // Errors come unencrypted and are returned whole.
  if (reply.Has("error")) return reply;
  const std::string plain = crypto::AesDecrypt(FromBase64(reply["data"].AsString()).value(),
                                               ToHex(crypto::Md5(m_device)), kIv)
                                .value();
  // The server compresses before it encrypts, so inflating comes last.
  return J(reply["encode_gz"] == Json(1) ? Inflate(plain).value() : plain);
}

Json TestClient::Send(const std::string& proto, const JsonObject& fields) {
  const Json data = Open(m_server->Handle(Compose(proto, fields)));
  if (data.Has("error")) throw std::runtime_error("refused: " + data.Dump());
  return data;
}

int64_t TestClient::ErrorOf(const std::string& proto, const JsonObject& fields) {
  return Open(m_server->Handle(Compose(proto, fields)))["errorCode"].AsInt();
}

Json TestClient::LogIn(const JsonObject& fields) {
  const Json data = Send("login", fields);
  userId = data["userid"].AsString();
  return data;
}

Json TestClient::Claim(const Json& inboxId) {
  return Send("user/inbox", {{"action", "claim"}, {"inboxID", inboxId}});
}

void SandboxTest::Start(const std::string& dataFolder) {
  // The old sandbox must be gone before the new one opens the same folder; make_unique alone would
  // build the new one first.
  server.reset();
  server = std::make_unique<Sandbox>(Settings{.dataFolder = dataFolder,
                                              .bundlesFolder = LUMORA_FIXTURE_FOLDER "/bundles",
                                              .roundsFolder = LUMORA_FIXTURE_FOLDER "/rounds",
                                              .clock = [this] { return nowMs; },
                                              .roundOneIn = 0,
                                              .sendAheadOneIn = 0});
}

Json J(std::string_view text) { return Json::Parse(text).value(); }

Json ValuesOf(const Json& object, std::initializer_list<const char*> keys) {
  Json values;
  for (const char* key : keys) values.Push(object[key]);
  return values;
}

}  // namespace lumora::sandbox
