// The D3DX math against the figures the game relies on: rotations of the
// table's pieces, the camera's view, the projection's depth range and the
// quaternion products of the ball's rolling.
#include "platform/D3DX9Math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const float pi = D3DX_PI;

D3DXVECTOR3 transform(const D3DXVECTOR3& v, const D3DXMATRIX& m)
{
    D3DXVECTOR3 out;
    D3DXVec3TransformCoord(&out, &v, &m);
    return out;
}

void expectNear(const D3DXVECTOR3& actual, const D3DXVECTOR3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void expectNear(const D3DXMATRIX& actual, const D3DXMATRIX& expected, float tolerance = 1e-4f)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(actual.m[r][c], expected.m[r][c], tolerance) << "element " << r + 1 << c + 1;
}

D3DXMATRIX rotationX(float a) { D3DXMATRIX m; return *D3DXMatrixRotationX(&m, a); }
D3DXMATRIX rotationY(float a) { D3DXMATRIX m; return *D3DXMatrixRotationY(&m, a); }
D3DXMATRIX rotationZ(float a) { D3DXMATRIX m; return *D3DXMatrixRotationZ(&m, a); }
D3DXMATRIX translation(float x, float y, float z) { D3DXMATRIX m; return *D3DXMatrixTranslation(&m, x, y, z); }
} // namespace

