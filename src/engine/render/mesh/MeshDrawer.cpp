/*
 * Collects the meshes of a frame between Begin and End, then draws them through OpenGL ES with as
 * few calls and state changes as it can. Simple solid meshes gather in flocks, which End turns
 * into instanced items; the others become items at once, with their pose stored as rows of a
 * shared list. End uploads the instances, sorts the items, merges equal posed figures into crowds,
 * plans a list of calls and replays it. Items keep pointers to their mesh and material, so both
 * must outlive End. The plan also tracks which material each program last received, so calls have
 * to be replayed in the order they were planned.
 */
#include "engine/render/mesh/MeshDrawer.h"

#include <GLES3/gl3.h>

#include <bit>
#include <cstring>
#include <type_traits>

#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/mesh/MeshBuilder.h"
#include "engine/render/mesh/Surface.h"

namespace {

// Must agree with the locations in the vertex shader: the matrix takes 6 to 9 and the colour 10.
constexpr GLuint InstanceLocation = 6;
// The texture of crowds' poses is this many rows wide (the shader divides by it with `& 1023` and `>> 10`), and sits
// on a unit of its own.
constexpr int PoseTextureWidth = 1024;
constexpr int PoseTextureUnit = 1;
// Follows the four programs 0 to 3, which are the combinations of instancing and fill.
constexpr int CrowdProgram = 4;
// Twenty floats make five columns, and each column takes one attribute location.
constexpr GLuint InstanceColumns = sizeof(MeshInstance) / sizeof(Vector4);
// Clears the carpets and tiles that lie on a floor.
constexpr float ShadowLift = 0.3f;
// Every pulse rate repeats after this many seconds, so the clock can wrap before a float loses its precision.
constexpr double PulsePeriod = 1 / MeshVertex::PulseRateStep;

// glm's zeroing constructors leave its vectors and matrices not trivially copyable in the language's terms; copying
// them as bytes holds as long as they stay plain numbers in a row.
static_assert(std::is_standard_layout_v<MeshInstance> && std::is_trivially_destructible_v<MeshInstance> &&
              std::is_standard_layout_v<Vector4> && std::is_trivially_destructible_v<Vector4>);

// As bytes: through the matrices' and colours' own copies, each instance's twenty numbers would move one at a time.
void Append(std::vector<MeshInstance>& to, std::span<const MeshInstance> from) {
    // `from` must not point into `to`, because growing the vector may move its storage before the
    // bytes are copied.
    const std::size_t at = to.size();
    to.resize(at + from.size());
    std::memcpy(to.data() + at, from.data(), from.size_bytes());
}

// A part's matrix comes as three rows, so vectors are multiplied from the left; part 2 starts at
// row 6. The length of the transformed normal tells the part's scale, and dividing the outline
// width by it keeps outlines equally thick on large and small parts. The pulse shows `color` at
// cycle 0 and `pulseColor` at 0.5, with a smooth passage between. A positive outline width
// replaces the lit colour by the plain tint. The result is multiplied by the tint's alpha as a
// whole, since the vertex colours are already premultiplied.
constexpr const char* VertexSource = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 normalAndLit;
layout(location = 2) in vec4 color;
layout(location = 3) in vec4 pulseColor;
layout(location = 4) in vec4 swellAndFill;
layout(location = 5) in vec4 partPaintPhaseRate;
#ifdef INSTANCED
layout(location = 6) in mat4 instanceMatrix;
layout(location = 10) in vec4 instanceColor;
#endif
uniform mat4 viewProjection;
uniform vec4 lights[5];  // direction and pulse clock, light, sky, equator, ground
#ifdef CROWD
uniform highp sampler2D poses;
uniform ivec2 crowd;  // the first row of the first member, and the rows of each
vec4 PoseRow(int row) {
    int at = crowd.x + gl_InstanceID * crowd.y + row;
    return texelFetch(poses, ivec2(at & 1023, at >> 10), 0);
}
#else
uniform vec4 pose[96];
vec4 PoseRow(int row) { return pose[row]; }
#endif
uniform vec4 paints[6];
uniform vec4 effects;  // fill, grey, outline width
out vec4 shade;
#ifdef FILL
out float unfilled;
#endif

void main() {
    int row = int(partPaintPhaseRate.x) * 3;
    mat3x4 part = mat3x4(PoseRow(row), PoseRow(row + 1), PoseRow(row + 2));
    vec3 world = vec4(position, 1.0) * part;
    vec3 normal = vec4(normalAndLit.xyz, 0.0) * part;
    vec4 tint = paints[int(partPaintPhaseRate.y)];
#ifdef INSTANCED
    world = (instanceMatrix * vec4(world, 1.0)).xyz;
    normal = mat3(instanceMatrix) * normal;
    tint *= instanceColor;
#endif
    float scale = max(length(normal), 1e-6);
    normal /= scale;
    world += vec4(swellAndFill.xyz, 0.0) * part * (effects.z / scale);
    // An outline stands back from the camera, so that it shows around the figure and not between its shapes.
    world += normalize(vec3(viewProjection[0].z, viewProjection[1].z, viewProjection[2].z)) * (effects.z * 6.0);
    gl_Position = viewProjection * vec4(world, 1.0);

    float cycle = fract(lights[0].w * partPaintPhaseRate.w + partPaintPhaseRate.z / 255.0);
    vec4 own = mix(pulseColor, color, smoothstep(0.1, 0.4, abs(cycle - 0.5)));
    vec3 light = mix(lights[3].rgb, normal.y > 0.0 ? lights[2].rgb : lights[4].rgb, abs(normal.y));
    light += lights[1].rgb * max(-dot(normal, lights[0].xyz), 0.0);
    vec3 lit = own.rgb * tint.rgb * mix(vec3(1.0), light, normalAndLit.w);
    lit = mix(lit, vec3(dot(lit, vec3(0.3, 0.55, 0.15))), effects.y);
    shade = (effects.z > 0.0 ? vec4(tint.rgb, 1.0) : vec4(lit, own.a)) * tint.a;
#ifdef FILL
    unfilled = swellAndFill.w - effects.x * 1.002 + 0.001;
#endif
})";

