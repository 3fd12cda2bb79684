/*
 * Evaluates a leakage model's power at one temperature and reads leakage tables from CSV text or
 * files. eval_leakage_model first holds the temperature at the model's critical temperature and
 * picks the reference power. It then hands the variant to the analytical formula or to table
 * interpolation, and both report overflow through LeakageEvalError. parse_leakage_table strips a
 * byte order mark, lets read_csv split the text and turns each data record into a point in kelvin.
 * It runs check_table over the whole list only after every record has parsed.
 */
#include "vorelith/power/leakage.hpp"

#include <fmt/format.h>

#include <cmath>

#include "vorelith/text/csv_reader.hpp"
#include "vorelith/text/number_text.hpp"

namespace vorelith {

namespace {

// Beyond this the exponential factor alone is out of any useful range.
constexpr double kMaxExponentArgument = 700;
// Stripped from the start of the text before read_csv sees it, so the first field of the first
// record is not spoiled by it.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

struct Clamped {
  double temperature_k;
  bool clamped;
};

// A critical temperature that is not a number compares false and leaves the temperature as it is.
Clamped clamp_to_critical(double temperature_k, double critical_temperature_k) {
  // Equality is not clamping: a temperature exactly at the critical one comes back unflagged.
  if (temperature_k > critical_temperature_k) return {critical_temperature_k, true};
  return {temperature_k, false};
}

std::expected<LeakageEvaluation, LeakageEvalError> eval_analytical(const AnalyticalLeakageModel& model,
                                                                   const Clamped& at, double p0_w) {
  const double t0_k = model.reference_temperature_k;
  // Both temperatures must be positive before the ratio T / T0 is raised to the power n.
  if (at.temperature_k <= 0 || t0_k <= 0) return std::unexpected(LeakageEvalError::temperature_not_positive);
  const double exponent = model.gamma_per_k * (at.temperature_k - t0_k);
  // Checked before std::exp so the exponential itself cannot overflow. A temperature that is not a
  // number passes this test and is caught by the finiteness check below.
  if (std::abs(exponent) > kMaxExponentArgument) return std::unexpected(LeakageEvalError::overflow);
  // P0 (T / T0)^n exp(γ (T − T0)); at T = T0 this is exactly P0.
  const double power_w = p0_w * std::pow(at.temperature_k / t0_k, model.exponent_n) * std::exp(exponent);
  if (!std::isfinite(power_w)) return std::unexpected(LeakageEvalError::overflow);
  return LeakageEvaluation{power_w, at.clamped};
}

// The points are taken in their stored order and not checked: the first point is tested before the last,
// and between them the first segment that holds the temperature interpolates.
std::expected<LeakageEvaluation, LeakageEvalError> eval_table(const TableLeakageModel& model,
                                                              const Clamped& at, double p0_w) {
  const std::vector<LeakagePoint>& points = model.points;
  if (points.size() < 2) return std::unexpected(LeakageEvalError::table_too_short);
  const double t = at.temperature_k;
  const LeakagePoint& first = points.front();
  const LeakagePoint& last = points.back();
  double multiplier = first.multiplier;
  bool outside = false;
  // At or below the first point the first multiplier holds; only a strictly lower temperature
  // counts as outside.
  if (t <= first.temperature_k) {
    outside = t < first.temperature_k;
  } else if (t >= last.temperature_k) {
    multiplier = last.multiplier;
    outside = t > last.temperature_k;
  } else {
    for (std::size_t k = 1; k < points.size(); ++k) {
      const LeakagePoint& a = points[k - 1];
      const LeakagePoint& b = points[k];
      if (a.temperature_k <= t && t <= b.temperature_k) {
        // Linear interpolation: points (300 K, 1) and (400 K, 3) at 350 K give 1 + 2 × 50 / 100 =
        // 2.
        multiplier = a.multiplier + (b.multiplier - a.multiplier) * (t - a.temperature_k) /
                                        (b.temperature_k - a.temperature_k);
        break;
      }
    }
  }
  const double power_w = multiplier * p0_w;
  if (!std::isfinite(power_w)) return std::unexpected(LeakageEvalError::overflow);
  // Either clamping to the critical temperature or falling outside the table marks the result
  // extrapolated.
  return LeakageEvaluation{power_w, at.clamped || outside};
}

bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    // Only A to Z are lowered; every other byte, including the bytes of multi-byte UTF-8, must
    // match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[k]) != lower(b[k])) return false;
  }
  return true;
}

