/*
 * Tests leakage power evaluation for analytical and table models, and the parsing of CSV tables of
 * temperature and multiplier points into kelvin. Parameterised suites feed eval_leakage_model and
 * parse_leakage_table with cases whose expected values are worked out by hand. Separate suites
 * check that each failure returns the right error variant and message. The command tests go
 * through dispatch_command with JSON arguments, so they also pin how results and errors are
 * written back as JSON. The import tests write real files into a temporary folder that is deleted
 * when the folder object goes out of scope.
 */
#include "vorelith/power/leakage.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "lib/dispatch.hpp"
#include "support/case_names.hpp"
#include "vorelith/model/model_json.hpp"

namespace vorelith {
namespace {

using testing_cases::PrintTo;

using Status = Answer::Status;

// P0 = 1 W, T0 = 293.15 K, n = 1, gamma = 0.01 per K, Tc = 473.15 K.
AnalyticalLeakageModel reference_analytical() {
  // The critical temperature sits 180 K above T0, so any evaluation above 473.15 K is held at
  // 473.15 K; several cases rely on this for the extrapolated flag.
  return AnalyticalLeakageModel{"m1", "Analytical", 293.15, 1.0, 1.0, 0.01, 473.15};
}

// Points (300 K, 1) and (400 K, 3), P0 = 2 W, Tc = 473.15 K.
TableLeakageModel reference_table() {
  // With Extrapolation::clamp, temperatures outside 300..400 K take the end multiplier and are
  // flagged as extrapolated.
  return TableLeakageModel{"t1", "Table", 300, 2.0, {{300, 1}, {400, 3}}, Extrapolation::clamp, 473.15};
}

struct EvalCase {
  const char* what;
  LeakageModel model;
  double temperature_k;
  std::optional<double> reference_power_w;
  double power_w;
  bool extrapolated;
};

class LeakageEvaluationValues : public testing::TestWithParam<EvalCase> {};

TEST_P(LeakageEvaluationValues, GivesPowerAndFlag) {
  const auto& c = GetParam();
  const auto result = eval_leakage_model(c.model, c.temperature_k, c.reference_power_w);
  ASSERT_TRUE(result) << c.what;
  // The tolerance is absolute 1e-12 up to 1 W and relative above it, e.g. about 9.8e-12 for the
  // 9.764 W cases.
  EXPECT_NEAR(result->power_w, c.power_w, 1e-12 * std::max(1.0, c.power_w)) << c.what;
  EXPECT_EQ(result->extrapolated, c.extrapolated) << c.what;
}

// Only the extrapolation mode changes; the points, P0 and critical temperature stay as in
// reference_table.
TableLeakageModel with_linear_extrapolation() {
  TableLeakageModel m = reference_table();
  m.extrapolation = Extrapolation::linear;
  return m;
}

// A critical temperature inside the table range, such as 350 K, caps the lookup before the table's
// own last point.
TableLeakageModel with_critical(double critical_k) {
  TableLeakageModel m = reference_table();
  m.critical_temperature_k = critical_k;
  return m;
}

// Used both for a NaN critical temperature, which applies no cap, and for the zero and negative
// values that must be rejected.
AnalyticalLeakageModel analytical_with_critical(double critical_k) {
  AnalyticalLeakageModel m = reference_analytical();
  m.critical_temperature_k = critical_k;
  return m;
}

// Listed from the hottest point: the first point is tested before the last.
TableLeakageModel descending_table() {
  TableLeakageModel m = reference_table();
  // With 400 K first, 350 K lies below the first point, so the lookup takes multiplier 3 and gives
  // 3 * 2 W = 6 W, flagged as extrapolated.
  m.points = {{400, 3}, {300, 1}};
  return m;
}

// At 473.15 K the analytical model gives (473.15 / 293.15) * e^1.8 = 9.764 W unflagged; at 500 K
// the temperature is held at 473.15 K, so the power is the same but flagged. In the table, points
// outside 300..400 K take the end multiplier 1 or 3 times P0 = 2 W, giving 2 or 6 W, and the
// linear-extrapolation cases expect those same end values. With the critical temperature at 350 K,
// 380 K is evaluated at 350 K: multiplier 2, 4 W, flagged.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeakageEvaluationValues,
    testing::Values(
        EvalCase{"analytical at T0", reference_analytical(), 293.15, {}, 1.0, false},
        // (393.15 / 293.15) * e^(0.01 * 100) = 1.3411 * 2.7183
        EvalCase{"analytical at 120 C", reference_analytical(), 393.15, {}, 3.645548357014066, false},
        EvalCase{"reference power replaced", reference_analytical(), 393.15, 2.0, 7.291096714028132, false},
        EvalCase{"exactly at the critical temperature",
                 reference_analytical(),
                 473.15,
                 {},
                 9.764252764069541,
                 false},
        EvalCase{"above the critical temperature holds its value",
                 reference_analytical(),
                 500,
                 {},
                 9.764252764069541,
                 true},
        EvalCase{"critical temperature not a number leaves T",
                 analytical_with_critical(std::numeric_limits<double>::quiet_NaN()),
                 393.15,
                 {},
                 3.645548357014066,
                 false},
        // 1 + (3 - 1) * 50 / 100 = 2, times P0 = 2 W
        EvalCase{"table interpolates", reference_table(), 350, {}, 4.0, false},
        EvalCase{"table at its first point", reference_table(), 300, {}, 2.0, false},
        EvalCase{"table below its first point", reference_table(), 250, {}, 2.0, true},
        EvalCase{"table at its last point", reference_table(), 400, {}, 6.0, false},
        EvalCase{"table above its last point", reference_table(), 450, {}, 6.0, true},
        EvalCase{"linear extrapolation holds the end value", with_linear_extrapolation(), 450, {}, 6.0, true},
        EvalCase{"linear extrapolation below the table", with_linear_extrapolation(), 250, {}, 2.0, true},
        EvalCase{"table clamped at a low critical temperature", with_critical(350), 380, {}, 4.0, true},
        EvalCase{"table reference power replaced", reference_table(), 350, 0.5, 1.0, false},
        EvalCase{"unsorted table takes the first point first", descending_table(), 350, {}, 6.0, true}),
    testing_cases::name_by_what);

struct EvalErrorCase {
  const char* what;
  LeakageModel model;
  double temperature_k;
  LeakageEvalError error;
};

class LeakageEvaluationErrors : public testing::TestWithParam<EvalErrorCase> {};

TEST_P(LeakageEvaluationErrors, FailWithTheirVariant) {
  const auto& c = GetParam();
  // No reference power override is passed, so each failure comes from the model's fields or the
  // temperature alone.
  const auto result = eval_leakage_model(c.model, c.temperature_k);
  ASSERT_FALSE(result) << c.what;
  // Only the error value is compared here; message text is checked separately by
  // leakage_error_message.
  EXPECT_EQ(result.error(), c.error) << c.what;
}

// Keeps the reference id, name and 473.15 K critical temperature while setting T0, gamma, P0 and
// n.
AnalyticalLeakageModel analytical_with(double t0_k, double gamma_per_k, double p0_w, double n) {
  AnalyticalLeakageModel m = reference_analytical();
  m.reference_temperature_k = t0_k;
  m.gamma_per_k = gamma_per_k;
  m.reference_power_w = p0_w;
  m.exponent_n = n;
  return m;
}

// A non-positive T0, evaluation temperature or critical temperature each give
// temperature_not_positive. Overflow covers an exponent gamma * (T - T0) outside plus or minus
// 700, e.g. 10 * (213.15 - 293.15) = -800, and results that come out infinite or not a number. In
// the table case the gap between 1.7e308 and -1.7e308 is 3.4e308, beyond the largest double, so
// interpolating between them overflows.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeakageEvaluationErrors,
    testing::Values(
        EvalErrorCase{"T0 of zero", analytical_with(0, 0.01, 1, 1), 300,
                      LeakageEvalError::temperature_not_positive},
        EvalErrorCase{"temperature of zero", reference_analytical(), 0,
                      LeakageEvalError::temperature_not_positive},
        EvalErrorCase{"critical temperature of zero", analytical_with_critical(0), 300,
                      LeakageEvalError::temperature_not_positive},
        EvalErrorCase{"critical temperature below zero", analytical_with_critical(-5), 300,
                      LeakageEvalError::temperature_not_positive},
        // 10 * (423.15 - 293.15) = 1300 > 700
        EvalErrorCase{"exponent beyond 700", analytical_with(293.15, 10, 1, 1), 423.15,
                      LeakageEvalError::overflow},
        EvalErrorCase{"exponent below -700", analytical_with(293.15, 10, 1, 1), 213.15,
                      LeakageEvalError::overflow},
        // e^690 is about 1e299; times 1e300 W it is infinite
        EvalErrorCase{"power infinite", analytical_with(293.15, 6.9, 1e300, 1), 393.15,
                      LeakageEvalError::overflow},
        // 0 W * (393.15 / 293.15)^infinity is not a number
        EvalErrorCase{"power not a number",
                      analytical_with(293.15, 0.01, 0, std::numeric_limits<double>::infinity()), 393.15,
                      LeakageEvalError::overflow},
        // 1e308 W times a multiplier of 10: beyond the largest double
        EvalErrorCase{
            "table power infinite",
            TableLeakageModel{"t", "T", 300, 1e308, {{300, 10}, {400, 10}}, Extrapolation::clamp, 473.15},
            350, LeakageEvalError::overflow},
        EvalErrorCase{"table interpolation beyond the largest double",
                      TableLeakageModel{
                          "t", "T", 300, 1, {{300, 1.7e308}, {400, -1.7e308}}, Extrapolation::clamp, 473.15},
                      350, LeakageEvalError::overflow},
        EvalErrorCase{"table of one point",
                      TableLeakageModel{"t", "T", 300, 1, {{300, 1}}, Extrapolation::clamp, 473.15}, 300,
                      LeakageEvalError::table_too_short},
        EvalErrorCase{"table of no point",
                      TableLeakageModel{"t", "T", 300, 1, {}, Extrapolation::clamp, 473.15}, 300,
                      LeakageEvalError::table_too_short}),
    testing_cases::name_by_what);

