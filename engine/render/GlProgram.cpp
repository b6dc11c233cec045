/*
 * Compiles a vertex and a fragment stage, links them, and hands back an owner of the GL program
 * that deletes it when destroyed. Build returns at the first failing step with the driver's log
 * and leaves no GL object behind. After Use(), the Set overloads find a uniform's location through
 * a cache by name, then write to whichever program is current, so Use() has to come first.
 */
#include "engine/render/GlProgram.h"

#include <utility>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::string Header(bool gles) {
    return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

Result<GLuint> Compile(const std::string& name, GLenum stage, const std::string& source, bool gles) {
    const std::string text = Header(gles) + source;
    const char* ptr = text.c_str();
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &ptr, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        glDeleteShader(shader);
        return Fail(fmt::format("shader '{}' ({}) does not compile: {}", name,
                                stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log));
    }
    return shader;
}

}  // namespace

Result<GlProgram> GlProgram::Build(const std::string& name, const std::string& vertex,
                                   const std::string& fragment, bool gles) {
    auto vs = Compile(name, GL_VERTEX_SHADER, vertex, gles);
    if (!vs) return Fail(vs.error());
    auto fs = Compile(name, GL_FRAGMENT_SHADER, fragment, gles);
    if (!fs) {
        glDeleteShader(*vs);
        return Fail(fs.error());
    }
    GlProgram program;
    program._id = glCreateProgram();
    glAttachShader(program._id, *vs);
    glAttachShader(program._id, *fs);
    glLinkProgram(program._id);
    // The linked program no longer needs the shader objects; still attached, they are only marked
    // here and go away with the program.
    glDeleteShader(*vs);
    glDeleteShader(*fs);
    GLint ok = 0;
    glGetProgramiv(program._id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program._id, sizeof(log), nullptr, log);
        // The local `program` already owns the id, so its destructor deletes it on this return.
        return Fail(fmt::format("shader '{}' does not link: {}", name, log));
    }
    return program;
}

// Leaves 0 in the source, whose destructor then deletes nothing. The cached locations belong to
// that id and move with it.
GlProgram::GlProgram(GlProgram&& other) noexcept
    : _id(std::exchange(other._id, 0)), _locations(std::move(other._locations)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    if (this != &other) {
        if (_id) glDeleteProgram(_id);
        _id = std::exchange(other._id, 0);
        _locations = std::move(other._locations);
    }
    return *this;
}

GlProgram::~GlProgram() {
    if (_id) glDeleteProgram(_id);
}

void GlProgram::Use() const {
    glUseProgram(_id);
}

// Also caches -1 for an unknown name, so it is looked up once; glUniform* ignores that location.
int GlProgram::Location(const char* name) {
    auto it = _locations.find(name);
    if (it != _locations.end()) return it->second;
    const int loc = glGetUniformLocation(_id, name);
    _locations.emplace(name, loc);
    return loc;
}

void GlProgram::Set(const char* name, int v) {
    glUniform1i(Location(name), v);
}
void GlProgram::Set(const char* name, float v) {
    glUniform1f(Location(name), v);
}
void GlProgram::Set(const char* name, Vec2 v) {
    glUniform2fv(Location(name), 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* name, Vec3 v) {
    glUniform3fv(Location(name), 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* name, Vec4 v) {
    glUniform4fv(Location(name), 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* name, const Mat4& m) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace engine
