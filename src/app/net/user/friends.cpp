/*
 * Fills the friend and suggestion lists from server JSON and hands out copies of single entries by
 * index. Each update replaces its whole list and then refreshes the matching count. Sorting
 * reorders the friend list itself, so an index means another person afterwards.
 */
#include "app/net/user/friends.h"

#include <algorithm>

#include "framework/json/json_wrapper.h"

namespace lumora {
namespace {

using namespace JsonWrapper;

// What a friend and a suggestion have in common.
template <class Person>
Person ReadPerson(const Json& entry) {
  Person person;
  person.userID = GetString(entry, "userID");
  person.userName = GetString(entry, "name");
  person.active = GetBoolean(entry, "active");
  person.level = GetInt(entry, "level");
  person.loginSeconds = GetInt(entry, "loginSeconds");
  // Without an avatar in the entry the person gets number 1, not the 0 that the record starts
  // with.
  person.avatarID = GetInt(entry, "avatarID", 1);
  person.picture = GetString(entry, "picture");
  return person;
}

// Bounds are checked on the signed index, so -1 fails the test before the cast could make it huge.
template <class Person>
Person AtOrEmpty(const std::vector<Person>& list, int index) {
  return index >= 0 && index < std::ssize(list) ? list[static_cast<size_t>(index)] : Person{};
}

}  // namespace

void Friends::UPdateMyFriends(const Json& json) {
  m_friends.clear();
  MaxFriends = GetInt(json, "maxFriends");
  for (const Json& entry : json["list"].Items()) {
    MyFriendsDTO& person = m_friends.emplace_back(ReadPerson<MyFriendsDTO>(entry));
    person.gifts = GetInt(entry, "gifts");
    person.friends = GetInt(entry, "friends");
    // An online friend counts as 0 seconds away, which puts them first in the `LoginData` order.
    if (person.active) person.loginSeconds = 0;
  }
  CurrentFriends = static_cast<int>(m_friends.size());
}

void Friends::UpdateSuggestFriends(const Json& json) {
  m_suggestions.clear();
  MaxFriends = GetInt(json, "maxFriends");
  // The server's own count of friends, which `IsExceedingMyFriends` compares with the maximum;
  // `CurrentFriends` is left alone here.
  NumMyFriends = GetInt(json, "friends");
  for (const Json& entry : json["list"].Items()) {
    m_suggestions.emplace_back(ReadPerson<SuggestDTO>(entry)).addMe = GetBoolean(entry, "addMe");
  }
  SuggestCount = static_cast<int>(m_suggestions.size());
}

void Friends::SortFriends(SortOption option) {
  switch (option) {
    case SortOption::LoginData:
      // Ascending, since fewer seconds mean a more recent login. The sort is not stable: friends
      // with equal values may change places.
      std::ranges::sort(m_friends, std::less(), &MyFriendsDTO::loginSeconds);
      break;
    case SortOption::Friends:
      std::ranges::sort(m_friends, std::greater(), &MyFriendsDTO::friends);
      break;
    case SortOption::Gift:
      std::ranges::sort(m_friends, std::greater(), &MyFriendsDTO::gifts);
      break;
  }
}

MyFriendsDTO Friends::GetFriendDTO(int index) const { return AtOrEmpty(m_friends, index); }

SuggestDTO Friends::GetSuggestDTO(int index) const { return AtOrEmpty(m_suggestions, index); }

}  // namespace lumora
