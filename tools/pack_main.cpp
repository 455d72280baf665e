/*
 * Reads the content folder, the output folder and the painter version from the command line and
 * hands them to `PackContent`.
 */
#include "platform/base/program/program.h"
#include "platform/scene/runtime.h"
#include "tools/packer/packer.h"

int main(int argc, char** argv) {
  std::string content;
  lumora::PackedContent output;
  std::string painterVersion;

  lumora::CommandLine line("Packs Lumora's content into resources, bundles and pictures.",
                           "lumora-pack");
  line.Add("content", content, "The hand-written tree").Required();
  line.Add("--output", output.folder, "Where to put it; beside this program by default");
  line.Add("--painter-version", painterVersion, "Pictures are redrawn when this changes");
  return line.Run(argc, argv, [&] {
    if (!lumora::files::IsFolder(content)) throw std::runtime_error(content + ": no such folder");
    // Never read, but `PackContent` needs it alive. It must keep a name, as a temporary would be
    // gone before the next statement.
    const lumora::Runtime runtime({});
    lumora::PackContent(content, output, painterVersion);
    return EXIT_SUCCESS;
  });
}
