/*
 * One loop serves all three contexts and chooses for each character which entities apply.
 * Forbidden control bytes and the noncharacter sequences are dropped before any replacement. Every
 * other byte the switch does not handle is copied as it is, which keeps multibyte UTF-8 intact.
 */
#include "vorelith/exchange/xml_escape.hpp"

namespace vorelith {

namespace {

// Quotes: ecxml_text escapes both, attribute only the double quote, text neither.
enum class Context { ecxml_text, attribute, text };

// U+FFFE and U+FFFF in UTF-8: EF BF BE and EF BF BF.
bool is_forbidden_noncharacter(std::string_view text, std::size_t i) {
  // The bound keeps all three bytes inside the text.
  return i + 2 < text.size() && static_cast<unsigned char>(text[i]) == 0xEF &&
         static_cast<unsigned char>(text[i + 1]) == 0xBF &&
         (static_cast<unsigned char>(text[i + 2]) == 0xBE || static_cast<unsigned char>(text[i + 2]) == 0xBF);
}

bool is_forbidden_control(char c) {
  const auto byte = static_cast<unsigned char>(c);
  // TAB, LF and CR pass here and are handled in the switch.
  return byte < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

std::string escape(std::string_view text, Context context) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (is_forbidden_control(c)) continue;
    if (is_forbidden_noncharacter(text, i)) {
      // Skips the two trailing bytes; the loop's own increment skips the first.
      i += 2;
      continue;
    }
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += context == Context::text ? "\"" : "&quot;";
        break;
      case '\'':
        out += context == Context::ecxml_text ? "&apos;" : "'";
        break;
      case '\r':
        out += "&#13;";
        break;
      case '\t':
        out += context == Context::attribute ? "&#9;" : "\t";
        break;
      case '\n':
        out += context == Context::attribute ? "&#10;" : "\n";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

std::string xml_escape(std::string_view text) { return escape(text, Context::ecxml_text); }

std::string xml_escape_attribute(std::string_view text) { return escape(text, Context::attribute); }

std::string xml_escape_text(std::string_view text) { return escape(text, Context::text); }

}  // namespace vorelith
