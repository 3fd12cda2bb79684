#include "shell/reference_asset.hpp"

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

namespace vorelith {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kImageTypesByExtension{{
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"webp", "image/webp"},
    {"gif", "image/gif"},
    {"bmp", "image/bmp"},
}};

std::optional<std::string_view> image_type(const std::filesystem::path& path) {
  const auto extension = path.extension().string();
  if (extension.size() < 2) return std::nullopt;
  for (const auto& [known, type] : kImageTypesByExtension) {
    if (extension.substr(1) == known) return type;
  }
  return std::nullopt;
}

}  // namespace

std::expected<ReferenceAsset, AssetRefusal> read_reference_asset(std::string_view path) {
  const std::filesystem::path file(path);
  if (!file.is_absolute()) return std::unexpected(AssetRefusal::forbidden);
  const auto type = image_type(file);
  if (!type) return std::unexpected(AssetRefusal::forbidden);

  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::unexpected(AssetRefusal::not_found);
  const auto size = std::filesystem::file_size(file, error);
  if (error) return std::unexpected(AssetRefusal::not_found);
  if (size > kReferenceAssetMaxBytes) return std::unexpected(AssetRefusal::forbidden);

  std::ifstream stream(file, std::ios::binary);
  if (!stream) return std::unexpected(AssetRefusal::not_found);
  // One byte past the size read above: a file that grew meanwhile is not served, whatever its size now.
  std::string bytes(static_cast<std::size_t>(size) + 1, '\0');
  stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (stream.bad()) return std::unexpected(AssetRefusal::not_found);
  bytes.resize(static_cast<std::size_t>(stream.gcount()));
  if (bytes.size() > size) return std::unexpected(AssetRefusal::not_found);
  return ReferenceAsset{*type, std::move(bytes)};
}

}  // namespace vorelith
