#pragma once
// The JSON Schema draft 7 meta-schema: what a schema file itself must look like. Checking schema files
// against it names the exact keyword an author got wrong ("type": "text", "required": "id"), which
// the schema reader alone would either reject without a location or silently accept.
#include <nlohmann/json.hpp>

namespace engine::content {

/// The meta-schema document; lives for the whole program.
const nlohmann::json& Draft7MetaSchema();

}  // namespace engine::content
