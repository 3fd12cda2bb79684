#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "shell/bridge_request.hpp"

namespace vorelith {
namespace {

struct AllowedCase {
  const char* message;
  std::size_t alternative;
};

TEST(ShellBridgeRequest, EveryOperationOfTheBridgeIsRead) {
  const AllowedCase cases[] = {
      {R"({"op":"invoke","cmd":"vorelith_default_project","args":"{}"})", 0},
      {R"({"op":"listen","event":"vorelith://close-requested"})", 1},
      {R"({"op":"unlisten","event":"vorelith://close-requested"})", 2},
      {R"({"op":"window.destroy"})", 3},
      {R"({"op":"window.minimize"})", 4},
      {R"({"op":"window.toggleMaximize"})", 5},
      {R"({"op":"window.isMaximized"})", 6},
      {R"({"op":"window.startDragging"})", 7},
      {R"({"op":"window.startResizeDragging","direction":"NorthEast"})", 8},
      {R"({"op":"dialog.open","options":{}})", 9},
      {R"({"op":"dialog.save","options":{"defaultPath":"a.csv"}})", 10},
      {R"({"op":"dialog.ask","message":"Sure?","options":{"kind":"warning"}})", 11},
      {R"({"op":"opener.revealItemInDir","path":"/tmp/a.csv"})", 12},
  };
  for (const auto& c : cases) {
    const auto request = parse_bridge_request(c.message);
    ASSERT_TRUE(request.has_value()) << c.message << ": " << request.error();
    EXPECT_EQ(request->index(), c.alternative) << c.message;
  }
}

TEST(ShellBridgeRequest, InvokeKeepsTheArgumentsTextExactly) {
  const auto request =
      parse_bridge_request(R"({"op":"invoke","cmd":"vorelith_compute_grid","args":"{\"b\":1.50,\"a\":2}"})");
  ASSERT_TRUE(request.has_value());
  const auto& invoke = std::get<InvokeRequest>(*request);
  EXPECT_EQ(invoke.cmd, "vorelith_compute_grid");
  EXPECT_EQ(invoke.args, R"({"b":1.50,"a":2})");
}

TEST(ShellBridgeRequest, InvokeArgumentsTextMayFollowTheEnvelopeAsItIs) {
  // Line breaks and quotes in the arguments text stay as they are; the first line break ends the envelope.
  const std::string args = "{\"name\":\"a \\\"b\\\"\",\n \"b\":1.50}";
  const auto request = parse_bridge_request(R"({"op":"invoke","cmd":"vorelith_compute_grid"})"
                                            "\n" +
                                            args);
  ASSERT_TRUE(request.has_value());
  const auto& invoke = std::get<InvokeRequest>(*request);
  EXPECT_EQ(invoke.cmd, "vorelith_compute_grid");
  EXPECT_EQ(invoke.args, args);
}

TEST(ShellBridgeRequest, ArgumentsTextAfterTheEnvelopeOnlyForAnInvokeWithoutArgs) {
  const struct {
    const char* message;
    const char* error;
  } cases[] = {
      {"{\"op\":\"listen\",\"event\":\"e\"}\n{}", "malformed bridge request"},
      {"{\"op\":\"invoke\",\"cmd\":\"x\",\"args\":\"{}\"}\n{}",
       "invalid request for operation invoke: arguments given twice"},
      {"{\"op\":\"invoke\",\n\"cmd\":\"x\"}", "malformed bridge request"},
      {"{\"op\":\"fs.readFile\"}\n{}", "malformed bridge request"},
  };
  for (const auto& c : cases) {
    const auto request = parse_bridge_request(c.message);
    ASSERT_FALSE(request.has_value()) << c.message;
    EXPECT_EQ(request.error(), c.error) << c.message;
  }
  EXPECT_FALSE(parse_bridge_request("{\"op\":\"invoke\"}\n{}").has_value());
}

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
}

struct RefusedCase {
  const char* message;
  const char* error;
};

TEST(ShellBridgeRequest, EverythingElseIsRefused) {
  const RefusedCase cases[] = {
      {R"({"op":"eval","code":"1"})", "operation eval is not allowed"},
      {R"({"op":"window.close"})", "operation window.close is not allowed"},
      {R"({"op":"window.setSize","width":10})", "operation window.setSize is not allowed"},
      {R"({"op":"Invoke","cmd":"x","args":"{}"})", "operation Invoke is not allowed"},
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

TEST(ShellBridgeRequest, MalformedFieldsOfAnAllowedOperationAreRefused) {
  const char* cases[] = {
      R"({"op":"invoke","cmd":"vorelith_default_project","args":{}})",  // arguments must be JSON text
      R"({"op":"invoke","args":"{}"})",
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
