// ShaderProgram: a GLSL ES 3.00 vertex + fragment pair, compiled at first use.
//
// Compiling is slow (tens of milliseconds on a phone), so the renderer builds its programs
// before the first frame draws (Shader::WarmUp) rather than when a draw first needs one;
// BuildCount() lets tests and the run summary see that no frame after that compiles.
//
// Vertex inputs sit at fixed locations (VertexAttribute) so any mesh layout binds to any program
// without lookups. Uniforms are set by name; locations are cached. A source that does not
// compile or link is logged under "Shader" once with GL's message and the program draws nothing
// (Use() returns false), so broken content costs a missing object, not the frame.
//
// Depends on: GL ES 3 (in the .cpp), Log.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {

/// Fixed attribute locations shared by every mesh and program.
enum class VertexAttribute : unsigned {
    Position = 0,  ///< vec3 (the overlay uses vec2 in x, y)
    Normal = 1,    ///< vec3
    Uv = 2,        ///< vec2
    Color = 3,     ///< vec4
    BoneIndices = 4,
    BoneWeights = 5,
};

class ShaderProgram {
public:
    /// `vertexSource` and `fragmentSource` start after the "#version 300 es" line, which is
    /// added here. `name` is for the log.
    ShaderProgram(std::string name, std::string vertexSource, std::string fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    const std::string& name() const { return name_; }

    /// Compiles and links on first call, then makes the program current. False when it does
    /// not build (logged once). Needs a current GL context.
    bool Use();
    /// True once the program has built; false before the first Use() or when it failed.
    bool IsReady() const { return program_ != 0; }

    /// Compile-and-link attempts of every program since the process started (a failed one
    /// counts too). Steady when every program a frame uses was built before it.
    static uint64_t BuildCount();

    /// The GL program name (0 until built); for callers that set uniforms by cached location.
    unsigned glName() const { return program_; }

    /// Uniform location by name, -1 when the program has no such active uniform.
    int Location(const std::string& uniform);
    // Setters on the current program; unknown names are ignored (a shader may leave a
    // property unused).
    void Set(const std::string& uniform, int value);
    void Set(const std::string& uniform, float value);
    void Set(const std::string& uniform, const Vector2& value);
    void Set(const std::string& uniform, const Vector3& value);
    void Set(const std::string& uniform, const Color& value);  ///< as vec4
    void Set(const std::string& uniform, const Matrix4x4& value);
    /// `count` column-major 4x4 matrices (bone palettes).
    void SetMatrices(const std::string& uniform, const float* data, int count);

private:
    bool Build();

    std::string name_;
    std::string vertexSource_;
    std::string fragmentSource_;
    unsigned program_ = 0;
    uint32_t generation_ = 0;  // GlContextGeneration() the program belongs to
    bool failed_ = false;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace engine
