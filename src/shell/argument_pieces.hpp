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
// invokes so that the page sends a text once and then only its number. The store holds the pieces of the
// last invoke that had any, for the page's session only; the page keeps the same account, so it refers
// by number to held pieces alone. Invokes are joined in the order the page sent them.
class ArgumentPieces {
 public:
  // The arguments text of an invoke: its parts joined in order, valid until the next join and while
  // `parts` lives. Afterwards the store holds the invoke's pieces, if it had any, even when joining
  // failed. The error names a piece that is not held or one given twice.
  std::expected<std::string_view, std::string> join(std::string_view session,
                                                    std::vector<ArgumentPart>& parts);

 private:
  struct Piece {
    std::string text;
    std::uint64_t invoke = 0;  // the last invoke that had it
  };
  std::string session_;
  std::unordered_map<std::uint32_t, Piece> pieces_;
  std::uint64_t invokes_ = 0;
  // Kept from one join to the next: a text of megabytes written into fresh memory each time costs more
  // in page faults than the copying.
  std::string joined_;
};

}  // namespace vorelith
