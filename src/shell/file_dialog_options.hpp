#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "vorelith/model/record_fields.hpp"

namespace vorelith {

// What the page may ask of the open and save dialogs and of the question box.
struct FileFilter {
  std::string name;
  std::vector<std::string> extensions;
};

struct FileDialogOptions {
  std::optional<std::string> title;
  std::optional<std::vector<FileFilter>> filters;
  std::optional<bool> multiple;  // only false: one file is chosen
  std::optional<std::string> default_path;
};

enum class AskKind { info, warning, error };

struct AskOptions {
  std::optional<std::string> title;
  std::optional<AskKind> kind;
  std::optional<std::string> ok_label;
  std::optional<std::string> cancel_label;
  // A third button between the cancel and the OK buttons ("Don't Save" beside "Cancel" and "Save").
  std::optional<std::string> other_label;
};

inline constexpr std::string_view kPathNotUtf8Message =
    "The file's path is not valid UTF-8 and cannot be opened";

// The page's answer to a file dialog: the chosen path as a JSON string, null when none was chosen, or the
// refusal of a path that is not valid UTF-8, which JSON text cannot carry.
std::string chosen_path_reply(std::optional<std::string_view> path);

// `path` with "." and the filter's first extension added when its file name has no extension. GTK's save
// dialog adds none to a bare name; a filter whose first extension is a pattern ("*") adds nothing.
std::string with_default_extension(std::string_view path, const FileFilter& filter);

template <>
struct Fields<FileFilter> {
  static constexpr std::string_view name = "FileFilter";
  static constexpr auto list =
      std::tuple{field("name", &FileFilter::name), field("extensions", &FileFilter::extensions)};
};

template <>
struct Fields<FileDialogOptions> {
  static constexpr std::string_view name = "FileDialogOptions";
  static constexpr auto list =
      std::tuple{field("title", &FileDialogOptions::title), field("filters", &FileDialogOptions::filters),
                 field("multiple", &FileDialogOptions::multiple),
                 field("defaultPath", &FileDialogOptions::default_path)};
};

template <>
struct EnumTexts<AskKind> {
  static constexpr std::string_view name = "AskKind";
  static constexpr std::array<std::string_view, 3> texts{"info", "warning", "error"};
};

template <>
struct Fields<AskOptions> {
  static constexpr std::string_view name = "AskOptions";
  static constexpr auto list =
      std::tuple{field("title", &AskOptions::title), field("kind", &AskOptions::kind),
                 field("okLabel", &AskOptions::ok_label), field("cancelLabel", &AskOptions::cancel_label),
                 field("otherLabel", &AskOptions::other_label)};
};

}  // namespace vorelith
