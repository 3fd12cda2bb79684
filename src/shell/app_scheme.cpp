/*
 * Serves the front end from the compiled-in resource through the vorelith URI scheme.
 * serve_page_file unescapes the request path, looks it up under kAssetsPrefix, and answers 200
 * with its content type and the content-security policy, or 404 with an empty body.
 * register_app_scheme first checks that the entry page exists, so a resource built without it
 * fails at start instead of on the first load.
 */
#include "shell/app_scheme.hpp"

#include "shell/app_description.hpp"
#include "shell/content_types.hpp"
#include "shell/scheme_response.hpp"

// Compiled in by glib-compile-resources (src/shell/CMakeLists.txt).
extern "C" GResource* vorelith_app_assets_get_resource(void);

namespace vorelith {
namespace {

constexpr guint kStatusOk = 200;
constexpr guint kStatusNotFound = 404;
// The front end's files sit under this prefix in the compiled-in resource.
constexpr std::string_view kAssetsPrefix = "/com/vorelith/app";

// Prefixes the request path: "/index.html" is looked up as "/com/vorelith/app/index.html". The
// result is null when no such file exists, and the caller owns the returned bytes.
GBytes* lookup_page_file(std::string_view path) {
  const std::string resource_path = std::string(kAssetsPrefix) + std::string(path);
  return g_resource_lookup_data(vorelith_app_assets_get_resource(), resource_path.c_str(),
                                G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
}

void serve_page_file(WebKitURISchemeRequest* request, gpointer) {
  g_autofree char* path = g_uri_unescape_string(webkit_uri_scheme_request_get_path(request), "/");
  g_autoptr(GBytes) file =
      is_app_page_uri(webkit_uri_scheme_request_get_uri(request)) && path ? lookup_page_file(path) : nullptr;
  if (!file) {
    // finish_scheme_request takes a body, so the 404 answer is given an empty one.
    g_autoptr(GBytes) empty = g_bytes_new(nullptr, 0);
    finish_scheme_request(request, kStatusNotFound, {}, empty);
    return;
  }
  finish_scheme_request(
      request, kStatusOk,
      {{"Content-Type", page_asset_content_type(path)}, {"Content-Security-Policy", kContentSecurityPolicy}},
      file);
}

}  // namespace

std::expected<void, std::string> register_app_scheme(WebKitWebContext* context) {
  // The entry lookup only tests presence; g_autoptr releases the bytes when the function returns.
  g_autoptr(GBytes) entry = lookup_page_file(kEntryPath);
  if (!entry)
    return std::unexpected(std::string("the compiled-in front end has no ") + std::string(kEntryPath));
  webkit_web_context_register_uri_scheme(context, std::string(kAppScheme).c_str(), serve_page_file, nullptr,
                                         nullptr);
  return {};
}

}  // namespace vorelith
