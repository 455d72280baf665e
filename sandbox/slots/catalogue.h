#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sandbox/slots/game.h"

namespace lumora::sandbox {

// The games that have both a bundle folder and a rounds file. Each is read when it is first
// asked for, once in the process; a faulty file throws a std::runtime_error that names the place.
class Catalogue {
 public:
  Catalogue(std::string bundlesFolder, std::string roundsFolder);

  const Game* Find(int kind);
  // In order of kind, and so with the high-roller editions last.
  const std::vector<const Game*>& All();

 private:
  Game Read(int kind) const;
  Game ReadFiles(int kind) const;

  std::string m_bundlesFolder;
  std::string m_roundsFolder;
  std::map<int, std::optional<Game>> m_games;
  std::map<int, Game> m_editions;
  std::optional<std::vector<const Game*>> m_all;  // The games are those of the folders, once read.
};

}  // namespace lumora::sandbox
