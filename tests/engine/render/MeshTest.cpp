/*
 * Checks the generated meshes by geometry rather than by stored vertex lists: triangle counts, the
 * way faces point, and whether hex prisms fit the board's cell spacing. It also checks that equal
 * parameters give the same shared mesh object, and, apart from meshes, how UTF-8 text is decoded
 * when its bytes are broken.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Mesh.h"
#include "engine/render/Utf8.h"

namespace quill {
namespace {

TEST(MeshTest, EveryFaceOfTheSolidsPointsOutward) {
    struct Case {
        const char* name;
        std::shared_ptr<const Mesh> mesh;
        int triangles;
    };
    // With n sides, the walls take 2n triangles and each flat end n - 2, so the hex prism has 12 +
    // 4 + 4 = 20. A zero radius turns one end into a point: the walls need n and one end goes, so
    // the 8-sided cone has 8 + 6 = 14. One side is raised to three, giving 6 + 1 + 1 = 8.
    const Case cases[] = {{"hex prism", Mesh::HexPrism(), 20}, {"flat prism", Mesh::HexPrism(0.5f, 0.05f), 20},
                          {"box", Mesh::Box({2, 1, 0.5f}), 12},
                          {"cylinder", Mesh::Frustum(8, 0.3f, 0.3f, 1), 28},
                          {"cone", Mesh::Frustum(8, 0.3f, 0, 0.6f), 14},
                          {"pyramid", Mesh::Frustum(4, 0.5f, 0, 0.4f), 6},
                          {"cone standing on its point", Mesh::Frustum(5, 0, 0.4f, 0.5f), 8},
                          {"frustum", Mesh::Frustum(6, 0.5f, 0.2f, 0.3f), 20},
                          {"too few sides make a triangle", Mesh::Frustum(1, 0.5f, 0.5f, 0.3f), 8}};
    for (const Case& c : cases) {
        const Mesh& m = *c.mesh;
        std::string why;
        ASSERT_TRUE(m.Validate(why)) << c.name << ": " << why;
        EXPECT_EQ(m.TriangleCount(), c.triangles) << c.name;
        Vector3 centre = m.BoundsCenter();
        for (int t = 0; t < m.TriangleCount(); ++t) {
            Vector3 mid = (m.vertices[m.triangles[t * 3]] + m.vertices[m.triangles[t * 3 + 1]] +
                           m.vertices[m.triangles[t * 3 + 2]]) / 3;
            // Works because these solids are convex: from the centre, every face lies in the
            // direction its outward normal points. The ring below is not convex and needs another
            // test.
            EXPECT_GT(Vector3::Dot(m.FaceNormal(t), mid - centre), 0) << c.name << " triangle " << t;
        }
    }
    EXPECT_GT(Vector3::Dot(Mesh::Quad()->FaceNormal(0), Vector3::up()), 0.99f);
    // Compares the pointers, not the contents: the same arguments must return the same object.
    EXPECT_EQ(Mesh::Frustum(8, 0.3f, 0.3f, 1), Mesh::Frustum(8, 0.3f, 0.3f, 1)) << "shared, like the other solids";
    EXPECT_NE(Mesh::Frustum(8, 0.3f, 0.3f, 1), Mesh::Frustum(9, 0.3f, 0.3f, 1));
}

TEST(MeshTest, ARingIsABandWhoseWallsFaceAwayFromTheBand) {
    const Mesh& m = *Mesh::Ring(6, 0.4f, 0.5f, 0.02f);
    std::string why;
    ASSERT_TRUE(m.Validate(why)) << why;
    EXPECT_EQ(m.TriangleCount(), 6 * 8) << "top, bottom, outer and inner wall of each side";
    for (int t = 0; t < m.TriangleCount(); ++t) {
        const Vector3 mid = (m.vertices[m.triangles[t * 3]] + m.vertices[m.triangles[t * 3 + 1]] +
                             m.vertices[m.triangles[t * 3 + 2]]) / 3;
        const Vector3 n = m.FaceNormal(t);
        if (std::fabs(n.y) > 0.99f) {
            // 0.01 is half the ring's thickness of 0.02, so it separates triangles of the top face
            // from those of the bottom.
            EXPECT_EQ(n.y > 0, mid.y > 0.01f) << "top up, bottom down: triangle " << t;
            continue;
        }
        // A wall on the outer edge faces out, one on the inner edge faces the hole.
        const float r = std::sqrt(mid.x * mid.x + mid.z * mid.z);
        const float outward = n.x * mid.x + n.z * mid.z;
        // Walls are flat, so their triangle centres lie inside the corner radius: about 0.44 for
        // the outer wall with corners at 0.5, and 0.35 for the inner one at 0.4. The bound of 0.4
        // falls between them.
        EXPECT_EQ(outward > 0, r > 0.4f) << "triangle " << t;
    }
    EXPECT_EQ(Mesh::Ring(6, 0.5f, 0.4f, 0.02f), Mesh::Ring(6, 0.4f, 0.5f, 0.02f)) << "radii are ordered";
}

TEST(MeshTest, CellPrismsTileTheBoardLayout) {
    // Cell (x, y) stands at X = 0.8655 x, Z = y - 0.5 x; its six neighbours must share an edge
    // with it, which only a prism with corners on the X axis does.
    auto prism = Mesh::HexPrism();
    auto cellPos = [](int x, int y) { return Vector3{0.8655f * x, 0, y - 0.5f * x}; };
    const int neighbours[6][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}};
    for (auto& n : neighbours) {
        Vector3 offset = cellPos(n[0], n[1]);
        int shared = 0;
        for (const Vector3& a : prism->vertices) {
            // Just the top face's level is compared, where y is exactly 0.
            if (a.y != 0) continue;
            for (const Vector3& b : prism->vertices)
                if (b.y == 0 && Vector3::Distance(a, b + offset) < 2e-3f) {
                    ++shared;
                    break;
                }
        }
        // Each top corner appears on the top face and on two side faces.
        EXPECT_EQ(shared, 2 * 3) << "neighbour " << n[0] << "," << n[1];
    }
    // Both start on the far side of the prism's range of -0.2 to 0, so the first vertex replaces
    // them.
    float top = -1, bottom = 1;
    for (const Vector3& v : prism->vertices) {
        top = std::fmax(top, v.y);
        bottom = std::fmin(bottom, v.y);
    }
    EXPECT_EQ(top, 0) << "units stand on the cell's origin";
    EXPECT_FLOAT_EQ(bottom, -0.2f);
}

TEST(Utf8Test, DecodesTextAndMarksBrokenBytes) {
    struct Case {
        std::string in;
        std::u32string out;
    };
    // A broken sequence gives one U+FFFD for each of its bytes, not one for the whole: the cut-off
    // pair gives two and the surrogate three. Decoding then goes on with the next byte, so the z
    // after \xFF survives.
    const Case cases[] = {
        {"", U""},
        {"HP 12", U"HP 12"},
        {"血量+3", U"血量+3"},
        {"\xF0\x9F\x8C\x8A", U"\U0001F30A"},
        {"a\xFFz", U"a\uFFFDz"},
        {"\xE4\xB8", U"\uFFFD\uFFFD"},           // cut short
        {"\xC0\xAF", U"\uFFFD\uFFFD"},           // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"}, // a surrogate
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace quill
