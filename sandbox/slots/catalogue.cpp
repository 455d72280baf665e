/*
 * Learns from folder and file names which games there are, and reads one only when it is asked
 * for. Find fills a game through a cache that the whole process shares, and makes a high-roller
 * edition out of the base game, under a kind raised by a fixed offset. All goes through Find for
 * each kind and keeps the list. The pointers handed out stay good while the catalogue lives,
 * because std::map does not move its elements.
 */
#include "sandbox/slots/catalogue.h"

#include <fmt/format.h>

#include <charconv>
#include <mutex>
#include <tuple>

#include "platform/base/files.h"
#include "sandbox/slots/reading/machine_reader.h"
#include "sandbox/slots/reading/round_reader.h"

namespace lumora::sandbox {
namespace {

constexpr std::string_view kPrefix = "slot_";

// "slot_12" gives 12, while "slot_12b" gives nothing, because the number has to reach the end of
// the name.
std::optional<int> KindOf(std::string_view folder) {
  if (!folder.starts_with(kPrefix)) return std::nullopt;
  int kind = 0;
  const char* end = folder.data() + folder.size();
  if (std::from_chars(folder.data() + kPrefix.size(), end, kind).ptr != end) return std::nullopt;
  return kind;
}

}  // namespace

Catalogue::Catalogue(std::string bundlesFolder, std::string roundsFolder)
    : m_bundlesFolder(std::move(bundlesFolder)), m_roundsFolder(std::move(roundsFolder)) {
  for (const std::string& folder : files::ListFolders(m_bundlesFolder)) {
    const std::optional<int> kind = KindOf(folder);
    // The bare index makes an entry that holds no game yet: the kind is known, and Find reads its
    // files later.
    if (kind && files::IsFile(m_roundsFolder + "/" + folder + ".json")) m_games[*kind];
  }
}

const Game* Catalogue::Find(int kind) {
  const bool isEdition = kind > kHighRollerOffset;
  const auto known = m_games.find(isEdition ? kind - kHighRollerOffset : kind);
  if (known == m_games.end()) return nullptr;
  std::optional<Game>& game = known->second;
  if (!game) game = Read(known->first);
  if (!isEdition) return &*game;
  if (!game->hasHighRollerEdition) return nullptr;
  // The base game is copied only the first time; later calls return the same object, so earlier
  // pointers still hold.
  Game& edition = m_editions.try_emplace(kind, *game).first->second;
  edition.kind = kind;
  return &edition;
}

const std::vector<const Game*>& Catalogue::All() {
  if (m_all) return *m_all;
  std::vector<const Game*> all;
  for (const int offset : {0, kHighRollerOffset}) {
    for (const auto& entry : m_games) {
      if (const Game* game = Find(entry.first + offset)) all.push_back(game);
    }
  }
  // Kept only when the whole list is there: a faulty file throws out of the loop, and the next
  // call tries again.
  return m_all.emplace(std::move(all));
}

// The files do not change while the process runs, and a process that plays many sessions, each
// with a catalogue of its own, reads each game once.
Game Catalogue::Read(int kind) const {
  using Key = std::tuple<std::string, std::string, int>;
  static std::mutex mutex;
  static std::map<Key, Game> read;
  const Key key{m_bundlesFolder, m_roundsFolder, kind};
  {
    const std::lock_guard lock(mutex);
    if (const auto known = read.find(key); known != read.end()) return known->second;
  }
  // Read without the lock, so that a slow file does not hold up threads that want other games. Two
  // threads may read the same game at once; try_emplace keeps the first, and both return a copy of
  // that.
  Game game = ReadFiles(kind);
  const std::lock_guard lock(mutex);
  return read.try_emplace(key, std::move(game)).first->second;
}

Game Catalogue::ReadFiles(int kind) const {
  const std::string name = fmt::format("{}{}", kPrefix, kind);
  // The kit lies beside the bundles.
  const Source asset =
      Source::Load("SlotDataInfo", {m_bundlesFolder + "/" + name, m_bundlesFolder + "/.."});
  const Source file = Source::Load(name, {m_roundsFolder});
  file.AllowOnly({"highRoller", "tile", "lines", "paytable", "wildMultipliers", "wildsAddUp",
                  "limits", "jackpots", "enter", "bet", "plain", "untapped", "rounds"});

  Game game{.kind = kind,
            .name = asset["general"]["name"].Text(""),
            .hasHighRollerEdition = file["highRoller"].Flag(),
            .machine = ReadMachine(asset, file),
            .tile = file["tile"].Object(),
            .enter = file["enter"].Object(),
            .bet = file["bet"].Object()};
  for (const Source& jackpot : file["jackpots"].Items())
    game.jackpots.push_back(jackpot.AtLeast(1));
  // The readers of the plain spin and the rounds are handed the game as filled so far, so the
  // order of these steps decides what they can see in it.
  game.plain = ReadPlainSpin(file["plain"], game);
  for (const Source& path : file["untapped"].Items()) game.untapped.push_back(path.Text());
  for (const auto& [name, round] : file["rounds"].Members()) {
    game.rounds.push_back(ReadRound(name, round, game));
  }
  return game;
}

}  // namespace lumora::sandbox
