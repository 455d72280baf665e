/*
 * Builds every path across the reels whose steps stay within a limit, and widens the limit until
 * there are enough paths. The paths are then sorted by looks and cut to the number asked for. They
 * hold rows until then, and cell numbers from the last loop on.
 */
#include "sandbox/slots/paylines.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace lumora::sandbox {
namespace {

// The row that a line passes on each reel.
using Path = std::vector<int>;

void Extend(Path& path, int reels, int rows, int steepest, std::vector<Path>& paths) {
  if (std::ssize(path) == reels) {
    paths.push_back(path);
    return;
  }
  for (int row = 0; row < rows; ++row) {
    if (!path.empty() && std::abs(row - path.back()) > steepest) continue;
    path.push_back(row);
    Extend(path, reels, rows, steepest, paths);
    path.pop_back();
  }
}

// Lower is better.
auto Rank(const Path& path, int rows) {
  int steepest = 0;
  int bends = 0;
  for (size_t reel = 1; reel < path.size(); ++reel) {
    const int slope = path[reel] - path[reel - 1];
    steepest = std::max(steepest, std::abs(slope));
    if (reel > 1 && slope != path[reel - 1] - path[reel - 2]) ++bends;
  }
  const bool lopsided = bends > 0 && !std::equal(path.begin(), path.end(), path.rbegin());
  // Doubled so that an even number of rows needs no halves: of 4 rows, rows 1 and 2 both score 1.
  const int offCentre = std::abs(2 * path.front() - (rows - 1));
  // The path itself comes last to break ties, so the order does not depend on the sort.
  return std::tuple(steepest, lopsided, bends, offCentre, path);
}

}  // namespace

std::vector<Payline> StandardPaylines(int reels, int rows, size_t count) {
  std::vector<Path> paths;
  for (int steepest = 0; steepest < rows && paths.size() < count; ++steepest) {
    // A wider limit yields the narrower paths again, so keeping them would bring duplicates.
    paths.clear();
    Path path;
    Extend(path, reels, rows, steepest, paths);
  }
  std::sort(paths.begin(), paths.end(),
            [rows](const Path& a, const Path& b) { return Rank(a, rows) < Rank(b, rows); });
  paths.resize(std::min(count, paths.size()));

  for (Path& path : paths) {
    // On 5 reels, row 1 of reel 2 becomes cell 1 * 5 + 2 = 7.
    for (int reel = 0; reel < reels; ++reel) path[reel] = path[reel] * reels + reel;
  }
  return paths;
}

}  // namespace lumora::sandbox
