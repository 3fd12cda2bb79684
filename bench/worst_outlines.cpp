// Validation, load and metrics of projects whose one region has a worst-case outline of a million vertices
// (a star, a flower of touching petals, a saw of thin spikes, a comb), each against the time of reading
// the same project's file.

#include "worst_outlines.hpp"

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>

#include "lib/dispatch.hpp"
#include "ratio_reporter.hpp"
#include "temp_folder.hpp"
#include "vorelith/io/fs.hpp"
#include "vorelith/model/model_json.hpp"
#include "vorelith/project/project_file.hpp"
#include "vorelith/project/project_load.hpp"
#include "vorelith/project/project_save.hpp"

namespace vorelith::bench {
namespace {

// A worst-case project saved once, with its command argument text.
struct SavedProject {
  // Declared before path because members are built in declaration order and path's initialiser
  // asks the folder for a file name.
  TempFolder folder;
  std::string path = folder.file("worst.vorelith.json");
  std::string argument;

  // argument is the project's JSON text that Validate and Metrics wrap; an empty path marks a
  // failed save, which ReadFile and Load turn into a skipped benchmark.
  explicit SavedProject(const VorelithProject& project) : argument(to_json(project)) {
    if (!save_project(project, path)) path.clear();
  }
};

const SavedProject& saved(const std::string& shape) {
  // Each shape is built and saved once, on first use, then kept for the run; map nodes never move,
  // so references handed out stay valid as other shapes are added.
  static std::map<std::string, SavedProject> projects;
  if (const auto found = projects.find(shape); found != projects.end()) return found->second;
  const std::map<std::string, std::function<std::vector<Point2D>(std::size_t)>> outlines = {
      {"Star", star_outline}, {"Flower", flower_outline}, {"Saw", saw_outline}, {"Comb", comb_outline}};
  return projects.try_emplace(shape, one_region_project(outlines.at(shape)(kWorstOutlineVertices)))
      .first->second;
}

void ReadFile(benchmark::State& state, const std::string& shape) {
  const SavedProject& project = saved(shape);
  // After SkipWithError the state's loop runs no iterations, so an empty path is never read.
  if (project.path.empty()) state.SkipWithError("save failed");
  for (auto _ : state) {
    // Reading the text and parsing it into a project file, the reference for the shape's other
    // three benchmarks.
    auto file = read_project_file(read_utf8_file(project.path).value());
    if (!file) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(file);
  }
}

void Load(benchmark::State& state, const std::string& shape) {
  const SavedProject& project = saved(shape);
  if (project.path.empty()) state.SkipWithError("save failed");
  for (auto _ : state) {
    auto loaded = load_project(project.path);
    if (!loaded) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(loaded);
  }
}

void Validate(benchmark::State& state, const std::string& shape) {
  const std::string args = R"({"project":)" + saved(shape).argument + "}";
  for (auto _ : state) benchmark::DoNotOptimize(dispatch_command("vorelith_validate", args));
}

void Metrics(benchmark::State& state, const std::string& shape) {
  // The same argument as Validate, with a preview temperature of 85 added.
  const std::string args = R"({"project":)" + saved(shape).argument + R"(,"previewTemperatureC":85})";
  for (auto _ : state) benchmark::DoNotOptimize(dispatch_command("vorelith_metrics", args));
}

// Each shape's read first: it is the reference of the shape's other benchmarks.
void register_shape(const std::string& shape, std::map<std::string, std::string>& peers) {
  // UseRealTime makes the library add "/real_time" to each run's name, so keys here carry it to
  // match the names RatioReporter records.
  const std::string read = "Read" + shape + "File/real_time";
  const auto add = [&](const std::string& name, void (*run)(benchmark::State&, const std::string&)) {
    benchmark::RegisterBenchmark(name.c_str(), run, shape)->Unit(benchmark::kMillisecond)->UseRealTime();
    if (run != ReadFile) peers[name + "/real_time"] = read;
  };
  add("Read" + shape + "File", ReadFile);
  add("Load" + shape, Load);
  add("Validate" + shape + "Command", Validate);
  add("Metrics" + shape + "Command", Metrics);
}

}  // namespace
}  // namespace vorelith::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::map<std::string, std::string> peers;
  for (const char* shape : {"Star", "Flower", "Saw", "Comb"}) vorelith::bench::register_shape(shape, peers);
  // The reads are never peers, so their reference is this empty name, which matches no run, and
  // they get no ratio line.
  vorelith::bench::RatioReporter reporter("", peers);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}
