#pragma once

// The one generic JSON reader and writer of every record, enumeration and list. Records declare their
// fields once (record_fields.hpp); types with a form of their own specialise JsonCodec.

#include <simdjson.h>

#include <array>
#include <atomic>
#include <concepts>
#include <cstdint>
#include <expected>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "vorelith/io/parallel_for.hpp"
#include "vorelith/model/json_text.hpp"
#include "vorelith/model/json_writer.hpp"
#include "vorelith/model/record_fields.hpp"
#include "vorelith/model/thread_parser.hpp"

namespace vorelith {

using JsonElement = simdjson::dom::element;

// A place in a text, line and column both counted from 1, the column in characters.
struct TextPosition {
  std::size_t line = 1;
  std::size_t column = 1;
};

struct ReadError {
  std::string message;
  std::string path;  // where in the value, such as "regions[2].polygon"; empty at the top
  // The member or element index at each level of `path`, outermost first: finds the place in the text.
  std::vector<std::size_t> steps = {};
  std::optional<TextPosition> position = {};  // set when the value was read from a text

  std::string text() const {
    std::string out = path.empty() ? message : message + " at " + path;
    if (position) {
      out += " at line " + std::to_string(position->line) + " column " + std::to_string(position->column);
    }
    return out;
  }
};

struct ReadOptions {
  bool reject_repeated_keys = false;
  // Bytes after the text that the parser may read (a string's spare capacity): with enough of them it
  // parses the text in place instead of a padded copy.
  std::size_t readable_after = 0;
};

using ReadResult = std::expected<void, ReadError>;

// Types whose JSON form is not a plain record specialise this with `read` and `write`.
template <class T>
struct JsonCodec;

namespace json_detail {

template <class T>
concept HasFields = requires {
  Fields<T>::list;
};
template <class T>
concept HasEnumTexts = requires {
  EnumTexts<T>::texts;
};
template <class T>
concept HasCodec = requires {
  &JsonCodec<T>::read;
};

// A type whose lists have a lean reading of their own for the common, well-formed case.
template <class T>
concept HasPlainListReading = requires {
  &JsonCodec<T>::read_plain_list;
};

template <class T>
concept HasVariantTags = requires {
  VariantTags<T>::texts;
};

template <class T>
inline constexpr bool is_vector_v = false;
template <class T>
inline constexpr bool is_vector_v<std::vector<T>> = true;
template <class T>
inline constexpr bool is_std_array_v = false;
template <class T, std::size_t N>
inline constexpr bool is_std_array_v<std::array<T, N>> = true;

std::string describe(JsonElement element);
ReadError wrong_type(JsonElement element, std::string_view expected);
ReadError invalid_integer(JsonElement element, std::string_view expected);
ReadError missing_key(std::string_view key);
ReadError repeated_key(std::string_view key);
ReadError invalid_length(std::size_t count, std::string_view expected);
ReadError unknown_variant(std::string_view text, const std::string_view* values, std::size_t count);
std::string record_length_text(std::string_view name, std::size_t min, std::size_t max);
std::string array_length_text(std::size_t length);

// The error of the value of the object's member number `member_index`, whose key is `key`.
inline ReadError at_key(ReadError error, std::string_view key, std::size_t member_index) {
  error.path = error.path.empty()          ? std::string(key)
               : error.path.front() == '[' ? std::string(key) + error.path
                                           : std::string(key) + "." + error.path;
  error.steps.insert(error.steps.begin(), member_index);
  return error;
}

inline ReadError at_index(ReadError error, std::size_t index) {
  // Appended piece by piece: GCC 12 at -O3 reports a false overlap (-Wrestrict) for "[" + text + "]".
  std::string path(1, '[');
  path += std::to_string(index);
  path.push_back(']');
  if (!error.path.empty() && error.path.front() != '[') path.push_back('.');
  path += error.path;
  error.path = std::move(path);
  error.steps.insert(error.steps.begin(), index);
  return error;
}

// Text faults: a byte-order mark, malformed JSON or text after the root value, with their position.
bool starts_with_byte_order_mark(std::string_view text);
ReadError byte_order_mark_error();
ReadError parse_error(const JsonSource& source, simdjson::error_code error);
// Sets the position of a reading fault from its steps.
ReadError located(ReadError error, const JsonSource& source);

// A whole number held as a signed integer within [min, max], as read_integer takes it; false for any other
// value, which read_integer names.
inline bool integer_within(JsonElement element, std::int64_t min, std::int64_t max, std::int64_t& out) {
  if (element.type() != simdjson::dom::element_type::INT64) return false;
  const std::int64_t value = element.get_int64().value_unsafe();
  if (value < min || value > max) return false;
  out = value;
  return true;
}

ReadResult read_integer(JsonElement element, std::int64_t min, std::int64_t max, std::string_view expected,
                        std::int64_t& out);

template <class T>
constexpr std::size_t field_count() {
  return std::tuple_size_v<std::remove_cvref_t<decltype(Fields<T>::list)>>;
}

template <class T>
constexpr std::size_t min_array_length() {
  if constexpr (requires { Fields<T>::min_array_length; }) {
    return Fields<T>::min_array_length;
  } else {
    return field_count<T>();
  }
}

template <std::size_t N, class F>
constexpr void for_each_index(F&& f) {
  [&]<std::size_t... I>(std::index_sequence<I...>) { (f(std::integral_constant<std::size_t, I>{}), ...); }
  (std::make_index_sequence<N>{});
}

// Length first, then the bytes: the keys of a record mostly differ in length.
inline bool same_key(std::string_view text, std::string_view key) {
  return text.size() == key.size() &&
         std::char_traits<char>::compare(text.data(), key.data(), key.size()) == 0;
}

template <class Member, class Def>
void apply_absent(Member& member, const Def& def) {
  if constexpr (requires { Member(def.fallback); }) {
    if (def.presence == Presence::defaulted) {
      member = Member(def.fallback);
      return;
    }
  }
  if constexpr (is_optional_v<Member>) member.reset();
}

}  // namespace json_detail

template <class T>
ReadResult read_value(JsonElement element, T& out, const ReadOptions& options);

// Reads the record's fields from `array`, starting `skip` elements in (the leakage model's type tag).
template <class T>
ReadResult read_record_elements(simdjson::dom::array array, std::size_t skip, T& out,
                                const ReadOptions& options) {
  using namespace json_detail;
  constexpr std::size_t n = field_count<T>();
  std::size_t index = 0;
  ReadResult result{};
  for (JsonElement element : array) {
    if (index >= skip) {
      const std::size_t position = index - skip;
      for_each_index<n>([&](auto I) {
        if (result && I == position) {
          const auto& def = std::get<I>(Fields<T>::list);
          result = read_value(element, out.*def.member, options);
          if (!result) result = std::unexpected(at_index(std::move(result.error()), index));
        }
      });
      if (!result) return result;
    }
    ++index;
  }
  const std::size_t read = index - skip;
  for_each_index<n>([&](auto I) {
    if (I >= read) {
      const auto& def = std::get<I>(Fields<T>::list);
      apply_absent(out.*def.member, def);
    }
  });
  return {};
}

template <class T>
ReadResult read_record(JsonElement element, T& out, const ReadOptions& options) {
  using namespace json_detail;
  constexpr std::size_t n = field_count<T>();
  if (element.is_object()) {
    std::array<bool, n> seen{};
    const simdjson::dom::object object = element.get_object().value_unsafe();
    std::size_t member_index = 0;
    // Keys mostly come in declared order: the field after the last one read is tried first.
    std::size_t next_field = 0;
    for (const auto member : object) {
      ReadResult result{};
      bool matched = false;
      const auto read_field = [&](auto I) {
        const auto& def = std::get<I>(Fields<T>::list);
        matched = true;
        next_field = I + 1;
        if (seen[I] && options.reject_repeated_keys) {
          result = std::unexpected(repeated_key(def.key));
          return;
        }
        seen[I] = true;
        result = read_value(member.value, out.*def.member, options);
      };
      for_each_index<n>([&](auto I) {
        if (I == next_field && same_key(member.key, std::get<I>(Fields<T>::list).key)) read_field(I);
      });
      if (!matched) {
        for_each_index<n>([&](auto I) {
          if (!matched && same_key(member.key, std::get<I>(Fields<T>::list).key)) read_field(I);
        });
      }
      if (!result) return std::unexpected(at_key(std::move(result.error()), member.key, member_index));
      ++member_index;
    }
    ReadResult result{};
    for_each_index<n>([&](auto I) {
      const auto& def = std::get<I>(Fields<T>::list);
      if (!result || seen[I]) return;
      if (def.presence == Presence::required) {
        result = std::unexpected(missing_key(def.key));
      } else {
        apply_absent(out.*def.member, def);
      }
    });
    return result;
  }
  if (element.is_array()) {
    const auto array = element.get_array().value_unsafe();
    const std::size_t count = array.size();
    if (count < min_array_length<T>() || count > n) {
      return std::unexpected(
          invalid_length(count, record_length_text(Fields<T>::name, min_array_length<T>(), n)));
    }
    return read_record_elements(array, 0, out, options);
  }
  return std::unexpected(wrong_type(element, std::string("struct ") + std::string(Fields<T>::name)));
}

template <class E>
ReadResult read_enum(JsonElement element, E& out) {
  using namespace json_detail;
  constexpr auto& texts = EnumTexts<E>::texts;
  const auto match = [&](std::string_view text) -> ReadResult {
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (texts[i] == text) {
        out = static_cast<E>(i);
        return {};
      }
    }
    return std::unexpected(unknown_variant(text, texts.data(), texts.size()));
  };
  if (element.is_string()) return match(element.get_string().value_unsafe());
  if (element.is_object()) {
    const auto object = element.get_object().value_unsafe();
    if (object.size() == 1) {
      const auto member = *object.begin();
      if (member.value.is_null()) return match(member.key);
    }
  }
  return std::unexpected(wrong_type(
      element, std::string("a string or a one-key object (enum ") + std::string(EnumTexts<E>::name) + ")"));
}

