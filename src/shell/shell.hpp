#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "shell/argument_pieces.hpp"
#include "shell/command_worker.hpp"
#include "shell/page_reply.hpp"

namespace vorelith {

// The last button press in the web view: a move or resize drag that the page starts while handling it
// needs its button, position and time.
struct ButtonPress {
  guint button;
  gint x_root;
  gint y_root;
  guint32 time;
  bool held;  // no release since
};

// Everything the running shell holds. It lives in `run` for as long as the event loop runs; every signal
// handler receives it.
struct Shell {
  GtkWindow* window = nullptr;
  WebKitWebView* view = nullptr;
  bool automation = false;
  bool maximized = false;  // from window-state events: gtk_window_is_maximized lags behind maximize()
  int width_px = 0;
  int height_px = 0;
  std::optional<ButtonPress> press;
  // Events that the loaded page listens to; cleared when a new document is committed or its process dies.
  std::set<std::string, std::less<>> listened_events;
  bool destroy_pending = false;
  // The page's commands waiting for their answer from the worker, by ticket; touched on this thread only.
  std::map<std::uint64_t, PageReply> pending_commands;
  std::uint64_t next_ticket = 0;
  // The texts that the page uploaded in parts for its next invokes, by session and upload number, until an
  // invoke takes them; touched on this thread only.
  std::map<std::pair<std::string, std::uint32_t>, std::string> uploads;
  // The argument pieces that the page's invokes refer to; touched on the command thread only.
  ArgumentPieces argument_pieces;
  // Last: it stops (letting a running command finish) before the members above go.
  CommandWorker commands;
};

}  // namespace vorelith
