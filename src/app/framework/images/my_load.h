#pragma once

#include <memory>
#include <string>

#include "app/framework/awaitables/generic_yield_instruction.h"
#include "platform/render/picture.h"
#include "platform/scene/component.h"

namespace lumora {

class WebImage;

// Fetches pictures by URL: from memory, else from the disk cache, else from the network. The one
// component must exist before the first download, which runs as its routine.
class MyLoad final : public Component {
 public:
  // What is known in memory of one URL.
  class RemoteObject {
   public:
    explicit RemoteObject(std::string path) : Path(std::move(path)) {}

    const Picture& Texture() const { return m_texture; }
    void SetTexture(Picture texture);
    bool IsLoadingCompleted() const { return static_cast<bool>(m_texture); }
    // Forgets the picture and the path, and tells nobody.
    void Dispose();

    std::string Path;
    Event<RemoteObject&> OnComplete;  // On every `SetTexture`.

   private:
    Picture m_texture;
  };

  class WaitForLoad final : public GenericYieldInstruction<WaitForLoad>, public Object {
   public:
    // The picture; none after a failure.
    Picture Texture() const { return remoteObject ? remoteObject->Texture() : Picture(); }

    // Also while there is no picture yet.
    bool IsError() const override;
    void Fail(std::string_view message, int code = kNoErrorCode) override;
    using GenericYieldInstruction::Done;
    void Done(Picture texture);
    // Completes at the entry's next change.
    void WaitRemoteObject();

    std::shared_ptr<RemoteObject> remoteObject;  // None for an empty URL.
  };

  // A picture that is in memory or on disk completes the request inside the call. Without
  // `useCache` the disk is neither read nor written.
  static std::shared_ptr<WaitForLoad> Get(const std::string& url,
                                          WaitForLoad::Completion callback = {},
                                          bool useCache = true);
  // Fails when `webImage` is gone by the end of the download.
  static std::shared_ptr<WaitForLoad> Get(const WebImage& webImage, const std::string& url,
                                          WaitForLoad::Completion callback = {},
                                          bool useCache = true);

  // Deletes every picture on disk. False when that failed.
  static bool SetImageCacheVersion(int version);
  static void ClearAllRemoteObject();

  static std::shared_ptr<RemoteObject> GetRemoteObject(const std::string& url);
  static void SetRemoteObject(const std::string& url, Picture texture);
  // None when the file is missing or is no picture.
  static Picture GetLocalCache(const std::string& url);
  static void SetLocalCache(const std::string& url, const Picture& texture);
  // Downloads the picture, and calls `done` with it or with none.
  static Routine GetTexture(std::string url, Callback<const Picture&> done);

 private:
  void OnCreate() override;

  static std::shared_ptr<WaitForLoad> Request(Lifetime requester, const std::string& url,
                                              WaitForLoad::Completion callback, bool useCache);
};

}  // namespace lumora
