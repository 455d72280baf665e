/*
 * Reads the command line, then sets up the runtime with its services and starts the game at the
 * login scene in a window. Declare ties each option to a field of Options and refuses bad values
 * during the parse. Play works from the filled struct and provides the services before it loads
 * the first scene.
 */
#include <CLI/Error.hpp>
#include <CLI/Validators.hpp>
#include <climits>
#include <random>

#include "app/core/constants.h"
#include "platform/assets/packed_content.h"
#include "platform/assets/scenes.h"
#include "platform/audio/sound_device.h"
#include "platform/base/crypto.h"
#include "platform/base/encoding.h"
#include "platform/base/program/program.h"
#include "platform/device/host.h"
#include "platform/device/launch_options.h"
#include "platform/net/curl_transport.h"
#include "platform/net/url.h"
#include "platform/scene/runtime.h"
#include "platform/services/local/local_services.h"
#include "platform/window/window.h"

namespace lumora {
namespace {

constexpr int kMinWindowSide = 200;
constexpr int kMaxWindowSide = 8192;

struct Options {
  Runtime::Options runtime{.seed = std::random_device()()};
  LaunchOptions launch;
  std::string dataFolder = Host::DefaultDataFolder();
  std::string caFile;
};

// The setters hold references to options, so it must outlive the parse; main keeps both as locals
// for that time.
void Declare(CommandLine& line, Options& options) {
  const auto setServer = [&](const std::string& text) {
    const auto url = Url::Parse(text);
    // Plain http passes only for a loopback host; any other server needs https. Text that does not
    // parse as a URL is refused as well.
    if (!url || !(url->scheme == "https" || (url->scheme == "http" && url->IsLoopback())))
      throw CLI::ValidationError("--server", "expected an https URL, or http on this machine");
    // The stored URL ends in a slash whether or not one was typed: "/game" at its end becomes
    // "/game/".
    options.launch.serverUrl = text.ends_with('/') ? text : text + "/";
  };
  const auto setSize = [&](const std::pair<int, int>& size) {
    std::tie(options.runtime.screenWidth, options.runtime.screenHeight) = size;
  };
  const auto setIv = [&](const std::string& text) {
    options.launch.iv = FromHex(text);
    // Text that is not hexadecimal has no value and becomes an empty string here, so it fails the
    // same length test as a wrong count. 32 digits make the 16 bytes of an AES block.
    if (options.launch.iv.value_or("").size() != crypto::kAesBlockSize)
      throw CLI::ValidationError("--iv", "expected 32 hexadecimal digits");
  };

  line.AddFunction<std::string>("--server", setServer, "The game server").OptionText("URL");
  line.Add("--data-dir", options.dataFolder, "Where preferences and caches are kept")
      .OptionText("DIR");
  // "1280x720" is split at the x into 1280 and 720, and each side must lie between 200 and 8192.
  line.AddFunction<std::pair<int, int>>("--size", setSize, "The size of the window")
      .Delimiter('x')
      .Check(CLI::Range(kMinWindowSide, kMaxWindowSide))
      .OptionText("WxH");
  line.Add("--slot", options.launch.slotKind, "The slot game to enter after logging in")
      .Check(CLI::Range(1, INT_MAX))
      .OptionText("KIND");
  line.AddFunction<std::string>("--iv", setIv, "The IV shared with the server").OptionText("HEX");
  line.Add("--ca-file", options.caFile, "Further certificate authorities to trust")
      .Check(CLI::ExistingFile)
      .OptionText("PEM");
}

void Play(const Options& options) {
  // A local of Play, so the runtime exists before the first Provide and lasts until RunInWindow
  // has returned.
  Runtime runtime(options.runtime);
  Provide<LaunchOptions>(std::make_unique<LaunchOptions>(options.launch));
  Provide<HttpTransport>(MakeCurlTransport(options.caFile));
  Provide<Host>(std::make_unique<Host>(options.dataFolder))
      .onOpenUrl.Subscribe([](const std::string& url) { OpenOnDesktop(url); });
  PackedContent().LoadResources();
  ProvideLocalServices();
  OpenSoundDevice();

  // Comes after the resources, services and sound device, so that the login scene can use them
  // from its start.
  Service<Scenes>().Load(Constants::Scene::LOGIN);
  RunInWindow(runtime, "Lumora");
}

}  // namespace
}  // namespace lumora

int main(int argc, char** argv) {
  lumora::CommandLine line("Lumora, a social casino.", "lumora");
  lumora::Options options;
  lumora::Declare(line, options);
  // Play is handed over as a callback so that it sees the options after they have been parsed.
  return line.Run(argc, argv, [&] {
    lumora::Play(options);
    return EXIT_SUCCESS;
  });
}