TEST(LeakageEvaluation, ExponentOfExactly700IsNoOverflow) {
  // 7 * (400 - 300) = 700; 1e-300 W * e^700 is about 1e4 W.
  const auto result = eval_leakage_model(analytical_with(300, 7, 1e-300, 0), 400);
  // n = 0 makes (T / T0)^n equal 1, so the exponential alone meets the bound, and an exponent of
  // exactly 700 must still be accepted.
  ASSERT_TRUE(result);
  EXPECT_TRUE(std::isfinite(result->power_w));
}

// Pins the text of five error values; the command tests below compare whole JSON strings that
// embed these same messages.
TEST(LeakageEvaluation, ErrorMessages) {
  EXPECT_EQ(leakage_error_message(LeakageEvalError::temperature_not_positive),
            "Temperature must be positive");
  EXPECT_EQ(leakage_error_message(LeakageEvalError::overflow), "Calculation overflow");
  EXPECT_EQ(leakage_error_message(LeakageEvalError::table_too_short), "Table must have at least 2 points");
  EXPECT_EQ(leakage_error_message(LeakageEvalError::temperatures_not_increasing),
            "Table temperatures must be strictly increasing");
  EXPECT_EQ(leakage_error_message(LeakageEvalError::multiplier_not_positive), "Multiplier must be positive");
}

