/*
 * Builds the stamp album from two server answers and finds records in it. `MakeCollectionData` has
 * to run first, since it creates the stages, sets and stamps; `SetItemDescription` then fills in
 * texts for those that exist. The lookups go from stage to set to stamp and hand out pointers into
 * the album's vectors, which another `MakeCollectionData` invalidates.
 */
#include "features/events/stamps/stamp_album.h"

#include <algorithm>

#include "framework/json/json_wrapper.h"
#include "framework/text/string_util.h"

namespace lumora {
namespace {

using namespace JsonWrapper;

SCItem ReadItem(const Json& entry) {
  SCItem item;
  item.id = GetString(entry, "idx");
  item.rarity = GetInt(entry, "grade");
  // A stamp without this flag stays `NotYet`, whatever `isNew` says.
  if (GetBoolean(entry, "isStamp")) {
    item.status = GetBoolean(entry, "isNew") ? ItemStatus::New : ItemStatus::Found;
  }
  return item;
}

SCSet ReadSet(size_t index, const Json& entry) {
  SCSet set;
  set.id = std::to_string(index);
  set.title = GetString(entry, "name");
  set.rewardCoins = GetULong(entry, "groupReward");
  set.claimedReward = GetBoolean(entry, "isGroupClaim");
  set.completedSet = GetBoolean(entry, "isGroupCompleted");
  for (const Json& stamp : entry["stamps"].Items()) set.items.push_back(ReadItem(stamp));
  return set;
}

SCStage ReadStage(int number, const Json& entry) {
  SCStage stage;
  stage.number = number;
  stage.id = GetString(entry, "stage");
  stage.title = GetString(entry, "name");
  stage.rewardCoins = GetULong(entry, "stageReward");
  stage.claimedReward = GetBoolean(entry, "isStageClaim");
  stage.completedStage = GetBoolean(entry, "isStageCompleted");
  // A stage that is not open keeps the default status, `Next`.
  if (GetInt(entry, "isOpen") != 0) {
    stage.status = GetBoolean(entry, "isCommingSoon") ? StageStatus::Waiting : StageStatus::On;
  }
  for (const Json& set : entry["groups"].Items()) {
    stage.sets.push_back(ReadSet(stage.sets.size(), set));
  }
  return stage;
}

std::string WithPlainApostrophes(std::string text) {
  constexpr std::string_view kRightQuote = "\u2019";
  // A replacement shortens three bytes of UTF-8 to one, so the search goes on from the same place;
  // the plain apostrophe there cannot match again.
  for (size_t at = text.find(kRightQuote); at != text.npos; at = text.find(kRightQuote, at)) {
    text.replace(at, kRightQuote.size(), "'");
  }
  return text;
}

template <class Record>
Record* At(std::vector<Record>& records, int index) {
  // An index of -1, the popup's mark for no selection, gives null like one past the end.
  return index >= 0 && index < std::ssize(records) ? &records[index] : nullptr;
}

}  // namespace

int SCSet::GetNewCount() const {
  return static_cast<int>(std::ranges::count(items, ItemStatus::New, &SCItem::status));
}

int SCSet::GetCompletedCount() const {
  return static_cast<int>(std::ranges::count_if(items, &SCItem::IsFound));
}

// True for a stage without sets as well.
bool SCStage::IsClaimedAllSet() const { return std::ranges::all_of(sets, &SCSet::IsClaimed); }

void StampAlbum::MakeCollectionData(const Json& query) {
  m_season = GetInt(query["info"], "season");
  m_stageList.clear();
  for (const auto& [key, entry] : query["stampInfo"].Members()) {
    // Keys that are not numbers are skipped.
    if (const auto number = StringUtil::TryParseInt(key)) {
      m_stageList.push_back(ReadStage(*number, entry));
    }
  }
}

void StampAlbum::SetItemDescription(const Json& info) {
  for (SCStage& stage : m_stageList) {
    // Stages are matched by number but sets and stamps by position, so both answers must list
    // these in the same order.
    const Json& groups = info[std::to_string(stage.number)]["groups"];
    for (size_t set = 0; set < stage.sets.size(); ++set) {
      size_t stamp = 0;
      for (SCItem& item : stage.sets[set].items) {
        const Json& entry = groups[set]["stamps"][stamp++];
        item.title = GetString(entry, "name");
        item.script = WithPlainApostrophes(GetString(entry, "description"));
      }
    }
  }
}

SCStage* StampAlbum::Stage(int stage) {
  // Searched by number, because a stage's place in the list follows the answer and need not be its
  // number less one.
  const auto found = std::ranges::find(m_stageList, stage, &SCStage::number);
  return found == m_stageList.end() ? nullptr : &*found;
}

SCSet* StampAlbum::Set(int stage, int set) {
  SCStage* const owner = Stage(stage);
  return owner ? At(owner->sets, set) : nullptr;
}

SCItem* StampAlbum::Item(int stage, int set, int stamp) {
  SCSet* const owner = Set(stage, set);
  return owner ? At(owner->items, stamp) : nullptr;
}

}  // namespace lumora
