#pragma once
// A JSON Schema (draft 7) read from a file under a content root together with every schema file it
// `$ref`s, ready to check documents against.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Result.h"

namespace engine::content {

class Schema {
  public:
    /// Reads `root/name` (`name` relative to the root, '/'-separated) and, transitively, the files its
    /// `$ref`s name; a ref's file part is relative to the schema file that holds it. Errors are one line
    /// each, naming the schema file and the pointer of the offending part.
    static Result<std::shared_ptr<const Schema>> Compile(const std::filesystem::path& root,
                                                         const std::string& name);

    ~Schema();
    Schema(const Schema&) = delete;
    Schema& operator=(const Schema&) = delete;

    /// Every way `document` breaks this schema, one line each: "file: /pointer: what was expected".
    /// Empty when the document conforms. `file` only names the document in the lines.
    std::vector<std::string> Validate(const nlohmann::json& document, std::string_view file) const;

    /// False once any file this schema was read from has changed or gone since `Compile`.
    bool UpToDate() const;

    /// Keys repeated within one object of the schema's files (see `ParseJsonText`).
    const std::vector<std::string>& Warnings() const;

    /// The schema file's path relative to the content root.
    const std::string& Name() const;

  private:
    struct Impl;
    explicit Schema(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine::content
