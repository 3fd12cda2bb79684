/*
 * Serves the page's bridge requests on the main thread. install_page_bridge injects the bridge
 * script and connects on_bridge_message, which checks the page's URI, parses the message and lets
 * RequestServer dispatch each request kind, answering through a PageReply. Invokes first take
 * their uploaded texts, then run on the command worker; their PageReply waits in pending_commands
 * under a ticket until send_command_answer, run from an idle source, sends the envelope.
 * emit_page_event calls back into the page only for events it registered with a listen request.
 */
#include "shell/page_bridge.hpp"

#include <fmt/format.h>

#include <string>
#include <utility>
#include <variant>

#include "lib/dispatch.hpp"
#include "shell/app_description.hpp"
#include "shell/bridge_reply.hpp"
#include "shell/bridge_request.hpp"
#include "shell/file_dialogs.hpp"
#include "shell/message_dialog.hpp"
#include "shell/opener.hpp"
#include "shell/page_reply.hpp"
#include "shell/window_controls.hpp"
#include "vorelith/io/text_room.hpp"

// Compiled in by glib-compile-resources (src/shell/CMakeLists.txt).
extern "C" GResource* vorelith_shell_resources_get_resource(void);

namespace vorelith {
namespace {

constexpr const char* kMessageHandlerName = "vorelith";
constexpr const char* kBridgeScriptResource = "/com/vorelith/shell/page-bridge.js";
constexpr std::string_view kNullJson = "null";

// Turns a result with no value into the null answer, or into its error text.
std::string done_reply(const std::expected<void, std::string>& done) {
  return done ? ok_reply(kNullJson) : error_text_reply(done.error());
}

// A command's answer on its way from the worker to the window's thread.
struct CommandAnswer {
  Shell* shell;
  std::uint64_t ticket;
  std::string envelope;
};

gboolean send_command_answer(gpointer data) {
  const auto& answer = *static_cast<CommandAnswer*>(data);
  auto& pending = answer.shell->pending_commands;
  // The extract removes the reply, so each ticket is answered at most once; a ticket that is no
  // longer pending sends nothing.
  if (auto reply = pending.extract(answer.ticket)) reply.mapped().send(answer.envelope);
  return G_SOURCE_REMOVE;
}

// Destroy notify of the idle source: frees the answer once the source has run.
void free_command_answer(gpointer data) {
  auto* answer = static_cast<CommandAnswer*>(data);
  keep_room(std::move(answer->envelope));
  delete answer;
}

// Joins the arguments and runs the command on the worker, which sees only texts and the argument pieces
// it alone keeps; the answer is sent from the main loop. An idle source, not g_main_context_invoke: that
// would run the sending on the worker itself whenever the main loop is not running.
void run_on_worker(Shell& shell, InvokeRequest request, PageReply reply) {
  // Tickets count up from zero per shell, so the worker carries a number instead of a PageReply,
  // which stays on this thread.
  const std::uint64_t ticket = shell.next_ticket++;
  shell.pending_commands.emplace(ticket, std::move(reply));
  shell.commands.submit([target = &shell, ticket, request = std::move(request)]() mutable {
    // Joining runs here, on the worker, because argument_pieces is touched on the command thread
    // only; a failed join answers with its error text.
    const auto args = target->argument_pieces.join(request.session, request.args);
    auto* answer = new CommandAnswer{target, ticket,
                                     args ? command_reply(request.cmd, dispatch_command(request.cmd, *args))
                                          : error_text_reply(args.error())};
    g_idle_add_full(G_PRIORITY_DEFAULT, send_command_answer, answer, free_command_answer);
  });
}

// Puts each uploaded text that the invoke takes in the place of its part; the upload is then given up.
std::expected<void, std::string> take_uploads(Shell& shell, InvokeRequest& request) {
  for (auto& part : request.args) {
    if (part.kind != ArgumentPart::Kind::upload) continue;
    // Extracting removes the upload, so it serves one invoke only; uploads taken by earlier parts
    // of a failing request are removed as well.
    auto upload = shell.uploads.extract({request.session, part.piece});
    if (!upload) {
      return std::unexpected(
          fmt::format("invalid request for operation invoke: the shell holds no upload {}", part.piece));
    }
    part.kind = ArgumentPart::Kind::text;
    part.text = std::move(upload.mapped());
  }
  return {};
}

struct RequestServer {
  Shell& shell;
  PageReply& reply;