// The small margins in `unfilled` settle both ends: with fill 0, a place at 0 gives 0.001 and is
// discarded; with fill 1, a place at 1 gives -0.001 and is kept.
constexpr const char* FragmentSource = R"(
in vec4 shade;
#ifdef FILL
in float unfilled;
#endif
out vec4 result;

void main() {
#ifdef FILL
    if (unfilled > 0.0) discard;
#endif
    result = shade;
})";

// Each copy reads its own matrix and colour.
void EnableInstances() {
    // A divisor of 1 moves the attribute on once per instance instead of once per vertex. Where
    // the data lies is set later, by PointAtInstances.
    for (GLuint column = 0; column < InstanceColumns; ++column) {
        glEnableVertexAttribArray(InstanceLocation + column);
        glVertexAttribDivisor(InstanceLocation + column, 1);
    }
}

bool AnyFaded(std::span<const MeshInstance> instances) {
    return std::ranges::any_of(instances, [](const MeshInstance& each) { return each.color.a < 1; });
}

// Equal for materials that compare equal: a zero counts the same whatever its sign.
std::uint64_t LookOf(const Material& material) {
    // An FNV-1a hash that takes in a float's 32 bits at a time. Different materials may still
    // share a value, so GatherCrowds compares the materials as well. Whether an outline is shown
    // is left out, because AddItem hashes only materials without one.
    std::uint64_t look = 14695981039346656037u;
    const auto add = [&](float value) {
        // 0.0 and -0.0 compare equal but differ in their bits, so both go in as 0.
        look = (look ^ (value == 0 ? 0 : std::bit_cast<std::uint32_t>(value))) * 1099511628211u;
    };
    for (const Color& color : {material.color, material.skin, material.shirt, material.pants, material.hair,
                               material.accent, material.outlineColor}) {
        for (const float channel : {color.r, color.g, color.b, color.a}) add(channel);
    }
    for (const float value : {material.fill, material.grey, material.outlineWidth}) add(value);
    return look;
}

}  // namespace

