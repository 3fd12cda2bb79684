#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <tuple>

namespace vorelith {

// How a reader treats a key that is absent from an object (or beyond the end of an array).
enum class Presence {
  required,          // the record is rejected
  optional,          // the value is none; written as null
  optional_omitted,  // the value is none; left out of the written object when none
  defaulted,         // the declared default is used
};

template <class Record, class Member, class Default = std::nullptr_t>
struct FieldDef {
  std::string_view key;
  Member Record::*member;
  Presence presence;
  Default fallback;
  bool written = true;  // false for a legacy key that is only read
};

template <class T>
inline constexpr bool is_optional_v = false;
template <class T>
inline constexpr bool is_optional_v<std::optional<T>> = true;

// A field that is required, or none when absent if its member is a std::optional.
template <class Record, class Member>
constexpr auto field(std::string_view key, Member Record::*member) {
  return FieldDef<Record, Member>{key, member,
                                  is_optional_v<Member> ? Presence::optional : Presence::required, nullptr};
}

// A field that takes `fallback` when absent.
template <class Record, class Member, class Default>
constexpr auto field(std::string_view key, Member Record::*member, Default fallback) {
  return FieldDef<Record, Member, Default>{key, member, Presence::defaulted, fallback};
}

// A legacy field: read, taking `fallback` when absent, but never written.
template <class Record, class Member, class Default>
constexpr auto field_read_only(std::string_view key, Member Record::*member, Default fallback) {
  return FieldDef<Record, Member, Default>{key, member, Presence::defaulted, fallback, false};
}

// An optional field that is left out of the written object when none.
template <class Record, class Member>
constexpr auto field_omitted_when_none(std::string_view key, Member Record::*member) {
  static_assert(is_optional_v<Member>);
  return FieldDef<Record, Member>{key, member, Presence::optional_omitted, nullptr};
}

// Each record specialises this with `name`, `list` (a tuple of fields in key order) and, when its array form
// may end early, `min_array_length`.
template <class T>
struct Fields;

// Each enumeration specialises this with `name` and `texts`, indexed by the enumerator's value.
template <class E>
struct EnumTexts;

// A std::variant of records whose JSON form is tagged specialises this with `name`, `key` (the tag's key)
// and `texts` (the tag's text of each alternative, in order).
template <class V>
struct VariantTags;

}  // namespace vorelith
