#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/templates/library.h"

struct zip;

namespace lumora {

// A zip file held in memory. Nothing in it is ever unpacked to disk.
class Archive final : public FileSource {
 public:
  // The same entries always give the same bytes.
  static std::string Pack(const std::map<std::string, std::string>& entries);

  // Throws a `Fault` that begins with `label` when `bytes` are not a zip file or an
  // entry's path could lead outside a folder.
  Archive(std::string label, std::string bytes);
  ~Archive() override;
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;

  bool Has(const std::string& path) const override;
  std::vector<std::string> List() const override { return m_paths; }
  // None when there is no such entry; throws when it is damaged.
  std::optional<std::string> Read(const std::string& path) const override;

 private:
  std::string m_label;
  std::string m_bytes;
  std::unique_ptr<zip, void (*)(zip*)> m_zip;
  std::vector<std::string> m_paths;
};

}  // namespace lumora