  void operator()(InvokeRequest& request) {
    if (auto taken = take_uploads(shell, request); !taken) {
      reply.send(error_text_reply(taken.error()));
      return;
    }
    run_on_worker(shell, std::move(request), std::move(reply));
  }
  void operator()(UploadRequest& request) {
    // Parts of one upload are appended in the order they arrive; the first part creates the entry.
    shell.uploads[{std::move(request.session), request.upload}] += request.text;
    reply.send(ok_reply(kNullJson));
  }
  void operator()(ListenRequest& request) {
    shell.listened_events.insert(std::move(request.event));
    reply.send(ok_reply(kNullJson));
  }
  void operator()(UnlistenRequest& request) {
    shell.listened_events.erase(request.event);
    reply.send(ok_reply(kNullJson));
  }
  void operator()(DestroyWindowRequest&) {
    // Answers before destroying, while the window and view still exist.
    reply.send(ok_reply(kNullJson));
    destroy_main_window(shell);
  }
  void operator()(MinimizeWindowRequest&) {
    minimize_main_window(shell);
    reply.send(ok_reply(kNullJson));
  }
  void operator()(ToggleMaximizeRequest&) {
    toggle_maximize_main_window(shell);
    reply.send(ok_reply(kNullJson));
  }
  void operator()(IsMaximizedRequest&) { reply.send(ok_reply(shell.maximized ? "true" : "false")); }
  void operator()(StartDraggingRequest&) { reply.send(done_reply(start_move_drag(shell))); }
  void operator()(StartResizeDraggingRequest& request) {
    reply.send(done_reply(start_resize_drag(shell, request.direction)));
  }
  void operator()(OpenDialogRequest& request) {
    show_open_dialog(shell, std::move(request.options), std::move(reply));
  }
  void operator()(SaveDialogRequest& request) {
    show_save_dialog(shell, std::move(request.options), std::move(reply));
  }
  void operator()(AskDialogRequest& request) {
    show_ask_dialog(shell, std::move(request.message), std::move(request.options), std::move(reply));
  }
  void operator()(RevealItemRequest& request) {
    reveal_item_in_dir(std::move(request.path), std::move(reply));
  }
};

gboolean on_bridge_message(WebKitUserContentManager*, JSCValue* message,
                           WebKitScriptMessageReply* script_reply, gpointer data) {
  auto& shell = *static_cast<Shell*>(data);
  // Built first so that every return below answers; a reply neither sent nor moved on answers
  // "dropped" when it is destroyed.
  PageReply reply(script_reply, jsc_value_get_context(message));
  // Every frame of the view stays on the app's origin (web_view.cpp refuses every other navigation), so
  // a message comes from the app's own page while the view shows it.
  const char* page_uri = shell.view ? webkit_web_view_get_uri(shell.view) : nullptr;
  if (!page_uri || !is_app_page_uri(page_uri)) {
    reply.send(error_text_reply("the page bridge serves the app's own page only"));
    // TRUE tells WebKit that the message is handled and answered through script_reply.
    return TRUE;
  }
  if (!jsc_value_is_string(message)) {
    reply.send(error_text_reply("malformed bridge request"));
    return TRUE;
  }
  g_autofree char* text = jsc_value_to_string(message);
  auto request = parse_bridge_request(text);
  if (!request) {
    reply.send(error_text_reply(request.error()));
    return TRUE;
  }
  // Handlers that keep the reply move it out of `reply`, leaving nothing for its destructor to
  // send.
  std::visit(RequestServer{shell, reply}, *request);
  return TRUE;
}

void on_emitted(GObject* view, GAsyncResult* result, gpointer) {
  g_autoptr(GError) error = nullptr;
  // Finishing releases the async result; the returned value and any error are dropped.
  g_autoptr(JSCValue) value =
      webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
}

}  // namespace

void install_page_bridge(WebKitUserContentManager* manager, Shell& shell) {
  g_autoptr(GBytes) script = g_resource_lookup_data(
      vorelith_shell_resources_get_resource(), kBridgeScriptResource, G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
  // Copied into a std::string so that webkit_user_script_new gets a zero-terminated text.
  const std::string source(static_cast<const char*>(g_bytes_get_data(script, nullptr)),
                           g_bytes_get_size(script));
  // Injected into the top frame only, before any of the page's own scripts run.
  g_autoptr(WebKitUserScript) user_script =
      webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, user_script);

  webkit_user_content_manager_register_script_message_handler_with_reply(manager, kMessageHandlerName,
                                                                         nullptr);
  // The signal detail selects only the messages sent to the handler named "vorelith".
  const std::string signal = std::string("script-message-with-reply-received::") + kMessageHandlerName;
  g_signal_connect(manager, signal.c_str(), G_CALLBACK(on_bridge_message), &shell);
}

bool page_listens(const Shell& shell, std::string_view event) {
  return shell.listened_events.contains(event);
}

void emit_page_event(Shell& shell, std::string_view event, std::string_view payload_json) {
  // Nothing is sent without a view, or for an event the page has not listened to.
  if (!shell.view || !page_listens(shell, event)) return;
  GVariantDict arguments;
  // The dict's entries become the function's arguments `name` and `payload`, both passed as
  // strings; g_variant_dict_end hands the dict's variant to the call.
  g_variant_dict_init(&arguments, nullptr);
  g_variant_dict_insert(&arguments, "name", "s", std::string(event).c_str());
  g_variant_dict_insert(&arguments, "payload", "s", std::string(payload_json).c_str());
  webkit_web_view_call_async_javascript_function(shell.view, "__vorelith_emit(name, payload);", -1,
                                                 g_variant_dict_end(&arguments), nullptr, nullptr, nullptr,
                                                 on_emitted, nullptr);
}

}  // namespace vorelith