namespace json_detail {

template <class V>
ReadResult read_variant_tag(JsonElement element, std::size_t& index) {
  constexpr auto& texts = VariantTags<V>::texts;
  if (!element.is_string()) return std::unexpected(wrong_type(element, "a string"));
  const std::string_view text = element.get_string().value_unsafe();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (texts[i] == text) {
      index = i;
      return {};
    }
  }
  return std::unexpected(unknown_variant(text, texts.data(), texts.size()));
}

// Reads the alternative number `index` of V from the object, or from the array after its tag.
template <class V, std::size_t I>
ReadResult read_variant_alternative(JsonElement element, V& out, const ReadOptions& options) {
  using Record = std::variant_alternative_t<I, V>;
  Record record{};
  ReadResult result{};
  if (element.is_array()) {
    const auto array = element.get_array().value_unsafe();
    constexpr std::size_t min = min_array_length<Record>() + 1;
    constexpr std::size_t max = field_count<Record>() + 1;
    if (array.size() < min || array.size() > max) {
      return std::unexpected(
          invalid_length(array.size(), record_length_text(VariantTags<V>::name, min, max)));
    }
    result = read_record_elements(array, 1, record, options);
  } else {
    result = read_record(element, record, options);
  }
  if (result) out = std::move(record);
  return result;
}

