/*
 * Builds the web view that shows the app and keeps it on the app's origin. create_web_view sets up
 * a data manager under per-app folders, registers the app and asset schemes, installs the page
 * bridge and the background script, and connects handlers that refuse foreign navigations and new
 * windows and clear the page's listened events on each committed load or end of the web process.
 * load_entry_page then opens the entry URI.
 */
#include "shell/web_view.hpp"

#include <cstdio>

#include "shell/app_description.hpp"
#include "shell/app_scheme.hpp"
#include "shell/asset_scheme.hpp"
#include "shell/automation.hpp"
#include "shell/page_bridge.hpp"
#include "shell/window_background.hpp"

namespace vorelith {
namespace {

bool stays_on_app_origin(WebKitNavigationPolicyDecision* decision) {
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(decision);
  const std::string_view uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  return is_app_page_uri(uri);
}

// Every navigation away from the app (a dropped file, a link, a new window) is refused.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                          gpointer) {
  switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION:
      // FALSE leaves an in-app navigation to WebKit's default handling, which lets it go ahead.
      if (stays_on_app_origin(WEBKIT_NAVIGATION_POLICY_DECISION(decision))) return FALSE;
      webkit_policy_decision_ignore(decision);
      return TRUE;
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
      webkit_policy_decision_ignore(decision);
      return TRUE;
    // Other decisions, such as responses, take WebKit's default.
    default:
      return FALSE;
  }
}

// A new document, or a page whose process died, has no listeners until it registers them again.
void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  if (event == WEBKIT_LOAD_COMMITTED) static_cast<Shell*>(data)->listened_events.clear();
}

const char* termination_reason(WebKitWebProcessTerminationReason reason) {
  switch (reason) {
    case WEBKIT_WEB_PROCESS_CRASHED:
      return "crashed";
    case WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT:
      return "exceeded its memory limit";
    case WEBKIT_WEB_PROCESS_TERMINATED_BY_API:
      return "was terminated by the program";
  }
  return "ended for an unknown reason";
}

// The page is gone and the window stays blank; the one trace is this line on stderr.
void on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer data) {
  // The product name is printed by its length, as a string_view need not end in a zero.
  std::fprintf(stderr, "%.*s: the web process %s\n", static_cast<int>(kProductName.size()),
               kProductName.data(), termination_reason(reason));
  static_cast<Shell*>(data)->listened_events.clear();
}

}  // namespace

// Appends the application id to `base` as one more folder.
std::string app_folder(const char* base) { return std::string(base) + "/" + std::string(kApplicationId); }

std::expected<WebKitWebView*, std::string> create_web_view(Shell& shell) {
  const std::string data_folder = app_folder(g_get_user_data_dir());
  const std::string cache_folder = app_folder(g_get_user_cache_dir());
  g_autoptr(WebKitWebsiteDataManager) data_manager = WEBKIT_WEBSITE_DATA_MANAGER(
      g_object_new(WEBKIT_TYPE_WEBSITE_DATA_MANAGER, "base-data-directory", data_folder.c_str(),
                   "base-cache-directory", cache_folder.c_str(), nullptr));
  g_autoptr(WebKitWebContext) context = webkit_web_context_new_with_website_data_manager(data_manager);

  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, std::string(kAppScheme).c_str());
  webkit_security_manager_register_uri_scheme_as_secure(security, std::string(kAssetScheme).c_str());
  // Only the asset scheme is registered for CORS.
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, std::string(kAssetScheme).c_str());
  // A failed app-scheme registration ends start-up with its error; the asset scheme has no failure
  // to report.
  if (auto registered = register_app_scheme(context); !registered) return std::unexpected(registered.error());
  register_asset_scheme(context);
  if (shell.automation) allow_automation(context, shell);

  g_autoptr(WebKitUserContentManager) content = webkit_user_content_manager_new();
  install_page_bridge(content, shell);
  remember_page_background(content, shell);

  auto* view =
      WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
                                   content, "is-controlled-by-automation", shell.automation, nullptr));
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), &shell);
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(on_web_process_terminated), &shell);
  // Removes the view as a drop target, so dragged files are not taken by the page.
  gtk_drag_dest_unset(GTK_WIDGET(view));
  return view;
}

void load_entry_page(Shell& shell) {
  // The entry URI is the app origin followed by the entry path.
  webkit_web_view_load_uri(shell.view, (std::string(kAppOrigin) + std::string(kEntryPath)).c_str());
}

}  // namespace vorelith
