#pragma once

#include <webkit2/webkit2.h>

#include <string_view>

namespace vorelith {

// The pending answer to one call of the page bridge. It may be kept past the message handler (dialogs
// answer from their response signal) and answers exactly once.
class PageReply {
 public:
  PageReply(WebKitScriptMessageReply* reply, JSCContext* context);
  PageReply(PageReply&& other) noexcept;
  PageReply& operator=(PageReply&&) = delete;
  PageReply(const PageReply&) = delete;
  PageReply& operator=(const PageReply&) = delete;
  ~PageReply();

  // Sends the envelope (bridge_reply.hpp) as the call's answer.
  void send(std::string_view envelope);

 private:
  WebKitScriptMessageReply* reply_;
  JSCContext* context_;
};

}  // namespace vorelith
