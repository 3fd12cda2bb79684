// The die-regions picture's write: the write-bytes command dispatched with the bytes of a large PNG as the
// page sends them (a JSON list of numbers), against simdjson's own parse of the same argument text and the
// command's own write of the same bytes (a temporary file, flushed and renamed).

#include <benchmark/benchmark.h>
#include <simdjson.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "lib/dispatch.hpp"
#include "ratio_reporter.hpp"
#include "vorelith/io/fs.hpp"

namespace vorelith::bench {
namespace {

// About what the picture of 5,000 regions encodes to at 4800 x 4800 pixels.
constexpr std::size_t kPictureBytes = 7'300'000;

struct Fixture {
  std::filesystem::path folder;
  std::string path;
  std::vector<std::uint8_t> bytes;
  std::string args_json;

  Fixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorelith-bench-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    path = (folder / "die_regions.png").string();
    // Compressed data looks random: every byte value, in no order.
    std::uint32_t state = 2463534242u;
    bytes.resize(kPictureBytes);
    for (auto& byte : bytes) {
      state ^= state << 13;
      state ^= state >> 17;
      state ^= state << 5;
      byte = static_cast<std::uint8_t>(state);
    }
    args_json = R"({"path":")" + path + R"(","bytes":[)";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (i > 0) args_json += ',';
      args_json += std::to_string(bytes[i]);
    }
    args_json += "]}";
  }
  ~Fixture() { std::filesystem::remove_all(folder); }
};

Fixture& fixture() {
  static Fixture instance;
  return instance;
}

void set_bytes(benchmark::State& state) {
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fixture().args_json.size()));
}

void ParseArgumentText(benchmark::State& state) {
  simdjson::dom::parser parser;
  const simdjson::padded_string padded(fixture().args_json);
  for (auto _ : state) {
    simdjson::dom::element root;
    benchmark::DoNotOptimize(parser.parse(padded).get(root));
  }
  set_bytes(state);
}

void WriteSameBytes(benchmark::State& state) {
  for (auto _ : state) {
    const std::string_view content(reinterpret_cast<const char*>(fixture().bytes.data()),
                                   fixture().bytes.size());
    if (!write_file_atomically(fixture().path, content)) state.SkipWithError("write failed");
  }
  set_bytes(state);
}

void DispatchWriteFileBytes(benchmark::State& state) {
  for (auto _ : state) {
    const Answer answer = dispatch_command("vorelith_write_file_bytes", fixture().args_json);
    if (answer.status != Answer::Status::ok) state.SkipWithError("write command failed");
  }
  set_bytes(state);
}

BENCHMARK(ParseArgumentText)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteSameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(DispatchWriteFileBytes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorelith::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  vorelith::bench::RatioReporter reporter("ParseArgumentText");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}
