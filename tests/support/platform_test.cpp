/*
 * Gives each test a headless run of the platform and checks at its end that no fault is left.
 * `Restart` builds the runtime first and then the services that live in it, and the stepping
 * helpers advance that runtime frame by frame. Time is read from its clock, so limits are in
 * simulated seconds.
 */
#include "tests/support/platform_test.h"

#include "platform/assets/packed_content.h"
#include "platform/device/host.h"
#include "platform/net/local_transport.h"
#include "platform/scene/clock.h"
#include "platform/services/local/local_services.h"

namespace lumora {
namespace {

constexpr int64_t kCalendarStartMs = 1'767'268'800'000;  // 2026-01-01, 12:00 UTC.

// Held by pointer, so references that `MakeLibrary` returned stay valid when the vector grows.
struct TestLibraries {
  std::vector<std::unique_ptr<Library>> all;
};

void FailOnFaults() {
  for (const std::string& fault : TakeFaults()) ADD_FAILURE() << "fault: " << fault;
}

}  // namespace

PlatformTest::PlatformTest() { Restart(); }

// gtest has normally called `TearDown` by now, so its steps must bear being repeated.
PlatformTest::~PlatformTest() { PlatformTest::TearDown(); }

void PlatformTest::TearDown() {
  Expire();
  // The runtime goes first so that faults raised while it shuts down are reported too.
  m_runtime.reset();
  FailOnFaults();
}

void PlatformTest::Restart() {
  // Without this, the assignment below would build the new runtime while the old one still exists.
  m_runtime.reset();
  FailOnFaults();
  m_runtime = std::make_unique<Runtime>(Runtime::Options{.calendarStartMs = kCalendarStartMs});

  const PackedContent content;
  content.LoadResources();
  Provide<Host>(std::make_unique<Host>(m_dataFolder.Path()));
  ProvideLocalServices();
  Provide<HttpTransport>(std::make_unique<LocalTransport>(ServeFolder(content.ServerFolder())));
}

void PlatformTest::Step(int frames) {
  for (int i = 0; i < frames; ++i) m_runtime->Step();
}

void PlatformTest::RunFor(double seconds) {
  (void)RunUntil([] { return false; }, seconds);
}

bool PlatformTest::RunUntil(const std::function<bool()>& condition, double limit) {
  // The small margin absorbs rounding. With steps of 0.1, ten of them add up to slightly less than
  // 1, and a limit of 1 second would take an eleventh.
  const double end = Clock::RealTime() + limit - 1e-6;
  // The condition comes before the limit, so a limit of 0 still checks it once, without a step.
  while (!condition()) {
    if (Clock::RealTime() >= end) return false;
    Step();
  }
  return true;
}

Node& PlatformTest::Build(const std::string& json, const Ref<Node>& parent) {
  return Instantiate(*MakeLibrary({{"Root.json", json}}).Template("Root"), parent);
}

Library& PlatformTest::MakeLibrary(std::map<std::string, std::string> files) {
  return *Service<TestLibraries>().all.emplace_back(
      std::make_unique<Library>("test", FilesInMemory(std::move(files))));
}

std::shared_ptr<Bundle> PlatformTest::LoadBundle(const std::string& name) {
  return PackedContent().LoadBundle(name);
}

}  // namespace lumora
