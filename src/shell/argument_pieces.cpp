#include "shell/argument_pieces.hpp"

#include <fmt/format.h>

#include <optional>
#include <utility>

namespace vorelith {

std::expected<std::string, std::string> ArgumentPieces::join(std::string_view session,
                                                             std::vector<ArgumentPart>& parts) {
  if (session != session_) {
    pieces_.clear();
    session_ = session;
  }
  std::unordered_map<std::uint32_t, std::string> kept;
  std::optional<std::string> error;
  for (auto& part : parts) {
    if (part.kind == ArgumentPart::Kind::new_piece) {
      if (!kept.try_emplace(part.piece, std::move(part.text)).second && !error) {
        error =
            fmt::format("invalid request for operation invoke: argument piece {} is given twice", part.piece);
      }
    } else if (part.kind == ArgumentPart::Kind::held_piece && !kept.contains(part.piece)) {
      if (auto held = pieces_.find(part.piece); held != pieces_.end()) {
        kept.emplace(part.piece, std::move(held->second));
        pieces_.erase(held);
      }
    }
  }
  std::size_t size = 0;
  for (const auto& part : parts) {
    if (part.kind == ArgumentPart::Kind::text) {
      size += part.text.size();
    } else if (auto piece = kept.find(part.piece); piece != kept.end()) {
      size += piece->second.size();
    } else if (!error) {
      error = fmt::format("invalid request for operation invoke: the shell holds no argument piece {}",
                          part.piece);
    }
  }
  if (!kept.empty()) pieces_ = std::move(kept);
  if (error) return std::unexpected(std::move(*error));

  std::string text;
  text.reserve(size);
  for (const auto& part : parts) {
    text += part.kind == ArgumentPart::Kind::text ? part.text : pieces_.at(part.piece);
  }
  return text;
}

}  // namespace vorelith
