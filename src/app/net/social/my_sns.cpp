/*
 * Keeps one back end for each type of social service and forwards the static calls to it. The
 * component puts itself into a slot when it is created, and every lookup goes through that slot.
 * `Init` fills the map, and the other calls find their back end through `GetSNSLogin`.
 */
#include "app/net/social/my_sns.h"

#include "app/net/social/amazon_login.h"
#include "app/net/social/facebook_login.h"
#include "app/net/social/game_center_login.h"
#include "app/net/user/user.h"
#include "framework/singletons/instance_slot.h"

namespace lumora {
namespace {

std::unique_ptr<SNSLogin> MakeBackEnd(SNSType type) {
  switch (type) {
    // Both game services use the same class, but each type gets an instance of its own.
    case SNSType::AppleGameCenter:
    case SNSType::GooglePlayGame: return std::make_unique<GameCenterLogin>();
    case SNSType::Amazon: return std::make_unique<AmazonLogin>();
    case SNSType::Facebook: return std::make_unique<FacebookLogin>();
    default: return nullptr;
  }
}

}  // namespace

MySNS& MySNS::Instance() { return *InstanceSlot<MySNS>(); }

void MySNS::OnCreate() { InstanceSlot<MySNS>() = this; }

void MySNS::Init(SNSType type) {
  auto& backEnds = Instance().snsLogins;
  if (backEnds.contains(type)) return;
  // A null back end is stored too, so the type is not tried again. The entry is in the map before
  // its `Init` runs.
  if (const auto& made = backEnds[type] = MakeBackEnd(type)) made->Init(type);
}

void MySNS::Login(SNSType type, SNSResultCallback callback) {
  if (const auto backEnd = GetSNSLogin(type)) backEnd->Login(std::move(callback));
}

void MySNS::Login(SNSType type, bool guest, const std::string& snsid, SNSResultCallback callback) {
  if (const auto backEnd = GetSNSLogin(type)) backEnd->Login(guest, snsid, std::move(callback));
}

void MySNS::Logout(SNSType type) {
  const auto backEnd = GetSNSLogin(type);
  if (!backEnd) return;
  backEnd->Logout();
  // The Facebook profile is also held by the user, where `FacebookLogin::SetUserInfo` reads it, so
  // it has to be cleared there too.
  if (type == SNSType::Facebook) User::Me().SetFBInfo(std::nullopt);
}

std::optional<SNSUser> MySNS::GetUserInfo(SNSType type) {
  const auto backEnd = GetSNSLogin(type);
  return backEnd ? backEnd->UserInfo : SNSUser{};
}

Ref<SNSLogin> MySNS::GetSNSLogin(SNSType type) {
  const auto& backEnds = Instance().snsLogins;
  const auto found = backEnds.find(type);
  // The map keeps ownership. A type that was never initialised and one without a back end both
  // give null.
  return found == backEnds.end() ? nullptr : found->second.get();
}

bool MySNS::IsLogin(SNSType type) {
  const auto backEnd = GetSNSLogin(type);
  return backEnd && backEnd->IsLogin;
}

}  // namespace lumora
