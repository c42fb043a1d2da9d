// Mesh data, primitives, normals and bounds, Wavefront .obj reading, and the lazy GL upload.
#include "platform/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/content/ContentFile.h"
#include "platform/content/Resources.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NumberText.h"
#include "platform/math/Mathf.h"
#include "platform/render/GL.h"
#include "platform/render/RenderStats.h"
#include "platform/render/ShaderProgram.h"

namespace engine {
namespace {
// Builds triangle meshes, either from formulas for the primitives or from .obj text, and sends
// them to the GPU on demand. The CPU arrays are the source of truth: changes set changed_, and the
// next Bind checks the data, lets Upload pack it into one interleaved buffer and leaves the vertex
// array bound for DrawElements. Optional arrays count only when they hold one entry per vertex;
// Bind supplies constants for the others. Bounds are computed lazily, and GL names are tied to the
// context generation they were made in, so a new context leads to a fresh upload.
constexpr const char* kTag = "Mesh";

// Records which optional arrays are in the interleaved vertex buffer. Positions are in it every
// time and need no bit.
enum LayoutBits : uint32_t { kNormals = 1, kUv = 2, kColors = 4, kBones = 8 };

const bool kRegistered = [] {
    Resources::RegisterLoader<Mesh>(
        {".obj"},
        [](const std::filesystem::path& file,
           const std::string& resourcePath) -> std::shared_ptr<const void> {
            std::shared_ptr<Mesh> mesh = Mesh::LoadObj(file);
            if (mesh) mesh->name = resourcePath;
            return mesh;
        });
    // A model that fails to load is a 0.5 m cube at its origin: visible, and small enough not
    // to wall off a level when a collider is built from it.
    Resources::RegisterFallback<Mesh>(
        "mesh", [](const std::string& resourcePath) -> std::shared_ptr<const void> {
            // CreatePrimitive returns a private copy, so shrinking it leaves the shared cube
            // alone. Corners at ±0.5 move to ±0.25.
            std::shared_ptr<Mesh> cube = Mesh::CreatePrimitive(PrimitiveType::Cube);
            for (Vector3& v : cube->vertices) v = v * 0.5f;
            cube->MarkChanged();
            cube->name = resourcePath;
            return cube;
        });
    return true;
}();

// Makes every triangle's Cross(b - a, c - a) point along its vertices' normals: the one
// winding rule of the engine (clockwise seen from the front in our left-handed world).
void OrientTriangles(Mesh& m) {
    // Needs normals filled for each vertex and indices in range. The bound t + 2 ignores an
    // incomplete triangle at the end.
    for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
        const Vector3& a = m.vertices[m.triangles[t]];
        const Vector3& b = m.vertices[m.triangles[t + 1]];
        const Vector3& c = m.vertices[m.triangles[t + 2]];
        const Vector3 face = Vector3::Cross(b - a, c - a);
        // The sum is not normalised because only the sign of the dot product is used. Swapping two
        // corners negates the cross product and so turns the triangle round.
        const Vector3 n = m.normals[m.triangles[t]] + m.normals[m.triangles[t + 1]] +
                          m.normals[m.triangles[t + 2]];
        if (Vector3::Dot(face, n) < 0) std::swap(m.triangles[t + 1], m.triangles[t + 2]);
    }
}

uint32_t U32(size_t i) {
    return static_cast<uint32_t>(i);
}

// The words of a line, split at spaces, tabs and a carriage return (files written on Windows).
std::vector<std::string_view> Words(std::string_view line) {
    // The words are views into the caller's text and are valid only as long as that text lives.
    std::vector<std::string_view> words;
    size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t\r", at);
        if (at == std::string_view::npos) break;
        const size_t end = line.find_first_of(" \t\r", at);
        words.push_back(line.substr(at, end == std::string_view::npos ? end : end - at));
        if (end == std::string_view::npos) break;
        at = end;
    }
    return words;
}

