/*
 * Answers picture requests from memory, disk or network, in that order, and keeps one shared
 * `RemoteObject` for each URL. `Request` ties the request to that entry and either completes it at
 * once or starts a download as a routine of the registered component. The result is stored in the
 * entry first, and a request reads its picture from there. Disk files are named by a hash of the
 * URL and can be switched off per request.
 */
#include "app/framework/images/my_load.h"

#include <map>

#include "app/framework/images/web_image.h"
#include "platform/assets/picture_download.h"
#include "platform/base/crypto.h"
#include "platform/base/encoding.h"
#include "platform/base/files.h"
#include "platform/device/host.h"
#include "platform/scene/service.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

struct RemotePictures {
  Ref<MyLoad> instance;
  std::map<std::string, std::shared_ptr<MyLoad::RemoteObject>> byUrl;
  int version = 0;
};

RemotePictures& State() { return Service<RemotePictures>(); }

std::string CacheFolder() { return Service<Host>().PersistentDataFolder() + "/Images"; }

// A hash, so that no two URLs share a file and none can name a path.
std::string CacheFile(const std::string& url) {
  return CacheFolder() + "/" + ToHex(crypto::Sha256(url)) + ".png";
}

// Trouble with the disk costs only another download.
template <class Change>
bool TryOnDisk(Change change) {
  // Only std::runtime_error counts as trouble with the disk; other exceptions pass through to the
  // caller.
  try {
    change();
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

}  // namespace

LUMORA_COMPONENT(MyLoad);

void MyLoad::RemoteObject::SetTexture(Picture texture) {
  m_texture = std::move(texture);
  OnComplete.Raise(*this);
}

void MyLoad::RemoteObject::Dispose() {
  m_texture = {};
  Path.clear();
}

bool MyLoad::WaitForLoad::IsError() const {
  // The picture belongs to the shared entry, so a request that succeeded turns into an error once
  // its entry is emptied.
  return !Texture() || GenericYieldInstruction::IsError();
}

void MyLoad::WaitForLoad::Fail(std::string_view message, int code) {
  // The entry is held by a copy, so it outlives a change of `remoteObject` while the base reports
  // the failure. It is emptied afterwards, and its listeners hear of that too.
  const auto entry = remoteObject;
  GenericYieldInstruction::Fail(message, code);
  if (entry) entry->SetTexture({});
}

void MyLoad::WaitForLoad::Done(Picture texture) {
  if (!remoteObject) return Fail("RemoteObject null");
  // The picture goes in before completion, so that whoever is told of the end already finds it in
  // `Texture`.
  remoteObject->SetTexture(std::move(texture));
  Done();
}

void MyLoad::WaitForLoad::WaitRemoteObject() {
  // Without an entry this ends as a failure, since `Done` with a picture needs one to store it in.
  if (!remoteObject) return Done(Picture());
  remoteObject->OnComplete.Subscribe(this, [this](RemoteObject& entry) {
    // One change is enough: the handler leaves the event first, so later changes of the entry
    // don't complete the request again.
    entry.OnComplete.Unsubscribe(this);
    Done();
  });
}

void MyLoad::OnCreate() {
  // `Request` starts its downloads on this instance.
  State().instance = this;
  TryOnDisk([] { files::MakeFolder(CacheFolder()); });
}

std::shared_ptr<MyLoad::WaitForLoad> MyLoad::Get(const std::string& url,
                                                 WaitForLoad::Completion callback, bool useCache) {
  return Request({}, url, std::move(callback), useCache);
}

std::shared_ptr<MyLoad::WaitForLoad> MyLoad::Get(const WebImage& webImage, const std::string& url,
                                                 WaitForLoad::Completion callback, bool useCache) {
  return Request(Lifetime(&webImage), url, std::move(callback), useCache);
}

std::shared_ptr<MyLoad::WaitForLoad> MyLoad::Request(Lifetime requester, const std::string& url,
                                                     WaitForLoad::Completion callback,
                                                     bool useCache) {
  const auto request = std::make_shared<WaitForLoad>();
  request->OnComplete(std::move(callback));
  if (url.empty()) {
    request->Fail("Url is null");
    return request;
  }

  request->remoteObject = GetRemoteObject(url);
  Picture known = request->Texture();
  // `useCache` governs the disk only; a picture in memory is used in either case.
  if (!known && useCache) known = GetLocalCache(url);
  if (known) {
    request->Done(std::move(known));
    return request;
  }

  // The copied `request` keeps the request alive until the download ends, even when the caller has
  // dropped it.
  const auto finish = [=](const Picture& texture) {
    // Saved even when the requester has ended, so the next request for the URL can be met from
    // disk.
    if (texture && useCache) SetLocalCache(url, texture);
    if (texture && !requester.HasEnded()) {
      request->Done(texture);
    } else {
      request->Fail("N/A");
    }
  };
  MyLoad& loader = *State().instance;
  loader.StartRoutine(GetTexture(url, {&loader, finish}));
  return request;
}

Routine MyLoad::GetTexture(std::string url, Callback<const Picture&> done) {
  const auto download = co_await PictureDownload::Start(std::move(url));
  done(download->GetPicture());
}

bool MyLoad::SetImageCacheVersion(int version) {
  State().version = version;
  // Each call empties the folder, even one that repeats the number. The first file that can't be
  // removed ends the loop and leaves the rest. Pictures in memory stay.
  return TryOnDisk([] {
    for (const std::string& name : files::ListFiles(CacheFolder())) {
      files::Remove(CacheFolder() + "/" + name);
    }
  });
}

void MyLoad::ClearAllRemoteObject() {
  // The map is emptied before the entries are disposed of. Those who still hold an entry see it
  // lose its picture, and the next request for the URL makes a new one.
  for (const auto& [url, entry] : std::exchange(State().byUrl, {})) entry->Dispose();
}

std::shared_ptr<MyLoad::RemoteObject> MyLoad::GetRemoteObject(const std::string& url) {
  // The lookup inserts a null pointer for an unknown URL, which the next line fills.
  auto& entry = State().byUrl[url];
  if (!entry) entry = std::make_shared<RemoteObject>(url);
  return entry;
}

void MyLoad::SetRemoteObject(const std::string& url, Picture texture) {
  GetRemoteObject(url)->SetTexture(std::move(texture));
}

Picture MyLoad::GetLocalCache(const std::string& url) {
  auto bytes = files::Read(CacheFile(url));
  return bytes ? Picture::Decode(std::move(*bytes)) : Picture();
}

void MyLoad::SetLocalCache(const std::string& url, const Picture& texture) {
  const std::string png = texture.EncodePng();
  // A picture that yields no PNG data is not written, so no empty file takes its place on disk.
  if (!png.empty()) TryOnDisk([&] { files::Write(CacheFile(url), png); });
}

}  // namespace lumora
