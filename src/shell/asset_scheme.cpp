#include "shell/asset_scheme.h"

#include "base/text.h"
#include "media/decode.h"
#include "media/encode.h"
#include "media/exif.h"
#include "platform/files.h"
#include "shell/main_loop.h"
#include "shell/uri_scheme.h"

namespace grove {
namespace {

// Enough that thumbnails still load while a few originals wait for a sleeping drive.
constexpr std::size_t kReaderThreads = 8;

// WebKit takes a stream in small pieces, each with a trip to a GIO thread, so only large files are streamed.
constexpr std::uint64_t kLargestBufferedFile = 64 << 20;

constexpr int kTurnedPhotoQuality = 95;

/// WebKit heeds the EXIF orientation of a JPEG only, while thumbnails and edited copies heed it everywhere.
std::optional<SchemeResponse> turned_upright(const Path& path) {
  const std::string extension = to_ascii_lower(file_extension(path).value_or(""));
  if (extension != "png" && extension != "webp") return std::nullopt;
  const std::uint32_t orientation = read_exif_orientation(path);
  if (orientation <= 1) return std::nullopt;
  const Image image = decode_image(path, {.orientation = orientation}).image;
  if (image.channels == kRgba) return SchemeResponse::of_bytes(encode_png(image), "upright.png");
  return SchemeResponse::of_bytes(encode_jpeg(image, kTurnedPhotoQuality), "upright.jpg");
}

SchemeResponse read_asset(AssetScope& scope, const Path& requested) {
  // The page's second barrier, after its policy: a name or a text from a stranger's disk must not reach other files.
  const auto checked = scope.check(requested);
  if (!checked) return SchemeResponse::forbidden();
  const Path& path = *checked;
  const auto status = try_file_status(path);
  if (!status || status->kind != FileKind::regular) return SchemeResponse::not_found();
  if (auto upright = turned_upright(path)) return std::move(*upright);
  if (status->size <= kLargestBufferedFile) return SchemeResponse::of_bytes(read_file(path), path);

  const GObjectPtr<GFile> file(g_file_new_for_path(path.c_str()));
  GObjectPtr<GInputStream> stream(G_INPUT_STREAM(glib_call(g_file_read, file.get(), nullptr)));
  return SchemeResponse::of_stream(std::move(stream), static_cast<std::int64_t>(status->size), path);
}

}  // namespace

AssetScheme::AssetScheme(WebKitWebContext* context, AssetScope& scope) : scope_(scope), readers_(kReaderThreads) {
  register_scheme(context, "asset", [this](WebKitURISchemeRequest* request) { begin(request); });
}

void AssetScheme::begin(WebKitURISchemeRequest* request) {
  open_requests_.emplace(request, retain(request));
  readers_.post([this, key = static_cast<const void*>(request), path = requested_path(request)] {
    const auto response = std::make_shared<SchemeResponse>(
        ignoring_failure([&] { return read_asset(scope_, path); }).value_or(SchemeResponse::not_found()));
    post_to_main_loop([this, key, response] { finish_request(open_requests_.extract(key).mapped().get(), *response); });
  });
}

}  // namespace grove
