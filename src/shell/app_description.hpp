#pragma once

#include <string_view>

// What the program is, fixed at build time. No platform types here: every platform layer reads it.
namespace vorelith {

inline constexpr std::string_view kProductName = "Vorelith";
inline constexpr int kVersionMajor = 0;
inline constexpr int kVersionMinor = 1;
inline constexpr int kVersionPatch = 0;
// The web view keeps the page's data (local storage) in a folder of this name.
inline constexpr std::string_view kApplicationId = "com.vorelith.Vorelith";

inline constexpr std::string_view kMainWindowTitle = "Vorelith";
inline constexpr int kMainWindowWidthPx = 1440;
inline constexpr int kMainWindowHeightPx = 900;
inline constexpr int kMainWindowMinWidthPx = 1100;
inline constexpr int kMainWindowMinHeightPx = 700;
inline constexpr int kWindowIconSizePx = 128;

// The page's files are served from memory under this origin; the entry is kEntryPath.
inline constexpr std::string_view kAppScheme = "vorelith";
inline constexpr std::string_view kAppOrigin = "vorelith://app";
inline constexpr std::string_view kEntryPath = "/index.html";
// True for the address of a document or file of the app's own page: under kAppOrigin and a "/".
constexpr bool is_app_page_uri(std::string_view uri) {
  return uri.starts_with(kAppOrigin) && uri.substr(kAppOrigin.size()).starts_with('/');
}
// Local pictures (the reference image) are served under this scheme, for images only.
inline constexpr std::string_view kAssetScheme = "vorelith-asset";

// Nothing from elsewhere: scripts, styles, fonts and connections come from the app origin only; images
// also from the asset scheme, blob: and data: (the reference image). Style elements may be inline: the
// toasts' library and the theme switch add theirs at run time.
inline constexpr std::string_view kContentSecurityPolicy =
    "default-src 'self'; "
    "img-src 'self' vorelith-asset: blob: data:; "
    "style-src 'self' 'unsafe-inline'";

inline constexpr std::string_view kCloseRequestedEvent = "vorelith://close-requested";
// The page bridge's own event behind window.onResized.
inline constexpr std::string_view kWindowResizedEvent = "vorelith://window-resized";

inline constexpr std::string_view kFatalMessagePrefix = "运行应用程序失败: ";

}  // namespace vorelith
