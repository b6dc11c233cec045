/*
 * Holds the draft-07 meta-schema as JSON text and serves it as one parsed document. The text
 * describes itself: "$ref": "#" leads back to its root, so a subschema under "items" or "not" is
 * held to the same rules as the outermost one. Schema.cpp compiles this document to check schema
 * files, then looks refs up in it again to word the failures, so an edit to the text changes both
 * what is accepted and what is reported.
 */
#include "engine/content/MetaSchema.h"

namespace engine::content {

namespace {

// Transcribed from the published draft-07 meta-schema; only "$ref"s within itself. The two
// "uniqueItems" of "required" and "type" are left out: the validator compares every pair and reports
// each repeated pair, so a list naming one property n times cost n² faults (gigabytes for n = 20,000).
// The schema reader checks those lists for repeats itself, one line per repeated name.
constexpr const char* kDraft7 = R"json(
{
  "$schema": "http://json-schema.org/draft-07/schema#",
  "title": "Core schema meta-schema",
  "definitions": {
    "schemaArray": { "type": "array", "minItems": 1, "items": { "$ref": "#" } },
    "nonNegativeInteger": { "type": "integer", "minimum": 0 },
    "nonNegativeIntegerDefault0": { "allOf": [{ "$ref": "#/definitions/nonNegativeInteger" }, { "default": 0 }] },
    "simpleTypes": { "enum": ["array", "boolean", "integer", "null", "number", "object", "string"] },
    "stringArray": { "type": "array", "items": { "type": "string" }, "default": [] }
  },
  "type": ["object", "boolean"],
  "properties": {
    "$id": { "type": "string" },
    "$schema": { "type": "string" },
    "$ref": { "type": "string" },
    "$comment": { "type": "string" },
    "title": { "type": "string" },
    "description": { "type": "string" },
    "default": true,
    "readOnly": { "type": "boolean", "default": false },
    "writeOnly": { "type": "boolean", "default": false },
    "examples": { "type": "array", "items": true },
    "multipleOf": { "type": "number", "exclusiveMinimum": 0 },
    "maximum": { "type": "number" },
    "exclusiveMaximum": { "type": "number" },
    "minimum": { "type": "number" },
    "exclusiveMinimum": { "type": "number" },
    "maxLength": { "$ref": "#/definitions/nonNegativeInteger" },
    "minLength": { "$ref": "#/definitions/nonNegativeIntegerDefault0" },
    "pattern": { "type": "string" },
    "additionalItems": { "$ref": "#" },
    "items": { "anyOf": [{ "$ref": "#" }, { "$ref": "#/definitions/schemaArray" }], "default": true },
    "maxItems": { "$ref": "#/definitions/nonNegativeInteger" },
    "minItems": { "$ref": "#/definitions/nonNegativeIntegerDefault0" },
    "uniqueItems": { "type": "boolean", "default": false },
    "contains": { "$ref": "#" },
    "maxProperties": { "$ref": "#/definitions/nonNegativeInteger" },
    "minProperties": { "$ref": "#/definitions/nonNegativeIntegerDefault0" },
    "required": { "$ref": "#/definitions/stringArray" },
    "additionalProperties": { "$ref": "#" },
    "definitions": { "type": "object", "additionalProperties": { "$ref": "#" }, "default": {} },
    "properties": { "type": "object", "additionalProperties": { "$ref": "#" }, "default": {} },
    "patternProperties": { "type": "object", "additionalProperties": { "$ref": "#" }, "default": {} },
    "dependencies": {
      "type": "object",
      "additionalProperties": { "anyOf": [{ "$ref": "#" }, { "$ref": "#/definitions/stringArray" }] }
    },
    "propertyNames": { "$ref": "#" },
    "const": true,
    "enum": { "type": "array", "items": true },
    "type": {
      "anyOf": [
        { "$ref": "#/definitions/simpleTypes" },
        { "type": "array", "items": { "$ref": "#/definitions/simpleTypes" }, "minItems": 1 }
      ]
    },
    "format": { "type": "string" },
    "contentMediaType": { "type": "string" },
    "contentEncoding": { "type": "string" },
    "if": { "$ref": "#" },
    "then": { "$ref": "#" },
    "else": { "$ref": "#" },
    "allOf": { "$ref": "#/definitions/schemaArray" },
    "anyOf": { "$ref": "#/definitions/schemaArray" },
    "oneOf": { "$ref": "#/definitions/schemaArray" },
    "not": { "$ref": "#" }
  },
  "default": true
}
)json";

}  // namespace

// Hands out a reference to shared constant data, not a copy. Pointers into it, such as those
// FindPointer returns while a ref is being resolved, therefore stay valid from one call to the
// next.
const nlohmann::json& Draft7MetaSchema() {
    // Parsed on the first call; the language runs this initialiser once even when several threads
    // arrive together. parse() throws on malformed text, so a typo in kDraft7 still compiles and
    // shows up only when this line runs. Keep the '=' form: with braces, nlohmann::json may take
    // the value as a one-element array.
    static const nlohmann::json document = nlohmann::json::parse(kDraft7);
    return document;
}

}  // namespace engine::content