// A grid of (rings + 1) × (segments + 1) vertices, stitched into quads. Seams repeat a column so
// the texture wraps without a jump. Where a row shrinks to a point (a sphere's pole) half of each
// quad has no area; those triangles are left out rather than drawn as nothing.
void StitchGrid(Mesh& m, size_t first, int rings, int segments) {
    // One more column than segments, for the repeated seam. With 12 segments a row has 13
    // vertices, so the quad at r = 1, s = 2 uses first + 15 and 16 on its own row and first + 28
    // and 29 on the next.
    const int columns = segments + 1;
    auto addTriangle = [&m](uint32_t a, uint32_t b, uint32_t c) {
        const Vector3 &pa = m.vertices[a], &pb = m.vertices[b], &pc = m.vertices[c];
        // sin(pi) is not quite 0, so a pole's points lie a rounding error apart.
        auto same = [](const Vector3& p, const Vector3& q) {
            return Vector3::Distance(p, q) < 1e-6f;
        };
        if (same(pa, pb) || same(pb, pc) || same(pc, pa)) return;
        m.triangles.insert(m.triangles.end(), {a, b, c});
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const uint32_t i0 = U32(first + r * columns + s), i1 = i0 + 1;
            const uint32_t i2 = U32(first + (r + 1) * columns + s), i3 = i2 + 1;
            // The two triangles share the diagonal i1 to i2. Their winding need not be right here,
            // since BuildPrimitive ends with OrientTriangles.
            addTriangle(i0, i2, i1);
            addTriangle(i1, i2, i3);
        }
    }
}

// A surface of revolution around y: profile points (radius, y) with normals (radial, y).
struct ProfilePoint {
    // The normal's two parts may have any length, as AddLathe normalises the result; v goes into
    // the texture coordinate unchanged.
    float radius, y, normalRadial, normalY, v;
};
void AddLathe(Mesh& m, const std::vector<ProfilePoint>& profile, int segments) {
    // Taken before anything is added, so the grid's indices stay right when the mesh already holds
    // other parts.
    const size_t first = m.vertices.size();
    for (const ProfilePoint& p : profile) {
        // Runs up to and including segments: the last column lies where the first does but has u =
        // 1 instead of 0, which is the repeated seam.
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / segments;
            const float phi = u * 2.0f * Mathf::PI;
            const float cx = std::cos(phi), sz = std::sin(phi);
            m.vertices.push_back({p.radius * cx, p.y, p.radius * sz});
            m.normals.push_back(
                Vector3(p.normalRadial * cx, p.normalY, p.normalRadial * sz).normalized());
            // The texture's u runs against the angle, from 1 at the first column to 0 at the last.
            m.uv.push_back({1.0f - u, p.v});
        }
    }
    // Each profile point is one row, and n rows have n - 1 bands between them.
    StitchGrid(m, first, static_cast<int>(profile.size()) - 1, segments);
}

