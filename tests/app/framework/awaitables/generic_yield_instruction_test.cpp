/*
 * Checks the completion rules of an awaitable: who gets called when it is done, and how a
 * failure's message is put together.
 */
#include "app/framework/scenes/wait_for_scene.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

using AwaitableTest = PlatformTest;

TEST_F(AwaitableTest, CallsEachCallbackOnceAndOnlyThoseAddedInTime) {
  WaitForScene wait;
  std::string calls;
  wait.SetProgress(0.4f);
  EXPECT_EQ(wait.Progress(), 0.4f);
  wait.OnComplete({this, [&] { calls += "dropped"; }});
  wait.DeleteCallback();
  // Progress must already be 1 when the callbacks run. The one added from inside a callback comes
  // too late and is dropped, as is the one added after Done.
  wait.OnComplete({this, [&](WaitForScene& self) {
                     calls += self.IsSuccess() && self.Progress() == 1 ? "a" : "early";
                     self.OnComplete({this, [&] { calls += "nested"; }});
                   }});
  wait.OnComplete({this, [&] { calls += "b"; }});

  wait.Done();
  // A second Done must not call anyone again, or the result would be "abab".
  wait.Done();
  wait.OnComplete({this, [&] { calls += "late"; }});
  EXPECT_EQ(calls, "ab");
}

TEST_F(AwaitableTest, AFailureShowsEveryCodeButMinusOne) {
  // Zero counts as a real code and is shown; -1 leaves the message bare but is still returned by
  // ErrorCode.
  const std::tuple<const char*, int, const char*> cases[] = {
      {"Lost", 12010, "Lost\n( ERROR CODE: 12010 )"},
      {"Lost", 0, "Lost\n( ERROR CODE: 0 )"},
      {"Lost", -1, "Lost"},
      {"", -1, ""},
  };
  for (const auto& [message, code, shown] : cases) {
    WaitForScene wait;
    wait.Fail(message, code);
    EXPECT_EQ(wait.ErrorMessage(), shown);
    EXPECT_EQ(wait.ErrorCode(), code);
    EXPECT_TRUE(wait.IsDone() && wait.IsError() && !wait.IsSuccess());
  }
}

}  // namespace
}  // namespace lumora