// Left-handed rotations applied to row vectors.
TEST(D3DXMath, AxisRotationsTurnTheAxesAsDirect3DDoes)
{
    struct Case
    {
        const char* name;
        D3DXMATRIX matrix;
        D3DXVECTOR3 in, out;
    } cases[] = {
        {"X +90 turns y to z", rotationX(pi / 2), {0, 1, 0}, {0, 0, 1}},
        {"X +90 turns z to -y", rotationX(pi / 2), {0, 0, 1}, {0, -1, 0}},
        {"Y +90 turns x to -z", rotationY(pi / 2), {1, 0, 0}, {0, 0, -1}},
        {"Y +90 turns z to x", rotationY(pi / 2), {0, 0, 1}, {1, 0, 0}},
        {"Z +90 turns x to y", rotationZ(pi / 2), {1, 0, 0}, {0, 1, 0}},
        {"Z +90 turns y to -x", rotationZ(pi / 2), {0, 1, 0}, {-1, 0, 0}},
        {"translation moves a point", translation(1, 2, 3), {1, 1, 1}, {2, 3, 4}},
        {"rotation then translation", rotationZ(pi / 2) * translation(10, 0, 0), {1, 0, 0}, {10, 1, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        expectNear(transform(c.in, c.matrix), c.out);
    }
}

// The table's own placements: a puppet's foot, a rod's end and a bearing's axis.
TEST(D3DXMath, TablePiecesLandWhereTheTableExpectsThem)
{
    const float halfLength = 117.4f / 2, rodX = 21.0f, z = 10.0f;
    for (float angle : {0.0f, 0.4f, -1.2f, pi / 2})
    {
        SCOPED_TRACE(angle);
        // A model point 5 below the puppet's origin is the foot: 5 sin(angle)
        // toward the opponent, at height 6.8 - 5 cos(angle).
        D3DXMATRIX team0 = rotationY(-pi / 2) * rotationZ(angle) * translation(rodX - halfLength, 6.8f, z);
        expectNear(transform({0, -5, 0}, team0),
                   {rodX - halfLength + 5 * std::sin(angle), 6.8f - 5 * std::cos(angle), z});
        D3DXMATRIX team1 = rotationY(pi / 2) * rotationZ(-angle) * translation(halfLength - rodX, 6.8f, -z);
        expectNear(transform({0, -5, 0}, team1),
                   {halfLength - rodX - 5 * std::sin(angle), 6.8f - 5 * std::cos(angle), -z});
    }
    // A rod's +y end goes to +Z for team 0 and to -Z for team 1.
    expectNear(transform({0, 1, 0}, rotationY(0.3f) * rotationX(pi / 2)), {0, 0, 1});
    expectNear(transform({0, 1, 0}, rotationY(0.3f) * rotationX(-pi / 2)), {0, 0, -1});
    // A bearing on the positive side points its +y axis toward the middle.
    D3DXMATRIX bearing = rotationX(-pi / 2) * translation(0, 6.8f, 34.2f);
    D3DXVECTOR3 axis;
    D3DXVECTOR3 up(0, 1, 0);
    D3DXVec3TransformNormal(&axis, &up, &bearing);
    expectNear(axis, {0, 0, -1});
}

TEST(D3DXMath, PerspectiveDepthIsZeroAtTheNearPlaneAndOneAtTheFar)
{
    D3DXMATRIX projection;
    D3DXMatrixPerspectiveFovLH(&projection, pi / 4, 1024.0f / 768.0f, 20.0f, 220.0f);
    struct Case
    {
        float z, depth;
    } cases[] = {{20, 0}, {220, 1}, {120, (120 - 20) * 220.0f / (200 * 120)}};
    for (const Case& c : cases)
    {
        D3DXVECTOR4 clip;
        D3DXVECTOR3 p(0, 0, c.z);
        D3DXVec3Transform(&clip, &p, &projection);
        EXPECT_NEAR(clip.w, c.z, 1e-4f);
        EXPECT_NEAR(clip.z / clip.w, c.depth, 1e-5f) << "z " << c.z;
    }
    // The top of the field of view is y = +1, its right edge x = +1.
    float halfHeight = 100 * std::tan(pi / 8);
    expectNear(transform({0, halfHeight, 100}, projection), {0, 1, (100 - 20) * 220.0f / (200 * 100)});
    expectNear(transform({halfHeight * 4 / 3, 0, 100}, projection), {1, 0, (100 - 20) * 220.0f / (200 * 100)});
}

TEST(D3DXMath, LookAtPutsTheTargetOnThePositiveZAxis)
{
    // The shadow light: from (0, 51, 0) at the origin with up (0, 0, 1).
    D3DXVECTOR3 eye(0, 51, 0), at(0, 0, 0), up(0, 0, 1);
    D3DXMATRIX view;
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    expectNear(transform(eye, view), {0, 0, 0});
    expectNear(transform(at, view), {0, 0, 51});
    expectNear(transform({0, 0, 10}, view), {0, 10, 51}); // up stays up
    expectNear(transform({10, 0, 0}, view), {10, 0, 51}); // left-handed: +x stays on the right
}

TEST(D3DXMath, QuaternionFromYawPitchRollMatchesTheMatrix)
{
    struct Case
    {
        float yaw, pitch, roll;
    } cases[] = {{0, 1.28f, 0}, {0.7f, 0, 0}, {0, 0, -0.9f}, {0.3f, -0.5f, 1.1f}, {2.5f, 1.0f, -2.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.yaw << " " << c.pitch << " " << c.roll);
        D3DXQUATERNION q;
        D3DXQuaternionRotationYawPitchRoll(&q, c.yaw, c.pitch, c.roll);
        EXPECT_NEAR(D3DXQuaternionLength(&q), 1.0f, 1e-5f);
        D3DXMATRIX fromQuaternion, expected;
        D3DXMatrixRotationQuaternion(&fromQuaternion, &q);
        expected = rotationZ(c.roll) * rotationX(c.pitch) * rotationY(c.yaw);
        expectNear(fromQuaternion, expected);
        D3DXMATRIX yawPitchRoll;
        expectNear(*D3DXMatrixRotationYawPitchRoll(&yawPitchRoll, c.yaw, c.pitch, c.roll), expected);
        D3DXQUATERNION back;
        D3DXQuaternionRotationMatrix(&back, &expected);
        EXPECT_NEAR(std::fabs(D3DXQuaternionDot(&back, &q)), 1.0f, 1e-5f);
    }
}

// The ball's orientation: orientation * q1 * q2 applies q1 and q2 afterwards,
// as the product of their matrices in the same order.
TEST(D3DXMath, QuaternionProductAppliesTheFirstRotationFirst)
{
    D3DXQUATERNION a, b, product;
    D3DXQuaternionRotationYawPitchRoll(&a, 0.4f, 0.2f, -0.3f);
    D3DXQuaternionRotationYawPitchRoll(&b, 0, 0.5f, 0.8f);
    D3DXQuaternionMultiply(&product, &a, &b);
    D3DXMATRIX ma, mb, mProduct;
    D3DXMatrixRotationQuaternion(&ma, &a);
    D3DXMatrixRotationQuaternion(&mb, &b);
    D3DXMatrixRotationQuaternion(&mProduct, &product);
    expectNear(mProduct, ma * mb);

    D3DXQUATERNION inverse, identity;
    D3DXQuaternionInverse(&inverse, &a);
    D3DXQuaternionMultiply(&identity, &a, &inverse);
    EXPECT_NEAR(identity.x, 0, 1e-6f);
    EXPECT_NEAR(identity.y, 0, 1e-6f);
    EXPECT_NEAR(identity.z, 0, 1e-6f);
    EXPECT_NEAR(identity.w, 1, 1e-6f);

    // A ball rolled by d along +x turns by d / 1.8 with its top going +x.
    D3DXQUATERNION rolled;
    D3DXQuaternionRotationYawPitchRoll(&rolled, 0, 0, -0.5f / 1.8f);
    D3DXMATRIX m;
    D3DXMatrixRotationQuaternion(&m, &rolled);
    D3DXVECTOR3 top = transform({0, 1.8f, 0}, m);
    EXPECT_NEAR(top.x, 1.8f * std::sin(0.5f / 1.8f), 1e-5f);
}

TEST(D3DXMath, CameraViewMovesThenTurns)
{
    // The match camera: pitched down by 1.28 at (0, 114, -32).
    D3DXQUATERNION orientation, identity, q;
    D3DXQuaternionIdentity(&identity);
    D3DXQuaternionRotationYawPitchRoll(&q, 0, 1.28f, 0);
    D3DXQuaternionMultiply(&orientation, &q, &identity);
    D3DXQuaternionNormalize(&orientation, &orientation);
    D3DXVECTOR3 position(0, 114, -32);

    D3DXMATRIX t, r, view;
    D3DXQUATERNION inverse;
    D3DXMatrixTranslation(&t, -position.x, -position.y, -position.z);
    D3DXQuaternionInverse(&inverse, &orientation);
    D3DXMatrixRotationQuaternion(&r, &inverse);
    D3DXMatrixMultiply(&view, &t, &r);

    expectNear(transform(position, view), {0, 0, 0});
    // Along the camera's forward direction the view space's +z grows.
    D3DXVECTOR3 forward(0, -std::sin(1.28f), std::cos(1.28f));
    expectNear(transform(position + forward * 100, view), {0, 0, 100}, 1e-3f);
    // The middle of the table lies in front of the camera, near the centre of view.
    D3DXVECTOR3 centre = transform({0, 0, 0}, view);
    EXPECT_GT(centre.z, 100);
    EXPECT_NEAR(centre.x, 0, 1e-4f);
    EXPECT_LT(std::fabs(centre.y / centre.z), 0.05f);
}

TEST(D3DXMath, InverseUndoesAMatrix)
{
    D3DXMATRIX m = rotationY(0.3f) * rotationX(1.1f) * translation(3, -4, 5);
    D3DXMatrixScaling(&m, 2, 2, 2);
    m = m * rotationY(0.3f) * translation(3, -4, 5);
    D3DXMATRIX inverse, identity;
    float determinant = 0;
    ASSERT_NE(D3DXMatrixInverse(&inverse, &determinant, &m), nullptr);
    EXPECT_NEAR(determinant, 8, 1e-4f);
    D3DXMatrixIdentity(&identity);
    expectNear(m * inverse, identity);
    D3DXMATRIX singular;
    D3DXMatrixScaling(&singular, 1, 0, 1);
    EXPECT_EQ(D3DXMatrixInverse(&inverse, nullptr, &singular), nullptr);
}

// The sprite's stretch: scaling about the origin, then the translation.
TEST(D3DXMath, Transformation2DScalesThenTranslates)
{
    D3DXVECTOR2 scaling(3.0f, 0.5f), move(100, 40);
    D3DXMATRIX m;
    D3DXMatrixTransformation2D(&m, nullptr, 0, &scaling, nullptr, 0, &move);
    expectNear(transform({2, 8, 0}, m), {106, 44, 0});
    D3DXMatrixTransformation2D(&m, nullptr, 0, nullptr, nullptr, 0, nullptr);
    EXPECT_TRUE(D3DXMatrixIsIdentity(&m));
    D3DXVECTOR2 centre(10, 10);
    D3DXMatrixTransformation2D(&m, nullptr, 0, nullptr, &centre, pi / 2, nullptr);
    expectNear(transform({20, 10, 0}, m), {10, 20, 0});
}