// Adds a rectangle with four vertices of its own, so its edges stay sharp beside other faces. The
// normal and up must be perpendicular unit vectors, or the rectangle is skewed or has the wrong
// size.
void AddQuadFace(Mesh& m, Vector3 normal, Vector3 up, Vector3 centre, Vector2 size) {
    // Right as seen from the front, looking along -normal in a left-handed world.
    const Vector3 right = Vector3::Cross(up, -normal);
    const Vector3 u = right * (size.x * 0.5f), v = up * (size.y * 0.5f);
    const uint32_t base = U32(m.vertices.size());
    // Corner order is bottom left, top left, top right, bottom right as seen from the front; the
    // texture coordinates and the two triangles below rely on it.
    m.vertices.insert(m.vertices.end(),
                      {centre - u - v, centre - u + v, centre + u + v, centre + u - v});
    m.uv.insert(m.uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    for (int i = 0; i < 4; ++i) m.normals.push_back(normal);
    m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Adds a fan around a centre vertex. The rim has its own vertices, not those of a cylinder's wall,
// because the normals differ there and sharing them would round off the edge.
void AddDisc(Mesh& m, float y, float radius, bool facingUp, int segments) {
    const Vector3 normal = facingUp ? Vector3::up() : Vector3::down();
    const uint32_t centre = U32(m.vertices.size());
    m.vertices.push_back({0, y, 0});
    m.normals.push_back(normal);
    m.uv.push_back({0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        const float phi = static_cast<float>(s) / segments * 2.0f * Mathf::PI;
        m.vertices.push_back({radius * std::cos(phi), y, radius * std::sin(phi)});
        m.normals.push_back(normal);
        m.uv.push_back({0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
    }
    for (int s = 0; s < segments; ++s) {
        // For 20 segments the rim has 21 vertices, so the last triangle, s = 19, uses centre + 20
        // and centre + 21. The winding is the same for both facings, and OrientTriangles later
        // turns the disc that needs it.
        m.triangles.insert(m.triangles.end(), {centre, centre + 1 + s, centre + 2 + s});
    }
}

// Each case only adds vertices, normals and triangles; winding and bounds are settled once at the
// end for all shapes. Cube, plane and quad have no curve to simplify, so coarse changes only their
// name.
std::shared_ptr<Mesh> BuildPrimitive(PrimitiveType type, bool coarse) {
    auto mesh = std::make_shared<Mesh>();
    Mesh& m = *mesh;
    // Segments around the axis: at a phone's resolution even a head-sized sphere close to the
    // camera shows no facets at 20 (a multiple of 4, so the shapes keep their exact unit
    // bounds); most built-in shapes are small clothing pieces and props. The coarse twin, for
    // shapes a few dozen pixels across, has 12, and half the rings.
    const int kSegments = coarse ? 12 : 20;
    switch (type) {
        case PrimitiveType::Cube: {
            m.name = "Cube";
            const Vector3 axes[6] = {Vector3::right(), Vector3::left(),    Vector3::up(),
                                     Vector3::down(),  Vector3::forward(), Vector3::back()};
            for (const Vector3& n : axes) {
                // The up vector must not be parallel to the normal: for the top and bottom faces a
                // cross product with Vector3::up() would be zero and the face would collapse to a
                // line.
                const Vector3 up = std::fabs(n.y) > 0.5f ? Vector3::forward() : Vector3::up();
                AddQuadFace(m, n, up, n * 0.5f, {1, 1});
            }
            break;
        }
        case PrimitiveType::Sphere: {
            m.name = "Sphere";
            std::vector<ProfilePoint> profile;
            const int kRings = coarse ? 6 : 12;  // even, so the equator is a row
            for (int r = 0; r <= kRings; ++r) {
                // The angle goes from 0 at the top pole to pi at the bottom one, so radius 0.5 *
                // sin and height 0.5 * cos trace a half circle. On a unit sphere the sine and
                // cosine are also the normal.
                const float theta = static_cast<float>(r) / kRings * Mathf::PI;
                const float s = std::sin(theta), c = std::cos(theta);
                profile.push_back(
                    {0.5f * s, 0.5f * c, s, c, 1.0f - static_cast<float>(r) / kRings});
            }
            AddLathe(m, profile, kSegments);
            break;
        }
        case PrimitiveType::Capsule: {
            m.name = "Capsule";
            std::vector<ProfilePoint> profile;
            const int kCapRings = coarse ? 3 : 6;
            // Both halves include the equator, once at y = 0.5 and once at y = -0.5. The band that
            // StitchGrid makes between those two rows is the straight wall, so it needs no code of
            // its own.
            for (int half = 0; half < 2; ++half) {
                for (int r = 0; r <= kCapRings; ++r) {
                    // Top cap from the pole down to the equator, then the bottom cap on down.
                    const float theta =
                        (static_cast<float>(r) / kCapRings + static_cast<float>(half)) * Mathf::PI *
                        0.5f;
                    const float s = std::sin(theta), c = std::cos(theta);
                    // The top half runs from y = 1 to 0.5 and the bottom half from -0.5 to -1, a
                    // total height of 2 with radius 0.5. The texture's v maps that height to 1
                    // down to 0.
                    const float y = (half == 0 ? 0.5f : -0.5f) + 0.5f * c;
                    profile.push_back({0.5f * s, y, s, c, (y + 1.0f) * 0.5f});
                }
            }
            AddLathe(m, profile, kSegments);
            break;
        }
        case PrimitiveType::Cylinder: {
            m.name = "Cylinder";
            // Two rows with purely radial normals form the wall; the discs then close it at y = 1
            // and y = -1.
            AddLathe(m, {{0.5f, 1.0f, 1, 0, 1}, {0.5f, -1.0f, 1, 0, 0}}, kSegments);
            AddDisc(m, 1.0f, 0.5f, true, kSegments);
            AddDisc(m, -1.0f, 0.5f, false, kSegments);
            break;
        }
        case PrimitiveType::Plane: {
            m.name = "Plane";
            // Ten cells a side over 10 units makes each cell 1 unit wide: 11 × 11 = 121 vertices
            // and 200 triangles.
            constexpr int kCells = 10;
            for (int r = 0; r <= kCells; ++r) {
                for (int c = 0; c <= kCells; ++c) {
                    const float u = static_cast<float>(c) / kCells,
                                v = static_cast<float>(r) / kCells;
                    m.vertices.push_back({(u - 0.5f) * 10.0f, 0, (v - 0.5f) * 10.0f});
                    m.normals.push_back(Vector3::up());
                    m.uv.push_back({u, v});
                }
            }
            StitchGrid(m, 0, kCells, kCells);
            break;
        }
        case PrimitiveType::Quad:
            m.name = "Quad";
            AddQuadFace(m, Vector3::back(), Vector3::up(), Vector3::zero(), {1, 1});
            break;
    }
    if (coarse) m.name += " (coarse)";
    // Must run after the last vertices and normals are in, because it derives each triangle's
    // direction from them.
    OrientTriangles(m);
    m.RecalculateBounds();
    return mesh;
}

}  // namespace

Mesh::~Mesh() {
    ReleaseGl();
}

// Copies the CPU data but no GL names: two meshes holding the same names would both delete them.
// Asking other for bounds() refreshes them first if they are out of date.
Mesh::Mesh(const Mesh& other)
    : name(other.name),
      vertices(other.vertices),
      normals(other.normals),
      uv(other.uv),
      colors(other.colors),
      triangles(other.triangles),
      boneWeights(other.boneWeights),
      bindposes(other.bindposes),
      bounds_(other.bounds()),
      dynamic_(other.dynamic_) {}

// This mesh keeps its own GL objects and its own dynamic flag; changed_ makes the next Bind upload
// the new data into them.
Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    name = other.name;
    vertices = other.vertices;
    normals = other.normals;
    uv = other.uv;
    colors = other.colors;
    triangles = other.triangles;
    boneWeights = other.boneWeights;
    bindposes = other.bindposes;
    bounds_ = other.bounds();
    boundsDirty_ = false;
    changed_ = true;
    return *this;
}

// Takes effect at the next Upload, which then allocates spare room, refills buffers in place and
// keeps the staging memory.
void Mesh::MarkDynamic() {
    dynamic_ = true;
}

// The GL objects and the dynamic flag survive, and the emptied vectors keep their capacity, so a
// mesh refilled each frame can avoid new allocations. Until it is refilled, Bind returns false.
void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
    boneWeights.clear();
    bindposes.clear();
    bounds_ = Bounds();
    boundsDirty_ = false;
    changed_ = true;
}

// Smooths across triangles that share a vertex index. Where positions are repeated under different
// indices, each copy gets its own normal and the edge stays hard.
void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3::zero());
    const size_t n = vertices.size();
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const uint32_t idx[3] = {triangles[t], triangles[t + 1], triangles[t + 2]};
        // A triangle with an index past the vertices is skipped, since reading its corners would
        // run off the array.
        if (idx[0] >= n || idx[1] >= n || idx[2] >= n) continue;
        const Vector3 face =
            Vector3::Cross(vertices[idx[1]] - vertices[idx[0]], vertices[idx[2]] - vertices[idx[0]])
                .normalized();
        // Each face counts by its angle at the corner: a corner's normal then does not depend
        // on how its faces happen to be split into triangles.
        for (int k = 0; k < 3; ++k) {
            const Vector3& p = vertices[idx[k]];
            // A square's corner cut by a diagonal gets 45 + 45 degrees from its two triangles, the
            // same 90 as a corner left whole. The angle's unit does not matter, because the sum is
            // normalised below.
            const float angle =
                Vector3::Angle(vertices[idx[(k + 1) % 3]] - p, vertices[idx[(k + 2) % 3]] - p);
            normals[idx[k]] += face * angle;
        }
    }
    for (Vector3& normal : normals) normal = normal.normalized();
    changed_ = true;
}

