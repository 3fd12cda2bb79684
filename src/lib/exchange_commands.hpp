#pragma once

// The bodies of the exchange commands: CSV export and import, ECXML export, leakage-model XML export.

#include <expected>
#include <string>

#include "lib/app_error.hpp"
#include "vorelith/leakage_xml_exporter.hpp"
#include "vorelith/model.hpp"

namespace vorelith {

std::expected<LeakageXmlExportResult, AppError> export_leakage_xml_command(VorelithProject project,
                                                                           std::string path);

}  // namespace vorelith
