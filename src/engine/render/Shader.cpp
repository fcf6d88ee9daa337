#include "engine/render/Shader.h"

#include <GLES3/gl3.h>

#include <array>
#include <stdexcept>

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

    const GLuint program = glCreateProgram();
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
    return _program = program;
}
