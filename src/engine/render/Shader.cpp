#include "engine/render/Shader.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include <array>
#include <cstring>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "engine/core/Engine.h"

namespace {

// Medium precision would make the software renderer convert to and from half
// floats all the time.
constexpr const char* Preamble = "#version 300 es\nprecision highp float;\n";

// Returns the compiler's complaints.
std::string Attach(GLuint program, GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const std::array sources{Preamble, source.c_str()};
    glShaderSource(shader, sources.size(), sources.data(), nullptr);
    glCompileShader(shader);
    std::array<char, 2048> log{};
    glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
    glAttachShader(program, shader);
    glDeleteShader(shader);
    return log.data();
}

// The linked program has all it needs: once detached, the shaders, already
// marked for deletion, give back their sources and what the compiler made.
void DetachShaders(GLuint program) {
    std::array<GLuint, 2> shaders{};
    GLsizei count = 0;
    glGetAttachedShaders(program, shaders.size(), &count, shaders.data());
    for (GLsizei i = 0; i < count; ++i) glDetachShader(program, shaders[i]);
}

// Linked programs as the driver gives them back, so that later launches need no compiler: one that has run keeps
// megabytes, its built-in functions among them, for as long as the game does. A file holds what the program was made
// from, so that a changed source or driver is never given it, then the driver's format and its bytes.
namespace Binaries {

struct Place {
    std::filesystem::path file;
    std::string recipe;
};

// Nowhere without a data folder, or with a driver that gives no programs back.
std::optional<Place> PlaceOf(const std::string& vertexSource, const std::string& fragmentSource) {
    const std::filesystem::path& data = Engine::Options().dataFolder;
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (data.empty() || formats <= 0) return {};

    std::string recipe;
    for (const GLenum part : {GL_VENDOR, GL_RENDERER, GL_VERSION}) {
        const auto* text = reinterpret_cast<const char*>(glGetString(part));
        recipe.append(text ? text : "").push_back('\n');
    }
    recipe += std::string(Preamble) + vertexSource + '\0' + Preamble + fragmentSource;
    const std::string name = fmt::format("{:016x}.bin", std::hash<std::string>{}(recipe));
    return Place{data / "cache" / "shaders" / name, std::move(recipe)};
}

void Put(std::string& bytes, std::uint32_t value) { bytes.append(reinterpret_cast<const char*>(&value), 4); }

std::uint32_t Take(std::string_view& bytes) {
    std::uint32_t value = 0;
    if (bytes.size() < 4) return 0;
    std::memcpy(&value, bytes.data(), 4);
    bytes.remove_prefix(4);
    return value;
}

// A linked program, or 0 when there is none or the driver refuses it.
GLuint Load(const Place& place) {
    std::ifstream in(place.file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::string_view rest = bytes;
    if (Take(rest) != place.recipe.size() || !rest.starts_with(place.recipe)) return 0;
    rest.remove_prefix(place.recipe.size());
    const GLenum format = Take(rest);
    if (rest.empty()) return 0;
    const GLuint program = glCreateProgram();
    glProgramBinary(program, format, rest.data(), static_cast<GLsizei>(rest.size()));
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE) return program;
    glDeleteProgram(program);
    return 0;
}

// Failing to keep it only costs the next launch a compile.
void Keep(const Place& place, GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    std::string binary(static_cast<std::size_t>(length), '\0');
    GLenum format = 0;
    glGetProgramBinary(program, length, &length, &format, binary.data());
    std::string bytes;
    Put(bytes, static_cast<std::uint32_t>(place.recipe.size()));
    bytes += place.recipe;
    Put(bytes, format);
    bytes.append(binary, 0, static_cast<std::size_t>(length));
    // Only a whole file takes the name.
    std::error_code failed;
    std::filesystem::create_directories(place.file.parent_path(), failed);
    const std::filesystem::path draft = place.file.string() + ".draft";
    if (!(std::ofstream(draft, std::ios::binary) << bytes)) return;
    std::filesystem::rename(draft, place.file, failed);
}

}  // namespace Binaries

}  // namespace

Shader::Shader(std::string name, std::string vertexSource, std::string fragmentSource)
    : _name(std::move(name)), _vertexSource(std::move(vertexSource)), _fragmentSource(std::move(fragmentSource)) {}

Shader::~Shader() {
    if (_program != 0) glDeleteProgram(_program);
}

void Shader::Use() { glUseProgram(Program()); }

int Shader::Uniform(const char* name) { return glGetUniformLocation(Program(), name); }

unsigned Shader::Program() {
    if (_program != 0) return _program;

    const std::optional<Binaries::Place> place = Binaries::PlaceOf(_vertexSource, _fragmentSource);
    if (place)
        if (const GLuint program = Binaries::Load(*place)) return _program = program;

    const GLuint program = glCreateProgram();
    if (place) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    std::string complaints = Attach(program, GL_VERTEX_SHADER, _vertexSource);
    complaints += Attach(program, GL_FRAGMENT_SHADER, _fragmentSource);
    glLinkProgram(program);
    DetachShaders(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_FALSE) {
        std::array<char, 2048> log{};
        glGetProgramInfoLog(program, log.size(), nullptr, log.data());
        glDeleteProgram(program);
        throw std::runtime_error("Shader '" + _name + "' does not build: " + complaints + log.data());
    }
    if (place) Binaries::Keep(*place, program);
    return _program = program;
}
