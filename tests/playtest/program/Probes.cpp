// The linker sends the game's calls of these functions here (--wrap in CMakeLists.txt, which reads the names from this
// file). A software renderer does much of its work inside GL, in a draw and in a state change alike, and `bench` must
// not book any of it as the game's: every GL function the game calls is timed, which the `gl-timed` test holds to.

#include <GLES3/gl3.h>

#include "playtest/FrameMeter.h"

namespace {

// Stopwatch for a single GL call: the object's lifetime is the measured span. Since the destructor
// does the adding, a wrapper can return the GL result directly, because the return expression is
// evaluated before local objects are destroyed. Nested timers would book the shared time twice, so
// a wrapper calls nothing but its own real function.
struct TimeInGl {
    // The steady clock does not jump when the wall clock is set, so a span cannot come out
    // negative.
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    // Adds to a running total: calls of 2 ms and 3 ms raise it by 5 ms.
    ~TimeInGl() { Probes::timeInGl += std::chrono::steady_clock::now() - start; }
};

}  // namespace

// With --wrap, the linker sends undefined references to a symbol to __wrap_ plus its name, and
// __real_ plus the name to the original. The extern "C" keeps both names exactly as pasted,
// without further mangling. This counts calls, not bytes: 8 bytes and a megabyte each add one. The
// count goes up before the allocation, so one that throws is counted too. The body must not use
// new itself, or it would call itself without end.
#define COUNTED(name)                                  \
    extern "C" void* __real_##name(std::size_t size);  \
    extern "C" void* __wrap_##name(std::size_t size) { \
        ++Probes::allocations;                         \
        return __real_##name(size);                    \
    }

// Parameters and arguments come with their own parentheses, which keep their commas from splitting
// the macro's arguments. For glGetUniformLocation the body becomes a timer and then return
// __real_glGetUniformLocation(a, b). C++ lets a void function return a void call, so the same body
// serves both kinds. The timer needs its name: an unnamed temporary would end before the call.
// Types must match gl3.h exactly, since extern "C" symbols carry no types and the linker would not
// notice a difference.
#define TIMED(type, name, parameters, arguments) \
    extern "C" type __real_##name parameters;    \
    extern "C" type __wrap_##name parameters {   \
        const TimeInGl timer;                    \
        return __real_##name arguments;          \
    }

// The linker works on mangled symbols, hence these names. The final m stands for unsigned long, so
// they fit platforms where size_t is that type. The aligned and nothrow forms have symbols of
// their own, which these two lines do not wrap.
COUNTED(_Znwm)  // operator new
COUNTED(_Znam)  // operator new[]

