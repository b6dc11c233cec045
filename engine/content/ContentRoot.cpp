/*
 * Loads JSON documents from a content folder and validates each against the schema file it names.
 * A load normalises the path, parses the file, follows its schema key, gets the compiled schema
 * from a cache and validates; the first step to fail ends the load with an error text. The tree
 * check sends every .json file through the same two paths and collects the messages. The class
 * does no locking of its own, while the free functions run on instances kept for the life of the
 * process, behind a mutex.
 */
#include "engine/content/ContentRoot.h"

#include <algorithm>
#include <map>
#include <mutex>

#include <fmt/format.h>

#include "engine/content/JsonText.h"
#include "engine/content/Schema.h"

namespace engine::content {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr std::string_view kSchemaKey = "$schema";
constexpr std::string_view kSchemaFolder = "schemas";

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

// Splits a message into its lines and drops empty ones, so "a\n\nb" adds "a" and "b". Without a
// final newline, `end` becomes the text's size and the next start lies past it, which ends the
// loop.
void AppendLines(std::vector<std::string>& lines, const std::string& text) {
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto end = std::min(text.find('\n', start), text.size());
        if (end > start) lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

struct ContentRoot::Impl {
    fs::path root;
    // Keyed by normalised path. Shared ownership keeps a schema alive for callers who still hold
    // it after its entry is replaced or erased.
    std::map<std::string, std::shared_ptr<const Schema>, std::less<>> schemas;
    std::vector<std::string> warnings;

    // Repeated loads of a file would report the same lines again, so only new ones are added, in
    // the order first seen. The list is never cleared.
    void Warn(const std::vector<std::string>& lines) {
        for (const auto& line : lines) {
            if (std::find(warnings.begin(), warnings.end(), line) == warnings.end()) warnings.push_back(line);
        }
    }
};

ContentRoot::ContentRoot(fs::path root) : _impl(std::make_unique<Impl>()) {
    _impl->root = std::move(root);
}
ContentRoot::~ContentRoot() = default;
// A moved-from instance has no Impl left, so it may only be destroyed or assigned to.
ContentRoot::ContentRoot(ContentRoot&&) noexcept = default;
ContentRoot& ContentRoot::operator=(ContentRoot&&) noexcept = default;

const fs::path& ContentRoot::Path() const {
    return _impl->root;
}

const std::vector<std::string>& ContentRoot::Warnings() const {
    return _impl->warnings;
}

Result<std::shared_ptr<const Schema>> ContentRoot::GetSchema(std::string_view relativePath) {
    const std::string name = NormaliseRelative(fs::path(relativePath));
    if (name.empty()) return Fail(fmt::format("{}: is not a path inside the content folder", relativePath));
    // A cached schema is used only while it still reports itself up to date; otherwise it is
    // compiled again and the entry replaced.
    if (const auto it = _impl->schemas.find(name); it != _impl->schemas.end() && it->second->UpToDate()) {
        return it->second;
    }
    auto compiled = Schema::Compile(_impl->root, name);
    // Failures are not kept: the author is about to fix the file, and the next look should see the fix.
    if (!compiled) {
        _impl->schemas.erase(name);
        return compiled;
    }
    _impl->schemas.insert_or_assign(name, compiled.value());
    _impl->Warn(compiled.value()->Warnings());
    return compiled;
}

Result<json> ContentRoot::LoadDocument(std::string_view relativePath) {
    const std::string name = NormaliseRelative(fs::path(relativePath));
    if (name.empty()) return Fail(fmt::format("{}: is not a path inside the content folder", relativePath));
    std::vector<std::string> warnings;
    auto parsed = ReadJsonFile(_impl->root, name, &warnings);
    // Kept before the result is looked at, so warnings survive a failed parse.
    _impl->Warn(warnings);
    if (!parsed) return parsed;
    json document = std::move(parsed).value();

    if (!document.is_object()) {
        return Fail(fmt::format("{}: /: expected an object whose \"{}\" names its schema, got {}", name,
                                kSchemaKey, DescribeValue(document)));
    }
    const auto declared = document.find(kSchemaKey);
    if (declared == document.end()) {
        return Fail(fmt::format("{}: /: missing \"{}\" naming its schema file, e.g. \"{}/{}.schema.json\"",
                                name, kSchemaKey, kSchemaFolder, fs::path(name).stem().string()));
    }
    if (!declared->is_string()) {
        return Fail(
            fmt::format("{}: /{}: expected string, got {}", name, kSchemaKey, DescribeValue(*declared)));
    }
    const std::string schemaName = NormaliseRelative(fs::path(declared->get<std::string>()));
    std::error_code ec;
    // Tested before GetSchema so that a wrong name is reported against the document's own key. The
    // error code overload turns a file system failure into "not found" instead of an exception.
    if (schemaName.empty() || !fs::is_regular_file(_impl->root / schemaName, ec)) {
        return Fail(fmt::format("{}: /{}: no schema file \"{}\" in {}", name, kSchemaKey,
                                declared->get<std::string>(), _impl->root.string()));
    }
    auto schema = GetSchema(schemaName);
    if (!schema) {
        return Fail(fmt::format("{}: /{}: cannot be checked, its schema is broken:\n{}", name, kSchemaKey,
                                schema.error()));
    }

    // Validation sees a copy without the schema key, so schemas need not declare it. The document
    // returned still has it.
    json shown = document;
    shown.erase(std::string(kSchemaKey));
    const std::vector<std::string> faults = schema.value()->Validate(shown, name);
    // All faults are returned together, one per line, and not just the first.
    if (!faults.empty()) return Fail(JoinLines(faults));
    return document;
}

std::vector<std::string> ContentRoot::CheckTree() {
    std::vector<std::string> lines;
    std::error_code ec;
    if (!fs::is_directory(_impl->root, ec)) {
        lines.push_back(fmt::format("{}: content folder not found", _impl->root.string()));
        return lines;
    }
    std::vector<std::string> names;
    // Stepping with an error code ends the walk on failure instead of throwing. Names found up to
    // then are still checked, and the failure gets its own line below.
    for (auto it = fs::recursive_directory_iterator(_impl->root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code statError;  // a file vanishing mid-walk is no reason to stop listing
        if (it->is_regular_file(statError) && it->path().extension() == ".json") {
            names.push_back(it->path().lexically_relative(_impl->root).generic_string());
        }
    }
    if (ec) {
        lines.push_back(
            fmt::format("{}: cannot list the content folder: {}", _impl->root.string(), ec.message()));
    }
    // Directory order is unspecified; sorting makes the report come out in the same order each
    // time.
    std::sort(names.begin(), names.end());

    for (const std::string& name : names) {
        // Only the first folder decides: "schemas/unit.schema.json" is compiled, "units/a.json" is
        // loaded as a document. A broken schema is reported for itself and again under each
        // document that names it.
        const bool isSchema = fs::path(name).begin()->string() == kSchemaFolder;
        if (isSchema) {
            if (auto schema = GetSchema(name); !schema) AppendLines(lines, schema.error());
        } else if (auto document = LoadDocument(name); !document) {
            AppendLines(lines, document.error());
        }
    }
    return lines;
}

namespace {

// One ContentRoot per root folder, so the free functions parse each schema once per process.
template <class F>
auto WithSharedRoot(const fs::path& root, F&& use) {
    static std::mutex mutex;
    static std::map<fs::path, ContentRoot> roots;
    std::error_code ec;
    fs::path key = fs::absolute(root, ec);
    // Makes "content" and "./content" the same key. If no absolute path can be formed, the path as
    // given is used.
    key = (ec ? root : key).lexically_normal();
    // Held until `use` returns, because loading changes the cache and the warnings. `use` must not
    // call back into this function with the same callable type, as the mutex is not recursive.
    const std::lock_guard lock(mutex);
    auto it = roots.find(key);
    if (it == roots.end()) it = roots.emplace(key, ContentRoot(root)).first;
    // The plain `auto` return type hands back a copy, so no reference into the shared instance
    // outlives the lock.
    return use(it->second);
}

}  // namespace

Result<json> LoadDocument(const fs::path& root, std::string_view relativePath) {
    return WithSharedRoot(root, [&](ContentRoot& content) { return content.LoadDocument(relativePath); });
}

std::vector<std::string> CheckTree(const fs::path& root, std::vector<std::string>* warnings) {
    return WithSharedRoot(root, [warnings](ContentRoot& content) {
        auto errors = content.CheckTree();
        // Replaces the caller's list with everything the instance has gathered, including warnings
        // from earlier calls.
        if (warnings) *warnings = content.Warnings();
        return errors;
    });
}

// The first candidate that is a directory wins. The fallback is returned without a check, so it
// may not exist.
fs::path FindContentRoot(const fs::path& exeDir, const fs::path& builtIn) {
    const fs::path candidates[] = {exeDir / "content", exeDir / ".." / "share" / "hordeway" / "content"};
    for (const fs::path& candidate : candidates) {
        std::error_code ec;
        if (fs::is_directory(candidate, ec)) return candidate;
    }
    return builtIn;
}

}  // namespace engine::content
