#pragma once

#include <string>

// A GLSL ES 3.00 program, compiled at its first use. The version line and the
// default precision are added to both sources; attributes carry their own
// layout(location = N). Where the engine has a data folder, the linked program
// is kept in it, and later launches take it from there without compiling.
class Shader {
public:
    Shader(std::string name, std::string vertexSource, std::string fragmentSource);
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;
    ~Shader();

    // Makes this the current program. Needs a GL context; throws with the
    // compiler's log when a source is wrong.
    void Use();
    // The location to pass to glUniform*, or -1. Needs a GL context.
    int Uniform(const char* name);

private:
    unsigned Program();

    std::string _name;
    std::string _vertexSource;
    std::string _fragmentSource;
    unsigned _program = 0;
};