std::string eval_args(const LeakageModel& model, const std::string& temperatures) {
  // Temperatures are pasted in as a JSON array in Celsius under temperaturesC, and the model goes
  // through to_json, so the command sees the same model the unit tests evaluate.
  return R"({"model":)" + to_json(model) + R"(,"temperaturesC":)" + temperatures + "}";
}

TEST(EvalLeakageCommand, AnswersOnePointPerTemperatureInOrder) {
  const Answer answer =
      dispatch_command("vorelith_eval_leakage", eval_args(reference_analytical(), "[120, 20, 300]"));
  // 120, 20 and 300 C are 393.15, 293.15 and 573.15 K; only the last is above the 473.15 K
  // critical temperature and is flagged. Answers keep request order, and a whole-number power is
  // written without a decimal point (pW 1).
  ASSERT_EQ(answer.status, Status::ok);
  EXPECT_EQ(answer.json, R"([{"tC":120,"pW":3.645548357014066,"extrapolated":false},)"
                         R"({"tC":20,"pW":1,"extrapolated":false},)"
                         R"({"tC":300,"pW":9.764252764069541,"extrapolated":true}])");
}

TEST(EvalLeakageCommand, EmptyListGivesEmptyList) {
  const Answer answer = dispatch_command("vorelith_eval_leakage", eval_args(reference_table(), "[]"));
  // An empty temperature list is a success with an empty array, not a rejection.
  EXPECT_EQ(answer.status, Status::ok);
  EXPECT_EQ(answer.json, "[]");
}

