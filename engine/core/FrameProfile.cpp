/*
 * Sums time and calls per pair of name pointers, and turns the sums into a sorted report.
 * Demangling waits until a report is asked for, so adding a measurement handles no text.
 */
#include "engine/core/FrameProfile.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <tuple>

namespace engine {

namespace {

// typeid names are mangled; a literal section name is not, and stays as it is.
std::string Readable(const char* name) {
    int status = 0;
    // The demangler hands back malloc'd memory, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                 std::free);
    return status == 0 && plain ? std::string(plain.get()) : std::string(name);
}

}  // namespace

void FrameProfile::Add(const char* group, const char* name, double ms) {
    Totals& t = _totals[{group, name}];
    t.ms += ms;
    ++t.calls;
}

std::vector<FrameProfile::Section> FrameProfile::Sections() const {
    std::vector<Section> out;
    out.reserve(_totals.size());
    for (const auto& [key, totals] : _totals)
        out.push_back({Readable(key.first), Readable(key.second), totals.ms, totals.calls});
    // The map runs in address order, which can change between runs, so equal times are ordered by
    // text.
    std::sort(out.begin(), out.end(), [](const Section& a, const Section& b) {
        if (a.ms != b.ms) return a.ms > b.ms;
        return std::tie(a.group, a.name) < std::tie(b.group, b.name);
    });
    return out;
}

void FrameProfile::Clear() {
    _totals.clear();
    _frames = 0;
}

}  // namespace engine
