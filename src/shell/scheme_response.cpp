/*
 * Sends a complete answer to a custom-scheme request from a status, a header list and a body held
 * in memory.
 */
#include "shell/scheme_response.hpp"

#include <libsoup/soup.h>

#include <string>

namespace vorelith {

void finish_scheme_request(WebKitURISchemeRequest* request, guint status, const HeaderList& headers,
                           GBytes* body) {
  g_autoptr(GInputStream) stream = g_memory_input_stream_new_from_bytes(body);
  g_autoptr(WebKitURISchemeResponse) response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(body)));
  webkit_uri_scheme_response_set_status(response, status, nullptr);
  SoupMessageHeaders* http_headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  for (const auto& [name, value] : headers) {
    // The std::string copies give the zero-terminated texts that libsoup needs, as the views may
    // not end in a zero.
    soup_message_headers_append(http_headers, std::string(name).c_str(), std::string(value).c_str());
  }
  webkit_uri_scheme_response_set_http_headers(response, http_headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
}

}  // namespace vorelith
