#pragma once

#include <functional>
#include <string>

#include "platform/base/json.h"

namespace lumora {

// The files that the packer makes. It remembers from one run to the next what each was made from,
// so that only those whose sources changed are made again.
class OutputTree {
 public:
  explicit OutputTree(std::string folder);

  // `recipe` is all that the contents depend on; `make` is called only when it has changed.
  // `path` lies below the folder and includes it.
  void Produce(const std::string& path, const std::string& recipe,
               const std::function<std::string()>& make);
  // Removes what earlier runs made and this one did not, and saves the record.
  void Finish();

 private:
  std::string RecordPath() const { return m_folder + "/packed.json"; }

  std::string m_folder;
  Json m_before;
  Json m_now = JsonObject{};
};

}  // namespace lumora
