#pragma once

// Escaping for the XML exports. Characters that XML 1.0 forbids (C0 controls other than TAB, LF and CR,
// U+FFFE and U+FFFF) are left out, and a CR is written as a character reference, because a reader would
// otherwise drop the one and turn the other into LF. The input is valid UTF-8.

#include <string>
#include <string_view>

namespace vorelith {

// Element text of the ECXML document: "&", "<", ">", the double quote and the apostrophe as entities.
std::string xml_escape(std::string_view text);

// Attribute values of the leakage-model document: "&", the double quote, "<" and ">" as entities, and TAB,
// LF and CR as character references so that attribute-value normalisation keeps them; apostrophes stay.
std::string xml_escape_attribute(std::string_view text);

// Element text of the leakage-model document: "&", "<" and ">" as entities; quotes stay.
std::string xml_escape_text(std::string_view text);

}  // namespace vorelith