void Mesh::RecalculateBounds() {
    ComputeBounds();
}

// Recomputes only when marked out of date. The reference is to this mesh's own member, so its
// value changes with later recalculations.
const Bounds& Mesh::bounds() const {
    if (boundsDirty_) ComputeBounds();
    return bounds_;
}

void Mesh::ComputeBounds() const {
    boundsDirty_ = false;
    if (vertices.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starts from a real vertex: starting from zero would stretch the box to the origin for a mesh
    // that lies away from it.
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const Vector3& v : vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

// Adds a transformed copy of source behind the existing geometry, so many small meshes can be
// merged into one. source must be a different mesh, as its arrays are read while this one's grow.
void Mesh::AppendTransformed(const Mesh& source, const Matrix4x4& transform, const Color& tint) {
    const size_t n = vertices.size();
    // Fills gaps left by earlier content, so that each of these arrays again has one entry per
    // vertex. Upload leaves out an array of any other length.
    normals.resize(n, Vector3::up());
    uv.resize(n);
    colors.resize(n, Color::white());
    // Normals need this matrix to stay perpendicular under uneven scale: if x is stretched by 2, a
    // normal's x part must be halved, not doubled. Normalising afterwards removes the change of
    // length.
    Matrix4x4 normalMatrix;  // the transpose of the inverse
    const Matrix4x4 inverse = transform.inverse();
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) normalMatrix(r, c) = inverse(c, r);
    }
    const Matrix4x4& m = transform;
    // Determinant of the upper 3 × 3 part. It is negative when the transform mirrors, for example
    // -1 for a scale of (-1, 1, 1).
    const float determinant = m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) -
                              m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
                              m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
    const bool hasNormals = source.normals.size() == source.vertices.size();
    const bool hasUv = source.uv.size() == source.vertices.size();
    const bool hasColors = source.colors.size() == source.vertices.size();
    for (size_t v = 0; v < source.vertices.size(); ++v) {
        vertices.push_back(m.MultiplyPoint3x4(source.vertices[v]));
        normals.push_back(hasNormals ? normalMatrix.MultiplyVector(source.normals[v]).normalized()
                                     : Vector3::up());
        uv.push_back(hasUv ? source.uv[v] : Vector2());
        colors.push_back(hasColors ? tint * source.colors[v] : tint);
    }
    // The source's indices start at 0, so they are shifted by the vertex count from before the
    // append: with 24 vertices already present, source vertex 0 is now 24.
    const uint32_t base = static_cast<uint32_t>(n);
    // A mirror reverses the winding, so the second and third corners trade places to keep the
    // front side in front.
    const bool mirrored = determinant < 0;
    for (size_t i = 0; i + 2 < source.triangles.size(); i += 3) {
        triangles.push_back(base + source.triangles[i]);
        triangles.push_back(base + source.triangles[mirrored ? i + 2 : i + 1]);
        triangles.push_back(base + source.triangles[mirrored ? i + 1 : i + 2]);
    }
    MarkChanged();
}

