#pragma once

#include <functional>
#include <string>
#include <vector>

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
  // Does what `Produce` does for each, in order, but makes those that are out of date side by side
  // on the cores this process may use: `make` must then be safe to call on any thread. The first
  // that throws ends it, once those before it are written.
  struct Product {
    std::string path;
    std::string recipe;
    std::function<std::string()> make;
  };
  void ProduceAll(const std::vector<Product>& products);
  // Removes what earlier runs made and this one did not, and saves the record.
  void Finish();

 private:
  std::string RecordPath() const { return m_folder + "/packed.json"; }
  std::string NameOf(const std::string& path) const { return path.substr(m_folder.size() + 1); }

  std::string m_folder;
  Json m_before;
  Json m_now = JsonObject{};
};

}  // namespace lumora