// One variant of the mesh shader, with its uniform locations and a note of the material it was
// last given. OpenGL keeps uniforms with the program, so that note stays valid while other
// programs are in use, and from one frame to the next.
class MeshDrawer::Program {
public:
    explicit Program(const std::string& defines) : _shader("mesh", defines + VertexSource, defines + FragmentSource) {}

    void Use(const View& view) {
        const Illumination& lit = view.illumination;
        // The clock runs from 0 to 1 over the period and is reduced before it is narrowed to
        // float. A vertex whose rate is n steps goes through n whole cycles in that time, so the
        // wrap causes no jump in its pulse.
        const std::array lights{Vector4(lit.direction, std::fmod(view.time, PulsePeriod) / PulsePeriod),
                                lit.light.ToVector(), lit.sky.ToVector(), lit.equator.ToVector(),
                                lit.ground.ToVector()};
        _shader.Use();
        glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, &view.viewProjection[0].x);
        glUniform4fv(_lights, lights.size(), &lights[0].x);
        if (_poses >= 0) glUniform1i(_poses, PoseTextureUnit);
    }

    // The shader's array has 96 rows, which is room for 32 parts of three rows.
    void SetPose(const Vector4* rows, int count) const { glUniform4fv(_pose, count, &rows->x); }
    void SetCrowd(std::size_t firstRow, int rowsEach) const {
        glUniform2i(_crowd, static_cast<GLint>(firstRow), rowsEach);
    }

    // False when the last call used the same, which the program still has. Otherwise takes it as the last.
    bool Changes(const Material& material, bool outline) {
        // This is asked while planning, before anything is sent. Whoever gets true has to see that
        // the uniforms reach the program, or later calls will rely on values it does not have.
        if (_materialSet && _material == material && _outline == outline) return false;
        _materialSet = true;
        _material = material;
        _outline = outline;
        return true;
    }

    void Send(const MaterialUniforms& uniforms) const {
        glUniform4fv(_paints, uniforms.paints.size(), &uniforms.paints[0].r);
        glUniform4fv(_effects, 1, &uniforms.effects.x);
    }

private:
    // Has to stay declared ahead of the locations, which are looked up in it as the members are
    // initialised in order.
    Shader _shader;
    int _viewProjection = _shader.Uniform("viewProjection");
    int _lights = _shader.Uniform("lights");
    int _pose = _shader.Uniform("pose");
    int _poses = _shader.Uniform("poses");
    int _crowd = _shader.Uniform("crowd");
    int _paints = _shader.Uniform("paints");
    int _effects = _shader.Uniform("effects");
    bool _materialSet = false;
    Material _material;
    bool _outline = false;
};

MeshDrawer::MeshDrawer() = default;

// Both names stay 0 until a frame first needs them. Deleting them calls OpenGL, so its context
// must still be current here.
MeshDrawer::~MeshDrawer() {
    if (_instanceBuffer != 0) glDeleteBuffers(1, &_instanceBuffer);
    if (_poseTexture != 0) glDeleteTextures(1, &_poseTexture);
}

void MeshDrawer::Begin(const View& view) {
    _view = view;
    _forward = view.rotation * Math::Forward;
    // Resets the count but leaves the flocks in place, so that their lists of copies keep their
    // memory for this frame.
    _flockCount = 0;
    _shadows.clear();
    _items.clear();
    _rowCount = 0;
    _instances.clear();
}

