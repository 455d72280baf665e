#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/bundle.h"
#include "platform/base/files.h"
#include "platform/scene/node.h"
#include "platform/scene/runtime.h"
#include "platform/templates/library.h"

namespace lumora {

// A headless run with fixed steps. A fault that the test does not take with `TakeFaults` fails it.
// The test is an `Object`, so it can own subscriptions: `event.Subscribe(this, [&] { ... })`.
// The run has the built-in resources, an empty data folder and a content server at `kContentUrl`.
class PlatformTest : public testing::Test, public Object {
 protected:
  static constexpr const char* kContentUrl = "https://content.example/";

  PlatformTest();
  ~PlatformTest() override;
  // Ends the run while the members of a derived fixture still exist.
  void TearDown() override;

  void Step(int frames = 1);
  // Steps through this much real time.
  void RunFor(double seconds);
  // False when `condition` still does not hold after `limit` seconds.
  [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, double limit = 60);

  // Instantiates a template that is given as text.
  Node& Build(const std::string& json, const Ref<Node>& parent = nullptr);
  // A library of files that are given as texts; it lives as long as the run.
  Library& MakeLibrary(std::map<std::string, std::string> files);
  // Loads a packed bundle and its dependencies without a download.
  static std::shared_ptr<Bundle> LoadBundle(const std::string& name);

  // Ends the run and begins another on the same data folder.
  void Restart();

  files::TemporaryFolder m_dataFolder;
  std::unique_ptr<Runtime> m_runtime;
};

}  // namespace lumora
