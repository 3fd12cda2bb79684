/*
 * Lets a WebDriver session drive the shell's existing view. Once automation is allowed, each
 * started session gets the product name and version, and every view it asks to create is answered
 * with the shell's one view.
 */
#include "shell/automation.hpp"

#include <string>

#include "shell/app_description.hpp"

namespace vorelith {
namespace {

WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer data) {
  // No view is created here, so the Shell passed at connection must outlive every session.
  return static_cast<Shell*>(data)->view;
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, std::string(kProductName).c_str());
  webkit_application_info_set_version(info, kVersionMajor, kVersionMinor, kVersionPatch);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), data);
}

}  // namespace

void allow_automation(WebKitWebContext* context, Shell& shell) {
  webkit_web_context_set_automation_allowed(context, TRUE);
  g_signal_connect(context, "automation-started", G_CALLBACK(on_automation_started), &shell);
}

}  // namespace vorelith