// Measures the length along the camera's own up direction, so the view's tilt does not shorten it.
// Clip space is 2 units high, hence the halving: a difference of 0.1 at 1080 pixels gives 54.
// Without a known height the answer is infinity, and for a place behind the camera 0.
float MeshDrawer::PixelsAcross(Vector3 place, float length) const {
    if (_view.pixelHeight <= 0) return std::numeric_limits<float>::infinity();
    const Vector4 middle = _view.viewProjection * Vector4(place, 1);
    const Vector4 top = _view.viewProjection * Vector4(place + _view.rotation * Math::Up * length, 1);
    if (middle.w <= 0 || top.w <= 0) return 0;
    return std::abs(top.y / top.w - middle.y / middle.w) / 2 * _view.pixelHeight;
}

void MeshDrawer::Add(const Mesh& mesh, const Material& material, std::span<const Matrix> pose) {
    // `pose` needs at least one matrix even here, as a flock takes the first as the place of the
    // copy.
    if (JoinFlock(mesh, material, std::array{MeshInstance{pose[0]}})) return;
    Item& item = AddItem(mesh, material, pose);
    // The depth of the mesh's middle along the view direction. It is not measured from the camera,
    // but that shifts all such items alike and leaves their order as it is.
    item.distance = glm::dot(Vector3(pose[0] * Vector4(mesh.GetBounds().center, 1)), _forward);
    item.mirrored = glm::determinant(glm::mat3(pose[0])) < 0;
}

// Returns three rows per part for the caller to fill, with the root's already written, or an empty
// span when the mesh joined a flock and needs none. The other rows may hold values from an earlier
// frame. The span points into `_rows`, which may move when the next item is added, so it has to be
// filled before that.
std::span<Vector4> MeshDrawer::AddPose(const Mesh& mesh, const Material& material, const Matrix& root) {
    if (JoinFlock(mesh, material, std::array{MeshInstance{root}})) return {};
    const std::size_t parts = mesh.Parts().size();
    Item& item = AddItem(mesh, material, parts);
    item.distance = glm::dot(Vector3(root * Vector4(mesh.GetBounds().center, 1)), _forward);
    item.mirrored = glm::determinant(glm::mat3(root)) < 0;
    const std::span<Vector4> rows = std::span(_rows).subspan(item.firstRow, parts * 3);
    // Matrices are stored by column, so a row gathers one component of each. The fourth row is
    // left out, being 0, 0, 0, 1 for a placement.
    rows[0] = {root[0].x, root[1].x, root[2].x, root[3].x};
    rows[1] = {root[0].y, root[1].y, root[2].y, root[3].y};
    rows[2] = {root[0].z, root[1].z, root[2].z, root[3].z};
    return rows;
}

void MeshDrawer::AddInstances(const Mesh& mesh, const Material& material, std::span<const MeshInstance> instances) {
    // Both ways onward read the first instance, so an empty list must stop here.
    if (!instances.empty() && !JoinFlock(mesh, material, instances)) QueueInstances(mesh, material, instances);
}

// Gathers copies with the same mesh, material and handedness for a single instanced call. It turns
// away whatever needs more than one solid pass in any order: several parts, blended triangles,
// fading, outlines or a fill. On false nothing has changed, and the caller has to queue the mesh
// itself.
bool MeshDrawer::JoinFlock(const Mesh& mesh, const Material& material, std::span<const MeshInstance> copies) {
    const MeshData& data = mesh.Data();
    if (data.parts.size() > 1 || !data.blended.empty() || mesh.HasFill() || material.showOutline ||
        material.color.a < 1 || AnyFaded(copies))
        return false;

    // The first copy speaks for all of them, since one call has one winding; the copies of one
    // call must not mix mirrored and plain matrices.
    const bool mirrored = glm::determinant(glm::mat3(copies[0].matrix)) < 0;
    const auto inUse = std::span(_flocks).first(_flockCount);
    const std::size_t index =
        std::ranges::find_if(inUse,
                             [&](const Flock& flock) {
                                 return flock.mesh == &mesh && flock.mirrored == mirrored && flock.material == material;
                             }) -
        inUse.begin();
    // With no match, the index equals the number in use. That is either a spare flock from an
    // earlier frame, which is taken over below, or the end of the list, where a new one is made.
    if (index == _flocks.size()) _flocks.emplace_back();
    Flock& flock = _flocks[index];
    if (index == _flockCount) {
        ++_flockCount;
        flock.mesh = &mesh;
        flock.material = material;
        flock.mirrored = mirrored;
        flock.copies.clear();
    }
    // Most come one at a time, from a figure of its own.
    if (copies.size() == 1) {
        flock.copies.push_back(copies[0]);
    } else {
        Append(flock.copies, copies);
    }
    return true;
}

