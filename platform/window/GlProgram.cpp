// Linking shader programs. Compiling and linking GLSL is a good part of a
// window's start, so where the driver can hand a linked program back as a
// binary it is kept in the per-user cache and loaded from there next time.
#include "platform/window/Gl.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "platform/core/SaveDir.h"

namespace Engine::Gl {
namespace {

int g_fromCache = 0;

GLuint Compile(GLenum kind, const char* src, std::string& error) {
  GLuint s = glCreateShader(kind);
  // The version line (and ES precisions) come first, per target.
  const char* parts[] = {ShaderHeader(), src};
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string("shader: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// From the sources; `keep` asks the driver to allow reading the binary back.
GLuint LinkSources(const char* vs, const char* fs, bool keep, std::string& error) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs, error), f = v ? Compile(GL_FRAGMENT_SHADER, fs, error) : 0;
  if (!v || !f) {
    if (v) glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
#if !defined(SHOPFRONT_GLES)
  if (keep) glProgramParameteri(p, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
#else
  (void)keep;
#endif
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    error = std::string("program: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

#if !defined(SHOPFRONT_GLES)
// A kept program: this header, the key it was made for, then the binary.
// The key is the driver's own description and every source line, so a new
// driver or a changed shader finds no match and links afresh.
constexpr char kMagic[8] = {'S', 'F', 'P', 'R', 'O', 'G', '1', '\n'};
struct FileHeader {
  char Magic[8];
  uint32_t KeyBytes, Format, BinaryBytes, Reserved;
  uint64_t Check;  // of the key and the binary, so a damaged file is not handed to the driver
};

uint64_t Fnv(const void* data, size_t n, uint64_t h = 1469598103934665603ull) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

std::string DriverKey(const char* vs, const char* fs) {
  std::string key;
  for (GLenum what : {GL_VENDOR, GL_RENDERER, GL_VERSION, GL_SHADING_LANGUAGE_VERSION}) {
    const auto* s = reinterpret_cast<const char*>(glGetString(what));
    key += s ? s : "?";
    key += '\n';
  }
  for (const char* part : {ShaderHeader(), vs, "\n--\n", fs}) key += part;
  return key;
}

// The binary formats the driver reads; none without the extension or a disk for it.
bool HasBinaryFormat(GLenum format) {
  if (!(epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_get_program_binary"))) return false;
  GLint n = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &n);
  if (n <= 0) return false;
  std::vector<GLint> formats(static_cast<size_t>(n));
  glGetIntegerv(GL_PROGRAM_BINARY_FORMATS, formats.data());
  for (GLint f : formats)
    if (format == 0 || GLenum(f) == format) return true;
  return false;
}

// The kept program for `key`, or 0 (the file is missing, damaged, stale or refused).
GLuint Load(const std::filesystem::path& file, const std::string& key) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return 0;
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  FileHeader h{};
  if (bytes.size() < sizeof h) return 0;
  std::memcpy(&h, bytes.data(), sizeof h);
  if (std::memcmp(h.Magic, kMagic, sizeof kMagic) != 0 || h.KeyBytes != key.size() ||
      bytes.size() != sizeof h + size_t(h.KeyBytes) + size_t(h.BinaryBytes) || h.BinaryBytes == 0)
    return 0;
  const char* body = bytes.data() + sizeof h;
  if (std::memcmp(body, key.data(), key.size()) != 0 || Fnv(body, bytes.size() - sizeof h) != h.Check) return 0;
  if (!HasBinaryFormat(h.Format)) return 0;
  GLuint p = glCreateProgram();
  glProgramBinary(p, h.Format, body + key.size(), GLsizei(h.BinaryBytes));
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  // A refused binary leaves an error behind; the caller must start clean.
  while (glGetError() != GL_NO_ERROR) ok = 0;
  if (!ok) {
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

void Save(const std::filesystem::path& file, const std::string& key, GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0) return;
  std::vector<char> bytes(sizeof(FileHeader) + key.size() + size_t(length));
  GLenum format = 0;
  GLsizei got = 0;
  glGetProgramBinary(program, length, &got, &format, bytes.data() + sizeof(FileHeader) + key.size());
  if (glGetError() != GL_NO_ERROR || got != length) return;
  std::memcpy(bytes.data() + sizeof(FileHeader), key.data(), key.size());
  FileHeader h{};
  std::memcpy(h.Magic, kMagic, sizeof kMagic);
  h.KeyBytes = uint32_t(key.size());
  h.Format = format;
  h.BinaryBytes = uint32_t(length);
  h.Check = Fnv(bytes.data() + sizeof h, bytes.size() - sizeof h);
  std::memcpy(bytes.data(), &h, sizeof h);
  // Written aside and renamed, so a launch killed mid-write leaves no half file.
  // Each process its own, as two games may start at once.
  std::filesystem::path part = file;
  part += "." + std::to_string(::getpid()) + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out.flush()) return;
  }
  std::error_code ec;
  std::filesystem::rename(part, file, ec);
  if (ec) std::filesystem::remove(part, ec);
}
#endif

}  // namespace

unsigned LinkProgram(const char* vs, const char* fs, std::string& error) {
#if defined(SHOPFRONT_GLES)
  return LinkSources(vs, fs, false, error);  // WebGL has no program binaries
#else
  const std::string dir = HasBinaryFormat(0) ? CacheDir("programs") : std::string();
  if (dir.empty()) return LinkSources(vs, fs, false, error);
  const std::string key = DriverKey(vs, fs);
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(Fnv(key.data(), key.size())));
  const std::filesystem::path file = std::filesystem::path(dir) / name;
  if (GLuint p = Load(file, key)) {
    ++g_fromCache;
    return p;
  }
  const GLuint p = LinkSources(vs, fs, true, error);
  if (p) Save(file, key, p);
  return p;
#endif
}

int ProgramsFromCache() { return g_fromCache; }

}  // namespace Engine::Gl
