/*
 * Draws one template of the packed content into a PNG file. `main` fills an `Options` from the
 * command line; `Preview` then starts a runtime with that screen size, loads the content, puts a
 * copy of the template on the stage that `SetStageFor` prepares, steps until the time is up and
 * saves the screen. The exit code reports failure when faults were raised on the way.
 */
#include <CLI/Error.hpp>
#include <CLI/Validators.hpp>

#include "platform/assets/bundle.h"
#include "platform/assets/packed_content.h"
#include "platform/base/program/program.h"
#include "platform/render/camera.h"
#include "platform/render/screenshot.h"
#include "platform/scene/clock.h"
#include "platform/scene/runtime.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/graphic.h"

namespace lumora {
namespace {

constexpr Color kBackdrop{0.1f, 0.05f, 0.2f, 1};
constexpr float kCameraDistance = 10;

struct Options {
  std::string name;
  std::string bundle;
  std::string out;
  // Without `--size` the screen is the one that a default `Runtime` has.
  std::pair<int, int> size{Runtime::Options().screenWidth, Runtime::Options().screenHeight};
  double seconds = 0;
};

// Makes the camera and the canvas that a template would find in its scene, and gives its parent.
Ref<Node> SetStageFor(const Node& original) {
  // A camera that is inactive counts as well, so a template that brings its own never gets a
  // second.
  if (!original.GetInChildren<Camera>(Inactive::Include)) {
    Node& node = Node::Create("Camera");
    node.SetLocalPosition({0, 0, -kCameraDistance});
    Camera& camera = node.Add<Camera>();
    camera.clear = Camera::Clear::Color;
    camera.background = kBackdrop;
  }
  const Ref<Graphic> graphic = original.GetInChildren<Graphic>(Inactive::Include);
  // No canvas is made for a template without graphics, or when the graphic found already has one
  // above it; a null parent stands for both.
  if (!graphic || graphic->GetNode().GetInParents<Canvas>()) return nullptr;
  Node& canvas = Node::Create("Canvas");
  canvas.Add<CanvasScaler>();
  canvas.Add<Canvas>();
  return canvas;
}

// False when the template reported faults; the picture is saved all the same.
bool Preview(const Options& options) {
  Runtime runtime({.screenWidth = options.size.first, .screenHeight = options.size.second});
  PackedContent().LoadResources();
  Library& library =
      options.bundle.empty() ? Library::BuiltIn() : *PackedContent().LoadBundle(options.bundle);
  const Ref<Node> original = library.Template(options.name);
  if (!original) throw std::runtime_error("there is no template " + options.name);

  // Switched on explicitly, so that a template kept inactive is drawn too.
  Instantiate(*original, SetStageFor(*original)).SetActive(true);
  // Steps before it looks at the clock, so even the default of 0 seconds runs one frame before the
  // picture is saved.
  do runtime.Step();
  while (Clock::RealTime() < options.seconds);
  SaveScreenshot(options.out);
  return TakeFaults().empty();
}

}  // namespace
}  // namespace lumora

int main(int argc, char** argv) {
  lumora::CommandLine line("Draws a template of the packed content into a PNG file.",
                           "lumora-preview");
  lumora::Options options;
  line.Add("TEMPLATE", options.name, "Its name, such as kit/ui/button").Required();
  line.Add("--out", options.out, "The file to write").Required().OptionText("PNG");
  line.Add("--bundle", options.bundle, "The bundle that holds it, unless it is built in")
      .OptionText("NAME");
  // The delimiter splits `640x360` into 640 and 360, the two halves of the pair.
  line.Add("--size", options.size, "The size of the screen")
      .Delimiter('x')
      .Check(CLI::Range(1, lumora::Bitmap::kMaxSide))
      .OptionText("WxH");
  line.Add("--seconds", options.seconds, "How long it runs first")
      .Check(CLI::Range(0.0, 3600.0))
      .OptionText("S");
  return line.Run(argc, argv,
                  [&] { return lumora::Preview(options) ? EXIT_SUCCESS : EXIT_FAILURE; });
}
