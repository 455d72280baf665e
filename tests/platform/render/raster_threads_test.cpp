/*
 * Checks how thread ids are paired with cores. The number that ends an "llvmpipe-N" name is an
 * index into the list of cores, and a single raster thread that cannot be placed empties the whole
 * result.
 */
#include "platform/render/gl/raster_threads.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

using Held = std::vector<std::pair<pid_t, int>>;

TEST(RasterThreadsTest, EachRasterThreadTakesTheCoreOfItsNumber) {
  const std::vector<NamedThread> threads{
      {10, "lumora"}, {11, "llvmpipe-1"}, {12, "llvmpipe-0"}, {13, "lumora:disk$0"}};
  // llvmpipe-1 takes the core at index 1, which is 9, and llvmpipe-0 takes 8. The pairs keep the
  // order of the threads.
  EXPECT_EQ(CoresOfRasterThreads(threads, std::vector{8, 9}), (Held{{11, 9}, {12, 8}}));
}

TEST(RasterThreadsTest, NoneIsHeldWhereTheyDoNotFitTheCores) {
  const std::vector<int> cores{4, 5, 6, 7};
  const struct {
    const char* what;
    std::vector<NamedThread> threads;
  } cases[] = {
      {"more threads than cores",
       {{1, "llvmpipe-0"},
        {2, "llvmpipe-1"},
        {3, "llvmpipe-2"},
        {4, "llvmpipe-3"},
        {5, "llvmpipe-4"}}},
      {"a number beyond the cores", {{1, "llvmpipe-0"}, {2, "llvmpipe-7"}}},
      {"two contexts' threads",
       {{1, "llvmpipe-0"}, {2, "llvmpipe-1"}, {3, "llvmpipe-0"}, {4, "llvmpipe-1"}}},
      {"a name that is no number", {{1, "llvmpipe-0"}, {2, "llvmpipe-x"}}},
  };
  for (const auto& [what, threads] : cases) {
    EXPECT_EQ(CoresOfRasterThreads(threads, cores), Held{}) << what;
  }
  // Other threads alone give an empty result as well.
  EXPECT_EQ(CoresOfRasterThreads(std::vector<NamedThread>{{1, "worker"}}, cores), Held{});
}

}  // namespace
}  // namespace lumora
