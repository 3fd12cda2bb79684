#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

#include "shell/file_dialog_options.hpp"
#include "vorelith/model/json_codec.hpp"
#include "vorelith/model/record_fields.hpp"

// The page bridge's requests, as the injected script posts them: {"op": NAME, ...fields}. Only the
// operations below exist; every other request is refused before anything runs.
namespace vorelith {

// One part of an invoke's arguments: a text as it is (JSON "text"), a piece that the shell keeps for later
// invokes ([number]), a piece it holds from the page's last invoke with pieces (number), or a text the
// page uploaded beforehand ({"upload": number}). The texts of the new pieces follow the envelope in their
// order, each after kPieceTextMark, as they are: a project's megabytes of region texts are then neither
// escaped into the envelope nor read back out of it.
struct ArgumentPart {
  enum class Kind { text, new_piece, held_piece, upload };
  Kind kind = Kind::text;
  std::uint32_t piece = 0;  // for new_piece and held_piece; the upload's number for upload
  std::string text;         // for text and new_piece
};
// No JSON text holds this character as it is, so the envelope ends at the first one.
inline constexpr char kPieceTextMark = '\x01';
struct InvokeRequest {
  std::string cmd;
  std::string session;  // the page's own name for the pieces it sent (argument_pieces.hpp)
  // The arguments record as JSON text, in parts, so that key order and numbers stay exact.
  std::vector<ArgumentPart> args;
};
// A part of a text that a later invoke of the session takes as one argument part: arguments of
// megabytes (a picture's bytes) would hold the page for a second in one message, so the page sends
// them in parts, one message each. The part's text follows the envelope after kPieceTextMark.
struct UploadRequest {
  std::string session;
  std::uint32_t upload = 0;
  std::string text;
};
struct ListenRequest {
  std::string event;
};
struct UnlistenRequest {
  std::string event;
};
struct DestroyWindowRequest {};
struct MinimizeWindowRequest {};
struct ToggleMaximizeRequest {};
struct IsMaximizedRequest {};
struct StartDraggingRequest {};

enum class ResizeDirection { north, south, east, west, north_east, north_west, south_east, south_west };
struct StartResizeDraggingRequest {
  ResizeDirection direction;
};

struct OpenDialogRequest {
  FileDialogOptions options;
};
struct SaveDialogRequest {
  FileDialogOptions options;
};
struct AskDialogRequest {
  std::string message;
  AskOptions options;
};
struct RevealItemRequest {
  std::string path;
};

using BridgeRequest = std::variant<InvokeRequest, UploadRequest, ListenRequest, UnlistenRequest,
                                   DestroyWindowRequest, MinimizeWindowRequest, ToggleMaximizeRequest,
                                   IsMaximizedRequest, StartDraggingRequest, StartResizeDraggingRequest,
                                   OpenDialogRequest, SaveDialogRequest, AskDialogRequest, RevealItemRequest>;

// Reads one request; the error is the text the page is refused with.
std::expected<BridgeRequest, std::string> parse_bridge_request(std::string_view message);

template <>
struct JsonCodec<ArgumentPart> {
  static ReadResult read(JsonElement element, ArgumentPart& out, const ReadOptions& options);
};
template <>
struct Fields<InvokeRequest> {
  static constexpr std::string_view name = "InvokeRequest";
  static constexpr auto list =
      std::tuple{field("cmd", &InvokeRequest::cmd), field("session", &InvokeRequest::session),
                 field("args", &InvokeRequest::args)};
};
template <>
struct Fields<UploadRequest> {
  static constexpr std::string_view name = "UploadRequest";
  static constexpr auto list =
      std::tuple{field("session", &UploadRequest::session), field("upload", &UploadRequest::upload)};
};
template <>
struct Fields<ListenRequest> {
  static constexpr std::string_view name = "ListenRequest";
  static constexpr auto list = std::tuple{field("event", &ListenRequest::event)};
};
template <>
struct Fields<UnlistenRequest> {
  static constexpr std::string_view name = "UnlistenRequest";
  static constexpr auto list = std::tuple{field("event", &UnlistenRequest::event)};
};
template <>
struct EnumTexts<ResizeDirection> {
  static constexpr std::string_view name = "ResizeDirection";
  static constexpr std::array<std::string_view, 8> texts{"North",     "South",     "East",      "West",
                                                         "NorthEast", "NorthWest", "SouthEast", "SouthWest"};
};
template <>
struct Fields<StartResizeDraggingRequest> {
  static constexpr std::string_view name = "StartResizeDraggingRequest";
  static constexpr auto list = std::tuple{field("direction", &StartResizeDraggingRequest::direction)};
};
template <>
struct Fields<OpenDialogRequest> {
  static constexpr std::string_view name = "OpenDialogRequest";
  static constexpr auto list = std::tuple{field("options", &OpenDialogRequest::options)};
};
template <>
struct Fields<SaveDialogRequest> {
  static constexpr std::string_view name = "SaveDialogRequest";
  static constexpr auto list = std::tuple{field("options", &SaveDialogRequest::options)};
};
template <>
struct Fields<AskDialogRequest> {
  static constexpr std::string_view name = "AskDialogRequest";
  static constexpr auto list =
      std::tuple{field("message", &AskDialogRequest::message), field("options", &AskDialogRequest::options)};
};
template <>
struct Fields<RevealItemRequest> {
  static constexpr std::string_view name = "RevealItemRequest";
  static constexpr auto list = std::tuple{field("path", &RevealItemRequest::path)};
};

}  // namespace vorelith
