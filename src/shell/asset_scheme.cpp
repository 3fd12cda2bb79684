/*
 * Serves pictures for the asset scheme. A request is refused with an empty body and the refused
 * status when its URI does not begin with the scheme, host and slash. It is also refused when its
 * path does not unescape, or when read_reference_asset does not return the served status.
 * Otherwise the picture's bytes go out with their content type, open to any origin.
 * register_asset_scheme installs serve_picture on the web context.
 */
#include "shell/asset_scheme.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/app_description.hpp"
#include "shell/reference_asset.hpp"
#include "shell/scheme_response.hpp"

namespace vorelith {
namespace {

constexpr std::string_view kAssetHost = "localhost";

void refuse(WebKitURISchemeRequest* request) {
  g_autoptr(GBytes) empty = g_bytes_new(nullptr, 0);
  finish_scheme_request(request, kAssetRefusedStatus, {}, empty);
}

void serve_picture(WebKitURISchemeRequest* request, gpointer) {
  const std::string prefix = std::string(kAssetScheme) + "://" + std::string(kAssetHost) + "/";
  const std::string_view uri = webkit_uri_scheme_request_get_uri(request);
  if (!uri.starts_with(prefix)) {
    refuse(request);
    return;
  }
  // The whole path is one percent-encoded component, so "/" arrives as %2F and ".." is never resolved.
  g_autofree char* path = g_uri_unescape_string(webkit_uri_scheme_request_get_path(request) + 1, nullptr);
  if (!path) {
    refuse(request);
    return;
  }
  ReferenceAsset picture = read_reference_asset(path);
  if (picture.status != kAssetServedStatus) {
    refuse(request);
    return;
  }
  // The bytes move into a heap vector so the GBytes can point at them without copying; the free
  // function deletes the vector when WebKit drops the last reference.
  auto* bytes = new std::vector<std::uint8_t>(std::move(picture.bytes));
  g_autoptr(GBytes) body = g_bytes_new_with_free_func(
      bytes->data(), bytes->size(),
      [](gpointer data) { delete static_cast<std::vector<std::uint8_t>*>(data); }, bytes);
  finish_scheme_request(request, kAssetServedStatus,
                        {{"Content-Type", picture.content_type}, {"Access-Control-Allow-Origin", "*"}}, body);
}

}  // namespace

void register_asset_scheme(WebKitWebContext* context) {
  webkit_web_context_register_uri_scheme(context, std::string(kAssetScheme).c_str(), serve_picture, nullptr,
                                         nullptr);
}

}  // namespace vorelith
