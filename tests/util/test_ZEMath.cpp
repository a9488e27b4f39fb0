/*
 * Checks the engine's math helpers with tables of cases. It covers where angleDifference lands
 * relative to (-pi, pi], strict point-in-triangle tests, setting a vector's length, the
 * zero-vector contract, square root, and replacing a colour's top byte with an alpha. A broken
 * contract stops a checked build. In a release build it leaves the input unchanged.
 */
#include "engine/util/ZEMath.h"
#include "tests/support/BrokenContract.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct AngleCase
{
    float a;
    float b;
    float expected;
};

TEST(ZEMath, AngleDifferenceLiesInHalfOpenRange)
{
    // Each expected value is a - b moved by whole turns into (-pi, pi]. For example, 0 - 1.5pi =
    // -1.5pi, and adding 2pi gives 0.5pi. Likewise 0 - (21pi + 0.5), plus 22pi, gives pi - 0.5.
    const AngleCase cases[] = {
        {0.0f, 1.5f * ZE_PI, 0.5f * ZE_PI},  // turns the short way
        {ZE_PI, -ZE_PI, 0.0f},               // 2 pi - 2 pi
        {-ZE_PI, 0.0f, ZE_PI},               // -pi becomes pi
        {ZE_PI, 0.0f, ZE_PI},                // pi stays pi
        {0.25f, 0.5f, -0.25f},
        {0.5f, 0.25f, 0.25f},
        {0.0f, 21.0f * ZE_PI + 0.5f, ZE_PI - 0.5f},  // many turns below zero
    };
    for (const AngleCase& c : cases)
        EXPECT_NEAR(angleDifference(c.a, c.b), c.expected, 1e-4f) << c.a << " - " << c.b;
}

TEST(ZEMath, AngleDifferenceOfThreePiOrMoreStaysAbovePi)
{
    // This pins that a difference of 3.5pi comes back above pi rather than inside the range.
    EXPECT_GT(angleDifference(3.5f * ZE_PI, 0.0f), ZE_PI);
}

TEST(ZEMath, AngleDifferenceOfHugeNegativeValueEnds)
{
    // Adding 2 pi to -1e30 in single precision changes nothing.
    float d = angleDifference(-1.0e30f, 0.0f);
    // At this magnitude no exact wrapped value can be expected, so only the range is checked, and
    // the call must return.
    EXPECT_GT(d, -ZE_PI);
    EXPECT_LE(d, ZE_PI);
}

struct TriangleCase
{
    ZEPoint2 p;
    bool inside;
};

TEST(ZEMath, IsInsideTriangleExcludesEdgesAndVertices)
{
    const ZEPoint2 a = {0.0f, 0.0f}, b = {4.0f, 0.0f}, c = {0.0f, 4.0f};
    // The triangle a, b, c runs counter-clockwise. Points on an edge or at a vertex count as
    // outside, so (1,1) is the only point inside; (2,2) lies on b-c because x + y = 4.
    const TriangleCase cases[] = {
        {{1.0f, 1.0f}, true},
        {{2.0f, 0.0f}, false},  // on the edge a-b
        {{2.0f, 2.0f}, false},  // on the edge b-c
        {{0.0f, 0.0f}, false},  // a vertex
        {{3.0f, 3.0f}, false},
        {{-1.0f, 1.0f}, false},
    };
    for (const TriangleCase& t : cases)
    {
        EXPECT_EQ(isInsideTriangle(t.p, a, b, c), t.inside) << t.p.first << ", " << t.p.second;
        // Swapping b and c reverses the winding, and then no point counts as inside, not even
        // (1,1).
        EXPECT_FALSE(isInsideTriangle(t.p, a, c, b)) << "clockwise triangle holds nothing";
    }
}

TEST(ZEMath, SetLengthAndNormalize)
{
    ZEVector3 v = {3.0f, 0.0f, 4.0f};
    setLength(v, 10.0f);
    EXPECT_FLOAT_EQ(v.x, 6.0f);
    EXPECT_FLOAT_EQ(v.y, 0.0f);
    EXPECT_FLOAT_EQ(v.z, 8.0f);

    ZEVector3 w = {0.0f, -2.0f, 0.0f};
    normalize(w);
    EXPECT_FLOAT_EQ(w.y, -1.0f);

    // setLength also takes a plain struct with x, y and z members, not only ZEVector3.
    struct Other { float x, y, z; } o = {0.0f, 0.0f, 5.0f};
    setLength(o, 2.0f);
    EXPECT_FLOAT_EQ(o.z, 2.0f);
}

TEST(ZEMath, AZeroVectorHasNoDirectionAndStaysAsItIs)
{
    ZEVector3 zero = {0.0f, 0.0f, 0.0f};
    // The parentheses are escaped because the advice is matched as a regular expression.
    EXPECT_BROKEN_CONTRACT(normalize(zero), "a zero \\(or non-finite\\) vector has no direction");
    EXPECT_BROKEN_CONTRACT(setLength(zero, 2.0f), "a zero \\(or non-finite\\) vector has no direction");
    if (ZE_CHECKS_ENABLED)
        return;
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.y, 0.0f);
    EXPECT_EQ(zero.z, 0.0f);
}

TEST(ZEMath, SquareRoot)
{
    EXPECT_FLOAT_EQ(squareRoot(637.0f), std::sqrt(637.0f));
    EXPECT_FLOAT_EQ(squareRoot(0.0f), 0.0f);
}

struct ColorCase
{
    uint32_t rgb;
    float alpha;
    uint32_t expected;
};

TEST(ZEMath, ColorWithAlphaReplacesTopByte)
{
    // The new top byte is alpha * 255, truncated, and the old top byte is dropped. For example,
    // 0.25 * 255 = 63.75 gives 0x3F.
    const ColorCase cases[] = {
        {0x80FFFFFFu, 0.0f, 0x00FFFFFFu},
        {0x00123456u, 1.0f, 0xFF123456u},
        {0xFF000000u, 0.5f, 0x7F000000u},  // 127.5 truncates to 127
        {0x12ABCDEFu, 0.25f, 0x3FABCDEFu},
    };
    for (const ColorCase& c : cases)
        EXPECT_EQ(colorWithAlpha(c.rgb, c.alpha), c.expected) << std::hex << c.rgb << " " << c.alpha;
}

}  // namespace
