/*
 * Builds the fixed table of every command the page can call, pairing each exposed name with its
 * body function and the argument keys read in the order of the body's parameters. `command<>`
 * checks at compile time that the number of keys equals the body's parameter count and stays
 * within kMaxCommandArguments, so the whole array is a constant. `dispatch_command` scans this
 * table by exact name and calls the entry's `run`.
 */
#include "lib/commands.hpp"

#include "lib/core_commands.hpp"
#include "lib/exchange_commands.hpp"
#include "lib/geometry_commands.hpp"
#include "lib/power_commands.hpp"
#include "lib/project_commands.hpp"

namespace vorelith {

namespace {

// Keys bind by position. For example, vorelith_compute_grid feeds "lengthXMm" to length_x_mm,
// "widthYMm" to width_y_mm and "longestEdgeCount" to longest_edge_count. The lookup stops at the
// first matching name, so a second entry with the same name would never run.
constexpr CommandEntry kCommands[] = {
    command<&write_file_bytes_command>("vorelith_write_file_bytes", "path", "bytes"),
    command<&default_project_command>("vorelith_default_project"),
    command<&simplify_polygon_command>("vorelith_simplify_polygon", "p"),
    command<&export_csv_command>("vorelith_export_csv", "project", "path", "options"),
    command<&export_ecxml_command>("vorelith_export_ecxml", "project", "path"),
    command<&export_leakage_xml_command>("vorelith_export_leakage_xml", "project", "path"),
    command<&import_csv_command>("vorelith_import_csv", "project", "path"),
    command<&import_csv_project_command>("vorelith_import_csv_project", "path"),
    command<&eval_leakage_command>("vorelith_eval_leakage", "model", "temperaturesC"),
    command<&import_leakage_table_command>("vorelith_import_leakage_table", "path", "unit"),
    command<&compute_grid_command>("vorelith_compute_grid", "lengthXMm", "widthYMm", "longestEdgeCount"),
    command<&cells_to_polygons_command>("vorelith_cells_to_polygons", "grid", "die", "cells"),
    command<&validate_command>("vorelith_validate", "project"),
    command<&coverage_command>("vorelith_coverage", "project"),
    command<&metrics_command>("vorelith_metrics", "project", "previewTemperatureC"),
    command<&save_project_command>("vorelith_save_project", "project", "path"),
    command<&load_project_command>("vorelith_load_project", "path"),
    command<&check_autosave_command>("vorelith_check_autosave", "path"),
    command<&read_image_file_command>("vorelith_read_image_file", "path"),
    command<&read_image_bytes_command>("vorelith_read_image_bytes", "path"),
    command<&split_region_command>("vorelith_split_region", "region", "line", "mode"),
    command<&merge_regions_command>("vorelith_merge_regions", "grid", "die", "regions"),
};

}  // namespace

// The span views a static constant array, so it stays valid for the whole run and its contents
// never change.
std::span<const CommandEntry> command_table() { return kCommands; }

}  // namespace vorelith
