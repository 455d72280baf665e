#include "platform/assets/packed_content.h"

#include "platform/assets/archive.h"

namespace lumora {

void PackedContent::LoadResources() const {
  const std::string path = ResourcesFile();
  auto bytes = files::Read(path);
  if (!bytes) throw Fault(path + " is missing; build the target \"content\"");
  Library::SetBuiltIn(std::make_unique<Archive>(path, std::move(*bytes)));
}

}  // namespace lumora
