#pragma once
// A 64-bit FNV-1a hash: fast, stable across machines and builds, enough to tell states and content
// folders apart (not to resist anyone forging one).
#include <bit>
#include <cstddef>
#include <cstdint>

namespace hordeway {

class Fnv1a {
  public:
    void Add(const void* bytes, size_t size) {
        const auto* p = static_cast<const unsigned char*>(bytes);
        for (size_t i = 0; i < size; ++i) {
            _hash ^= p[i];
            _hash *= kPrime;
        }
    }
    /// Little-endian, so the hash is the same on every machine.
    void Add(uint32_t word) {
        for (int i = 0; i < 4; ++i) {
            _hash ^= (word >> (8 * i)) & 0xffu;
            _hash *= kPrime;
        }
    }
    void Add(float value) { Add(std::bit_cast<uint32_t>(value)); }
    uint64_t value() const { return _hash; }

  private:
    static constexpr uint64_t kPrime = 0x100000001b3ull;
    uint64_t _hash = 0xcbf29ce484222325ull;
};

}  // namespace hordeway