// Guards the GPU from reading past the vertex buffer. It scans all the indices, so Bind calls it
// only when an upload is due.
bool Mesh::IsValid() const {
    if (triangles.size() < 3 || vertices.empty()) return false;
    const size_t n = vertices.size();
    return std::all_of(triangles.begin(), triangles.end(), [n](uint32_t i) { return i < n; });
}

// The caller gets a copy it may edit; the cached shape behind it stays as it is for others.
std::shared_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type) {
    return std::make_shared<Mesh>(*SharedPrimitive(type));
}

const std::shared_ptr<Mesh>& Mesh::SharedPrimitive(PrimitiveType type, MeshDetail detail) {
    // Six shapes with two detail levels each. Full detail takes the even slot and coarse the odd
    // one after it, so a shape with value 1 uses slots 2 and 3. A new shape needs a larger array.
    static std::array<std::shared_ptr<Mesh>, 12> cache;
    const bool coarse = detail == MeshDetail::Coarse;
    std::shared_ptr<Mesh>& slot = cache[static_cast<size_t>(type) * 2 + (coarse ? 1 : 0)];
    if (!slot) slot = BuildPrimitive(type, coarse);
    return slot;
}

// Compares addresses, not contents: only the shared primitive itself has a twin, and a copy from
// CreatePrimitive gives null. The result belongs to the static cache, so the caller must not
// delete it.
const Mesh* Mesh::CoarseTwin(const Mesh* mesh) {
    if (!mesh) return nullptr;
    for (PrimitiveType type :
         {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder}) {
        if (mesh == SharedPrimitive(type).get())
            return SharedPrimitive(type, MeshDetail::Coarse).get();
    }
    return nullptr;
}

