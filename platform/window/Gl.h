#pragma once
// OpenGL for the renderer: desktop GL 3.3 core through epoxy, or OpenGL ES 3.0
// (WebGL2) in the browser. One set of shaders serves both (ShaderHeader).
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#define SHOPFRONT_GLES 1
#else
#include <epoxy/gl.h>
#endif

#include <string>

namespace Engine::Gl {
// The lines every shader starts with on this target: its version and, for ES, default precisions.
inline const char* ShaderHeader() {
#if defined(SHOPFRONT_GLES)
  return "#version 300 es\nprecision highp float;\nprecision highp int;\n"
         "precision highp sampler2DArray;\nprecision highp sampler2DShadow;\n";
#else
  return "#version 330 core\n";
#endif
}
// A program of the two stages (each after ShaderHeader), or 0 with `error` set.
// Natively a linked program is kept in the per-user cache ("programs") where
// the driver can give it back as a binary, and taken from there when the
// driver and every source line match; anything else there is linked afresh.
unsigned LinkProgram(const char* vs, const char* fs, std::string& error);
// Programs this process took from the cache so far.
int ProgramsFromCache();
}  // namespace Engine::Gl
