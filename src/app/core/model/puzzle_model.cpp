/*
 * Keeps the puzzle's progress and whether its event runs. Login and query answers go through
 * `Apply`, which switches the event off on "finish"; a spin updates the progress and switches it
 * on.
 */
#include "app/core/model/puzzle_model.h"

#include "framework/json/json_wrapper.h"

namespace lumora {

using namespace JsonWrapper;

void PuzzleModel::SetLoginQueryData(const Json& login) {
  if (const Json& puzzle = login["events"]["puzzle"]; puzzle.IsObject()) {
    Apply(puzzle, true);
  } else {
    isEnable = false;
  }
}

void PuzzleModel::SetQueryData(const Json& data) { Apply(data, GetBoolean(data, "isActive")); }

void PuzzleModel::SetSpinData(const Json& spin) {
  const Json& puzzle = spin["events"]["puzzle"];
  if (!puzzle.IsObject()) return;
  ReadProgress(puzzle);
  isEnable = true;
}

void PuzzleModel::Apply(const Json& puzzle, bool isRunning) {
  const bool isFinished = GetBoolean(puzzle, "finish");
  // An answer without the key says nothing about completion, so the earlier state stays.
  if (puzzle.Has("finish")) _isComplete = isFinished;
  isEnable = isRunning && !isFinished;
  // A finished puzzle keeps its last gauge and chances.
  if (!isFinished) ReadProgress(puzzle);
}

void PuzzleModel::ReadProgress(const Json& puzzle) {
  _gauge = GetInt(puzzle, "gauge");
  _chance = GetInt(puzzle, "chance");
}

}  // namespace lumora