// A record holding one empty field is taken as an empty line.
bool is_blank_line(const CsvRecord& record) { return record.size() == 1 && record[0].empty(); }

// Reports only the first failure, in the order size, multiplier sign, then temperature order. A
// temperature that is not a number fails the increasing test because the comparison is negated.
std::optional<LeakageEvalError> check_table(const std::vector<LeakagePoint>& points) {
  if (points.size() < 2) return LeakageEvalError::table_too_short;
  for (const LeakagePoint& p : points) {
    if (p.multiplier <= 0) return LeakageEvalError::multiplier_not_positive;
  }
  for (std::size_t k = 1; k < points.size(); ++k) {
    if (!(points[k].temperature_k > points[k - 1].temperature_k)) {
      return LeakageEvalError::temperatures_not_increasing;
    }
  }
  return std::nullopt;
}

}  // namespace

double kelvin_from_celsius(double temperature_c) { return temperature_c + kCelsiusOffsetK; }

std::string_view leakage_error_message(LeakageEvalError error) {
  switch (error) {
    case LeakageEvalError::temperature_not_positive:
      return "Temperature must be positive";
    case LeakageEvalError::overflow:
      return "Calculation overflow";
    case LeakageEvalError::table_too_short:
      return "Table must have at least 2 points";
    case LeakageEvalError::temperatures_not_increasing:
      return "Table temperatures must be strictly increasing";
    case LeakageEvalError::multiplier_not_positive:
      return "Multiplier must be positive";
  }
  // Reached only for a value outside the listed enumerators; gives an empty message.
  return {};
}

std::expected<LeakageEvaluation, LeakageEvalError> eval_leakage_model(
    const LeakageModel& model, double temperature_k, std::optional<double> reference_power_w) {
  const Clamped at = clamp_to_critical(temperature_k, model_critical_temperature_k(model));
  // The override wins even when it is zero or negative.
  const double p0_w = reference_power_w.value_or(model_reference_power_w(model));
  return std::visit(
      [&](const auto& m) {
        // Every alternative other than the analytical model is evaluated as a table.
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(m)>, AnalyticalLeakageModel>) {
          return eval_analytical(m, at, p0_w);
        } else {
          return eval_table(m, at, p0_w);
        }
      },
      model);
}

std::expected<std::vector<LeakagePoint>, LeakageTableError> parse_leakage_table(std::string_view text,
                                                                                TempUnit unit) {
  if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
  const auto table = read_csv(text);
  if (!table) return std::unexpected(LeakageTableFormatError{table.error().message});

  std::vector<LeakagePoint> points;
  bool first_record = true;
  for (const CsvRecord& record : table->records) {
    if (is_blank_line(record)) continue;
    // A table written without a title row keeps its first point.
    const bool title = first_record && !parse_decimal_number(record[0]);
    first_record = false;
    // Fields past the second are ignored.
    if (title || record.size() < 2 || equals_ignoring_ascii_case(record[0], "temperature")) continue;
    const auto temperature = parse_decimal_number(record[0]);
    if (!temperature) {
      return std::unexpected(LeakageTableFormatError{fmt::format("Cannot parse temperature: {}", record[0])});
    }
    const auto multiplier = parse_decimal_number(record[1]);
    if (!multiplier) {
      return std::unexpected(LeakageTableFormatError{fmt::format("Cannot parse multiplier: {}", record[1])});
    }
    // With TempUnit::celsius, 25 becomes 298.15 K; any other unit is stored as written.
    const double temperature_k = unit == TempUnit::celsius ? kelvin_from_celsius(*temperature) : *temperature;
    points.push_back(LeakagePoint{temperature_k, *multiplier});
  }
  if (const auto failed = check_table(points)) return std::unexpected(*failed);
  return points;
}

std::expected<std::vector<LeakagePoint>, LeakageTableError> import_leakage_table(
    const std::filesystem::path& path, TempUnit unit) {
  auto text = read_utf8_file(path);
  if (!text) return std::unexpected(text.error());
  return parse_leakage_table(*text, unit);
}

}  // namespace vorelith
