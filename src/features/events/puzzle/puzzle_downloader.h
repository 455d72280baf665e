#pragma once

#include <map>
#include <string>

#include "platform/base/json.h"
#include "platform/events/callback.h"
#include "platform/render/picture.h"
#include "platform/routines/routine.h"

namespace lumora {

// The skin of the puzzle event: the texts and pictures that the server names, by their keys.
class PuzzleDownloader {
 public:
  static constexpr const char* STAGE_BG = "skin";
  static constexpr const char* CARD_BACK = "card_back";
  static constexpr const char* TITLE = "title_image";
  static constexpr const char* CARD_PREFIX = "card_stage";
  static constexpr const char* RESULT_BG = "result";
  static constexpr const char* TEXT_TITLE = "maintitle";
  static constexpr const char* TEXT_STAGE_TITLE = "title_stage";
  static constexpr const char* TEXT_MATCHUP_PREFIX = "matchup";
  static constexpr const char* TEXT_MATCHUP_TITLE = "_title";
  static constexpr const char* TEXT_MATCHUP_BODY = "_body";
  static constexpr const char* TEXT_TIPS = "tips";

  void SetOnCompleteDownloads(Callback<> action) { _onCompleteDownload = std::move(action); }
  // Fetches the pictures that it does not have yet, one at a time. One that fails is left out.
  Routine DownloadWebDatum(Json config);

  // Both are empty for an unknown key.
  Picture GetSprite(const std::string& key) const;
  std::string GetText(const std::string& key) const;
  // The first value of a key stays.
  void AddSprite(const std::string& key, Picture sprite) { _spriteDic.emplace(key, sprite); }
  void AddText(const std::string& key, std::string text) { _textDic.emplace(key, std::move(text)); }

  Picture CardFace(int stage, int symbol) const;
  std::string StageTitle(int stage) const;
  std::string MatchupTitle(int stage, int symbol) const;
  std::string MatchupBody(int stage, int symbol) const;

  static bool IsHTTPurl(const std::string& text);

 private:
  std::map<std::string, Picture> _spriteDic;
  std::map<std::string, std::string> _textDic;
  Callback<> _onCompleteDownload;
};

}  // namespace lumora
