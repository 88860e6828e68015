// GlProgram: compiling and linking, with the #version line of the running context.
#include "engine/render/detail/GlProgram.h"

#include <string>

#include "engine/core/Log.h"

namespace engine::detail {
namespace {

// Desktop GL 3.3 and GLES 3.0 read the same bodies; only the version line and ES's mandatory
// precision statements differ.
constexpr const char* kDesktopPrefix = "#version 330 core\n";
constexpr const char* kEsPrefix = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

// Shaders and programs have separate queries for the same log, so the caller says which kind
// `object` is.
std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing zero and is 0 when there is no log; one character is kept so
    // the buffer is never empty.
    std::string text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    // Drops that zero and trailing line breaks, so the text ends cleanly in the log line.
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n'))
        text.pop_back();
    return text;
}

GLuint compile(GLenum stage, const char* prefix, const ShaderSource& source) {
    const GLuint shader = glCreateShader(stage);
    // The parts are joined in this order because #version must come before any other code. No
    // lengths are passed, so each part must be a zero-terminated string.
    const char* parts[3] = {prefix, source.defines,
                            stage == GL_VERTEX_SHADER ? source.vertex : source.fragment};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        logError(cat("render: the ", source.name,
                     stage == GL_VERTEX_SHADER ? " vertex" : " fragment",
                     " shader does not compile: ", infoLog(shader, false)));
        // The log has to be read before the shader is deleted.
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::GlProgram(const ShaderSource& source, bool isEs) {
    const char* prefix = isEs ? kEsPrefix : kDesktopPrefix;
    const GLuint vs = compile(GL_VERTEX_SHADER, prefix, source);
    // Skipped when the vertex shader failed, so only the first failure is logged.
    const GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, prefix, source) : 0;
    if (!vs || !fs) {
        // Only the vertex shader can be left over here: if it compiled, the fragment shader is the
        // one that failed.
        if (vs) glDeleteShader(vs);
        return;
    }
    id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    // Attached shaders are only marked for deletion; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        logError(cat("render: the ", source.name, " shaders do not link: ", infoLog(id, true)));
        glDeleteProgram(id);
        // Zero is what isValid tests, and it keeps the destructor from deleting the program again.
        id = 0;
    }
}

// Needs the GL context to be current still.
GlProgram::~GlProgram() {
    if (id) glDeleteProgram(id);
}

} // namespace engine::detail