// Reads line by line and stops with null at the first malformed v, vt, vn or f line. Lines of
// other kinds, such as comments and material names, are passed over.
std::shared_ptr<Mesh> Mesh::LoadObj(const std::filesystem::path& file) {
    std::string error;
    const std::optional<std::string> text = ContentFile::ReadText(file, &error);
    if (!text) {
        Log::Error(kTag, file.string() + ": cannot open the model (" + error + ")");
        return nullptr;
    }
    std::vector<Vector3> positions, fileNormals;
    std::vector<Vector2> uvs;
    // Lets faces share vertices. Two corners written 1/1/1 become one vertex, while 1/1/1 and
    // 1/1/2 become two, because a GPU vertex has a single index for all its attributes.
    std::map<std::tuple<int, int, int>, uint32_t> corners;  // (v, vt, vn) → vertex
    auto mesh = std::make_shared<Mesh>();
    bool anyNormals = false;
    int lineNumber = 0;
    // Captures lineNumber by reference, so a message names the line being read. Returning nullptr
    // lets callers write it as their own return value.
    auto fail = [&](const std::string& what) {
        Log::Error(kTag, file.string() + ":" + std::to_string(lineNumber) + ": " + what);
        return nullptr;
    };
    // `count` numbers from the words after the line's kind, read as the engine reads every
    // number in text (never by the locale).
    auto numbers = [](const std::vector<std::string_view>& words, size_t count, float* out) {
        // The extra word is the line's kind. Surplus numbers are ignored, such as a fourth
        // coordinate on a vertex.
        if (words.size() < count + 1) return false;
        for (size_t i = 0; i < count; ++i) {
            const std::optional<float> value = NumberText::ParseFloat(words[i + 1]);
            if (!value) return false;
            out[i] = *value;
        }
        return true;
    };
    std::string_view rest = *text;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // A last line without a newline leaves rest empty, which ends the loop after that line is
        // handled.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        ++lineNumber;
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) continue;
        const std::string_view kind = words[0];
        if (kind == "v") {
            float p[3];
            if (!numbers(words, 3, p)) return fail("a vertex needs three numbers");
            positions.push_back({-p[0], p[1], p[2]});  // right-handed file → our left-handed world
        } else if (kind == "vt") {
            float t[2];
            if (!numbers(words, 2, t)) return fail("a texture coordinate needs two numbers");
            uvs.push_back({t[0], t[1]});
        } else if (kind == "vn") {
            float n[3];
            if (!numbers(words, 3, n)) return fail("a normal needs three numbers");
            fileNormals.push_back({-n[0], n[1], n[2]});
        } else if (kind == "f") {
            std::vector<uint32_t> polygon;
            for (size_t w = 1; w < words.size(); ++w) {
                const std::string corner(words[w]);
                // "v", "v/vt", "v//vn" or "v/vt/vn"; an empty part is 0 (none).
                int idx[3] = {0, 0, 0};
                std::string_view parts = words[w];
                bool bad = false;
                // For 7//3 the first part gives 7, the empty middle leaves 0 and the last gives 3,
                // so idx is {7, 0, 3}. Only the position may not be empty.
                for (int k = 0; k < 3 && !bad; ++k) {
                    const size_t slash = parts.find('/');
                    const std::string_view part = parts.substr(0, slash);
                    if (!part.empty()) {
                        const std::optional<int> value = NumberText::ParseInt(part);
                        bad = !value;
                        idx[k] = value.value_or(0);
                    } else {
                        bad = k == 0;
                    }
                    if (slash == std::string_view::npos) break;
                    parts = parts.substr(slash + 1);
                    bad = bad || k == 2;  // a fourth part
                }
                if (bad) return fail("bad face corner '" + corner + "'");
                // Negative indices count back from the latest element.
                const int counts[3] = {static_cast<int>(positions.size()),
                                       static_cast<int>(uvs.size()),
                                       static_cast<int>(fileNormals.size())};
                for (int k = 0; k < 3; ++k) {
                    // With 10 positions read so far, -1 becomes 10 and -10 becomes 1. Resolving
                    // this before the map lookup lets both spellings of an element share one
                    // vertex.
                    if (idx[k] < 0) idx[k] = counts[k] + idx[k] + 1;
                    // File indices start at 1. For the position 0 is refused, while for the other
                    // two it stands for an absent part.
                    if (idx[k] > counts[k] || (k == 0 && idx[k] < 1)) {
                        return fail("face corner '" + corner + "' points past the data");
                    }
                }
                // The current vertex count is the index the new vertex will have, so the
                // push_backs below must follow at once and only when the key was new.
                auto [it, added] =
                    corners.try_emplace({idx[0], idx[1], idx[2]}, U32(mesh->vertices.size()));
                if (added) {
                    mesh->vertices.push_back(positions[idx[0] - 1]);
                    mesh->uv.push_back(idx[1] > 0 ? uvs[idx[1] - 1] : Vector2());
                    mesh->normals.push_back(idx[2] > 0 ? fileNormals[idx[2] - 1] : Vector3());
                    anyNormals = anyNormals || idx[2] > 0;
                }
                polygon.push_back(it->second);
            }
            if (polygon.size() < 3) return fail("a face needs three corners");
            // Fan, with the order reversed: the mirror of x turned the file's winding round.
            for (size_t k = 1; k + 1 < polygon.size(); ++k) {
                // A quad with corners 0, 1, 2, 3 gives the triangles (0, 2, 1) and (0, 3, 2).
                mesh->triangles.insert(mesh->triangles.end(),
                                       {polygon[0], polygon[k + 1], polygon[k]});
            }
        }
    }
    if (mesh->triangles.empty()) {
        Log::Error(kTag, file.string() + ": the model has no faces");
        return nullptr;
    }
    // Runs only when no corner named a normal, since it overwrites the whole array.
    if (!anyNormals) mesh->RecalculateNormals();
    // Without any vt lines the array holds only zeros. Emptying it keeps it out of the vertex
    // buffer, and Bind supplies the same (0, 0) as a constant.
    if (uvs.empty()) mesh->uv.clear();
    mesh->RecalculateBounds();
    mesh->name = file.stem().string();
    return mesh;
}

