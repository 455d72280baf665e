#pragma once

#include <string>
#include <vector>

#include "platform/base/json.h"
#include "platform/events/observable.h"

namespace lumora {

struct MyFriendsDTO {
  std::string userID;
  std::string userName;
  int gifts = 0;
  bool active = false;
  int level = 0;
  int friends = 0;
  int loginSeconds = 0;  // Since the last login; 0 while online.
  int avatarID = 0;
  std::string picture;
};

struct SuggestDTO {
  std::string userID;
  std::string userName;
  bool active = false;
  int level = 0;
  int avatarID = 0;
  bool addMe = false;
  int loginSeconds = 0;
  std::string picture;
};

// The lists that the friends screens show.
class Friends {
 public:
  enum class SortOption { LoginData, Friends, Gift };

  void UPdateMyFriends(const Json& json);
  void UpdateSuggestFriends(const Json& json);
  // Most recently online, most friends or most gifts first.
  void SortFriends(SortOption option);

  // An empty record when there is no such entry.
  MyFriendsDTO GetFriendDTO(int index) const;
  SuggestDTO GetSuggestDTO(int index) const;
  void ClearFriendDTO() { m_friends.clear(); }
  void ClearSuggestDTO() { m_suggestions.clear(); }

  bool IsMaxFriends() const { return CurrentFriends >= MaxFriends; }
  bool IsExceedingMyFriends() const { return MaxFriends == NumMyFriends; }

  Observable<int> GiftCount;
  int RequestCount = 0;
  int LimitCount = 0;
  int CurrentFriends = 0;
  int MaxFriends = 0;
  int SuggestCount = 0;
  int NumMyFriends = 0;

 private:
  std::vector<MyFriendsDTO> m_friends;
  std::vector<SuggestDTO> m_suggestions;
};

}  // namespace lumora
