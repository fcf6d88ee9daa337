// The linker sends the game's calls of these functions here (--wrap in CMakeLists.txt). A software renderer does much
// of its work inside the GL calls below, and `bench` must not book that as the game's.

#include <GLES3/gl3.h>

#include "playtest/FrameMeter.h"

#define COUNTED(name)                                  \
    extern "C" void* __real_##name(std::size_t size);  \
    extern "C" void* __wrap_##name(std::size_t size) { \
        ++Probes::allocations;                         \
        return __real_##name(size);                    \
    }

#define TIMED(name, parameters, arguments)                            \
    extern "C" void __real_##name parameters;                         \
    extern "C" void __wrap_##name parameters {                        \
        const auto start = std::chrono::steady_clock::now();          \
        __real_##name arguments;                                      \
        Probes::timeInGl += std::chrono::steady_clock::now() - start; \
    }

COUNTED(_Znwm)  // operator new
COUNTED(_Znam)  // operator new[]

TIMED(glClear, (GLbitfield a), (a))
TIMED(glDrawArrays, (GLenum a, GLint b, GLsizei c), (a, b, c))
TIMED(glDrawElements, (GLenum a, GLsizei b, GLenum c, const void* d), (a, b, c, d))
TIMED(glDrawArraysInstanced, (GLenum a, GLint b, GLsizei c, GLsizei d), (a, b, c, d))
TIMED(glDrawElementsInstanced, (GLenum a, GLsizei b, GLenum c, const void* d, GLsizei e), (a, b, c, d, e))
TIMED(glBindFramebuffer, (GLenum a, GLuint b), (a, b))
TIMED(glBlitFramebuffer,
      (GLint a, GLint b, GLint c, GLint d, GLint e, GLint f, GLint g, GLint h, GLbitfield i, GLenum j),
      (a, b, c, d, e, f, g, h, i, j))
TIMED(glBufferData, (GLenum a, GLsizeiptr b, const void* c, GLenum d), (a, b, c, d))
TIMED(glBufferSubData, (GLenum a, GLintptr b, GLsizeiptr c, const void* d), (a, b, c, d))
TIMED(glTexSubImage2D, (GLenum a, GLint b, GLint c, GLint d, GLsizei e, GLsizei f, GLenum g, GLenum h, const void* i),
      (a, b, c, d, e, f, g, h, i))
TIMED(glTexImage2D, (GLenum a, GLint b, GLint c, GLsizei d, GLsizei e, GLint f, GLenum g, GLenum h, const void* i),
      (a, b, c, d, e, f, g, h, i))
TIMED(glGenerateMipmap, (GLenum a), (a))
TIMED(glUseProgram, (GLuint a), (a))
TIMED(glUniform4fv, (GLint a, GLsizei b, const GLfloat* c), (a, b, c))
TIMED(glBindVertexArray, (GLuint a), (a))
TIMED(glBindTexture, (GLenum a, GLuint b), (a, b))
