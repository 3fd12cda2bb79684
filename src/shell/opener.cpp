/*
 * Reveals a file through asynchronous steps that pass one heap RevealCall along.
 * reveal_item_in_dir checks the path and asks for the session bus, on_session_bus calls the file
 * manager's ShowItems with the file's URI, and on_items_shown answers null on success. When the
 * bus or the call fails, open_folder launches the default handler of the parent folder instead,
 * and on_folder_opened answers with its outcome. The callback that sends the answer deletes the
 * call.
 */
#include "shell/opener.hpp"

#include <gio/gio.h>

#include <utility>

#include "shell/bridge_reply.hpp"

namespace vorelith {
namespace {

// ShowItems waits at most 10 seconds before failing into the folder fallback.
constexpr int kShowItemsTimeoutMs = 10'000;

struct RevealCall {
  std::string path;
  PageReply reply;
};

void on_folder_opened(GObject*, GAsyncResult* result, gpointer data) {
  auto* call = static_cast<RevealCall*>(data);
  g_autoptr(GError) error = nullptr;
  if (g_app_info_launch_default_for_uri_finish(result, &error)) {
    call->reply.send(ok_reply("null"));
  } else {
    call->reply.send(error_text_reply(error->message));
  }
  delete call;
}

void open_folder(RevealCall* call) {
  g_autoptr(GFile) file = g_file_new_for_path(call->path.c_str());
  g_autoptr(GFile) folder = g_file_get_parent(file);
  // A path with no parent, such as "/", opens the path itself.
  g_autofree char* uri = g_file_get_uri(folder ? folder : file);
  g_app_info_launch_default_for_uri_async(uri, nullptr, nullptr, on_folder_opened, call);
}

void on_items_shown(GObject* bus, GAsyncResult* result, gpointer data) {
  auto* call = static_cast<RevealCall*>(data);
  g_autoptr(GError) error = nullptr;
  g_autoptr(GVariant) answer = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, &error);
  // The call is not deleted here: open_folder hands it on to on_folder_opened.
  if (!answer) {
    open_folder(call);
    return;
  }
  call->reply.send(ok_reply("null"));
  delete call;
}

void on_session_bus(GObject*, GAsyncResult* result, gpointer data) {
  auto* call = static_cast<RevealCall*>(data);
  g_autoptr(GError) error = nullptr;
  g_autoptr(GDBusConnection) bus = g_bus_get_finish(result, &error);
  if (!bus) {
    open_folder(call);
    return;
  }
  g_autoptr(GFile) file = g_file_new_for_path(call->path.c_str());
  g_autofree char* uri = g_file_get_uri(file);
  const char* uris[] = {uri, nullptr};
  g_dbus_connection_call(bus, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                         "org.freedesktop.FileManager1", "ShowItems", g_variant_new("(^ass)", uris, ""),
                         nullptr, G_DBUS_CALL_FLAGS_NONE, kShowItemsTimeoutMs, nullptr, on_items_shown, call);
}

}  // namespace

void reveal_item_in_dir(std::string path, PageReply reply) {
  if (!g_path_is_absolute(path.c_str())) {
    reply.send(error_text_reply("revealItemInDir needs an absolute path"));
    return;
  }
  g_bus_get(G_BUS_TYPE_SESSION, nullptr, on_session_bus, new RevealCall{std::move(path), std::move(reply)});
}

}  // namespace vorelith