void MeshDrawer::QueueInstances(const Mesh& mesh, const Material& material, std::span<const MeshInstance> instances) {
    PoseRoom pose;
    // The root is the identity because the instances' own matrices do the placing. All of them
    // share this one pose.
    mesh.RestPose(Matrix(1), _view.time, pose.First(mesh.Parts().size()));
    Item& item = AddItem(mesh, material, pose.First(mesh.Parts().size()));
    // Has to be read before the instances are appended below, while the size is still the index of
    // the first.
    item.firstInstance = _instances.size();
    item.instances = static_cast<int>(instances.size());
    // The batch is sorted as a whole by the place of its first instance; the instances are not
    // sorted among themselves.
    item.distance = glm::dot(Vector3(instances[0].matrix[3]), _forward);
    item.mirrored = glm::determinant(glm::mat3(instances[0].matrix)) < 0;
    item.translucent |= AnyFaded(instances);
    Append(_instances, instances);
}

void MeshDrawer::AddShadow(Vector3 position, float radius, float strength) {
    // Math::Compose(lifted, {}, Vector3(radius)) to the bit, without turning an unturned basis into one.
    const Vector3 lifted = position + Math::Up * ShadowLift;
    // Fills the diagonal with the radius, including the last element, which the next line replaces
    // with 1.
    Matrix placed(radius);
    placed[3] = Vector4(lifted, 1);
    _shadows.push_back({placed, Color{}.WithAlpha(strength)});
}

void MeshDrawer::QueueShadows() {
    if (_shadows.empty()) return;
    if (!_shadowMesh) {
        MeshBuilder builder;
        // An alpha of 0.5 puts all its triangles in the blended list, so shadows have no solid
        // part that could write depth. The mesh is built for the first shadow and then kept.
        builder.Add(Surface::Glow(1, 0.5f, {.sides = 8}), {.color = {0.03f, 0, 0.08f, 0.5f}, .finish = Finish::Neon});
        _shadowMesh = std::make_unique<Mesh>(builder.Take());
    }
    QueueInstances(*_shadowMesh, _shadowMaterial, _shadows);
    // Under everything else that is blended.
    _items.back().distance = std::numeric_limits<float>::max();
}

MeshDrawer::Item& MeshDrawer::AddItem(const Mesh& mesh, const Material& material, std::size_t parts) {
    Item& item = _items.emplace_back(Item{&mesh, &material, _rowCount});
    item.parts = static_cast<int>(parts);
    item.translucent = material.color.a < 1;
    // A crowd's program has neither fill nor instance colours, and a mesh of one part has the
    // flocks instead.
    item.crowdable = parts > 1 && !mesh.HasFill() && !material.showOutline;
    if (item.crowdable) item.look = LookOf(material);
    // The list only grows, so that it is cleared only where it never held rows before.
    _rowCount += parts * 3;
    // At least doubles, so that a growing frame seldom copies the list. Growth moves the rows,
    // which is why items hold an index and not a pointer.
    if (_rows.size() < _rowCount) _rows.resize(std::max(_rowCount, _rows.size() * 2));
    return item;
}

MeshDrawer::Item& MeshDrawer::AddItem(const Mesh& mesh, const Material& material, std::span<const Matrix> pose) {
    const std::span<const Matrix> parts = pose.first(mesh.Parts().size());
    Item& item = AddItem(mesh, material, parts.size());
    // Taken after the item is added, since adding it may have moved the rows.
    Vector4* rows = _rows.data() + item.firstRow;
    for (const Matrix& matrix : parts) {
        for (int row = 0; row < 3; ++row) *rows++ = {matrix[0][row], matrix[1][row], matrix[2][row], matrix[3][row]};
    }
    return item;
}

