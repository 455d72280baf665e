#pragma once

#include "lobby/icons/icon_base.h"

namespace lumora {

// A stamp of the collection or, for a negative `stampIdx`, the emblem of its set.
class IconItem : public IconBase {
 public:
  // Does nothing while that very picture is shown.
  void UpdateIcon(int season, int stageIdx, int setIdx, int stampIdx, bool isLarge = true,
                  bool isRecvPopup = false);
  void UpdateIcon() override;
  void Clear();

 private:
  struct Key {
    bool operator==(const Key&) const = default;

    int season = -1;
    int stageIdx = -1;
    int setIdx = -1;
    int stampIdx = -1;
    bool isLarge = true;
    bool isRecvPopup = false;
  };

  std::string FileName() const;

  Key m_key;
};

}  // namespace lumora
