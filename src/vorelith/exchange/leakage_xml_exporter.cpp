/*
 * Builds the project's leakage models into one XML text and stores it with write_file_atomically.
 * export_leakage_xml refuses an empty model list, warns about table models with fewer than two
 * points, builds the whole text with leakage_document, and only then writes it. attributes_of
 * gives the attribute values that differ by model kind, and append_model_element adds the
 * attributes every kind shares.
 */
#include "vorelith/exchange/leakage_xml_exporter.hpp"

#include <fmt/format.h>

#include <cmath>
#include <variant>

#include "vorelith/exchange/xml_escape.hpp"
#include "vorelith/io/fs.hpp"
#include "vorelith/text/number_text.hpp"

namespace vorelith {

namespace {

// With 12 decimals and the trimming, 0.0012 is written as "0.0012", not "0.001200000000".
constexpr int kLeakageDecimals = 12;
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kDatabasePath = "LeakageModel EXTERNAL DATABASE\\Vorelith";
constexpr std::string_view kTableExponentText = "1";
constexpr std::string_view kTableGammaText = "0.01";
constexpr std::string_view kNoModelsText = "Project has no leakage models to export";

struct ModelAttributes {
  std::string_view model_type;
  std::string polynomial_exponent;
  std::string exponential_coefficient;
  std::string unitless_leakage_power;
};

ModelAttributes attributes_of(const AnalyticalLeakageModel& model) {
  return {"0", format_leakage_number(model.exponent_n), format_leakage_number(model.gamma_per_k), ""};
}

// Table points become temperature and multiplier, each followed by a backslash: (300, 1) and (350,
// 2.5) give "300\1\350\2.5\", and no points give an empty text.
ModelAttributes attributes_of(const TableLeakageModel& model) {
  std::string points;
  for (const LeakagePoint& point : model.points) {
    points += format_leakage_number(point.temperature_k);
    points += '\\';
    points += format_leakage_number(point.multiplier);
    points += '\\';
  }
  return {"1", std::string(kTableExponentText), std::string(kTableGammaText), std::move(points)};
}

// The model id is the element's text, escaped as element text and followed by a line end before
// the closing tag; the numbers need no escaping.
void append_model_element(std::string& out, const LeakageModel& model) {
  const ModelAttributes attributes = std::visit([](const auto& m) { return attributes_of(m); }, model);
  fmt::format_to(
      std::back_inserter(out),
      "\t\t<LeakageModel Material_Name=\"{}\" Comment=\"\" Protect=\"0\" Path=\"{}\" Lic=\"\" "
      "LastLicense=\"3\" HideDataOnClient=\"0\" HideDataKey=\"\" ModelType=\"{}\" "
      "ReferenceTemperature=\"{}\" PolynomialExponent=\"{}\" ExponentialTemperatureCoefficient=\"{}\" "
      "UnitlessLeakagePower=\"{}\" CriticalTemperature=\"{}\">{}{}\t\t</LeakageModel>{}",
      xml_escape_attribute(model_name(model)), xml_escape_attribute(kDatabasePath), attributes.model_type,
      format_leakage_number(model_reference_temperature_k(model)), attributes.polynomial_exponent,
      attributes.exponential_coefficient, xml_escape_attribute(attributes.unitless_leakage_power),
      format_leakage_number(model_critical_temperature_k(model)), xml_escape_text(model_id(model)), kLineEnd,
      kLineEnd);
}

std::string leakage_document(const std::vector<LeakageModel>& models) {
  std::string out = fmt::format("<Tables>{}\t<LeakageModel>{}", kLineEnd, kLineEnd);
  for (const LeakageModel& model : models) append_model_element(out, model);
  fmt::format_to(std::back_inserter(out), "\t</LeakageModel>{}</Tables>{}", kLineEnd, kLineEnd);
  return out;
}

}  // namespace

// Non-finite values become "0", so no "inf" or "nan" from to_chars reaches the document.
std::string format_leakage_number(double value) {
  if (!std::isfinite(value)) return "0";
  return trimmed_decimal_text(value, kLeakageDecimals);
}

std::expected<LeakageXmlExportResult, ExportError> export_leakage_xml(const VorelithProject& project,
                                                                      const std::string& path) {
  // Refused before any text is built, so no file is created or replaced.
  if (project.leakage_models.empty()) return std::unexpected(ExportMessage{std::string(kNoModelsText)});
  LeakageXmlExportResult result;
  for (const LeakageModel& model : project.leakage_models) {
    const auto* table = std::get_if<TableLeakageModel>(&model);
    // A short table is only a warning; the model is still written.
    if (table != nullptr && table->points.size() < 2) {
      result.warnings.push_back(
          fmt::format("Leakage model \"{}\" has fewer than 2 table points", table->name));
    }
  }
  const std::string document = leakage_document(project.leakage_models);
  // On failure the write's own message is returned and no counts are reported.
  if (auto written = write_file_atomically(path, document); !written) {
    return std::unexpected(ExportMessage{written.error().message});
  }
  result.model_count = project.leakage_models.size();
  result.bytes_written = document.size();
  result.file_path = path;
  return result;
}

}  // namespace vorelith
