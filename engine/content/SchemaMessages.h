#pragma once
// Turns a schema validator's findings into lines an author can act on: the file, the JSON pointer of
// the offending value and what was expected there, with echoes of one fault on enclosing values left out.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::content {

/// One finding as the validator reports it: the path of property names / indices, and its sentence.
struct SchemaFailure {
    std::vector<std::string> path;
    std::string description;
};

/// Finds the schema node a "$ref" string points at, or null.
using RefResolver = std::function<const nlohmann::json*(const std::string& ref)>;

/// The most fault lines one document reports; a last line says how many more there were.
inline constexpr std::size_t kMaxReportedFaults = 100;

/// One line per distinct fault: "file: /pointer: what was expected, got what". `schemaRoot` and
/// `resolve` let it look up what the schema wanted at each pointer. At most `kMaxReportedFaults` lines,
/// then "file: N more faults not shown".
std::vector<std::string> DescribeFailures(const std::vector<SchemaFailure>& failures,
                                          const nlohmann::json& document, std::string_view file,
                                          const nlohmann::json& schemaRoot, const RefResolver& resolve);

}  // namespace engine::content
