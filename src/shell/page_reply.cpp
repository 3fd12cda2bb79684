#include "shell/page_reply.hpp"

#include <utility>

#include "shell/bridge_reply.hpp"

namespace vorelith {

PageReply::PageReply(WebKitScriptMessageReply* reply, JSCContext* context)
    : reply_(webkit_script_message_reply_ref(reply)), context_(JSC_CONTEXT(g_object_ref(context))) {}

PageReply::PageReply(PageReply&& other) noexcept
    : reply_(std::exchange(other.reply_, nullptr)), context_(std::exchange(other.context_, nullptr)) {}

PageReply::~PageReply() {
  // A call that was never answered would leave the page's promise pending for ever.
  if (reply_) send(error_text_reply("the shell dropped this request"));
  if (context_) g_object_unref(context_);
}

void PageReply::send(std::string_view envelope) {
  if (!reply_) return;
  // The value copies the bytes, which need no terminating zero: a large answer is not copied once more.
  g_autoptr(GBytes) bytes = g_bytes_new_static(envelope.data(), envelope.size());
  g_autoptr(JSCValue) value = jsc_value_new_string_from_bytes(context_, bytes);
  webkit_script_message_reply_return_value(reply_, value);
  webkit_script_message_reply_unref(std::exchange(reply_, nullptr));
}

}  // namespace vorelith
