#include <benchmark/benchmark.h>

#include "platform/animation/animator.h"
#include "platform/animation/skeleton.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite.h"
#include "platform/scene/runtime.h"
#include "platform/tweens/tweens.h"

namespace lumora {
namespace {

constexpr int kWaitingRoutines = 50;
constexpr int kTweens = 20;
constexpr int kSettlingFrames = 120;

// One in five polls a condition, and the others wait out a time.
Routine KeepWaiting(int index) {
  while (true) {
    if (index % 5 == 0) co_await Until([] { return false; });
    co_await Seconds(static_cast<float>(index));
  }
}

void RunFrames(benchmark::State& state, Runtime& runtime) {
  for (int i = 0; i < kSettlingFrames; ++i) runtime.Step();
  for (auto _ : state) runtime.Step();
  if (!TakeFaults().empty()) state.SkipWithError("a fault was reported");
}

// A frame costs what moves, not what exists: the number of idle objects must make no difference.
void HeadlessFrame(benchmark::State& state) {
  Runtime runtime({});
  Node& root = Node::Create("Root");
  for (int i = 0; i < state.range(0); ++i) {
    Node& idle = Node::Create("Idle", root);
    idle.Add<Sprite>();
    if (i % 4 == 0) idle.Add<Animator>();
    if (i % 4 == 1) idle.Add<Skeleton>().Play("once");
  }
  for (int i = 0; i < kWaitingRoutines; ++i) StartRoutine(root, KeepWaiting(i));
  for (int i = 0; i < kTweens; ++i) {
    auto& sprite = Node::Create("Moving", root).Add<Sprite>();
    const Tween tween = i % 2 == 0 ? MoveTo(sprite.GetNode(), {1, 2, 0}, 1) : FadeTo(sprite, 0, 1);
    tween.Loops(kForever, LoopStyle::Yoyo);
  }
  RunFrames(state, runtime);
}
BENCHMARK(HeadlessFrame)->Arg(0)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// Bodies at rest are not simulated, but each physics step looks whether their nodes have moved.
void FrameWithRestingBodies(benchmark::State& state) {
  Runtime runtime({});
  for (int i = 0; i < state.range(0); ++i) {
    Node& ball = Node::Create("Ball");
    ball.SetLocalPosition({2 * i, 0, 0});
    ball.Add<Body>().SetGravityScale(0);
    ball.Add<CircleCollider>();
  }
  RunFrames(state, runtime);
}
BENCHMARK(FrameWithRestingBodies)->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumora
