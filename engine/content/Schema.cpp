#include "engine/content/Schema.h"

#include <algorithm>
#include <array>
#include <map>
#include <regex>
#include <stdexcept>

#include <fmt/format.h>
#include <valijson/adapters/nlohmann_json_adapter.hpp>
#include <valijson/schema.hpp>
#include <valijson/schema_parser.hpp>
#include <valijson/validator.hpp>

#include "engine/content/JsonText.h"
#include "engine/content/MetaSchema.h"
#include "engine/content/SchemaMessages.h"

namespace engine::content {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// valijson 1.0 keys the subschemas it builds by "scope + pointer inside the document" and keeps the
// scope when it follows a ref into another file, so "#/definitions/x" in two files would share one
// subschema. Each file is therefore handed over wrapped as {"$file": {"<id>": document}} and every
// ref rewritten to "<file>#/$file/<id>/<pointer>": pointers differ between files, refs still resolve.
constexpr std::string_view kWrapperKey = "$file";

// Keywords whose value maps names to schemas, so a member called "enum" or "$ref" there is a schema.
constexpr std::array kSchemaMaps = {"properties", "patternProperties", "definitions", "dependencies"};
// Keywords whose value is instance data, never a schema: a "$ref" inside is plain data.
constexpr std::array kDataKeywords = {"enum", "const", "default", "examples"};
// The dialect read here; a schema declaring another would be read by the wrong rules.
constexpr std::array kDraft7Ids = {"http://json-schema.org/draft-07/schema#",
                                   "http://json-schema.org/draft-07/schema"};

template <std::size_t N>
bool OneOf(std::string_view text, const std::array<const char*, N>& set) {
    return std::any_of(set.begin(), set.end(), [&](const char* s) { return text == s; });
}

struct Stamp {
    fs::file_time_type time;
    std::uintmax_t size = 0;
    bool operator==(const Stamp&) const = default;
};

Stamp StampOf(const fs::path& path) {
    std::error_code ec;
    Stamp stamp;
    stamp.time = fs::last_write_time(path, ec);
    if (ec) return {};
    stamp.size = fs::file_size(path, ec);
    return stamp;
}

std::vector<SchemaFailure> FailuresOf(const valijson::ValidationResults& results) {
    std::vector<SchemaFailure> failures;
    for (const auto& error : results) {
        SchemaFailure failure{{}, error.description};
        for (const std::string& part : error.context) {
            // "<root>" then "[name]" / "[index]".
            if (part.size() >= 2 && part.front() == '[' && part.back() == ']') {
                failure.path.push_back(part.substr(1, part.size() - 2));
            }
        }
        failures.push_back(std::move(failure));
    }
    return failures;
}

// The meta-schema, compiled once: it refers only within itself, so valijson reads it as it is.
const valijson::Schema& CompiledMetaSchema() {
    static const valijson::Schema* compiled = [] {
        auto* schema = new valijson::Schema;
        valijson::SchemaParser parser(valijson::SchemaParser::kDraft7);
        parser.populateSchema(valijson::adapters::NlohmannJsonAdapter(Draft7MetaSchema()), *schema);
        return schema;
    }();
    return *compiled;
}

std::vector<std::string> CheckAgainstMetaSchema(const json& document, const std::string& name) {
    valijson::Validator validator(valijson::Validator::kStrongTypes);
    valijson::ValidationResults results;
    if (validator.validate(CompiledMetaSchema(), valijson::adapters::NlohmannJsonAdapter(document),
                           &results)) {
        return {};
    }
    const json& meta = Draft7MetaSchema();
    const RefResolver resolve = [&meta](const std::string& ref) -> const json* {
        const auto pointer = ref.starts_with('#') ? DecodeUriFragment(ref.substr(1)) : std::nullopt;
        return pointer ? FindPointer(meta, *pointer) : nullptr;
    };
    return DescribeFailures(FailuresOf(results), document, name, meta, resolve);
}

struct SchemaFile {
    std::string name;
    fs::path path;
    Stamp stamp;
    json wrapped;  // {"$file": {"<id>": the file with its refs rewritten}}
};

// A ref found while reading, checked once every file it may point into has been read.
struct PendingRef {
    std::size_t owner;
    std::string pointer;  // of the "$ref" member in its owner
    std::string text;     // as the author wrote it
    std::size_t target;
    std::string fragment;
};

}  // namespace

struct Schema::Impl {
    fs::path root;
    std::string name;
    std::vector<SchemaFile> files;  // files[0] is the schema itself, then what it refers to
    std::map<std::string, std::size_t, std::less<>> byName;
    valijson::Schema compiled;
    std::vector<std::string> warnings;

    const json& Document(std::size_t id) const { return files[id].wrapped[kWrapperKey][std::to_string(id)]; }

    std::size_t AddFile(const std::string& fileName) {
        if (const auto it = byName.find(fileName); it != byName.end()) return it->second;
        files.push_back(SchemaFile{fileName, root / fileName, {}, {}});
        byName.emplace(fileName, files.size() - 1);
        return files.size() - 1;
    }

