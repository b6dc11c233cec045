// Content as a modder might write it, mutated: the first byte picks which file of the shipped content
// the rest replaces; the text then goes where the game's would, through the schema check into every
// loader. Nothing may crash, hang or take the machine's memory; faults must come back as messages.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/Log.h"
#include "game/Data/GameData.h"

namespace {

namespace fs = std::filesystem;

// A private copy of the shipped content, made once; each input rewrites one file and puts it back.
struct Workspace {
    fs::path root;
    std::vector<std::string> files;  // content files relative to the root, sorted as scripts/fuzz.sh sorts
    std::vector<std::string> originals;

    Workspace() {
        root = fs::temp_directory_path() / ("hordeway-content-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::copy(HORDEWAY_CONTENT_DIR, root, fs::copy_options::recursive);
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string name = entry.path().lexically_relative(root).generic_string();
            if (entry.is_regular_file() && entry.path().extension() == ".json" && !name.starts_with("schemas/")) {
                files.push_back(name);
            }
        }
        std::sort(files.begin(), files.end());
        for (const auto& name : files) originals.push_back(Read(name));
    }
    ~Workspace() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(root / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(root / name, std::ios::binary | std::ios::trunc) << text;
    }
};

Workspace& Shared() {
    static Workspace* workspace = [] {
        engine::Log::Configure(spdlog::level::off, {});
        return new Workspace;
    }();
    return *workspace;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Workspace& workspace = Shared();
    const std::size_t index = data[0] % workspace.files.size();
    const std::string& name = workspace.files[index];
    workspace.Write(name, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    auto loaded = hordeway::GameData::Load(workspace.root);
    if (!loaded && loaded.error().empty()) std::abort();  // a failure must say what failed
    workspace.Write(name, workspace.originals[index]);
    return 0;
}