TEST(EvalLeakageCommand, FirstFailureEndsTheWholeCommand) {
  struct Case {
    LeakageModel model;
    const char* temperatures;
    const char* rejection;
  };
  const Case cases[] = {
      // -40 C alone succeeds; 10 * 130 = 1300 > 700 at 150 C.
      {analytical_with(293.15, 10, 1, 1), "[-40, 150]",
       R"({"kind":"invalidInput","message":"Calculation overflow"})"},
      {analytical_with(0, 0.01, 1, 1), "[25]",
       R"({"kind":"invalidInput","message":"Temperature must be positive"})"},
      {TableLeakageModel{"t", "T", 300, 1, {{300, 1}}, Extrapolation::clamp, 473.15}, "[25]",
       R"({"kind":"invalidInput","message":"Table must have at least 2 points"})"},
  };
  // Evaluation errors come back with kind invalidInput, and a rejection carries only the error
  // object: points computed before the failing temperature are not returned.
  for (const Case& c : cases) {
    const Answer answer = dispatch_command("vorelith_eval_leakage", eval_args(c.model, c.temperatures));
    EXPECT_EQ(answer.status, Status::rejected) << c.temperatures;
    EXPECT_EQ(answer.json, c.rejection) << c.temperatures;
  }
}

TEST(LeakageTable, ANegativeZeroTemperatureWritesAsZeroAndReadsBackTheSame) {
  // Found by fuzzing: "-00" in the temperature column once wrote "-0", which reads back as another text.
  std::ifstream in(std::filesystem::path(VORELITH_FIXTURES_DIR) / "fuzz" / "leakage_table_negative_zero.csv",
                   std::ios::binary);
  // Opened in binary mode and read whole through istreambuf_iterator, so the fixture's bytes reach
  // the parser unchanged.
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  // Kelvin is used so the temperatures are written exactly as parsed, with no 273.15 added.
  const auto points = parse_leakage_table(text, TempUnit::kelvin);
  ASSERT_TRUE(points);
  const std::string json = to_json(*points);
  EXPECT_EQ(json, R"([{"temperatureK":0,"multiplier":0.05},{"temperatureK":25,"multiplier":1}])");
  // Reading the JSON back into points and writing it again must give identical text, so zero must
  // stay 0 and not turn into -0.
  EXPECT_EQ(to_json(from_json<std::vector<LeakagePoint>>(json).value()), json);
}

struct TableCase {
  const char* what;
  const char* text;
  TempUnit unit;
  std::vector<LeakagePoint> points;
};

class LeakageTableText : public testing::TestWithParam<TableCase> {};

// Points are compared in file order with EXPECT_DOUBLE_EQ (within 4 ULPs), since adding 273.15 for
// Celsius need not give exact results.
TEST_P(LeakageTableText, GivesPointsInFileOrder) {
  const auto& c = GetParam();
  const auto points = parse_leakage_table(c.text, c.unit);
  ASSERT_TRUE(points) << c.what;
  ASSERT_EQ(points->size(), c.points.size()) << c.what;
  for (std::size_t k = 0; k < c.points.size(); ++k) {
    EXPECT_DOUBLE_EQ((*points)[k].temperature_k, c.points[k].temperature_k) << c.what << " point " << k;
    EXPECT_DOUBLE_EQ((*points)[k].multiplier, c.points[k].multiplier) << c.what << " point " << k;
  }
}