// Deletes the names only if they were made in the context that is current now; in another context
// the same numbers could belong to other objects. The members are zeroed in either case, so a
// second call does nothing.
void Mesh::ReleaseGl() const {
    if (vao_ != 0 && HasCurrentGlContext() && generation_ == GlContextGeneration()) {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ibo_);
    }
    vao_ = vbo_ = ibo_ = 0;
    vboBytes_ = iboBytes_ = 0;
}

// Called by Bind, which has already checked the indices. It needs a current context and leaves the
// vertex array bound.
void Mesh::Upload() const {
    const size_t n = vertices.size();
    uint32_t layout = 0;
    if (normals.size() == n) layout |= kNormals;
    if (uv.size() == n) layout |= kUv;
    if (colors.size() == n) layout |= kColors;
    if (boneWeights.size() == n) layout |= kBones;
    // Counted in floats, not bytes. Positions, normals and texture coordinates make 3 + 3 + 2 = 8
    // floats, or 32 bytes a vertex; with all the arrays present it is 20 floats, or 80 bytes.
    const size_t stride = 3 + ((layout & kNormals) ? 3 : 0) + ((layout & kUv) ? 2 : 0) +
                          ((layout & kColors) ? 4 : 0) + ((layout & kBones) ? 8 : 0);
    staging_.resize(n * stride);
    float* out = staging_.data();
    for (size_t i = 0; i < n; ++i) {
        *out++ = vertices[i].x, *out++ = vertices[i].y, *out++ = vertices[i].z;
        if (layout & kNormals) *out++ = normals[i].x, *out++ = normals[i].y, *out++ = normals[i].z;
        if (layout & kUv) *out++ = uv[i].x, *out++ = uv[i].y;
        if (layout & kColors) {
            *out++ = colors[i].r, *out++ = colors[i].g, *out++ = colors[i].b, *out++ = colors[i].a;
        }
        if (layout & kBones) {
            // Bone indices travel as floats because the buffer is declared as GL_FLOAT throughout.
            for (int k = 0; k < 4; ++k) *out++ = static_cast<float>(boneWeights[i].boneIndex[k]);
            for (int k = 0; k < 4; ++k) *out++ = boneWeights[i].weight[k];
        }
    }

    const bool fresh = vao_ == 0;
    if (fresh) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        generation_ = GlContextGeneration();
    }
    // Bound before the buffers because the vertex array records the index buffer and the attribute
    // pointers; otherwise they would be recorded in whichever one was bound before.
    glBindVertexArray(vao_);
    const GLenum usage = dynamic_ ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    const size_t vertexBytes = staging_.size() * sizeof(float);
    const size_t indexBytes = triangles.size() * sizeof(uint32_t);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Refills the existing storage when the data fits. vboBytes_ is the allocated size, not the
    // used one: 1000 bytes of dynamic data reserve 1500, and later frames of up to 1500 reuse
    // them.
    if (dynamic_ && vertexBytes <= vboBytes_) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), staging_.data());
    } else {
        // Dynamic meshes grow with headroom so a strand that gains a few vertices refills in place.
        vboBytes_ = dynamic_ ? vertexBytes + vertexBytes / 2 : vertexBytes;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes_), nullptr, usage);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), staging_.data());
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    if (dynamic_ && indexBytes <= iboBytes_) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes),
                        triangles.data());
    } else {
        // The same growth rule as for vertices, tracked separately because the two counts change
        // independently.
        iboBytes_ = dynamic_ ? indexBytes + indexBytes / 2 : indexBytes;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(iboBytes_), nullptr, usage);
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes),
                        triangles.data());
    }
    // The vertex array remembers the attribute setup, and the buffer names do not change when
    // storage is reallocated, so it is repeated only for a new vertex array or a different set of
    // arrays.
    if (fresh || layout != layout_) {
        const GLsizei strideBytes = static_cast<GLsizei>(stride * sizeof(float));
        size_t offset = 0;
        // The calls below must follow the order in which the packing loop writes, because offset
        // moves on only for arrays that are present. With normals and colours but no texture
        // coordinates, colour starts at float 6, or byte 24.
        auto attribute = [&](VertexAttribute a, int size, bool present) {
            const GLuint location = static_cast<GLuint>(a);
            if (!present) {
                glDisableVertexAttribArray(location);
                return;
            }
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, strideBytes,
                                  reinterpret_cast<const void*>(offset * sizeof(float)));
            offset += static_cast<size_t>(size);
        };
        attribute(VertexAttribute::Position, 3, true);
        attribute(VertexAttribute::Normal, 3, layout & kNormals);
        attribute(VertexAttribute::Uv, 2, layout & kUv);
        attribute(VertexAttribute::Color, 4, layout & kColors);
        attribute(VertexAttribute::BoneIndices, 4, layout & kBones);
        attribute(VertexAttribute::BoneWeights, 4, layout & kBones);
        layout_ = layout;
    }
    indexCount_ = static_cast<int>(triangles.size());
    // A static mesh is rarely uploaded again, so its packed copy is freed; a dynamic one keeps the
    // memory for the next refill.
    if (!dynamic_) {
        staging_.clear();
        staging_.shrink_to_fit();
    }
    changed_ = false;
}

