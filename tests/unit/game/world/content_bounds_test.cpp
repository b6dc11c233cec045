// Every number the content describes is bounded in its schema: a coordinate, size, count or duration
// without a limit passed the check and then took the game's memory or aborted it.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

bool IsNumberType(const json& type) {
    for (const auto& t : type.is_array() ? type : json::array({type})) {
        if (t == "number" || t == "integer") return true;
    }
    return false;
}

// Pointers of the number schemas in `node` that lack a lower or an upper bound.
void FindUnbounded(const json& node, const std::string& pointer, std::vector<std::string>& out) {
    if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i)
            FindUnbounded(node[i], pointer + "/" + std::to_string(i), out);
        return;
    }
    if (!node.is_object()) return;
    if (const auto type = node.find("type"); type != node.end() && IsNumberType(*type)) {
        const bool low = node.contains("minimum") || node.contains("exclusiveMinimum");
        const bool high = node.contains("maximum") || node.contains("exclusiveMaximum");
        if (!low || !high) out.push_back(pointer);
    }
    for (const auto& [key, value] : node.items()) {
        if (key == "enum" || key == "const" || key == "default" || key == "examples") continue;
        FindUnbounded(value, pointer + "/" + key, out);
    }
}

TEST(ContentSchemas, EveryNumberHasALowerAndAnUpperBound) {
    int schemas = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(HORDEWAY_CONTENT_DIR) / "schemas")) {
        std::ifstream in(entry.path());
        std::vector<std::string> unbounded;
        FindUnbounded(json::parse(in), "", unbounded);
        ++schemas;
        for (const auto& pointer : unbounded)
            ADD_FAILURE() << entry.path().filename().string() << ": " << pointer;
    }
    EXPECT_GT(schemas, 10);
}

}  // namespace