// Celsius values gain 273.15 (25 C gives 298.15 K) and kelvin values pass unchanged. Title rows
// are skipped, including one repeated mid-file in another letter case. Rows with a single field
// are dropped and fields after the second ignored. A UTF-8 byte-order mark, quotes, CRLF endings
// and blank lines are all tolerated, as are signs, exponents and a leading dot (.5 gives 0.5).
INSTANTIATE_TEST_SUITE_P(
    Cases, LeakageTableText,
    testing::Values(TableCase{"title row, celsius",
                              "temperature,multiplier\n25,1\n85,2.5\n",
                              TempUnit::celsius,
                              {{298.15, 1}, {358.15, 2.5}}},
                    TableCase{"kelvin taken as written",
                              "temperature,multiplier\n300,1\n400,2\n",
                              TempUnit::kelvin,
                              {{300, 1}, {400, 2}}},
                    TableCase{"no title row keeps the first point",
                              "25,1\n85,2.5\n",
                              TempUnit::celsius,
                              {{298.15, 1}, {358.15, 2.5}}},
                    TableCase{"any text title is skipped",
                              "Temp (C),Mult\n25,1\n85,2.5",
                              TempUnit::celsius,
                              {{298.15, 1}, {358.15, 2.5}}},
                    TableCase{"byte-order mark before the title",
                              "\xEF\xBB\xBFtemperature,multiplier\r\n25,1\r\n85,2\r\n",
                              TempUnit::celsius,
                              {{298.15, 1}, {358.15, 2}}},
                    TableCase{"byte-order mark before a number",
                              "\xEF\xBB\xBF"
                              "25,1\n85,2\n",
                              TempUnit::celsius,
                              {{298.15, 1}, {358.15, 2}}},
                    TableCase{"repeated title, single field and extra fields",
                              "temperature,multiplier\n25,1,x\nTEMPERATURE,Multiplier\n40\n85,2\n",
                              TempUnit::celsius,
                              {{298.15, 1}, {358.15, 2}}},
                    TableCase{"blank lines before the title and between rows",
                              "\n\ntemperature,multiplier\n\n25,1\n\n85,2\n",
                              TempUnit::celsius,
                              {{298.15, 1}, {358.15, 2}}},
                    TableCase{"quoted fields, signs and exponents",
                              "\"temperature\",\"multiplier\"\n\"-40\",+1e0\n2.5e1,.5\n",
                              TempUnit::celsius,
                              {{233.15, 1}, {298.15, 0.5}}}),
    testing_cases::name_by_what);

struct TableErrorCase {
  const char* what;
  const char* text;
  bool invalid_table;  // a table check, else a format error
  // For a table check this is the leakage_error_message text; for a format error it is the error's
  // own message field.
  std::string message;
};

class LeakageTableTextErrors : public testing::TestWithParam<TableErrorCase> {};

TEST_P(LeakageTableTextErrors, StopAtTheFirstProblem) {
  const auto& c = GetParam();
  const auto points = parse_leakage_table(c.text, TempUnit::celsius);
  // The error is a variant, so each case first checks which alternative it holds before comparing
  // messages.
  ASSERT_FALSE(points) << c.what;
  if (c.invalid_table) {
    ASSERT_TRUE(std::holds_alternative<LeakageEvalError>(points.error())) << c.what;
    EXPECT_EQ(leakage_error_message(std::get<LeakageEvalError>(points.error())), c.message) << c.what;
  } else {
    ASSERT_TRUE(std::holds_alternative<LeakageTableFormatError>(points.error())) << c.what;
    EXPECT_EQ(std::get<LeakageTableFormatError>(points.error()).message, c.message) << c.what;
  }
}

// Fields are not trimmed, so a leading blank makes the number unparsable and is echoed in the
// message. inf, NaN, hexadecimal and values that overflow to infinity are format errors. Table
// checks run only after the whole text parses, so a zero multiplier on row one is never reported
// when row two holds a bad field. With 25,0 then 20,1 the multiplier error is reported rather than
// the falling temperatures. An empty file or a lone data row fails the 2-point check.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeakageTableTextErrors,
    testing::Values(
        TableErrorCase{"blank after the comma", "temperature,multiplier\n25, 1\n85,2\n", false,
                       "Cannot parse multiplier:  1"},
        TableErrorCase{"blank before the temperature", "temperature,multiplier\n 25,1\n", false,
                       "Cannot parse temperature:  25"},
        TableErrorCase{"text where a temperature belongs", "25,1\nhot,2\n", false,
                       "Cannot parse temperature: hot"},
        TableErrorCase{"infinity", "25,1\n85,inf\n", false, "Cannot parse multiplier: inf"},
        TableErrorCase{"not a number", "25,1\nNaN,2\n", false, "Cannot parse temperature: NaN"},
        TableErrorCase{"hexadecimal", "25,1\n85,0x10\n", false, "Cannot parse multiplier: 0x10"},
        TableErrorCase{"overflow to infinity", "25,1\n85,1e400\n", false, "Cannot parse multiplier: 1e400"},
        TableErrorCase{"empty multiplier", "25,1\n85,\n", false, "Cannot parse multiplier: "},
        TableErrorCase{"format error before a later table error", "25,0\n85,x\n", false,
                       "Cannot parse multiplier: x"},
        TableErrorCase{"unterminated quote", "25,1\n\"85,2\n", false,
                       "CSV error: record 2: unterminated quoted field"},
        TableErrorCase{"title and one row", "temperature,multiplier\n25,1\n", true,
                       "Table must have at least 2 points"},
        TableErrorCase{"empty file", "", true, "Table must have at least 2 points"},
        TableErrorCase{"same temperature twice", "temperature,multiplier\n25,1\n25,2\n", true,
                       "Table temperatures must be strictly increasing"},
        TableErrorCase{"multiplier checked before order", "temperature,multiplier\n25,0\n20,1\n", true,
                       "Multiplier must be positive"},
        TableErrorCase{"negative multiplier", "25,1\n85,-2\n", true, "Multiplier must be positive"},
        TableErrorCase{"falling temperatures", "25,1\n85,2\n60,3\n", true,
                       "Table temperatures must be strictly increasing"}),
    testing_cases::name_by_what);

