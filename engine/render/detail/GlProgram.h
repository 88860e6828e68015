// GlProgram: one linked shader program, compiled for the context's GLSL dialect.
#pragma once

#include "engine/render/GlHeader.h"

#include "engine/render/detail/ShaderSources.h"

namespace engine::detail {

class GlProgram {
  public:
    // A failure is logged once with the shader's name and the compiler's message; the program is
    // then invalid and draws nothing.
    GlProgram(const ShaderSource& source, bool isEs);
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    bool isValid() const { return id != 0; }
    void use() const { glUseProgram(id); }
    GLint uniform(const char* name) const { return glGetUniformLocation(id, name); }

  private:
    GLuint id = 0;
};

} // namespace engine::detail