// A tagged variant: an object holding the tag key anywhere, or an array whose first element is the tag.
template <class V>
ReadResult read_tagged_variant(JsonElement element, V& out, const ReadOptions& options) {
  constexpr std::string_view key = VariantTags<V>::key;
  std::size_t type_index = 0;
  if (element.is_object()) {
    std::optional<JsonElement> tag;
    std::size_t tag_member = 0;
    std::size_t member_index = 0;
    const simdjson::dom::object object = element.get_object().value_unsafe();
    for (const auto member : object) {
      if (member.key == key) {
        if (tag && options.reject_repeated_keys) {
          return std::unexpected(at_key(repeated_key(key), key, member_index));
        }
        tag = member.value;
        tag_member = member_index;
      }
      ++member_index;
    }
    if (!tag) return std::unexpected(missing_key(key));
    if (auto result = read_variant_tag<V>(*tag, type_index); !result) {
      return std::unexpected(at_key(std::move(result.error()), key, tag_member));
    }
  } else if (element.is_array()) {
    const auto array = element.get_array().value_unsafe();
    if (array.size() == 0) return std::unexpected(missing_key(key));
    if (auto result = read_variant_tag<V>(*array.begin(), type_index); !result) {
      return std::unexpected(at_index(std::move(result.error()), 0));
    }
  } else {
    return std::unexpected(wrong_type(element, std::string("struct ") + std::string(VariantTags<V>::name)));
  }
  ReadResult result{};
  for_each_index<std::variant_size_v<V>>([&](auto I) {
    if (I == type_index) result = read_variant_alternative<V, decltype(I)::value>(element, out, options);
  });
  return result;
}

// Lists of at least this many records are read on all cores, a range of records at a time.
inline constexpr std::size_t kRecordsReadAtOnce = 256;
inline constexpr std::size_t kRecordsPerRange = 64;

