#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/json.h"
#include "platform/events/callback.h"
#include "platform/render/picture.h"

namespace lumora {

struct FacebookResult {
  bool cancelled = false;
  std::string error;
  std::string raw;
  Json values;      // `raw`, parsed.
  Picture picture;  // When one was asked for.
};

// None when Facebook has nothing to say.
using FacebookAnswer = std::optional<FacebookResult>;
using FacebookCallback = Callback<const FacebookAnswer&>;

struct FacebookToken {
  std::string userId;
  std::string text;
};

struct FacebookAppLink {
  std::string url;
  std::string targetUrl;
};

struct FacebookSetup {
  // A phone build finds all of this in its package.
  struct Web {
    std::string appId;
    bool cookie = true;
    bool logging = true;
    bool status = true;
    bool xfbml = false;
    bool frictionlessRequests = true;
    std::string locale = "en_US";
  };
  std::optional<Web> web;
};

struct GraphRequest {
  enum class Method { Get, Post, Delete };
  struct Field {
    std::string name;
    std::string value;
    std::string fileName;  // Makes the value binary.
  };

  std::string path;
  Method method = Method::Get;
  std::vector<Field> form;
};

struct FacebookAppRequest {
  std::string message;
  std::vector<std::string> to;  // Empty to let the player choose.
  std::string filter;
  std::string data;
  std::string title;
};

struct FacebookPost {
  std::string toId;
  std::string link;
  std::string name;
  std::string caption;
  std::string description;
  std::string pictureUrl;
  std::string mediaSource;
};

struct FacebookPayment {
  std::string productId;
  std::string action;
  int quantity = 1;
  std::string requestId;
};

// A service. Answers come on a later frame; a call that cannot be started throws.
class Facebook {
 public:
  virtual ~Facebook() = default;

  // `onGameShown` is told when a screen of Facebook's covers the game, and when it has gone.
  virtual void Init(const FacebookSetup& setup, Callback<> onEnded, Callback<bool> onGameShown) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void ActivateApp() = 0;
  virtual void GetAppLink(Callback<const FacebookAppLink&> callback) = 0;
  virtual void GetDeferredAppLink(Callback<const FacebookAppLink&> callback) = 0;
  virtual void LogAppEvent(std::string_view name, float value, const Json& parameters) = 0;

  virtual std::optional<FacebookToken> CurrentToken() const = 0;
  bool IsLoggedIn() const { return CurrentToken().has_value(); }
  virtual void RefreshToken() = 0;
  virtual void LogIn(const std::vector<std::string>& readPermissions, FacebookCallback done) = 0;
  virtual void LogOut() = 0;

  virtual void Graph(const GraphRequest& request, FacebookCallback done) = 0;
  virtual void SendAppRequest(const FacebookAppRequest& request, FacebookCallback done) = 0;
  virtual void ShareToFeed(const FacebookPost& post, FacebookCallback done) = 0;
  // Of the post it uses the link, name, description and picture.
  virtual void ShareLink(const FacebookPost& post, FacebookCallback done) = 0;
  virtual void Pay(const FacebookPayment& payment, FacebookCallback done) = 0;
};

}  // namespace lumora
