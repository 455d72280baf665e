#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <random>

#include "platform/base/crypto.h"
#include "platform/base/encoding.h"
#include "sandbox/http/http_server.h"
#include "sandbox/sandbox.h"

namespace lumora::sandbox {
namespace {

constexpr int kDefaultPort = 8420;
constexpr int kHighestPort = 65535;
constexpr int kUsageError = 2;

std::string CheckIv(const std::string& hex) {
  const auto iv = FromHex(hex);
  return iv && iv->size() == crypto::kAesBlockSize ? "" : "must be 32 hexadecimal digits";
}

void DeclareOptions(CLI::App& app, Settings& settings, Listening& listening) {
  app.add_option("--port", listening.port, "Port on 127.0.0.1; 0 takes a free one")
      ->check(CLI::Range(0, kHighestPort).description(""))
      ->type_name("N")
      ->capture_default_str();
  app.add_option("--data-dir", settings.dataFolder,
                 "Where players are kept; without it they are forgotten on exit")
      ->type_name("DIR");
  app.add_option("--iv", settings.ivHex, "The envelope's initialisation vector, as the client's")
      ->check(CheckIv)
      ->type_name("HEX");
  app.add_option("--seed", settings.seed, "Seed of all chance; random without it")->type_name("N");
  app.add_option("--deal", settings.firstRound,
                 "Deal this round on the first spin of each visit to a game that has it")
      ->type_name("ROUND");
  app.add_option_function<std::string>(
         "--player",
         [&settings](const std::string& kind) {
           settings.newcomer = kind == "new" ? Newcomer::New : Newcomer::Veteran;
         },
         "How a player starts: at level 1, or with everything open (the default)")
      ->check(CLI::IsMember({"new", "veteran"}).description(""))
      ->type_name("new|veteran");
  auto* certificate =
      app.add_option("--tls-cert", listening.tlsCertificate, "Speak HTTPS with this certificate");
  auto* key = app.add_option("--tls-key", listening.tlsKey, "The certificate's private key");
  certificate->type_name("PEM")->needs(key);
  key->type_name("PEM")->needs(certificate);
}

// Blocked before the server's threads start, so that they inherit the mask.
sigset_t BlockStopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals, signal);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  return signals;
}

void Serve(const Settings& settings, const Listening& listening) {
  const sigset_t stopSignals = BlockStopSignals();
  Sandbox sandbox(settings);
  if (!settings.firstRound.empty() && !sandbox.HasRound(settings.firstRound)) {
    throw std::runtime_error(
        fmt::format("--deal: no game has a round \"{}\"", settings.firstRound));
  }
  const HttpServer server(sandbox, listening);
  fmt::print("{}\n", server.Url());
  std::fflush(stdout);
  int received = 0;
  sigwait(&stopSignals, &received);
}

void Complain(std::string_view message) { fmt::print(stderr, "lumora-sandbox: {}\n", message); }

}  // namespace
}  // namespace lumora::sandbox

int main(int argc, char** argv) {
  using namespace lumora::sandbox;
  Settings settings{.seed = std::random_device()(), .surprises = true, .onTrouble = Complain};
  Listening listening{.port = kDefaultPort};
  CLI::App app("A local game and content server for Lumora. Prints its URL once it listens.",
               "lumora-sandbox");
  DeclareOptions(app, settings, listening);
  try {
    app.parse(argc, argv);
    Serve(settings, listening);
    return 0;
  } catch (const CLI::Success& help) {
    return app.exit(help);
  } catch (const CLI::ParseError& error) {
    Complain(error.what());
    return kUsageError;
  } catch (const std::exception& error) {
    Complain(error.what());
    return 1;
  }
}