void MeshDrawer::End(RenderStats& stats) {
    // Flocks and shadows become items here, so this has to precede both the upload of the
    // instances and the sort.
    for (const Flock& flock : std::span(_flocks).first(_flockCount))
        QueueInstances(*flock.mesh, flock.material, flock.copies);
    QueueShadows();
    if (!_instances.empty()) {
        if (_instanceBuffer == 0) glGenBuffers(1, &_instanceBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
        glBufferData(GL_ARRAY_BUFFER, std::span(_instances).size_bytes(), _instances.data(), GL_STREAM_DRAW);
    }
    // Nearest first, so that near surfaces can hide far ones before those are shaded. The sort is
    // not stable, so equal distances are settled by the first row, which follows the order of
    // adding and keeps overlapping shapes from flickering between frames.
    std::ranges::sort(_items, {}, [](const Item& item) { return std::pair(item.distance, item.firstRow); });
    GatherCrowds();
    UploadCrowdPoses();
    Plan(stats);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    Replay();

    // Replay leaves depth writes off, and clearing the depth buffer would have no effect while
    // they are.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

bool MeshDrawer::CanJoinCrowd(const Item& item) { return item.crowdable && item.instances == 0 && !item.translucent; }

// Works in three steps: count the members of each crowd, give every crowd of two or more a run of
// rows, then copy the poses there. The counts must be complete before any run can be placed.
void MeshDrawer::GatherCrowds() {
    _crowds.clear();
    for (Item& item : _items) {
        item.crowd = -1;
        if (!CanJoinCrowd(item)) continue;
        // The hash rules out most others cheaply; the full comparison then guards against two
        // materials that share a hash.
        const auto same = [&](const Crowd& crowd) {
            return crowd.mesh == item.mesh && crowd.look == item.look && crowd.mirrored == item.mirrored &&
                   (crowd.material == item.material || *crowd.material == *item.material);
        };
        auto crowd = std::ranges::find_if(_crowds, same);
        if (crowd == _crowds.end())
            crowd = _crowds.insert(crowd, {item.mesh, item.material, item.look, item.mirrored, item.parts});
        ++crowd->members;
        item.crowd = static_cast<int>(crowd - _crowds.begin());
    }

    std::size_t rows = 0;
    for (Crowd& crowd : _crowds) {
        crowd.firstRow = rows;
        if (crowd.members > 1) rows += static_cast<std::size_t>(crowd.members * crowd.parts) * 3;
    }
    // Whole rows of the texture, so that it is sent in one piece. What the last frame left in the rows is written over
    // wherever a member reads, and the rest pads the texture's last row unread: clearing it would cost every frame.
    _crowdRows.resize((rows + PoseTextureWidth - 1) / PoseTextureWidth * PoseTextureWidth);
    for (Item& item : _items) {
        if (item.crowd < 0) continue;
        Crowd& crowd = _crowds[item.crowd];
        // A lone figure gains nothing from the texture, so it goes back to being drawn with its
        // pose as uniforms.
        if (crowd.members < 2) {
            item.crowd = -1;
            continue;
        }
        const auto count = static_cast<std::size_t>(crowd.parts) * 3;
        // With a first row of 60 and 5 parts, the third member lands at 60 + 2 * 15 = 90. The
        // order of copying gives each member its instance number.
        const std::size_t at = crowd.firstRow + static_cast<std::size_t>(crowd.placed++) * count;
        // As bytes, as the instances are appended.
        std::memcpy(_crowdRows.data() + at, _rows.data() + item.firstRow, count * sizeof(Vector4));
    }
}

void MeshDrawer::UploadCrowdPoses() {
    if (_crowdRows.empty()) return;
    const int height = static_cast<int>(_crowdRows.size() / PoseTextureWidth);
    // Works on the pose unit and then returns to unit 0, so the texture bound there is left alone.
    glActiveTexture(GL_TEXTURE0 + PoseTextureUnit);
    if (_poseTexture == 0) {
        glGenTextures(1, &_poseTexture);
        glBindTexture(GL_TEXTURE_2D, _poseTexture);
        // Read by texel, never filtered.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    glBindTexture(GL_TEXTURE_2D, _poseTexture);
    if (height > _poseTextureHeight) {
        // Rounds up to a power of two, so 5 lines allocate 8 and a slowly growing crowd does not
        // reallocate each frame. The texture does not shrink again.
        _poseTextureHeight = static_cast<int>(std::bit_ceil(static_cast<unsigned>(height)));
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, PoseTextureWidth, _poseTextureHeight, 0, GL_RGBA, GL_FLOAT, nullptr);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, PoseTextureWidth, height, GL_RGBA, GL_FLOAT, _crowdRows.data());
    glActiveTexture(GL_TEXTURE0);
}

// Lists solid calls from near to far, then blended ones from far to near, as blending needs what
// lies behind to be there already. A crowd is drawn once, at the turn of its nearest member.
void MeshDrawer::Plan(RenderStats& stats) {
    _calls.clear();
    _uniforms.clear();
    for (Crowd& crowd : _crowds) crowd.planned = false;
    for (const Item& item : _items) {
        if (item.translucent) continue;
        if (item.crowd < 0) {
            Plan(item, Layer::Solid, false, stats);
        } else if (Crowd& crowd = _crowds[item.crowd]; !std::exchange(crowd.planned, true)) {
            Plan(item, Layer::Solid, false, stats, &crowd);
        }
    }
    _firstBlended = _calls.size();
    for (auto item = _items.rbegin(); item != _items.rend(); ++item) {
        const Material& material = *item->material;
        if (material.color.a <= 0) continue;
        // A see-through figure writes depth with its solid shapes, so that its own farther shapes
        // do not show through the nearer ones drawn after them.
        if (item->translucent) Plan(*item, Layer::Solid, true, stats);
        if (material.showOutline) Plan(*item, Layer::Outline, false, stats);
        // Crowds merge the solid layer alone; blended triangles are planned item by item to keep
        // their order by distance.
        Plan(*item, Layer::Blended, false, stats);
    }
}

void MeshDrawer::Plan(const Item& item, Layer layer, bool writesDepth, RenderStats& stats, const Crowd* crowd) {
    const MeshData& data = item.mesh->Data();
    const auto count = static_cast<int>(layer == Layer::Blended ? data.blended.size() : data.solid.size());
    if (count == 0) return;

    const bool instanced = item.instances > 0;
    // Instancing adds 1 and a fill adds 2, so an instanced mesh with a fill uses program 3.
    const int index = crowd ? CrowdProgram : instanced + 2 * item.mesh->HasFill();
    const int instances = crowd ? crowd->members : item.instances;
    const Material& material = *item.material;
    const bool outline = layer == Layer::Outline;
    int uniforms = -1;
    if (ProgramFor(index).Changes(material, outline)) {
        uniforms = static_cast<int>(_uniforms.size());
        MaterialUniforms& sent = _uniforms.emplace_back(material.Paints());
        // All paints become the outline's colour, so the paint index of a vertex no longer
        // matters. The outline fades along with the material.
        if (outline) sent.paints.fill(material.outlineColor.WithAlpha(material.outlineColor.a * material.color.a));
        sent.effects = {Math::Clamp01(material.fill), material.grey, outline ? material.outlineWidth : 0, 0};
    }
    // A null pose marks a crowd, and `firstInstance` then holds its first row in the texture.
    // Blended indices lie behind the solid ones in the index buffer: after 300 solid indices of 4
    // bytes they start at byte 1200. Pointers into `_rows` hold because no more items are added
    // this frame.
    _calls.push_back({
        .pose = crowd ? nullptr : _rows.data() + item.firstRow,
        .start = reinterpret_cast<const void*>(layer == Layer::Blended ? std::span(data.solid).size_bytes() : 0),
        .firstInstance = crowd ? crowd->firstRow : item.firstInstance,
        .poseRows = static_cast<int>(data.parts.size() * 3),
        .count = count,
        .instances = instances,
        .uniforms = uniforms,
        .vertexArray = instanced ? item.mesh->VertexArray(EnableInstances) : item.mesh->VertexArray(),
        .program = static_cast<std::uint8_t>(index),
        // The outline is the inside of a swollen copy.
        .reversed = (item.mirrored != _view.upsideDown) != outline,
        .writesDepth = writesDepth,
    });
    ++stats.drawCalls;
    // Calls without instancing carry 0 instances but still draw once.
    stats.triangles += count / 3 * std::max(instances, 1);
}

void MeshDrawer::Replay() {
    // Other drawing may have come between, so the first call sets all that its program needs.
    const Program* current = nullptr;
    bool posesBound = false;
    // Goes one step past the last call, so that the switch to blending happens even when no
    // blended call follows.
    for (std::size_t i = 0; i <= _calls.size(); ++i) {
        if (i == _firstBlended) {
            glEnable(GL_BLEND);
            // Colours arrive premultiplied, so the source is added whole. A Light finish has alpha
            // 0 and thus leaves all of the background under it.
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        if (i == _calls.size()) break;
        const Call& call = _calls[i];
        Program& program = *_programs[call.program];
        if (&program != current) program.Use(_view);
        current = &program;
        if (call.writesDepth) glDepthMask(GL_TRUE);
        if (call.pose) {
            program.SetPose(call.pose, call.poseRows);
        } else {
            // Bound once per replay, at the first crowd, because other drawing may have used the
            // unit since the last frame.
            if (!std::exchange(posesBound, true)) {
                glActiveTexture(GL_TEXTURE0 + PoseTextureUnit);
                glBindTexture(GL_TEXTURE_2D, _poseTexture);
                glActiveTexture(GL_TEXTURE0);
            }
            program.SetCrowd(call.firstInstance, call.poseRows);
        }
        if (call.uniforms >= 0) program.Send(_uniforms[call.uniforms]);
        // Clockwise triangles face the viewer unless the call is reversed; the others are culled.
        glFrontFace(call.reversed ? GL_CCW : GL_CW);
        glBindVertexArray(call.vertexArray);
        if (call.instances > 0) {
            // Attribute pointers belong to the bound vertex array, so this has to follow the
            // binding above. Crowds read no instance attributes and skip it.
            if (call.pose) PointAtInstances(call.firstInstance);
            glDrawElementsInstanced(GL_TRIANGLES, call.count, GL_UNSIGNED_INT, call.start, call.instances);
        } else {
            glDrawElements(GL_TRIANGLES, call.count, GL_UNSIGNED_INT, call.start);
        }
        if (call.writesDepth) glDepthMask(GL_FALSE);
    }
}

// Compiles a program when it is first asked for. Plan asks for each one it uses, so Replay can
// take them from the list directly.
MeshDrawer::Program& MeshDrawer::ProgramFor(int index) {
    std::unique_ptr<Program>& program = _programs[index];
    if (!program) {
        program =
            std::make_unique<Program>(index == CrowdProgram ? "#define CROWD\n"
                                                            : std::string(index & 1 ? "#define INSTANCED\n" : "") +
                                                                  (index & 2 ? "#define FILL\n" : ""));
    }
    return *program;
}

void MeshDrawer::PointAtInstances(std::size_t firstInstance) const {
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    for (GLuint column = 0; column < InstanceColumns; ++column) {
        // OpenGL ES 3.0 has no draw call that starts at a given instance, so the pointers are
        // moved instead. For instance 10, column 2 starts at 10 * 80 + 2 * 16 = 832 bytes.
        const std::size_t offset = firstInstance * sizeof(MeshInstance) + column * sizeof(Vector4);
        glVertexAttribPointer(InstanceLocation + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<const void*>(offset));
    }
}
