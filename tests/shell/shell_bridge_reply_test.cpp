/*
 * Tests the JSON envelopes sent back over the bridge: a value or error JSON text is embedded
 * verbatim, so 1.50 and the key order survive, while error_text_reply quotes and escapes plain
 * text.
 */
#include <gtest/gtest.h>

#include "shell/bridge_reply.hpp"

namespace vorelith {
namespace {

TEST(ShellBridgeReply, EnvelopesCarryTheValueTextUnchanged) {
  EXPECT_EQ(ok_reply(R"({"b":1.50,"a":[1,2]})"), R"({"ok":true,"value":{"b":1.50,"a":[1,2]}})");
  EXPECT_EQ(ok_reply("null"), R"({"ok":true,"value":null})");
  EXPECT_EQ(error_reply(R"({"kind":"io","message":"Image file not found"})"),
            R"({"ok":false,"error":{"kind":"io","message":"Image file not found"}})");
  EXPECT_EQ(error_text_reply("say \"no\"\n"), R"({"ok":false,"error":"say \"no\"\n"})");
}

TEST(ShellBridgeReply, CommandAnswersBecomeResolutionsOrRejections) {
  EXPECT_EQ(command_reply("vorelith_default_project", {Answer::Status::ok, R"({"projectName":"Untitled"})"}),
            R"({"ok":true,"value":{"projectName":"Untitled"}})");
  // A rejected answer's JSON is placed as the error as it stands; a command that is not found
  // becomes an escaped text built by not_found_message.
  EXPECT_EQ(command_reply("vorelith_load_project", {Answer::Status::rejected, R"("invalid args")"}),
            R"({"ok":false,"error":"invalid args"})");
  EXPECT_EQ(command_reply("vorelith_nope", {Answer::Status::not_found, ""}),
            error_text_reply(not_found_message("vorelith_nope")));
}

}  // namespace
}  // namespace vorelith
