/*
 * Implements the accessors for the fields that both leakage model kinds share, and builds the
 * default project. Each accessor calls std::visit with a generic lambda. That compiles only
 * because AnalyticalLeakageModel and TableLeakageModel declare members with the same names and
 * types. find_leakage_model builds on model_id. default_project fills a fresh VorelithProject and
 * leaves the model and region lists empty.
 */
#include "vorelith/model/model.hpp"

namespace vorelith {

namespace {
constexpr double kDefaultDieSideM = 0.0425;
constexpr double kDefaultDieThicknessM = 0.0008;
constexpr std::uint32_t kDefaultLongestEdgeCount = 10;
constexpr double kDefaultPreviewTemperatureK = 358.15;  // 85 degrees Celsius
}  // namespace

const std::string& model_id(const LeakageModel& model) {
  return std::visit([](const auto& m) -> const std::string& { return m.id; }, model);
}

const std::string& model_name(const LeakageModel& model) {
  return std::visit([](const auto& m) -> const std::string& { return m.name; }, model);
}

double model_reference_temperature_k(const LeakageModel& model) {
  return std::visit([](const auto& m) { return m.reference_temperature_k; }, model);
}

double model_reference_power_w(const LeakageModel& model) {
  return std::visit([](const auto& m) { return m.reference_power_w; }, model);
}

double model_critical_temperature_k(const LeakageModel& model) {
  return std::visit([](const auto& m) { return m.critical_temperature_k; }, model);
}

// Scans in list order and stops at the first match, so when ids repeat the later models are never
// returned. The pointer aims into `models` and dangles once that vector reallocates or loses the
// element.
const LeakageModel* find_leakage_model(const std::vector<LeakageModel>& models, std::string_view id) {
  for (const LeakageModel& model : models) {
    if (model_id(model) == id) return &model;
  }
  return nullptr;
}

VorelithProject default_project() {
  VorelithProject project;
  project.schema_version = "1.0";
  project.project_name = "Untitled";
  // Fields in declaration order: name, length, width, thickness, then the origin at 0, 0.
  project.die = Die{"Die", kDefaultDieSideM, kDefaultDieSideM, kDefaultDieThicknessM, 0, 0};
  // The grid rule gives 10 x 10 cells of 4.25 mm for this die and N = 10.
  project.grid = GridDefinition{kDefaultLongestEdgeCount,
                                kDefaultLongestEdgeCount,
                                kDefaultLongestEdgeCount,
                                kDefaultDieSideM / kDefaultLongestEdgeCount,
                                kDefaultDieSideM / kDefaultLongestEdgeCount,
                                true};
  project.ui_state.camera = Camera{0, 0, 1};
  project.ui_state.preview_temperature_k = kDefaultPreviewTemperatureK;
  project.ui_state.show_grid = true;
  project.ui_state.show_axes = true;
  project.ui_state.show_region_labels = true;
  project.ui_state.active_tool = "select";
  return project;
}

}  // namespace vorelith
