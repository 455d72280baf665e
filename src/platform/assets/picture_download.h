#pragma once

#include "platform/assets/download.h"
#include "platform/render/picture.h"

namespace lumora {

// A PNG or JPEG file by URL. Alone among assets it may come over plain HTTP.
class PictureDownload final : public Download {
 public:
  static std::shared_ptr<PictureDownload> Start(std::string url);

  // None before the download is done and when it failed.
  const Picture& GetPicture() const { return m_picture; }

 private:
  explicit PictureDownload(std::string url) : Download(std::move(url)) {}

  void Accept(const std::string& body) override;

  Picture m_picture;
};

}  // namespace lumora
