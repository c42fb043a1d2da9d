// Lazy GLSL compile and link with fixed attribute locations; see ShaderProgram.h.
#include "platform/render/ShaderProgram.h"

#include <algorithm>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/render/GL.h"
#include "platform/render/RenderStats.h"

namespace engine {
namespace {
// Compiles a vertex and fragment pair into a GL program on the first Use() and sets its uniforms
// by name. Use() compares the context generation first, then calls Build(), which runs Compile()
// for both stages and links them. The setters go through Location(), which caches what GL answers
// for program_. The generation ties program_, failed_ and locations_ together: when it changes,
// all three are reset. Call Use() before Set(), since glUniform calls act on whichever program is
// current.
constexpr const char* kTag = "Shader";

uint64_t gBuilds = 0;

// GL counts the terminating zero in the length and reports 0 when there is no log. The buffer then
// still holds one zero char, so the result is an empty string.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return std::string(text.data());
}

GLuint Compile(GLenum stage, const std::string& body, const std::string& name) {
    const std::string source = "#version 300 es\n" + body;
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        Log::Error(kTag, name + ": " + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                             " shader does not compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

ShaderProgram::ShaderProgram(std::string name, std::string vertexSource, std::string fragmentSource)
    : name_(std::move(name)),
      vertexSource_(std::move(vertexSource)),
      fragmentSource_(std::move(fragmentSource)) {}

ShaderProgram::~ShaderProgram() {
    // HasCurrentGlContext() is asked first so that a destructor running without a context does not
    // reach GlContextGeneration(), which would count the missing context as a change. A name from
    // another generation may belong to something else by now, so it is left alone.
    if (program_ != 0 && HasCurrentGlContext() && generation_ == GlContextGeneration()) {
        glDeleteProgram(program_);
    }
}

uint64_t ShaderProgram::BuildCount() {
    return gBuilds;
}

bool ShaderProgram::Build() {
    ++gBuilds;
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource_, name_);
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentSource_, name_) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Locations bound here take effect at the next link, so these calls must stay before
    // glLinkProgram. Names the shader lacks are harmless.
    glBindAttribLocation(program, static_cast<GLuint>(VertexAttribute::Position), "aPosition");
    glBindAttribLocation(program, static_cast<GLuint>(VertexAttribute::Normal), "aNormal");
    glBindAttribLocation(program, static_cast<GLuint>(VertexAttribute::Uv), "aUv");
    glBindAttribLocation(program, static_cast<GLuint>(VertexAttribute::Color), "aColor");
    glBindAttribLocation(program, static_cast<GLuint>(VertexAttribute::BoneIndices),
                         "aBoneIndices");
    glBindAttribLocation(program, static_cast<GLuint>(VertexAttribute::BoneWeights),
                         "aBoneWeights");
    glLinkProgram(program);
    // The shaders are still attached, so this flags them and GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Error(kTag, name_ + ": program does not link: " + InfoLog(program, true));
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    return true;
}

bool ShaderProgram::Use() {
    if (const uint32_t generation = GlContextGeneration(); generation != generation_) {
        // A new context: the old program name means nothing there. Build again.
        generation_ = generation;
        program_ = 0;
        // A failed program gets one fresh attempt per context; within a context failed_ keeps it
        // from compiling and logging again on later calls.
        failed_ = false;
        locations_.clear();
    }
    if (program_ == 0) {
        if (failed_) return false;
        if (!Build()) {
            failed_ = true;
            return false;
        }
    }
    glUseProgram(program_);
    RenderStats::CountProgramSwitch();
    return true;
}

int ShaderProgram::Location(const std::string& uniform) {
    if (program_ == 0) return -1;
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    const int location = glGetUniformLocation(program_, uniform.c_str());
    // -1 is cached too, so a uniform the shader lacks costs one GL query per build.
    locations_.emplace(uniform, location);
    return location;
}

void ShaderProgram::Set(const std::string& uniform, int value) {
    if (const int l = Location(uniform); l >= 0) glUniform1i(l, value);
}
void ShaderProgram::Set(const std::string& uniform, float value) {
    if (const int l = Location(uniform); l >= 0) glUniform1f(l, value);
}
void ShaderProgram::Set(const std::string& uniform, const Vector2& value) {
    if (const int l = Location(uniform); l >= 0) glUniform2f(l, value.x, value.y);
}
void ShaderProgram::Set(const std::string& uniform, const Vector3& value) {
    if (const int l = Location(uniform); l >= 0) glUniform3f(l, value.x, value.y, value.z);
}
void ShaderProgram::Set(const std::string& uniform, const Color& value) {
    if (const int l = Location(uniform); l >= 0) glUniform4f(l, value.r, value.g, value.b, value.a);
}
void ShaderProgram::Set(const std::string& uniform, const Matrix4x4& value) {
    if (const int l = Location(uniform); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, value.m);
}
void ShaderProgram::SetMatrices(const std::string& uniform, const float* data, int count) {
    // data must hold count * 16 floats, for example 32 for two bones; the location of an array's
    // name is that of its element 0.
    if (const int l = Location(uniform); l >= 0 && count > 0) {
        glUniformMatrix4fv(l, count, GL_FALSE, data);
    }
}

}  // namespace engine