// Each record is read apart from the others, and the fault told is that of the first record with one, as
// when they are read in order.
template <class T>
ReadResult read_long_record_list(simdjson::dom::array array, std::vector<T>& out,
                                 const ReadOptions& options) {
  std::vector<JsonElement> items;
  items.reserve(array.size());
  for (JsonElement item : array) items.push_back(item);
  out.clear();
  out.resize(items.size());
  std::mutex fault_mutex;
  std::optional<ReadError> fault;
  std::atomic<std::size_t> first_fault{items.size()};
  parallel_for(items.size(), kRecordsPerRange, [&](std::size_t begin, std::size_t end) {
    for (std::size_t index = begin; index < end && index < first_fault.load(std::memory_order_relaxed);
         ++index) {
      auto result = read_value(items[index], out[index], options);
      if (!result) {
        const std::scoped_lock lock(fault_mutex);
        if (index < first_fault.load(std::memory_order_relaxed)) {
          first_fault.store(index, std::memory_order_relaxed);
          fault = at_index(std::move(result.error()), index);
        }
        return;
      }
    }
  });
  if (fault) return std::unexpected(std::move(*fault));
  return {};
}

}  // namespace json_detail

template <class T>
ReadResult read_value(JsonElement element, T& out, const ReadOptions& options) {
  using namespace json_detail;
  if constexpr (HasCodec<T>) {
    return JsonCodec<T>::read(element, out, options);
  } else if constexpr (HasVariantTags<T>) {
    return read_tagged_variant(element, out, options);
  } else if constexpr (std::same_as<T, double>) {
    // Any number: a whole number converts to the nearest double.
    if (element.get_double().get(out) != simdjson::SUCCESS)
      return std::unexpected(wrong_type(element, "a number"));
    return {};
  } else if constexpr (std::same_as<T, bool>) {
    if (!element.is_bool()) return std::unexpected(wrong_type(element, "a boolean"));
    out = element.get_bool().value_unsafe();
    return {};
  } else if constexpr (std::same_as<T, std::string>) {
    if (!element.is_string()) return std::unexpected(wrong_type(element, "a string"));
    out.assign(element.get_string().value_unsafe());
    return {};
  } else if constexpr (std::same_as<T, std::uint32_t> || std::same_as<T, std::int32_t> ||
                       std::same_as<T, std::uint8_t>) {
    constexpr std::string_view name = std::same_as<T, std::uint32_t>  ? "u32"
                                      : std::same_as<T, std::int32_t> ? "i32"
                                                                      : "a byte (0 to 255)";
    std::int64_t value = 0;
    auto result =
        read_integer(element, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), name, value);
    if (result) out = static_cast<T>(value);
    return result;
  } else if constexpr (is_optional_v<T>) {
    if (element.is_null()) {
      out.reset();
      return {};
    }
    typename T::value_type value{};
    auto result = read_value(element, value, options);
    if (result) out = std::move(value);
    return result;
  } else if constexpr (is_vector_v<T>) {
    if (!element.is_array()) return std::unexpected(wrong_type(element, "a list"));
    const auto array = element.get_array().value_unsafe();
    if constexpr (HasFields<typename T::value_type> || HasVariantTags<typename T::value_type>) {
      if (array.size() >= kRecordsReadAtOnce) return read_long_record_list(array, out, options);
    }
    if constexpr (HasPlainListReading<typename T::value_type>) {
      if (JsonCodec<typename T::value_type>::read_plain_list(array, out)) return {};
    }
    out.clear();
    out.reserve(array.size());
    std::size_t index = 0;
    for (JsonElement item : array) {
      auto& value = out.emplace_back();
      auto result = read_value(item, value, options);
      if (!result) return std::unexpected(at_index(std::move(result.error()), index));
      ++index;
    }
    return {};
  } else if constexpr (is_std_array_v<T>) {
    if (!element.is_array()) return std::unexpected(wrong_type(element, array_length_text(out.size())));
    const auto array = element.get_array().value_unsafe();
    if (array.size() != out.size()) {
      return std::unexpected(invalid_length(array.size(), array_length_text(out.size())));
    }
    // Numbers go straight in, element after element (the pairs of coordinates are most of a project's
    // values); the general reading below names any fault.
    if constexpr (std::same_as<typename T::value_type, double>) {
      auto item = array.begin();
      std::size_t read = 0;
      while (read < out.size() && (*item).get_double().get(out[read]) == simdjson::SUCCESS) {
        ++read;
        if (read < out.size()) ++item;
      }
      if (read == out.size()) return {};
    }
    std::size_t index = 0;
    for (JsonElement item : array) {
      if (auto result = read_value(item, out[index], options); !result) {
        return std::unexpected(at_index(std::move(result.error()), index));
      }
      ++index;
    }
    return {};
  } else if constexpr (HasEnumTexts<T>) {
    return read_enum(element, out);
  } else {
    static_assert(HasFields<T>, "no JSON form declared for this type");
    return read_record(element, out, options);
  }
}

