#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/templates/library.h"

namespace lumora {

// A library that came as a zip file. While it is loaded it sees those of the bundles named in its
// settings that are loaded too, in whichever order they arrive.
class Bundle final : public Library, public std::enable_shared_from_this<Bundle> {
 public:
  // Optional, at the top of a bundle: {"dependencies": [names]}.
  static constexpr const char* kSettingsName = "bundle";

  // Throws a `Fault` that names the bundle when `bytes` are not one.
  Bundle(const std::string& name, std::string bytes);
  // A loaded bundle named after the file, less its extension. None, with a logged error, on
  // failure.
  static std::shared_ptr<Bundle> LoadFile(const std::string& path);

  // Has the platform hold the bundle, in place of any other of its name.
  void Load();
  // Ends the platform's hold on the bundle: its templates go with the last pointer to it. Without
  // `withTemplates` they stay until a bundle of this name is loaded again. Copies in the scene are
  // never touched.
  void Unload(bool withTemplates = true);
  bool IsLoaded() const { return m_isLoaded; }

 private:
  bool DependsOn(const Bundle& other) const;

  std::vector<std::string> m_dependencyNames;
  bool m_isLoaded = false;
};

}  // namespace lumora
