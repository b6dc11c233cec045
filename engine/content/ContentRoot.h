#pragma once
// The folder of authored data. Every content file (any *.json outside `schemas/`) is an object whose
// "$schema" names its JSON Schema (draft 7) relative to the root, e.g. "schemas/talents.schema.json";
// loading a file checks it against that schema, so what a loader reads has the shape it expects.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Result.h"

namespace engine::content {

class Schema;

/// Reads the content under one folder and keeps its parsed schemas. Not for use from several threads
/// at once; the free functions below may be.
class ContentRoot {
  public:
    explicit ContentRoot(std::filesystem::path root);
    ~ContentRoot();
    ContentRoot(ContentRoot&&) noexcept;
    ContentRoot& operator=(ContentRoot&&) noexcept;

    const std::filesystem::path& Path() const;

    /// Reads, parses and checks `relativePath` against the schema its "$schema" names. The error names
    /// the file and, one line per fault, the JSON pointer and what was expected. The top-level "$schema"
    /// member is kept in the result but not shown to the schema, so schemas need not declare it.
    Result<nlohmann::json> LoadDocument(std::string_view relativePath);

    /// Checks every content file under the root (recursively, in sorted order) and every schema file in
    /// `schemas/`; returns all error lines, empty when everything is good.
    std::vector<std::string> CheckTree();

    /// What was read but looks like a slip (a key repeated in one object), one line each, in the order
    /// found; each at most once however often its file was read.
    const std::vector<std::string>& Warnings() const;

    /// The schema at `relativePath`, read once and re-read only when one of its files changes on disk.
    /// The pointer stays valid however long the caller keeps it.
    Result<std::shared_ptr<const Schema>> GetSchema(std::string_view relativePath);

  private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

/// `ContentRoot(root).LoadDocument(relativePath)`, sharing one schema cache per root for the process.
Result<nlohmann::json> LoadDocument(const std::filesystem::path& root, std::string_view relativePath);

/// `ContentRoot(root).CheckTree()`, sharing one schema cache per root for the process. `warnings`, when
/// given, receives the root's `Warnings()` found so far.
std::vector<std::string> CheckTree(const std::filesystem::path& root,
                                   std::vector<std::string>* warnings = nullptr);

/// The first folder that exists of `exeDir/content`, `exeDir/../share/hordeway/content` and `builtIn`;
/// `builtIn` when none does, so loading then fails naming where it looked last.
std::filesystem::path FindContentRoot(const std::filesystem::path& exeDir,
                                      const std::filesystem::path& builtIn);

}  // namespace engine::content