template <class T>
void write_fields(JsonWriter& writer, const T& value);

template <class T>
void write_value(JsonWriter& writer, const T& value) {
  using namespace json_detail;
  if constexpr (HasCodec<T>) {
    JsonCodec<T>::write(writer, value);
  } else if constexpr (HasVariantTags<T>) {
    writer.begin_object();
    writer.key(VariantTags<T>::key);
    writer.value(VariantTags<T>::texts[value.index()]);
    std::visit([&](const auto& record) { write_fields(writer, record); }, value);
    writer.end_object();
  } else if constexpr (std::same_as<T, double> || std::same_as<T, bool>) {
    writer.value(value);
  } else if constexpr (std::same_as<T, std::string>) {
    writer.value(std::string_view(value));
  } else if constexpr (std::same_as<T, std::uint32_t> || std::same_as<T, std::int32_t> ||
                       std::same_as<T, std::uint8_t> || std::same_as<T, std::int64_t>) {
    writer.value(static_cast<std::int64_t>(value));
  } else if constexpr (std::same_as<T, std::uint64_t>) {
    writer.value(value);
  } else if constexpr (is_optional_v<T>) {
    if (value) {
      write_value(writer, *value);
    } else {
      writer.null();
    }
  } else if constexpr (is_vector_v<T> || is_std_array_v<T>) {
    writer.begin_array();
    for (const auto& item : value) write_value(writer, item);
    writer.end_array();
  } else if constexpr (HasEnumTexts<T>) {
    writer.value(EnumTexts<T>::texts[static_cast<std::size_t>(value)]);
  } else {
    static_assert(HasFields<T>, "no JSON form declared for this type");
    writer.begin_object();
    write_fields(writer, value);
    writer.end_object();
  }
}

// Writes the record's keys and values, in declared order, into an object that is already open.
template <class T>
void write_fields(JsonWriter& writer, const T& value) {
  std::apply(
      [&](const auto&... defs) {
        (
            [&] {
              if (!defs.written) return;
              const auto& member = value.*defs.member;
              if constexpr (is_optional_v<std::remove_cvref_t<decltype(member)>>) {
                if (defs.presence == Presence::optional_omitted && !member) return;
              }
              writer.key(defs.key);
              write_value(writer, member);
            }(),
            ...);
      },
      Fields<T>::list);
}

// Parses `text` (one JSON value, white space around it, no byte-order mark) and reads it as a T. The first
// fault rejects the whole value; its error carries its position in the text.
template <class T>
std::expected<T, ReadError> from_json(std::string_view text, const ReadOptions& options = {}) {
  if (json_detail::starts_with_byte_order_mark(text))
    return std::unexpected(json_detail::byte_order_mark_error());
  ThreadParser parser;
  JsonSource source;
  JsonElement root;
  if (const auto error = parse_json(parser.get(), text, source, root, options.readable_after); error) {
    return std::unexpected(json_detail::parse_error(source, error));
  }
  T value{};
  if (auto result = read_value(root, value, options); !result)
    return std::unexpected(json_detail::located(std::move(result.error()), source));
  return value;
}

// Writes `value` as JSON text. Fails when a string holds invalid UTF-8, or at a non-finite number when
// `non_finite` refuses them.
template <class T>
std::expected<std::string, std::string> encode_json(
    const T& value, JsonWriter::Style style = JsonWriter::Style::compact,
    JsonWriter::NonFinite non_finite = JsonWriter::NonFinite::null) {
  JsonWriter writer(style, non_finite);
  write_value(writer, value);
  if (writer.error()) return std::unexpected(*writer.error());
  return writer.take();
}

template <class T>
std::string to_json(const T& value, JsonWriter::Style style = JsonWriter::Style::compact) {
  JsonWriter writer(style);
  write_value(writer, value);
  return writer.take();
}

}  // namespace vorelith
