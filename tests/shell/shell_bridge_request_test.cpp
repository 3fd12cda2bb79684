/*
 * Tests parse_bridge_request, which reads one bridge message: a JSON envelope whose op selects one
 * alternative of the request variant, optionally followed by texts that each begin with a \x01
 * mark. Invoke arguments are a list of parts: a string is text, a bare number is a held piece, a
 * one-number list is a new piece whose text is the next marked text, and an upload object is an
 * uploaded part. Any other operation, or an allowed one with a field in the wrong form, is refused
 * with a message naming the operation and, for invoke, the path of the bad part.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "shell/bridge_request.hpp"

namespace vorelith {
namespace {

struct AllowedCase {
  const char* message;
  std::size_t alternative;
};

// The expected index is the request's position in the variant, so these cases also fix the order
// of its alternatives.
TEST(ShellBridgeRequest, EveryOperationOfTheBridgeIsRead) {
  const AllowedCase cases[] = {
      {R"({"op":"invoke","cmd":"vorelith_default_project","session":"s1","args":["{}"]})", 0},
      {"{\"op\":\"upload\",\"session\":\"s1\",\"upload\":0}\x01{}", 1},
      {R"({"op":"listen","event":"vorelith://close-requested"})", 2},
      {R"({"op":"unlisten","event":"vorelith://close-requested"})", 3},
      {R"({"op":"window.destroy"})", 4},
      {R"({"op":"window.minimize"})", 5},
      {R"({"op":"window.toggleMaximize"})", 6},
      {R"({"op":"window.isMaximized"})", 7},
      {R"({"op":"window.startDragging"})", 8},
      {R"({"op":"window.startResizeDragging","direction":"NorthEast"})", 9},
      {R"({"op":"dialog.open","options":{}})", 10},
      {R"({"op":"dialog.save","options":{"defaultPath":"a.csv"}})", 11},
      {R"({"op":"dialog.ask","message":"Sure?","options":{"kind":"warning"}})", 12},
      {R"({"op":"opener.revealItemInDir","path":"/tmp/a.csv"})", 13},
  };
  for (const auto& c : cases) {
    const auto request = parse_bridge_request(c.message);
    ASSERT_TRUE(request.has_value()) << c.message << ": " << request.error();
    EXPECT_EQ(request->index(), c.alternative) << c.message;
  }
}

using Kind = ArgumentPart::Kind;

// A parsed part, compared field by field; piece is 0 and text is empty wherever the kind does not
// use them.
struct InvokeCase {
  const char* what;
  const char* message;
  std::vector<ArgumentPart> parts;
};

// In the mixed case, [7] and [8] take the marked texts in order: the first text goes to piece 7,
// and the empty text after the final mark goes to piece 8, while 3 stays a held reference with no
// text. Escapes inside envelope strings are decoded, but piece texts are kept byte for byte.
TEST(ShellBridgeRequest, InvokeKeepsTheArgumentPartsExactly) {
  const InvokeCase cases[] = {
      {"one text, its escapes read",
       R"({"op":"invoke","cmd":"c","session":"s","args":["{\"b\":1.50,\n\"a\":\"\u00e9\"}"]})",
       {{Kind::text, 0, "{\"b\":1.50,\n\"a\":\"\xc3\xa9\"}"}}},
      {"no parts", R"({"op":"invoke","cmd":"c","session":"s","args":[]})", {}},
      {"a new piece and a held one between texts, the new pieces' texts after the envelope as they are",
       "{\"op\":\"invoke\",\"cmd\":\"c\",\"session\":\"s\",\"args\":[\"[\",[7],\",\",3,\",\",[8],\"]\"]}"
       "\x01{\"id\":\"a\\\"b\",\n\"x\":1}\x01",
       {{Kind::text, 0, "["},
        {Kind::new_piece, 7, "{\"id\":\"a\\\"b\",\n\"x\":1}"},
        {Kind::text, 0, ","},
        {Kind::held_piece, 3, ""},
        {Kind::text, 0, ","},
        {Kind::new_piece, 8, ""},
        {Kind::text, 0, "]"}}},
      {"the largest piece number",
       R"({"op":"invoke","cmd":"c","session":"s","args":[4294967295]})",
       {{Kind::held_piece, 4294967295u, ""}}},
      {"an uploaded text between texts",
       R"({"op":"invoke","cmd":"c","session":"s","args":["[",{"upload":2},"]"]})",
       {{Kind::text, 0, "["}, {Kind::upload, 2, ""}, {Kind::text, 0, "]"}}},
  };
  for (const auto& c : cases) {
    const auto request = parse_bridge_request(c.message);
    ASSERT_TRUE(request.has_value()) << c.what << ": " << request.error();
    const auto& invoke = std::get<InvokeRequest>(*request);
    EXPECT_EQ(invoke.cmd, "c") << c.what;
    EXPECT_EQ(invoke.session, "s") << c.what;
    ASSERT_EQ(invoke.args.size(), c.parts.size()) << c.what;
    for (std::size_t i = 0; i < c.parts.size(); ++i) {
      EXPECT_EQ(invoke.args[i].kind, c.parts[i].kind) << c.what << " part " << i;
      EXPECT_EQ(invoke.args[i].piece, c.parts[i].piece) << c.what << " part " << i;
      EXPECT_EQ(invoke.args[i].text, c.parts[i].text) << c.what << " part " << i;
    }
  }
}

struct RefusedCase {
  const char* message;
  const char* error;
};

// Errors give the path of the offending part, as args[i] or args[i][0]. A mismatch between new
// pieces and marked texts is reported both ways: too few texts names the first piece left without
// one, while too many is reported even when the only extra text is the empty one after a trailing
// mark.
TEST(ShellBridgeRequest, AnInvokeInAnyOtherFormIsRefused) {
  // The description of an expected part, quoted in every type or length error about a single part.
  constexpr const char* kPart = "a text, a piece number, [piece number] or {\"upload\": number}";
  const struct {
    const char* message;
    std::string error;  // after "invalid request for operation invoke: "
  } cases[] = {
      // The arguments as one JSON text, or after the envelope and a line break, are forms no longer read.
      {R"({"op":"invoke","cmd":"c","session":"s","args":"{}"})",
       R"(invalid type: string "{}", expected a list at args)"},
      {R"({"op":"invoke","cmd":"c","args":["{}"]})", "missing field `session`"},
      {R"({"op":"invoke","session":"s","args":["{}"]})", "missing field `cmd`"},
      {R"({"op":"invoke","cmd":"c","session":"s","args":[true]})",
       fmt::format("invalid type: boolean `true`, expected {} at args[0]", kPart)},
      {R"({"op":"invoke","cmd":"c","session":"s","args":[{"piece":1}]})",
       fmt::format("invalid type: map, expected {} at args[0]", kPart)},
      {R"({"op":"invoke","cmd":"c","session":"s","args":[{"upload":"1"}]})",
       R"(invalid type: string "1", expected u32 at args[0])"},
      {R"({"op":"invoke","cmd":"c","session":"s","args":["{",[]]})",
       fmt::format("invalid length 0, expected {} at args[1]", kPart)},
      {"{\"op\":\"invoke\",\"cmd\":\"c\",\"session\":\"s\",\"args\":[[1,\"a\"]]}\x01"
       "a",
       fmt::format("invalid length 2, expected {} at args[0]", kPart)},
      {R"({"op":"invoke","cmd":"c","session":"s","args":[["1"]]})",
       R"(invalid type: string "1", expected u32 at args[0][0])"},
      {"{\"op\":\"invoke\",\"cmd\":\"c\",\"session\":\"s\",\"args\":[[1],[2]]}\x01"
       "a",
       "no text follows for new piece 2"},
      {"{\"op\":\"invoke\",\"cmd\":\"c\",\"session\":\"s\",\"args\":[[1]]}\x01"
       "a\x01"
       "b",
       "more texts follow than new pieces"},
      {"{\"op\":\"invoke\",\"cmd\":\"c\",\"session\":\"s\",\"args\":[\"{}\"]}\x01",
       "more texts follow than new pieces"},
      {R"({"op":"invoke","cmd":"c","session":"s","args":[-1]})",
       "invalid value: integer `-1`, expected u32 at args[0]"},
      {R"({"op":"invoke","cmd":"c","session":"s","args":[1.5]})",
       "invalid type: floating point `1.5`, expected u32 at args[0]"},
      {R"({"op":"invoke","cmd":"c","session":"s","args":[4294967296]})",
       "invalid value: integer `4294967296`, expected u32 at args[0]"},
  };
  for (const auto& c : cases) {
    const auto request = parse_bridge_request(c.message);
    ASSERT_FALSE(request.has_value()) << c.message;
    EXPECT_EQ(request.error(), "invalid request for operation invoke: " + c.error) << c.message;
  }
  // Texts after the envelope: a line break and what follows, or a mark after another operation.
  for (const char* message : {"{\"op\":\"invoke\",\"cmd\":\"c\",\"session\":\"s\"}\n{}",
                              "{\"op\":\"listen\",\"event\":\"e\"}\x01{}"}) {
    // A line break after the envelope, or a mark after an operation that takes no texts, makes the
    // whole message malformed rather than an error of that operation.
    const auto request = parse_bridge_request(message);
    ASSERT_FALSE(request.has_value()) << message;
    EXPECT_EQ(request.error(), "malformed bridge request") << message;
  }
}

// An upload's text after the mark is kept as raw bytes, even an unfinished JSON fragment or
// nothing at all; only a message with no mark is refused for lacking text.
TEST(ShellBridgeRequest, AnUploadKeepsItsTextAsItIs) {
  const struct {
    const char* what;
    std::string message;
    std::string text;
  } cases[] = {
      {"a part of a JSON text",
       "{\"op\":\"upload\",\"session\":\"s\",\"upload\":3}\x01{\"path\":\"/t\xc3\xa9\",\"bytes\":[137,",
       "{\"path\":\"/t\xc3\xa9\",\"bytes\":[137,"},
      {"an empty part", "{\"op\":\"upload\",\"session\":\"s\",\"upload\":3}\x01", ""},
  };
  for (const auto& c : cases) {
    const auto request = parse_bridge_request(c.message);
    ASSERT_TRUE(request.has_value()) << c.what << ": " << request.error();
    const auto& upload = std::get<UploadRequest>(*request);
    EXPECT_EQ(upload.session, "s") << c.what;
    EXPECT_EQ(upload.upload, 3u) << c.what;
    EXPECT_EQ(upload.text, c.text) << c.what;
  }
  const auto bare = parse_bridge_request(R"({"op":"upload","session":"s","upload":3})");
  ASSERT_FALSE(bare.has_value());
  EXPECT_EQ(bare.error(), "invalid request for operation upload: no text follows");
  const auto unnamed = parse_bridge_request("{\"op\":\"upload\",\"upload\":3}\x01{}");
  ASSERT_FALSE(unnamed.has_value());
  EXPECT_EQ(unnamed.error(), "invalid request for operation upload: missing field `session`");
}

// Dialog options map camelCase keys onto snake_case fields; filters stays an optional list, and
// labels that are not given stay nullopt.
TEST(ShellBridgeRequest, DialogOptionsAreRead) {
  const auto request = parse_bridge_request(
      R"({"op":"dialog.save","options":{"title":"Export","filters":[{"name":"CSV","extensions":["csv"]}],)"
      R"("defaultPath":"/tmp/regions.csv"}})");
  ASSERT_TRUE(request.has_value()) << request.error();
  const auto& options = std::get<SaveDialogRequest>(*request).options;
  EXPECT_EQ(options.title, "Export");
  ASSERT_TRUE(options.filters.has_value());
  ASSERT_EQ(options.filters->size(), 1u);
  EXPECT_EQ(options.filters->front().name, "CSV");
  EXPECT_EQ(options.filters->front().extensions, std::vector<std::string>{"csv"});
  EXPECT_EQ(options.default_path, "/tmp/regions.csv");

  const auto ask = parse_bridge_request(
      R"({"op":"dialog.ask","message":"Replace?","options":{"title":"T","kind":"error","okLabel":"Yes","cancelLabel":"No"}})");
  ASSERT_TRUE(ask.has_value()) << ask.error();
  const auto& question = std::get<AskDialogRequest>(*ask);
  EXPECT_EQ(question.message, "Replace?");
  EXPECT_EQ(question.options.kind, AskKind::error);
  EXPECT_EQ(question.options.ok_label, "Yes");
  EXPECT_EQ(question.options.cancel_label, "No");
  EXPECT_EQ(question.options.other_label, std::nullopt);

  const auto three = parse_bridge_request(
      R"({"op":"dialog.ask","message":"Save?","options":{"okLabel":"Save","otherLabel":"Don't Save"}})");
  ASSERT_TRUE(three.has_value()) << three.error();
  EXPECT_EQ(std::get<AskDialogRequest>(*three).options.other_label, "Don't Save");
}

// Operation names must match exactly, so 'Invoke' is refused; an unknown op is reported as not
// allowed, while a missing or non-string op, a message that is not an object, or broken JSON is
// reported as malformed.
TEST(ShellBridgeRequest, EverythingElseIsRefused) {
  const RefusedCase cases[] = {
      {R"({"op":"eval","code":"1"})", "operation eval is not allowed"},
      {R"({"op":"window.close"})", "operation window.close is not allowed"},
      {R"({"op":"window.setSize","width":10})", "operation window.setSize is not allowed"},
      {R"({"op":"Invoke","cmd":"x","session":"s","args":["{}"]})", "operation Invoke is not allowed"},
      {R"({"op":"fs.readFile","path":"/etc/passwd"})", "operation fs.readFile is not allowed"},
      {R"({"cmd":"vorelith_default_project"})", "malformed bridge request"},
      {R"(["invoke"])", "malformed bridge request"},
      {R"({"op":"invoke")", "malformed bridge request"},
      {R"({"op":7})", "malformed bridge request"},
  };
  for (const auto& c : cases) {
    const auto request = parse_bridge_request(c.message);
    ASSERT_FALSE(request.has_value()) << c.message;
    EXPECT_EQ(request.error(), c.error) << c.message;
  }
}

// Each message has an allowed op but a field of the wrong type or value: args as an object, a
// numeric cmd, a null session, a direction not spelled as an accepted name, unaccepted dialog
// options, an ask without a message or with kind question, and a null path.
TEST(ShellBridgeRequest, MalformedFieldsOfAnAllowedOperationAreRefused) {
  const char* cases[] = {
      R"({"op":"invoke","cmd":"vorelith_default_project","session":"s","args":{}})",  // parts in an array
      R"({"op":"invoke","cmd":7,"session":"s","args":["{}"]})",
      R"({"op":"invoke","cmd":"c","session":null,"args":["{}"]})",
      R"({"op":"window.startResizeDragging","direction":"Up"})",
      R"({"op":"window.startResizeDragging","direction":"north"})",
      R"({"op":"dialog.open","options":{"multiple":true}})",
      R"({"op":"dialog.open","options":{"filters":[{"name":"CSV"}]}})",
      R"({"op":"dialog.ask","options":{}})",
      R"({"op":"dialog.ask","message":"?","options":{"kind":"question"}})",
      R"({"op":"opener.revealItemInDir","path":null})",
  };
  for (const char* message : cases) {
    EXPECT_FALSE(parse_bridge_request(message).has_value()) << message;
  }
}

}  // namespace
}  // namespace vorelith
