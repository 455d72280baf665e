/*
 * Loads the skin of the puzzle event from a flat config and serves it by key. DownloadWebDatum
 * sorts the members into texts and pictures by whether their value leads to an HTTP address, then
 * signals completion. The getters below it build the keys for a stage and symbol, and return an
 * empty result until the matching entry has been loaded.
 */
#include "features/events/puzzle/puzzle_downloader.h"

#include <fmt/format.h>

#include "app/framework/settings/project_info.h"
#include "app/net/utilities/time_util.h"
#include "framework/json/json_wrapper.h"
#include "framework/text/string_util.h"
#include "platform/assets/picture_download.h"
#include "platform/net/url.h"

namespace lumora {
namespace {

// A picture file lies on the content server; the time keeps caches from serving an earlier skin.
std::string AddressOf(const std::string& value) {
  // Lowercased only for the test of the ending; the address keeps the case of the value. "Bg.PNG"
  // becomes the content path, then "Bg.PNG?t=" and the time stamp, while other values pass through
  // unchanged.
  const std::string name = StringUtil::ToLower(value);
  if (!name.ends_with("png") && !name.ends_with("jpg") && !name.ends_with("jpeg")) return value;
  return fmt::format("{}{}?t={}", ProjectInfo::Instance()->cdnPath, value, TimeUtil::TimeStamp());
}

}  // namespace

// Takes the config by value, so that the members being walked outlive the waits for the downloads.
Routine PuzzleDownloader::DownloadWebDatum(Json config) {
  for (const auto& member : config.Members()) {
    const std::string& key = member.first;
    const std::string value = JsonWrapper::GetString(config, key);
    const std::string address = AddressOf(value);
    if (!IsHTTPurl(address)) {
      AddText(key, value);
    } else if (!_spriteDic.contains(key)) {
      const auto download = co_await PictureDownload::Start(address);
      if (download->GetPicture()) AddSprite(key, download->GetPicture());
    }
  }
  // Runs after the whole walk, even if some pictures failed or the config was empty.
  _onCompleteDownload();
}

bool PuzzleDownloader::IsHTTPurl(const std::string& text) {
  const std::optional<Url> url = Url::Parse(text);
  return url && (url->scheme == "http" || url->scheme == "https");
}

Picture PuzzleDownloader::GetSprite(const std::string& key) const {
  const auto found = _spriteDic.find(key);
  return found == _spriteDic.end() ? Picture() : found->second;
}

std::string PuzzleDownloader::GetText(const std::string& key) const {
  const auto found = _textDic.find(key);
  return found == _textDic.end() ? std::string() : found->second;
}

Picture PuzzleDownloader::CardFace(int stage, int symbol) const {
  // Stage 2 and symbol 5 give the key "card_stage2_5".
  return GetSprite(fmt::format("{}{}_{}", CARD_PREFIX, stage, symbol));
}

std::string PuzzleDownloader::StageTitle(int stage) const {
  return GetText(fmt::format("{}{}", TEXT_STAGE_TITLE, stage));
}

std::string PuzzleDownloader::MatchupTitle(int stage, int symbol) const {
  // Stage 1 and symbol 3 give "matchup_title1_3"; MatchupBody gives "matchup_body1_3".
  return GetText(fmt::format("{}{}{}_{}", TEXT_MATCHUP_PREFIX, TEXT_MATCHUP_TITLE, stage, symbol));
}

std::string PuzzleDownloader::MatchupBody(int stage, int symbol) const {
  return GetText(fmt::format("{}{}{}_{}", TEXT_MATCHUP_PREFIX, TEXT_MATCHUP_BODY, stage, symbol));
}

}  // namespace lumora
