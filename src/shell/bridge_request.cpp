/*
 * Turns one message posted by the page into a typed request. The JSON envelope runs up to the
 * first kPieceTextMark; what follows is raw text, allowed only for invoke and upload. The op is
 * looked up in a fixed table whose reader fills the matching request from the envelope's fields.
 * Afterwards invoke gets its new pieces' texts in order and upload gets its text, while an open
 * dialog asking for several files is refused. Any other op, or a malformed envelope, gives the
 * text the page is refused with.
 */
#include "shell/bridge_request.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <type_traits>

#include "vorelith/model/json_codec.hpp"
#include "vorelith/model/thread_parser.hpp"

namespace vorelith {

// The part's kind follows the JSON type: a string, a one-element array, a number, or an object
// with an "upload" key. Any other element, or an object without that key, is a type error.
ReadResult JsonCodec<ArgumentPart>::read(JsonElement element, ArgumentPart& out, const ReadOptions& options) {
  constexpr std::string_view kExpected = "a text, a piece number, [piece number] or {\"upload\": number}";
  if (element.is_string()) {
    out.kind = ArgumentPart::Kind::text;
    return read_value(element, out.text, options);
  }
  if (element.is_array()) {
    const auto list = element.get_array().value_unsafe();
    // For example [] or [3,4] is refused by length, while [3] makes new piece 3, whose text
    // take_piece_texts fills in later.
    if (list.size() != 1) return std::unexpected(json_detail::invalid_length(list.size(), kExpected));
    out.kind = ArgumentPart::Kind::new_piece;
    if (auto read = read_value(list.at(0).value_unsafe(), out.piece, options); !read) {
      return std::unexpected(json_detail::at_index(std::move(read.error()), 0));
    }
    return {};
  }
  if (element.is_number()) {
    out.kind = ArgumentPart::Kind::held_piece;
    return read_value(element, out.piece, options);
  }
  if (element.is_object()) {
    const auto upload = element.get_object().value_unsafe()["upload"];
    if (upload.error()) return std::unexpected(json_detail::wrong_type(element, kExpected));
    out.kind = ArgumentPart::Kind::upload;
    return read_value(upload.value_unsafe(), out.piece, options);
  }
  return std::unexpected(json_detail::wrong_type(element, kExpected));
}

namespace {

using ParseResult = std::expected<BridgeRequest, std::string>;

template <class Request>
ParseResult read_request(JsonElement message, std::string_view op) {
  Request request{};
  // Requests without fields, such as the window operations, read nothing from the message.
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

constexpr std::array<Operation, 14> kOperations{{
    {"invoke", &read_request<InvokeRequest>},
    {"upload", &read_request<UploadRequest>},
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

// Gives each new piece of the invoke, in order, the next text after the envelope.
std::expected<void, std::string> take_piece_texts(std::string_view texts, InvokeRequest& invoke) {
  for (auto& part : invoke.args) {
    if (part.kind != ArgumentPart::Kind::new_piece) continue;
    if (texts.empty()) {
      return std::unexpected(
          fmt::format("invalid request for operation invoke: no text follows for new piece {}", part.piece));
    }
    // Drops the mark before this text; the text then runs to the next mark or the end. For example
    // "\x01ab\x01c" gives "ab" to the first new piece and "c" to the second.
    texts.remove_prefix(1);
    const auto end = std::min(texts.find(kPieceTextMark), texts.size());
    part.text.assign(texts.substr(0, end));
    texts.remove_prefix(end);
  }
  if (!texts.empty()) {
    return std::unexpected(
        std::string("invalid request for operation invoke: more texts follow than new pieces"));
  }
  return {};
}

}  // namespace

ParseResult parse_bridge_request(std::string_view message) {
  const auto envelope_end = message.find(kPieceTextMark);
  ThreadParser parser;
  JsonSource source;
  JsonElement root;
  // The parser only sees the envelope; the raw texts after the first mark never pass through JSON
  // parsing.
  if (parse_json(parser.get(), message.substr(0, envelope_end), source, root) || !root.is_object()) {
    return std::unexpected(std::string("malformed bridge request"));
  }
  std::string_view op;
  if (root["op"].get(op)) return std::unexpected(std::string("malformed bridge request"));
  // Starts at the mark itself, so each text handler drops one leading mark; it is empty when the
  // message has no mark.
  const auto piece_texts = message.substr(std::min(envelope_end, message.size()));
  if (!piece_texts.empty() && op != "invoke" && op != "upload") {
    return std::unexpected(std::string("malformed bridge request"));
  }
  for (const auto& operation : kOperations) {
    if (operation.name != op) continue;
    auto request = operation.read(root, op);
    if (auto* invoke = request ? std::get_if<InvokeRequest>(&*request) : nullptr) {
      if (auto taken = take_piece_texts(piece_texts, *invoke); !taken) return std::unexpected(taken.error());
    }
    if (auto* upload = request ? std::get_if<UploadRequest>(&*request) : nullptr) {
      if (piece_texts.empty()) {
        return std::unexpected(std::string("invalid request for operation upload: no text follows"));
      }
      // Everything after the one leading mark is the upload's text, later marks included.
      upload->text = piece_texts.substr(1);
    }
    if (const auto* open = request ? std::get_if<OpenDialogRequest>(&*request) : nullptr;
        open && open->options.multiple.value_or(false)) {
      return std::unexpected(std::string("dialog.open chooses one file: multiple must be false"));
    }
    return request;
  }
  return std::unexpected(fmt::format("operation {} is not allowed", op));
}

}  // namespace vorelith
