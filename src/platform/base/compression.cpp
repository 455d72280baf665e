#include "platform/base/compression.h"

#define ZLIB_CONST
#include <zlib.h>

#include <memory>
#include <new>

namespace lumora {
namespace {

constexpr int kRawWindow = -MAX_WBITS;  // The sign tells zlib to do without a header.
constexpr int kMemoryLevel = 8;

using StreamGuard = std::unique_ptr<z_stream, int (*)(z_stream*)>;

z_stream StreamOver(std::string_view input) {
  return {.next_in = reinterpret_cast<const Bytef*>(input.data()),
          .avail_in = static_cast<uInt>(input.size())};
}

// Each thread keeps one stream, and resets it for the next text: that gives the bytes that a new
// stream gives, without allocating the some 256 KB of state that each new one takes.
z_stream& KeptDeflateStream() {
  struct End {
    void operator()(z_stream* z) const {
      deflateEnd(z);
      delete z;
    }
  };
  thread_local const std::unique_ptr<z_stream, End> kept = [] {
    auto made = std::make_unique<z_stream>();
    if (deflateInit2(made.get(), Z_BEST_SPEED, Z_DEFLATED, kRawWindow, kMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK)
      throw std::bad_alloc();
    return std::unique_ptr<z_stream, End>(made.release());
  }();
  return *kept;
}

}  // namespace

std::string Deflate(std::string_view bytes) {
  z_stream& z = KeptDeflateStream();
  if (deflateReset(&z) != Z_OK) throw std::bad_alloc();
  z.next_in = reinterpret_cast<const Bytef*>(bytes.data());
  z.avail_in = static_cast<uInt>(bytes.size());

  std::string stream(deflateBound(&z, bytes.size()), '\0');
  z.next_out = reinterpret_cast<Bytef*>(stream.data());
  z.avail_out = static_cast<uInt>(stream.size());
  deflate(&z, Z_FINISH);
  stream.resize(z.total_out);
  return stream;
}

std::optional<std::string> Inflate(std::string_view stream, size_t maxSize) {
  z_stream z = StreamOver(stream);
  if (inflateInit2(&z, kRawWindow) != Z_OK) throw std::bad_alloc();
  const StreamGuard guard(&z, inflateEnd);

  std::string bytes;
  char buffer[1 << 14];
  for (int status = Z_OK; status != Z_STREAM_END;) {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    status = inflate(&z, Z_NO_FLUSH);
    if ((status != Z_OK && status != Z_STREAM_END) || z.total_out > maxSize) return std::nullopt;
    bytes.append(buffer, sizeof buffer - z.avail_out);
  }
  return bytes;
}

}  // namespace lumora