// Makes the mesh ready for DrawElements. False means there is nothing to draw, and the caller must
// then skip the draw.
bool Mesh::Bind() const {
    if (vao_ != 0 && generation_ != GlContextGeneration()) {
        // Forgotten without a delete call, since these numbers may already name other objects in
        // the new context.
        vao_ = vbo_ = ibo_ = 0;  // names of a context that is gone
        vboBytes_ = iboBytes_ = 0;
        changed_ = true;
    }
    if (changed_ || vao_ == 0) {
        if (!IsValid()) {
            // changed_ stays set, so each later Bind checks again and the mesh appears once its
            // data has become valid.
            indexCount_ = 0;
            return false;
        }
        Upload();
    } else {
        glBindVertexArray(vao_);
    }
    if (indexCount_ == 0) return false;
    // Attributes the mesh lacks read these constants (generic attribute values are context
    // state, so they are set at every bind).
    if (!(layout_ & kNormals))
        glVertexAttrib3f(static_cast<GLuint>(VertexAttribute::Normal), 0, 1, 0);
    if (!(layout_ & kUv)) glVertexAttrib2f(static_cast<GLuint>(VertexAttribute::Uv), 0, 0);
    if (!(layout_ & kColors))
        glVertexAttrib4f(static_cast<GLuint>(VertexAttribute::Color), 1, 1, 1, 1);
    // Bone 0 with weight 1 and the rest 0, so the weights still add up to one.
    if (!(layout_ & kBones)) {
        glVertexAttrib4f(static_cast<GLuint>(VertexAttribute::BoneIndices), 0, 0, 0, 0);
        glVertexAttrib4f(static_cast<GLuint>(VertexAttribute::BoneWeights), 1, 0, 0, 0);
    }
    return true;
}

void Mesh::DrawElements() const {
    // Call only after Bind returned true: the indices come from the bound vertex array, and the
    // null pointer is an offset of 0 into its index buffer.
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
    // Three indices make a triangle, so 36 are counted as 12.
    RenderStats::CountDraw(indexCount_ / 3);
}

}  // namespace engine
