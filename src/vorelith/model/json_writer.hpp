#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorelith {

// Streaming JSON writer: compact, or pretty with two-space indentation ("key": value, empty containers as
// [] and {}). Numbers in the shortest form that reads back the same; non-finite numbers as null, or refused
// as an error that names their place.
class JsonWriter {
 public:
  enum class Style { compact, pretty };
  enum class NonFinite { null, refuse };

  explicit JsonWriter(Style style = Style::compact, NonFinite non_finite = NonFinite::null)
      : style_(style), non_finite_(non_finite) {}

  void begin_object();
  void end_object();
  void begin_array();
  void end_array();
  void key(std::string_view name);

  void value(double number);
  void value(std::int64_t number);
  void value(std::uint64_t number);
  void value(bool flag);
  void value(std::string_view text);
  void null();
  // Inserts already-encoded JSON text as one value.
  void raw(std::string_view json);

  // The first fault, if any: a text that was not valid UTF-8 (such output is not JSON) or a refused
  // non-finite number.
  const std::optional<std::string>& error() const { return error_; }
  // Makes room for a text of this many bytes.
  void reserve(std::size_t bytes) { out_.reserve(bytes); }
  std::string take() { return std::move(out_); }

 private:
  struct Level {
    bool is_object = false;
    bool empty = true;
    std::size_t count = 0;  // entries begun so far
    std::string key;        // the last key, in an object
  };
  void before_value();
  // The place of the value written last, such as "regions[2].verticesMm[0][1]".
  std::string value_path() const;
  void open(char bracket, bool is_object);
  void close(char bracket);
  void newline_and_indent(std::size_t depth);

  Style style_;
  NonFinite non_finite_;
  std::string out_;
  std::vector<Level> stack_;
  bool after_key_ = false;
  std::optional<std::string> error_;
};

// Appends `text` as a JSON string literal with standard escaping.
void append_json_string(std::string& out, std::string_view text);

// Shortest round-trip text of a finite double, in JavaScript's layout (0.0008, 1e-7, 1.5e+300).
std::string shortest_number_text(double number);
// The same text, appended to `out`.
void append_shortest_number(std::string& out, double number);
// A number as the writer writes it where non-finite numbers become null.
void append_json_number(std::string& out, double number);

}  // namespace vorelith
