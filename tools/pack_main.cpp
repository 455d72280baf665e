#include "platform/base/program.h"
#include "platform/scene/runtime.h"
#include "tools/packer/packer.h"

int main(int argc, char** argv) {
  std::string content;
  lumora::PackedContent output;
  std::string painterVersion;

  CLI::App app("Packs Lumora's content into resources, bundles and pictures.", "lumora-pack");
  app.add_option("content", content, "The hand-written tree")->required();
  app.add_option("--output", output.folder, "Where to put it; beside this program by default");
  app.add_option("--painter-version", painterVersion, "Pictures are redrawn when this changes");
  return lumora::RunProgram(app, argc, argv, [&] {
    if (!lumora::files::IsFolder(content)) throw std::runtime_error(content + ": no such folder");
    const lumora::Runtime runtime({});
    lumora::PackContent(content, output, painterVersion);
    return EXIT_SUCCESS;
  });
}