// Creates a uniquely named directory under the system temp directory and deletes it with all its
// contents in the destructor, so each test's files are kept apart.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorelith-leakage-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in the buffer in place, which is why pattern must be a writable
    // std::string.
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  std::filesystem::path write(const std::string& name, const std::string& content) const {
    const auto path = path_ / name;
    // The temporary ofstream is closed at the end of this statement, so the file is complete
    // before its path is returned; binary mode keeps CR and non-UTF-8 bytes as written.
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::string import_args(const std::filesystem::path& path, const char* unit) {
  // The path goes through to_json so quotes and backslashes are escaped, while unit is pasted in
  // as given and must be a bare word such as celsius or kelvin.
  return R"({"path":)" + to_json(path.string()) + R"(,"unit":")" + unit + R"("})";
}

TEST(ImportLeakageTableCommand, AnswersPointsInKelvin) {
  const TempFolder folder;
  const auto path = folder.write("table.csv", "temperature,multiplier\n25,1\n85,2.5\n");
  const Answer celsius = dispatch_command("vorelith_import_leakage_table", import_args(path, "celsius"));
  ASSERT_EQ(celsius.status, Status::ok);
  EXPECT_EQ(celsius.json,
            R"([{"temperatureK":298.15,"multiplier":1},{"temperatureK":358.15,"multiplier":2.5}])");
  // Read as kelvin, the same file takes 25 and 85 unchanged, so the unit is applied only at
  // import.
  const Answer kelvin = dispatch_command("vorelith_import_leakage_table", import_args(path, "kelvin"));
  ASSERT_EQ(kelvin.status, Status::ok);
  EXPECT_EQ(kelvin.json, R"([{"temperatureK":25,"multiplier":1},{"temperatureK":85,"multiplier":2.5}])");
}

TEST(ImportLeakageTableCommand, ErrorsCarryTheirKinds) {
  const TempFolder folder;
  struct Case {
    const char* what;
    std::filesystem::path path;
    const char* rejection;
  };
  // Read failures map to kind io, CSV syntax and number errors to format, and table checks to
  // invalidInput. The first case needs the json raw-string delimiter because its text contains )"
  // which would end a plain raw string. The unquoted CSV error here names record 1, where the
  // quote opens.
  const Case cases[] = {
      {"missing file", folder.path() / "none.csv",
       R"json({"kind":"io","message":"No such file or directory (os error 2)"})json"},
      {"not UTF-8", folder.write("latin1.csv", "temperature,multiplier\n25,1\xE9\n"),
       R"({"kind":"io","message":"stream did not contain valid UTF-8"})"},
      {"CSV syntax", folder.write("quote.csv", "25,\"1\n"),
       R"({"kind":"format","message":"CSV error: record 1: unterminated quoted field"})"},
      {"number", folder.write("number.csv", "25,1\n85,two\n"),
       R"({"kind":"format","message":"Cannot parse multiplier: two"})"},
      {"table check", folder.write("short.csv", "temperature,multiplier\n25,1\n"),
       R"({"kind":"invalidInput","message":"Table must have at least 2 points"})"},
  };
  for (const Case& c : cases) {
    // Every case uses celsius, so only the error kind and message differ between them.
    const Answer answer = dispatch_command("vorelith_import_leakage_table", import_args(c.path, "celsius"));
    EXPECT_EQ(answer.status, Status::rejected) << c.what;
    EXPECT_EQ(answer.json, c.rejection) << c.what;
  }
}

}  // namespace
}  // namespace vorelith
