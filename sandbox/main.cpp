/*
 * Runs a sandbox as a command-line program. The options fill a Settings and a Listening, from
 * which Serve makes a sandbox and an HTTP server on the loopback interface. The main thread
 * answers no requests: it prints the URL and sleeps until a stop signal comes. Returning from
 * Serve is the shutdown, and it destroys the server before the sandbox that the server was given.
 */
#include <fmt/format.h>

#include <CLI/Error.hpp>
#include <CLI/Validators.hpp>
#include <csignal>
#include <cstdio>
#include <random>

#include "platform/base/crypto.h"
#include "platform/base/encoding.h"
#include "platform/base/program/program.h"
#include "sandbox/http/http_server.h"
#include "sandbox/sandbox.h"

namespace lumora::sandbox {
namespace {

constexpr int kDefaultPort = 8420;
constexpr int kHighestPort = 65535;
constexpr int kUsageError = 2;

// CLI11 takes an empty string for a valid value and anything else for the error to show. Thirty
// digits decode to 15 bytes, one short of an AES block, and are turned down.
std::string CheckIv(const std::string& hex) {
  const auto iv = FromHex(hex);
  return iv && iv->size() == crypto::kAesBlockSize ? "" : "must be 32 hexadecimal digits";
}

void DeclareOptions(CommandLine& line, Settings& settings, Listening& listening) {
  line.Add("--port", listening.port, "Port on 127.0.0.1; 0 takes a free one")
      .Check(CLI::Range(0, kHighestPort).description(""))
      .TypeName("N")
      .CaptureDefaultString();
  line.Add("--data-dir", settings.dataFolder,
           "Where players are kept; without it they are forgotten on exit")
      .TypeName("DIR");
  line.Add("--iv", settings.ivHex, "The envelope's initialisation vector, as the client's")
      .Check(CLI::Validator(CheckIv, ""))
      .TypeName("HEX");
  line.Add("--seed", settings.seed, "Seed of all chance; random without it").TypeName("N");
  line.Add("--deal", settings.firstRound,
           "Deal this round on the first spin of each visit to a game that has it")
      .TypeName("ROUND");
  line.AddFunction<std::string>(
          "--player",
          [&settings](const std::string& kind) {
            // The check below lets only the two words through, so what is not "new" here is
            // "veteran".
            settings.newcomer = kind == "new" ? Newcomer::New : Newcomer::Veteran;
          },
          "How a player starts: at level 1, or with everything open (the default)")
      .Check(CLI::IsMember({"new", "veteran"}).description(""))
      .TypeName("new|veteran");
  auto certificate =
      line.Add("--tls-cert", listening.tlsCertificate, "Speak HTTPS with this certificate");
  auto key = line.Add("--tls-key", listening.tlsKey, "The certificate's private key");
  certificate.TypeName("PEM").Needs(key);
  key.TypeName("PEM").Needs(certificate);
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
  // A misspelt round name stops the program here, before the port is taken.
  if (!settings.firstRound.empty() && !sandbox.HasRound(settings.firstRound)) {
    throw std::runtime_error(
        fmt::format("--deal: no game has a round \"{}\"", settings.firstRound));
  }
  const HttpServer server(sandbox, listening);
  fmt::print("{}\n", server.Url());
  // Output into a pipe is buffered in blocks; without the flush, a program that waits for the URL
  // would not get it while the server runs.
  std::fflush(stdout);
  int received = 0;
  // A signal that came during the start is still pending, being blocked, and ends the wait at
  // once.
  sigwait(&stopSignals, &received);
}

void Complain(std::string_view message) { fmt::print(stderr, "lumora-sandbox: {}\n", message); }

}  // namespace
}  // namespace lumora::sandbox

int main(int argc, char** argv) {
  using namespace lumora::sandbox;
  Settings settings{.seed = std::random_device()(), .surprises = true, .onTrouble = Complain};
  Listening listening{.port = kDefaultPort};
  lumora::CommandLine line(
      "A local game and content server for Lumora. Prints its URL once it listens.",
      "lumora-sandbox");
  DeclareOptions(line, settings, listening);
  return line.Run(
      argc, argv,
      [&] {
        Serve(settings, listening);
        return 0;
      },
      kUsageError);
}
