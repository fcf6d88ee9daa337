/*
 * Checks that linked shader programs are kept as files under the data folder and taken from there
 * by the next program of the same sources. Each test paints a tiny target through Filled and then
 * looks at both the colour that came out and the files listed by Kept, so a wrong program and a
 * needless rebuild each show.
 */
#include <GLES3/gl3.h>

#include <fstream>

#include "engine/app/GameWindow.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "support/EngineFixture.h"

namespace {

// Vertices 0, 1 and 2 land on (-1, -1), (3, -1) and (-1, 3): one triangle that covers the whole
// target without a vertex buffer.
constexpr const char* FillVertex = R"(
void main() { gl_Position = vec4(vec2(gl_VertexID & 1, gl_VertexID >> 1) * 4.0 - 1.0, 0.0, 1.0); })";
constexpr const char* FillFragment = R"(
uniform vec4 tint;
out vec4 result;
void main() { result = tint; })";

// A base, so that the window outlives the engine.
struct Offscreen {
    GameWindow window{{.offscreen = true}};
};

class ShaderTest : Offscreen, public EngineFixture {
protected:
    ShaderTest() {
        // Set before Restart, so that the restarted engine keeps its files where Kept looks for
        // them.
        options.dataFolder = Scratch() / "data";
        Restart();
    }

    // "RRGGBBAA" of what a new program of these sources, as the next launch makes, fills a picture with.
    static std::string Filled(float tint, const char* fragment = FillFragment) {
        // The shader is local, so only the files can carry a program over from one call to the
        // next.
        Shader shader("fill", FillVertex, fragment);
        RenderTexture target(4, 4, RenderTexture::Depth::Without);
        target.BindAsTarget();
        glViewport(0, 0, 4, 4);
        shader.Use();
        glUniform4f(shader.Uniform("tint"), tint, 0, 0, 1);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        const Picture picture = target.ReadPixels();
        return fmt::format("{:02x}{:02x}{:02x}{:02x}", picture.pixels[0], picture.pixels[1], picture.pixels[2],
                           picture.pixels[3]);
    }

    std::vector<std::filesystem::path> Kept() const {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(Scratch() / "data/cache/shaders"))
            files.push_back(entry.path());
        return files;
    }

    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(ShaderTest, ALinkedProgramIsKeptAndTakenAgainWithoutTheCompilerAndADamagedOneIsBuiltAnew) {
    EXPECT_EQ(Filled(1), "ff0000ff");
    ASSERT_EQ(Kept().size(), 1u);
    const std::filesystem::path file = Kept()[0];
    const std::string kept = Read(file);
    const auto written = std::filesystem::last_write_time(file);

    // Taken as it was: a program compiled again would have been written again.
    EXPECT_EQ(Filled(0.5f), "800000ff");
    EXPECT_EQ(std::filesystem::last_write_time(file), written);

    // Cut short, and whole but with its last bytes changed.
    for (const std::size_t length : {kept.size() / 2, kept.size() - 16}) {
        // The second length gives a file as long as the good one, so its size alone cannot tell
        // that it is damaged.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << kept.substr(0, length) << std::string(16, 'Z');
        EXPECT_EQ(Filled(1), "ff0000ff") << length;
        EXPECT_EQ(Read(file), kept) << length;
    }
    EXPECT_EQ(Kept().size(), 1u);
}

TEST_F(ShaderTest, AChangedSourceIsNeverGivenTheProgramOfTheOldOne) {
    EXPECT_EQ(Filled(1), "ff0000ff");
    // The swizzle turns (1, 0, 0, 1) into (0, 0, 1, 1). The name "fill" is the same for both
    // programs, so it cannot be what tells them apart.
    EXPECT_EQ(Filled(1, "uniform vec4 tint;\nout vec4 result;\nvoid main() { result = tint.gbra; }"), "0000ffff");
    EXPECT_EQ(Kept().size(), 2u);
}

}  // namespace
