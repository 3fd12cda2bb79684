#include "shell/bridge_request.hpp"

#include <fmt/format.h>

#include <type_traits>

#include "vorelith/model/json_codec.hpp"
#include "vorelith/model/thread_parser.hpp"

namespace vorelith {

// An invoke whose arguments text follows the envelope.
struct InvokeEnvelope {
  std::string cmd;
};
template <>
struct Fields<InvokeEnvelope> {
  static constexpr std::string_view name = "InvokeEnvelope";
  static constexpr auto list = std::tuple{field("cmd", &InvokeEnvelope::cmd)};
};

namespace {

using ParseResult = std::expected<BridgeRequest, std::string>;

template <class Request>
ParseResult read_request(JsonElement message, std::string_view op) {
  Request request{};
  if constexpr (!std::is_empty_v<Request>) {
    if (auto read = read_value(message, request, ReadOptions{}); !read) {
      return std::unexpected(fmt::format("invalid request for operation {}: {}", op, read.error().text()));
    }
  }
  return request;
}

struct Operation {
  std::string_view name;
  ParseResult (*read)(JsonElement, std::string_view);
};

constexpr std::array<Operation, 13> kOperations{{
    {"invoke", &read_request<InvokeRequest>},
    {"listen", &read_request<ListenRequest>},
    {"unlisten", &read_request<UnlistenRequest>},
    {"window.destroy", &read_request<DestroyWindowRequest>},
    {"window.minimize", &read_request<MinimizeWindowRequest>},
    {"window.toggleMaximize", &read_request<ToggleMaximizeRequest>},
    {"window.isMaximized", &read_request<IsMaximizedRequest>},
    {"window.startDragging", &read_request<StartDraggingRequest>},
    {"window.startResizeDragging", &read_request<StartResizeDraggingRequest>},
    {"dialog.open", &read_request<OpenDialogRequest>},
    {"dialog.save", &read_request<SaveDialogRequest>},
    {"dialog.ask", &read_request<AskDialogRequest>},
    {"opener.revealItemInDir", &read_request<RevealItemRequest>},
}};

ParseResult read_carried_invoke(JsonElement envelope, std::string_view args) {
  if (!envelope["args"].error()) {
    return std::unexpected(std::string("invalid request for operation invoke: arguments given twice"));
  }
  InvokeEnvelope read{};
  if (auto done = read_value(envelope, read, ReadOptions{}); !done) {
    return std::unexpected(fmt::format("invalid request for operation invoke: {}", done.error().text()));
  }
  return InvokeRequest{std::move(read.cmd), std::string(args)};
}

}  // namespace

ParseResult parse_bridge_request(std::string_view message) {
  // The envelope's JSON text holds no line break, so the first one ends it.
  const auto line_break = message.find('\n');
  const auto envelope = message.substr(0, line_break);
  ThreadParser parser;
  JsonSource source;
  JsonElement root;
  if (parse_json(parser.get(), envelope, source, root) || !root.is_object()) {
    return std::unexpected(std::string("malformed bridge request"));
  }
  std::string_view op;
  if (root["op"].get(op)) return std::unexpected(std::string("malformed bridge request"));
  if (line_break != std::string_view::npos) {
    if (op != "invoke") return std::unexpected(std::string("malformed bridge request"));
    return read_carried_invoke(root, message.substr(line_break + 1));
  }
  for (const auto& operation : kOperations) {
    if (operation.name != op) continue;
    auto request = operation.read(root, op);
    if (const auto* open = request ? std::get_if<OpenDialogRequest>(&*request) : nullptr;
        open && open->options.multiple.value_or(false)) {
      return std::unexpected(std::string("dialog.open chooses one file: multiple must be false"));
    }
    return request;
  }
  return std::unexpected(fmt::format("operation {} is not allowed", op));
}

}  // namespace vorelith