TIMED(void, glActiveTexture, (GLenum a), (a))
TIMED(void, glAttachShader, (GLuint a, GLuint b), (a, b))
TIMED(void, glBindBuffer, (GLenum a, GLuint b), (a, b))
TIMED(void, glBindFramebuffer, (GLenum a, GLuint b), (a, b))
TIMED(void, glBindRenderbuffer, (GLenum a, GLuint b), (a, b))
TIMED(void, glBindTexture, (GLenum a, GLuint b), (a, b))
TIMED(void, glBindVertexArray, (GLuint a), (a))
TIMED(void, glBlendFunc, (GLenum a, GLenum b), (a, b))
TIMED(void, glBufferData, (GLenum a, GLsizeiptr b, const void* c, GLenum d), (a, b, c, d))
TIMED(void, glClear, (GLbitfield a), (a))
TIMED(void, glClearColor, (GLfloat a, GLfloat b, GLfloat c, GLfloat d), (a, b, c, d))
TIMED(void, glCompileShader, (GLuint a), (a))
TIMED(GLuint, glCreateProgram, (), ())
TIMED(GLuint, glCreateShader, (GLenum a), (a))
TIMED(void, glDeleteBuffers, (GLsizei a, const GLuint* b), (a, b))
TIMED(void, glDeleteFramebuffers, (GLsizei a, const GLuint* b), (a, b))
TIMED(void, glDeleteProgram, (GLuint a), (a))
TIMED(void, glDeleteRenderbuffers, (GLsizei a, const GLuint* b), (a, b))
TIMED(void, glDeleteShader, (GLuint a), (a))
TIMED(void, glDeleteTextures, (GLsizei a, const GLuint* b), (a, b))
TIMED(void, glDeleteVertexArrays, (GLsizei a, const GLuint* b), (a, b))
TIMED(void, glDepthFunc, (GLenum a), (a))
TIMED(void, glDepthMask, (GLboolean a), (a))
TIMED(void, glDetachShader, (GLuint a, GLuint b), (a, b))
TIMED(void, glDisable, (GLenum a), (a))
TIMED(void, glDrawArrays, (GLenum a, GLint b, GLsizei c), (a, b, c))
TIMED(void, glDrawElements, (GLenum a, GLsizei b, GLenum c, const void* d), (a, b, c, d))
TIMED(void, glDrawElementsInstanced, (GLenum a, GLsizei b, GLenum c, const void* d, GLsizei e), (a, b, c, d, e))
TIMED(void, glEnable, (GLenum a), (a))
TIMED(void, glEnableVertexAttribArray, (GLuint a), (a))
TIMED(void, glFinish, (), ())
TIMED(void, glFramebufferRenderbuffer, (GLenum a, GLenum b, GLenum c, GLuint d), (a, b, c, d))
TIMED(void, glFramebufferTexture2D, (GLenum a, GLenum b, GLenum c, GLuint d, GLint e), (a, b, c, d, e))
TIMED(void, glFrontFace, (GLenum a), (a))
TIMED(void, glGenBuffers, (GLsizei a, GLuint* b), (a, b))
TIMED(void, glGenFramebuffers, (GLsizei a, GLuint* b), (a, b))
TIMED(void, glGenRenderbuffers, (GLsizei a, GLuint* b), (a, b))
TIMED(void, glGenTextures, (GLsizei a, GLuint* b), (a, b))
TIMED(void, glGenVertexArrays, (GLsizei a, GLuint* b), (a, b))
TIMED(void, glGenerateMipmap, (GLenum a), (a))
TIMED(void, glGetAttachedShaders, (GLuint a, GLsizei b, GLsizei* c, GLuint* d), (a, b, c, d))
TIMED(void, glGetIntegerv, (GLenum a, GLint* b), (a, b))
TIMED(void, glGetProgramBinary, (GLuint a, GLsizei b, GLsizei* c, GLenum* d, void* e), (a, b, c, d, e))
TIMED(void, glGetProgramInfoLog, (GLuint a, GLsizei b, GLsizei* c, GLchar* d), (a, b, c, d))
TIMED(void, glGetProgramiv, (GLuint a, GLenum b, GLint* c), (a, b, c))
TIMED(void, glGetShaderInfoLog, (GLuint a, GLsizei b, GLsizei* c, GLchar* d), (a, b, c, d))
TIMED(const GLubyte*, glGetString, (GLenum a), (a))
TIMED(GLint, glGetUniformLocation, (GLuint a, const GLchar* b), (a, b))
TIMED(void, glLinkProgram, (GLuint a), (a))
TIMED(void, glPixelStorei, (GLenum a, GLint b), (a, b))
TIMED(void, glProgramBinary, (GLuint a, GLenum b, const void* c, GLsizei d), (a, b, c, d))
TIMED(void, glProgramParameteri, (GLuint a, GLenum b, GLint c), (a, b, c))
TIMED(void, glReadPixels, (GLint a, GLint b, GLsizei c, GLsizei d, GLenum e, GLenum f, void* g), (a, b, c, d, e, f, g))
TIMED(void, glRenderbufferStorage, (GLenum a, GLenum b, GLsizei c, GLsizei d), (a, b, c, d))
TIMED(void, glShaderSource, (GLuint a, GLsizei b, const GLchar* const* c, const GLint* d), (a, b, c, d))
TIMED(void, glTexImage2D,
      (GLenum a, GLint b, GLint c, GLsizei d, GLsizei e, GLint f, GLenum g, GLenum h, const void* i),
      (a, b, c, d, e, f, g, h, i))
TIMED(void, glTexParameteri, (GLenum a, GLenum b, GLint c), (a, b, c))
TIMED(void, glTexStorage2D, (GLenum a, GLsizei b, GLenum c, GLsizei d, GLsizei e), (a, b, c, d, e))
TIMED(void, glTexSubImage2D,
      (GLenum a, GLint b, GLint c, GLint d, GLsizei e, GLsizei f, GLenum g, GLenum h, const void* i),
      (a, b, c, d, e, f, g, h, i))
TIMED(void, glUniform1i, (GLint a, GLint b), (a, b))
TIMED(void, glUniform2i, (GLint a, GLint b, GLint c), (a, b, c))
TIMED(void, glUniform4f, (GLint a, GLfloat b, GLfloat c, GLfloat d, GLfloat e), (a, b, c, d, e))
TIMED(void, glUniform4fv, (GLint a, GLsizei b, const GLfloat* c), (a, b, c))
TIMED(void, glUniformMatrix4fv, (GLint a, GLsizei b, GLboolean c, const GLfloat* d), (a, b, c, d))
TIMED(void, glUseProgram, (GLuint a), (a))
TIMED(void, glVertexAttribDivisor, (GLuint a, GLuint b), (a, b))
TIMED(void, glVertexAttribPointer, (GLuint a, GLint b, GLenum c, GLboolean d, GLsizei e, const void* f),
      (a, b, c, d, e, f))
TIMED(void, glViewport, (GLint a, GLint b, GLsizei c, GLsizei d), (a, b, c, d))