    // Reads the schema and every file it reaches; returns every fault found on the way.
    std::vector<std::string> Load() {
        std::vector<std::string> errors;
        std::vector<PendingRef> refs;
        std::vector<bool> loaded;
        for (std::size_t id = 0; id < files.size(); ++id) {  // grows as refs name more files
            files[id].stamp = StampOf(files[id].path);
            auto parsed = ReadJsonFile(root, files[id].name, &warnings);
            loaded.push_back(parsed.ok());
            if (!parsed) {
                errors.push_back(parsed.error());
                continue;
            }
            json document = std::move(parsed).value();
            const auto dialect = document.is_object() ? document.find("$schema") : document.end();
            if (document.is_object() && dialect != document.end() && dialect->is_string() &&
                !OneOf(dialect->get<std::string>(), kDraft7Ids)) {
                errors.push_back(fmt::format("{}: /$schema: expected \"{}\", got {}", files[id].name,
                                             kDraft7Ids[0], DescribeValue(*dialect)));
            }
            const auto shape = CheckAgainstMetaSchema(document, files[id].name);
            errors.insert(errors.end(), shape.begin(), shape.end());
            Rewrite(document, "", id, errors, refs);
            files[id].wrapped = json{{kWrapperKey, {{std::to_string(id), std::move(document)}}}};
        }
        for (const PendingRef& ref : refs) {
            if (!loaded[ref.target]) continue;  // that file's own error says why
            const auto pointer = DecodeUriFragment(ref.fragment);
            if (!pointer || !FindPointer(Document(ref.target), *pointer)) {
                errors.push_back(fmt::format("{}: {}: \"{}\" points at nothing in {}", files[ref.owner].name,
                                             ref.pointer, ref.text, files[ref.target].name));
            }
        }
        return errors;
    }

    // Walks a schema node: rewrites its refs (see kWrapperKey) and checks its regular expressions,
    // which would otherwise fail only when some document first meets them.
    void Rewrite(json& node, const std::string& pointer, std::size_t owner, std::vector<std::string>& errors,
                 std::vector<PendingRef>& refs) {
        if (node.is_array()) {
            for (std::size_t i = 0; i < node.size(); ++i) {
                Rewrite(node[i], pointer + "/" + std::to_string(i), owner, errors, refs);
            }
            return;
        }
        if (!node.is_object()) return;
        for (auto& [key, value] : node.items()) {
            const std::string at = pointer + "/" + EscapePointerToken(key);
            if (key == "$ref" && value.is_string()) {
                RewriteRef(value, at, owner, errors, refs);
            } else if ((key == "required" || key == "type") && value.is_array()) {
                CheckRepeats(value, at, owner, errors);
            } else if (OneOf(key, kSchemaMaps) && value.is_object()) {
                for (auto& [member, schema] : value.items()) {
                    const std::string memberAt = at + "/" + EscapePointerToken(member);
                    if (key == "patternProperties") CheckRegex(member, memberAt, owner, errors);
                    Rewrite(schema, memberAt, owner, errors, refs);
                }
            } else if (key == "pattern" && value.is_string()) {
                CheckRegex(value.get<std::string>(), at, owner, errors);
            } else if (!OneOf(key, kDataKeywords)) {
                Rewrite(value, at, owner, errors, refs);
            }
        }
    }

    // The lists the meta-schema leaves to us (see MetaSchema.cpp): each name at most once.
    void CheckRepeats(const json& list, const std::string& pointer, std::size_t owner,
                      std::vector<std::string>& errors) const {
        std::map<std::string, std::size_t, std::less<>> counts;
        std::vector<std::string> order;
        for (const auto& item : list) {
            if (!item.is_string()) continue;
            const auto& name = item.get_ref<const std::string&>();
            if (++counts[name] == 2) order.push_back(name);
        }
        for (const auto& name : order) {
            errors.push_back(fmt::format("{}: {}: \"{}\" is listed {} times; name it once", files[owner].name,
                                         pointer, name, counts[name]));
        }
    }

    void CheckRegex(const std::string& pattern, const std::string& pointer, std::size_t owner,
                    std::vector<std::string>& errors) const {
        try {
            std::regex compiled(pattern);
        } catch (const std::regex_error& e) {
            errors.push_back(fmt::format("{}: {}: not a valid regular expression ({})", files[owner].name,
                                         pointer, e.what()));
        }
    }

