#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "shell/bridge_request.hpp"

namespace vorelith {

// The longer parts of the page's invoke arguments (each region's text of a project), kept between
// invokes so that the page sends a text once and then only its number. The store holds, for each session,
// the pieces of its last invoke that had any; the page keeps the same account, so it refers by number to
// held pieces alone. Two sessions are kept, the page's own and one more (a reloaded page's, or another
// script's), so that neither clears the other's pieces. Invokes are joined in the order they were sent.
class ArgumentPieces {
 public:
  // The arguments text of an invoke: its parts joined in order, valid until the next join and while
  // `parts` lives. Afterwards the store holds the invoke's pieces, if it had any, even when joining
  // failed. The error names a piece that is not held or one given twice.
  std::expected<std::string_view, std::string> join(std::string_view session_name,
                                                    std::vector<ArgumentPart>& parts);

 private:
  struct Piece {
    std::string text;
    std::uint64_t invoke = 0;  // the last invoke that had it
  };
  struct Session {
    std::unordered_map<std::uint32_t, Piece> pieces;
    std::uint64_t last_invoke = 0;
  };
  static constexpr std::size_t kKeptSessions = 2;
  // Starts a session, giving up the least recently used one beyond the kept number.
  Session& session(std::string_view name, std::uint64_t invoke);

  std::unordered_map<std::string, Session> sessions_;
  std::uint64_t invokes_ = 0;
  // Kept from one join to the next: a text of megabytes written into fresh memory each time costs more
  // in page faults than the copying.
  std::string joined_;
};

}  // namespace vorelith
