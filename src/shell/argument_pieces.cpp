/*
 * Joins a request's argument parts into one text. A large piece can be sent once and then named by
 * number in later requests of the same session. Each session's pieces are stamped with the invoke
 * count of their last use, and after each join the pieces that request did not name are dropped.
 * When a new session is added past kKeptSessions, the least recently used session is removed. The
 * returned view points into joined_, or into the single part, so it holds only until the next join
 * or until the parts change.
 */
#include "shell/argument_pieces.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

namespace vorelith {

// Every call restamps the session. Only a newly added name that takes the count past kKeptSessions
// evicts the session with the lowest stamp. The new session holds the newest stamp, so it is never
// the one removed.
ArgumentPieces::Session& ArgumentPieces::session(std::string_view name, std::uint64_t invoke) {
  auto [found, added] = sessions_.try_emplace(std::string(name));
  found->second.last_invoke = invoke;
  if (added && sessions_.size() > kKeptSessions) {
    sessions_.erase(std::ranges::min_element(
        sessions_, [](const auto& a, const auto& b) { return a.second.last_invoke < b.second.last_invoke; }));
  }
  return found->second;
}

// A lone text part is returned as a view into `parts`, without touching the counter or any
// session.
std::expected<std::string_view, std::string> ArgumentPieces::join(std::string_view session_name,
                                                                  std::vector<ArgumentPart>& parts) {
  // A command without a project: its one text as it came.
  if (parts.size() == 1 && parts.front().kind == ArgumentPart::Kind::text) return parts.front().text;
  const std::uint64_t invoke = ++invokes_;
  auto& pieces = session(session_name, invoke).pieces;
  std::vector<const std::string*> texts;
  texts.reserve(parts.size());
  std::optional<std::string> error;
  bool any_piece = false;
  for (auto& part : parts) {
    const std::string* text = &part.text;
    if (part.kind == ArgumentPart::Kind::new_piece) {
      any_piece = true;
      auto [held, added] = pieces.try_emplace(part.piece);
      // The same piece number given twice in one request is an error. Only the first error is
      // kept, and the loop goes on so that `texts` still has one entry per part.
      if (!added && held->second.invoke == invoke) {
        if (!error) {
          error = fmt::format("invalid request for operation invoke: argument piece {} is given twice",
                              part.piece);
        }
      } else {
        // A piece held from an earlier request is replaced by the new text and stamped with this
        // invoke.
        held->second = {std::move(part.text), invoke};
      }
      text = &held->second.text;
    } else if (part.kind == ArgumentPart::Kind::held_piece) {
      any_piece = true;
      // A held piece reuses the stored text and is restamped, so the cleanup below keeps it. An
      // unknown number records an error and leaves `text` pointing at the part's own text.
      if (auto held = pieces.find(part.piece); held != pieces.end()) {
        held->second.invoke = invoke;
        text = &held->second.text;
      } else if (!error) {
        error = fmt::format("invalid request for operation invoke: the shell holds no argument piece {}",
                            part.piece);
      }
    }
    texts.push_back(text);
  }
  // Runs even when an error is about to be returned. Example: with pieces 1 and 2 held, a request
  // sending new piece 3 and held piece 1 leaves only 1 and 3.
  if (any_piece) std::erase_if(pieces, [invoke](const auto& held) { return held.second.invoke != invoke; });
  if (error) return std::unexpected(std::move(*error));

  // The pointers in `texts` stay valid, since the erase removed only entries this invoke did not
  // stamp. The total size is summed first so joined_ is reserved once.
  std::size_t size = 0;
  for (const auto* text : texts) size += text->size();
  joined_.clear();
  joined_.reserve(size);
  for (const auto* text : texts) joined_ += *text;
  return joined_;
}

}  // namespace vorelith
