#pragma once

// One command = one table entry: its name, its argument keys in reading order, and a body that is a plain
// function of the decoded arguments. The argument types are taken from the body's parameters; its result
// is a value, or std::expected<value, AppError>, or std::expected<void, AppError> for null; a value may be
// EncodedJson, text the body wrote itself.

#include <array>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "lib/app_error.hpp"
#include "lib/dispatch.hpp"
#include "lib/encoded_json.hpp"
#include "vorelith/model/model_json.hpp"

namespace vorelith {

inline constexpr std::size_t kMaxCommandArguments = 4;

// The request's arguments record, parsed once; none when it is not a JSON object.
struct CommandArguments {
  std::optional<simdjson::dom::object> object;
};

struct CommandEntry {
  std::string_view name;
  std::array<std::string_view, kMaxCommandArguments> keys{};
  std::size_t key_count = 0;
  Answer (*run)(const CommandEntry& entry, const CommandArguments& arguments) = nullptr;
};

namespace command_detail {

template <class F>
struct Signature;
template <class R, class... A>
struct Signature<R (*)(A...)> {
  using result = R;
  using arguments = std::tuple<std::remove_cvref_t<A>...>;
};

template <class T>
inline constexpr bool is_expected_v = false;
template <class T, class E>
inline constexpr bool is_expected_v<std::expected<T, E>> = true;

std::string argument_error(std::string_view command, std::string_view key, std::string_view reason);
std::string missing_key_reason(std::string_view command, std::string_view key);
Answer rejected_text(std::string_view text);

// The value stored under `key`; the later one when the record repeats the key.
std::optional<JsonElement> find_argument(const CommandArguments& arguments, std::string_view key);

template <class T>
std::expected<T, std::string> read_argument(const CommandEntry& entry, std::size_t index,
                                            const CommandArguments& arguments) {
  const std::string_view key = entry.keys[index];
  const auto element = find_argument(arguments, key);
  if (!element) return std::unexpected(argument_error(entry.name, key, missing_key_reason(entry.name, key)));
  T value{};
  if (auto result = read_value(*element, value, ReadOptions{}); !result) {
    return std::unexpected(argument_error(entry.name, key, result.error().text()));
  }
  return value;
}

template <class V>
Answer encode_success(const V& value) {
  auto json = encode_json(value);
  if (!json) return rejected_text("JSON error: " + json.error());
  return Answer{Answer::Status::ok, std::move(*json)};
}

inline Answer encode_success(EncodedJson&& value) {
  return Answer{Answer::Status::ok, std::move(value.text)};
}

template <class R>
Answer encode_result(R&& result) {
  if constexpr (is_expected_v<std::remove_cvref_t<R>>) {
    if (!result) return Answer{Answer::Status::rejected, serialize_app_error(result.error())};
    if constexpr (std::is_void_v<typename std::remove_cvref_t<R>::value_type>) {
      return Answer{Answer::Status::ok, "null"};
    } else {
      return encode_success(std::move(*result));
    }
  } else {
    return encode_success(std::move(result));
  }
}

template <auto Body>
Answer run(const CommandEntry& entry, const CommandArguments& arguments) {
  using Arguments = typename Signature<decltype(Body)>::arguments;
  constexpr std::size_t count = std::tuple_size_v<Arguments>;
  Arguments values;
  std::optional<std::string> failure;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    // Reading stops at the first argument that cannot be read.
    (
        [&] {
          if (failure) return;
          auto value = read_argument<std::tuple_element_t<I, Arguments>>(entry, I, arguments);
          if (value) {
            std::get<I>(values) = std::move(*value);
          } else {
            failure = std::move(value.error());
          }
        }(),
        ...);
  }
  (std::make_index_sequence<count>{});
  if (failure) return rejected_text(*failure);
  return encode_result(std::apply(Body, std::move(values)));
}

}  // namespace command_detail

template <auto Body, class... Keys>
consteval CommandEntry command(std::string_view name, Keys... keys) {
  using Arguments = typename command_detail::Signature<decltype(Body)>::arguments;
  static_assert(sizeof...(Keys) == std::tuple_size_v<Arguments>, "one key per argument of the body");
  static_assert(sizeof...(Keys) <= kMaxCommandArguments);
  return CommandEntry{name, {std::string_view(keys)...}, sizeof...(Keys), &command_detail::run<Body>};
}

}  // namespace vorelith
