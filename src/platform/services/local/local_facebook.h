#pragma once

#include "platform/services/facebook.h"
#include "platform/services/local/stand_in.h"

namespace lumora {

// One account for each data folder, without friends. Logging in needs no password, the session
// outlasts the run, and what is shared goes nowhere.
class LocalFacebook final : public Facebook, public StandIn {
 public:
  using Interface = Facebook;

  void Init(const FacebookSetup& setup, Callback<> onEnded, Callback<bool> onGameShown) override;
  bool IsInitialized() const override { return m_isInitialized; }
  void ActivateApp() override { Begin("ActivateApp"); }
  void GetAppLink(Callback<const FacebookAppLink&> callback) override;
  void GetDeferredAppLink(Callback<const FacebookAppLink&> callback) override;
  void LogAppEvent(std::string_view name, float value, const Json& parameters) override;

  std::optional<FacebookToken> CurrentToken() const override;
  void RefreshToken() override { onCall.Raise("RefreshToken", ""); }
  void LogIn(const std::vector<std::string>& readPermissions, FacebookCallback done) override;
  void LogOut() override;

  void Graph(const GraphRequest& request, FacebookCallback done) override;
  void SendAppRequest(const FacebookAppRequest& request, FacebookCallback done) override;
  void ShareToFeed(const FacebookPost& post, FacebookCallback done) override;
  void ShareLink(const FacebookPost& post, FacebookCallback done) override;
  void Pay(const FacebookPayment& payment, FacebookCallback done) override;

  static std::string AccountId() { return StableId("facebook"); }
  // As when a screen of Facebook's opens or closes.
  void CoverGame(bool covered) { m_onGameShown.Raise(!covered); }

  FacebookAppLink appLink;
  FacebookAppLink deferredAppLink;
  // In place of the stock answers, by the path up to its query.
  std::map<std::string, Json> graphAnswers;

 private:
  void Reply(std::string_view call, std::string_view detail, FacebookCallback done,
             std::function<FacebookResult()> succeed);
  void ReplyWith(std::string_view call, std::string_view detail, FacebookCallback done,
                 Json values);
  FacebookResult AnswerGraph(const std::string& path) const;

  bool m_isInitialized = false;
  Event<bool> m_onGameShown;
};

}  // namespace lumora
