#pragma once
// A linked GLSL program built from sources without a #version line: the line ("330 core" on desktop,
// "300 es" on GLES) is chosen when compiling, so every shader is written once for both.
// Needs a current GL context for its whole life.
#include <string>
#include <unordered_map>

#include "engine/core/MathTypes.h"
#include "engine/core/Result.h"

namespace engine {

class GlProgram {
  public:
    /// Compiles and links; the error names `name` and carries the driver's log.
    static Result<GlProgram> Build(const std::string& name, const std::string& vertex,
                                   const std::string& fragment, bool gles);
    GlProgram() = default;
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    void Use() const;
    /// Uniform setters on the program in use; unknown names are ignored (the compiler may drop them).
    void Set(const char* name, int v);
    void Set(const char* name, float v);
    void Set(const char* name, Vec2 v);
    void Set(const char* name, Vec3 v);
    void Set(const char* name, Vec4 v);
    void Set(const char* name, const Mat4& m);
    unsigned id() const { return _id; }

  private:
    int Location(const char* name);
    unsigned _id = 0;
    std::unordered_map<std::string, int> _locations;
};

}  // namespace engine
