/*
 * Tests how ArgumentPieces joins an invoke's parts into one arguments text per session. Texts are
 * copied as they are, a new piece supplies its text and is remembered by number, and a held piece
 * reuses a remembered text. Each case feeds a sequence of invokes to one store and checks each
 * result or error text in turn, so later steps see what earlier ones left held.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/argument_pieces.hpp"

namespace vorelith {
namespace {

using Kind = ArgumentPart::Kind;

// Helpers that build the three part kinds; a held piece carries no text of its own.
ArgumentPart text(std::string value) { return {Kind::text, 0, std::move(value)}; }
ArgumentPart new_piece(std::uint32_t piece, std::string value) {
  return {Kind::new_piece, piece, std::move(value)};
}
ArgumentPart held(std::uint32_t piece) { return {Kind::held_piece, piece, {}}; }

struct Invoke {
  const char* session;
  std::vector<ArgumentPart> parts;
  const char* answer;  // the arguments text, or the error
};

struct SequenceCase {
  const char* what;
  std::vector<Invoke> invokes;  // joined in this order by one store
};

// An invoke that names any piece, new or held, replaces the session's held pieces with just those
// it resolved, even when it fails; an invoke of texts only leaves them alone. Sessions hold pieces
// apart, and with two sessions held a third drops the least recently used one.
TEST(ShellArgumentPieces, JoinsPartsWithThePiecesOfTheLastInvokeThatHadAny) {
  const SequenceCase cases[] = {
      {"texts only", {{"s", {text("{\"a\":"), text("1}")}, "{\"a\":1}"}, {"s", {}, ""}}},
      {"a piece sent once, then by number, also twice in one invoke",
       {{"s", {text("["), new_piece(0, "A"), text(","), held(0), text("]")}, "[A,A]"},
        {"s", {text("["), held(0), text(","), new_piece(1, "B"), text("]")}, "[A,B]"}}},
      {"an invoke without pieces keeps the held ones",
       {{"s", {new_piece(0, "A")}, "A"}, {"s", {text("{}")}, "{}"}, {"s", {held(0)}, "A"}}},
      {"a piece not in the last invoke with pieces is gone",
       {{"s", {new_piece(0, "A"), new_piece(1, "B")}, "AB"},
        {"s", {held(1)}, "B"},
        {"s", {held(0)}, "invalid request for operation invoke: the shell holds no argument piece 0"},
        {"s", {held(1)}, "invalid request for operation invoke: the shell holds no argument piece 1"}}},
      {"another session starts with no pieces and leaves the first one's",
       {{"s", {new_piece(0, "A")}, "A"},
        {"t", {held(0)}, "invalid request for operation invoke: the shell holds no argument piece 0"},
        {"t", {new_piece(0, "C")}, "C"},
        {"s", {held(0)}, "A"},
        {"t", {held(0)}, "C"}}},
      {"a third session gives up the least recently used one",
       {{"s", {new_piece(0, "A")}, "A"},
        {"t", {new_piece(0, "B")}, "B"},
        {"s", {held(0)}, "A"},
        {"u", {new_piece(0, "C")}, "C"},
        {"s", {held(0)}, "A"},
        {"t", {held(0)}, "invalid request for operation invoke: the shell holds no argument piece 0"}}},
      {"a piece given twice in one invoke is refused, and a piece then held replaced",
       {{"s", {new_piece(3, "A")}, "A"},
        {"s", {new_piece(3, "B"), held(3)}, "BB"},
        {"s",
         {new_piece(3, "A"), new_piece(3, "B")},
         "invalid request for operation invoke: argument piece 3 is given twice"}}},
      {"a failed invoke still leaves its pieces held",
       {{"s",
         {new_piece(0, "A"), held(9)},
         "invalid request for operation invoke: the shell holds no argument piece 9"},
        {"s", {held(0)}, "A"}}},
  };
  for (const auto& c : cases) {
    ArgumentPieces pieces;
    for (std::size_t step = 0; step < c.invokes.size(); ++step) {
      // A copy of the case's parts is passed, so the const table itself is never handed to join.
      auto parts = c.invokes[step].parts;
      const auto joined = pieces.join(c.invokes[step].session, parts);
      // Success and error are compared against the same expected column.
      EXPECT_EQ(joined ? *joined : joined.error(), c.invokes[step].answer) << c.what << ", invoke " << step;
    }
  }
}

}  // namespace
}  // namespace vorelith
