/*
 * Fetches a picture by URL: `Start` sends the request and hands back the shared download, and
 * `Accept` decodes the body or throws a `Fault`.
 */
#include "platform/assets/picture_download.h"

namespace lumora {

std::shared_ptr<PictureDownload> PictureDownload::Start(std::string url) {
  const std::shared_ptr<PictureDownload> download(new PictureDownload(std::move(url)));
  download->Send({.url = download->Url(), .allowsPlainHttp = true});
  return download;
}

void PictureDownload::Accept(const std::string& body) {
  m_picture = Picture::Decode(body);
  if (!m_picture) throw Fault("not a PNG or JPEG picture");
}

}  // namespace lumora
