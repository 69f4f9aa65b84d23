#include "engine/render/LineMesh.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::BuildLineMesh;
using engine::Color;
using engine::LineStyle;

float Width(const engine::LineMesh& m, std::size_t quad, int end) {
    // Vertices of a quad: a+n, b+n, b-n, a-n.
    const auto& v = m.vertices;
    const std::size_t base = quad * 4;
    return end == 0 ? glm::length(v[base].position - v[base + 3].position)
                    : glm::length(v[base + 1].position - v[base + 2].position);
}

TEST(LineMesh, DegenerateInputsGiveNoTriangles) {
    const std::vector<glm::vec2> none, one{{1, 1}}, same{{2, 2}, {2, 2}};
    EXPECT_TRUE(BuildLineMesh(none, {}).indices.empty());
    EXPECT_TRUE(BuildLineMesh(one, {}).indices.empty());
    EXPECT_TRUE(BuildLineMesh(same, {}).indices.empty());
}

TEST(LineMesh, WidthAndColourRunFromStartToEndOverTheWholeLength) {
    // Two segments of length 3 and 1: the joint sits at three quarters of the length.
    const std::vector<glm::vec2> pts{{0, 0}, {3, 0}, {3, 1}};
    LineStyle style{0.4f, 0.0f, Color{1, 0, 0, 1}, Color{0, 0, 1, 1}, 0.0f};
    const auto m = BuildLineMesh(pts, style);
    ASSERT_EQ(m.vertices.size(), 8u);
    EXPECT_FLOAT_EQ(m.length, 4.0f);
    EXPECT_NEAR(Width(m, 0, 0), 0.4f, 1e-5f);
    EXPECT_NEAR(Width(m, 0, 1), 0.1f, 1e-5f);
    EXPECT_NEAR(Width(m, 1, 0), 0.1f, 1e-5f);
    EXPECT_NEAR(Width(m, 1, 1), 0.0f, 1e-5f);
    EXPECT_NEAR(m.vertices[1].color.r, 0.25f, 1e-5f);
    EXPECT_NEAR(m.vertices[1].color.b, 0.75f, 1e-5f);
    // Stretched: u is the fraction of the length.
    EXPECT_NEAR(m.vertices[1].uv.x, 0.75f, 1e-5f);
    EXPECT_NEAR(m.vertices[5].uv.x, 1.0f, 1e-5f);
    // The second segment goes up, so its quad is offset sideways along x.
    EXPECT_NEAR(m.vertices[4].position.x, 3.0f - 0.05f, 1e-5f);
}

struct RepeatCase {
    const char* name;
    std::vector<glm::vec2> points;
    float repeatsPerUnit;
    std::size_t pieces;
};

class LineRepeat : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(LineRepeat, TextureIsCutIntoWholeRepeatsWithUvInsideZeroToOne) {
    const RepeatCase& c = GetParam();
    LineStyle style;
    style.repeatsPerUnit = c.repeatsPerUnit;
    const auto m = BuildLineMesh(c.points, style);
    EXPECT_EQ(m.vertices.size(), c.pieces * 4);
    EXPECT_EQ(m.indices.size(), c.pieces * 6);
    float covered = 0.0f;
    for (std::size_t q = 0; q < c.pieces; ++q) {
        const auto& a = m.vertices[q * 4];
        const auto& b = m.vertices[q * 4 + 1];
        EXPECT_GE(a.uv.x, 0.0f);
        EXPECT_LE(b.uv.x, 1.0f + 1e-5f);
        // u advances exactly as far as the piece is long, in repeats.
        const float len = glm::length(m.vertices[q * 4 + 1].position - m.vertices[q * 4].position);
        EXPECT_NEAR(b.uv.x - a.uv.x, len * c.repeatsPerUnit, 1e-3f);
        covered += b.uv.x - a.uv.x;
    }
    EXPECT_NEAR(covered, m.length * c.repeatsPerUnit, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineRepeat,
    ::testing::Values(RepeatCase{"FourPerUnit", {{0, 0}, {1, 0}}, 4.0f, 4},
                      // The aim line: width 0.025 and a texture scale of 1/width.
                      RepeatCase{"AimLine", {{0, 0}, {0, 1}}, 40.0f, 40},
                      // A half repeat at the end, and a repeat that spans a corner (2 + 1 + 1 pieces).
                      RepeatCase{"AcrossACorner", {{0, 0}, {0.75f, 0}, {0.75f, 0.75f}}, 2.0f, 4}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