    void RewriteRef(json& ref, const std::string& pointer, std::size_t owner,
                    std::vector<std::string>& errors, std::vector<PendingRef>& refs) {
        const std::string text = ref.get<std::string>();
        const auto hash = text.find('#');
        const std::string filePart = text.substr(0, hash);
        const std::string fragment = hash == std::string::npos ? "" : text.substr(hash + 1);
        const std::string ownerName = files[owner].name;  // a copy: AddFile may grow `files`
        const auto fail = [&](std::string_view why) {
            errors.push_back(fmt::format("{}: {}: \"{}\" {}", ownerName, pointer, text, why));
        };
        if (!fragment.empty() && fragment.front() != '/') {
            return fail("names an anchor; point at the place instead, e.g. \"#/definitions/name\"");
        }
        std::string targetName = ownerName;
        if (!filePart.empty()) {
            if (filePart.find(':') != std::string::npos) {
                return fail("is not a schema file in the content folder; only relative file refs are read");
            }
            targetName = NormaliseRelative(fs::path(ownerName).parent_path() / filePart);
            if (targetName.empty()) return fail("leaves the content folder");
            std::error_code ec;
            if (!byName.contains(targetName) && !fs::is_regular_file(root / targetName, ec)) {
                return fail(fmt::format("names {}, which does not exist", targetName));
            }
        }
        const std::size_t target = AddFile(targetName);
        refs.push_back(PendingRef{owner, pointer, text, target, fragment});
        ref = fmt::format("{}#/{}/{}{}", targetName, kWrapperKey, target, fragment);
    }

    // Resolves a rewritten ref, "<file>#/$file/<id>/<pointer>".
    const json* Resolve(const std::string& ref) const {
        const auto hash = ref.find('#');
        if (hash == std::string::npos) return nullptr;
        const auto file = byName.find(std::string_view(ref).substr(0, hash));
        const auto pointer = DecodeUriFragment(std::string_view(ref).substr(hash + 1));
        return file != byName.end() && pointer ? FindPointer(files[file->second].wrapped, *pointer) : nullptr;
    }

    // valijson's own complaints locate the node as "/$file/<id>/..."; show that as "<file>#/...".
    std::string ShowLocations(std::string what) const {
        for (std::size_t id = 0; id < files.size(); ++id) {
            const std::string wrapped = fmt::format("/{}/{}", kWrapperKey, id);
            const std::string shown = files[id].name + "#";
            for (auto at = what.find(wrapped); at != std::string::npos; at = what.find(wrapped, at)) {
                const auto after = at + wrapped.size();
                if (after < what.size() && std::isdigit(static_cast<unsigned char>(what[after]))) {
                    at = after;  // "/$file/12" when looking for "/$file/1"
                    continue;
                }
                what.replace(at, wrapped.size(), shown);
                at += shown.size();
            }
        }
        return what;
    }

    std::vector<std::string> Build() {
        // valijson asks for each file by the name the rewritten refs carry; the files table owns them.
        const auto fetch = [this](const std::string& uri) -> const json* {
            const auto it = byName.find(uri);
            return it == byName.end() ? nullptr : &files[it->second].wrapped;
        };
        const auto keep = [](const json*) {};
        try {
            valijson::SchemaParser parser(valijson::SchemaParser::kDraft7);
            parser.populateSchema(valijson::adapters::NlohmannJsonAdapter(Document(0)), compiled, fetch,
                                  keep);
        } catch (const std::exception& e) {
            return {fmt::format("{}: not a usable schema: {}", name, ShowLocations(e.what()))};
        }
        return {};
    }
};

Schema::Schema(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
Schema::~Schema() = default;

const std::vector<std::string>& Schema::Warnings() const {
    return _impl->warnings;
}

const std::string& Schema::Name() const {
    return _impl->name;
}

bool Schema::UpToDate() const {
    return std::all_of(_impl->files.begin(), _impl->files.end(),
                       [](const SchemaFile& file) { return StampOf(file.path) == file.stamp; });
}

Result<std::shared_ptr<const Schema>> Schema::Compile(const fs::path& root, const std::string& name) {
    auto impl = std::make_unique<Impl>();
    impl->root = root;
    impl->name = name;
    impl->AddFile(name);
    std::vector<std::string> errors = impl->Load();
    if (errors.empty()) errors = impl->Build();
    if (!errors.empty()) {
        if (errors.size() > kMaxReportedFaults) {
            const std::size_t more = errors.size() - kMaxReportedFaults;
            errors.resize(kMaxReportedFaults);
            errors.push_back(fmt::format("{}: {} more faults not shown", name, more));
        }
        std::string message;
        for (const auto& line : errors) message += (message.empty() ? "" : "\n") + line;
        return Fail(std::move(message));
    }
    return std::shared_ptr<const Schema>(new Schema(std::move(impl)));
}

std::vector<std::string> Schema::Validate(const json& document, std::string_view file) const {
    valijson::Validator validator(valijson::Validator::kStrongTypes);
    valijson::ValidationResults results;
    try {
        if (validator.validate(_impl->compiled, valijson::adapters::NlohmannJsonAdapter(document),
                               &results)) {
            return {};
        }
    } catch (const std::exception& e) {
        return {fmt::format("{}: cannot be checked against {}: {}", file, _impl->name, e.what())};
    }
    const RefResolver resolve = [this](const std::string& ref) { return _impl->Resolve(ref); };
    return DescribeFailures(FailuresOf(results), document, file, _impl->Document(0), resolve);
}

}  // namespace engine::content
