// D3DX 9 vector, matrix and quaternion functions (see D3DX9Math.h for the
// conventions). Every function computes into a local first, so `out` may alias
// an input.
#include "platform/D3DX9Math.h"

#include <cmath>

// The sixteen arguments fill the fields row by row, so the first four become _11 to _14. The
// determinant code below reads them back as one run of sixteen floats in this same order.
D3DXMATRIX::D3DXMATRIX(float m11, float m12, float m13, float m14,
                       float m21, float m22, float m23, float m24,
                       float m31, float m32, float m33, float m34,
                       float m41, float m42, float m43, float m44)
    : _11(m11), _12(m12), _13(m13), _14(m14),
      _21(m21), _22(m22), _23(m23), _24(m24),
      _31(m31), _32(m32), _33(m33), _34(m34),
      _41(m41), _42(m42), _43(m43), _44(m44)
{
}

// Builds the product in a fresh matrix via D3DXMatrixMultiply. With row vectors, v * (A * B)
// applies A first and then B.
D3DXMATRIX D3DXMATRIX::operator*(const D3DXMATRIX& other) const
{
    D3DXMATRIX result;
    D3DXMatrixMultiply(&result, this, &other);
    return result;
}

// Passing this as both output and first input works because D3DXMatrixMultiply builds the product
// in a local before writing out.
D3DXMATRIX& D3DXMATRIX::operator*=(const D3DXMATRIX& other)
{
    D3DXMatrixMultiply(this, this, &other);
    return *this;
}

// Compares each element exactly, with no tolerance. A diagonal value of 0.9999999f makes the
// matrices unequal, -0.0f equals 0.0f, and any NaN element makes the result false.
bool D3DXMATRIX::operator==(const D3DXMATRIX& other) const
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (m[r][c] != other.m[r][c])
                return false;
    return true;
}

// Goes through D3DXQuaternionMultiply, so in p * q the rotation p comes first.
D3DXQUATERNION D3DXQUATERNION::operator*(const D3DXQUATERNION& q) const
{
    D3DXQUATERNION result;
    D3DXQuaternionMultiply(&result, this, &q);
    return result;
}

// ---- vectors ------------------------------------------------------------

float D3DXVec3LengthSq(const D3DXVECTOR3* v)
{
    // The squared length, without the square root. Comparing two squared lengths orders vectors
    // the same way their lengths would.
    return v->x * v->x + v->y * v->y + v->z * v->z;
}

float D3DXVec3Length(const D3DXVECTOR3* v)
{
    return std::sqrt(D3DXVec3LengthSq(v));
}

float D3DXVec3Dot(const D3DXVECTOR3* a, const D3DXVECTOR3* b)
{
    return a->x * b->x + a->y * b->y + a->z * b->z;
}

D3DXVECTOR3* D3DXVec3Cross(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b)
{
    // The standard right-hand cross product, for example (1,0,0) x (0,1,0) = (0,0,1). It is built
    // in r first so that out may be a or b.
    D3DXVECTOR3 r(a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z, a->x * b->y - a->y * b->x);
    *out = r;
    return out;
}

D3DXVECTOR3* D3DXVec3Normalize(D3DXVECTOR3* out, const D3DXVECTOR3* v)
{
    float length = D3DXVec3Length(v);
    // Only an exact zero length returns the zero vector. Any nonzero length, however tiny, is
    // divided by.
    if (length == 0.0f)
        *out = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    else
        *out = *v / length;
    return out;
}

// Multiplies a row vector by the matrix: each output component is v dotted with one column of m.
// For a point with w = 1, the fourth row _41 to _43 adds the translation.
D3DXVECTOR4* D3DXVec4Transform(D3DXVECTOR4* out, const D3DXVECTOR4* v, const D3DXMATRIX* m)
{
    D3DXVECTOR4 r;
    r.x = v->x * m->_11 + v->y * m->_21 + v->z * m->_31 + v->w * m->_41;
    r.y = v->x * m->_12 + v->y * m->_22 + v->z * m->_32 + v->w * m->_42;
    r.z = v->x * m->_13 + v->y * m->_23 + v->z * m->_33 + v->w * m->_43;
    r.w = v->x * m->_14 + v->y * m->_24 + v->z * m->_34 + v->w * m->_44;
    *out = r;
    return out;
}

D3DXVECTOR4* D3DXVec3Transform(D3DXVECTOR4* out, const D3DXVECTOR3* v, const D3DXMATRIX* m)
{
    // With w set to 1, the translation row applies. The result keeps w, so no projective divide is
    // done here.
    D3DXVECTOR4 point(*v, 1.0f);
    return D3DXVec4Transform(out, &point, m);
}

D3DXVECTOR3* D3DXVec3TransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m)
{
    D3DXVECTOR4 r;
    D3DXVec3Transform(&r, v, m);
    // Divides by w to project the point back to three dimensions. For example, (2,4,6,w=2) becomes
    // (1,2,3). A w of exactly 0 is treated as 1, which leaves x, y and z unscaled.
    float w = r.w != 0.0f ? r.w : 1.0f;
    *out = D3DXVECTOR3(r.x / w, r.y / w, r.z / w);
    return out;
}

D3DXVECTOR3* D3DXVec3TransformNormal(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m)
{
    // With w set to 0, the fourth row of m drops out, so a direction is rotated and scaled but
    // never translated.
    D3DXVECTOR4 direction(*v, 0.0f);
    D3DXVECTOR4 r;
    D3DXVec4Transform(&r, &direction, m);
    *out = D3DXVECTOR3(r.x, r.y, r.z);
    return out;
}

// ---- matrices -----------------------------------------------------------

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out)
{
    *out = D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    return out;
}

// Relies on the exact element comparison of operator==, so a matrix with rounding errors does not
// count as the identity.
bool D3DXMatrixIsIdentity(const D3DXMATRIX* m)
{
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    return *m == identity;
}

// Standard row-times-column product, r = a * b. It is built in r so that out may alias a or b,
// which operator*= and RotationYawPitchRoll rely on.
D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b)
{
    D3DXMATRIX r;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            r.m[row][column] = a->m[row][0] * b->m[0][column] + a->m[row][1] * b->m[1][column] +
                               a->m[row][2] * b->m[2][column] + a->m[row][3] * b->m[3][column];
    *out = r;
    return out;
}

D3DXMATRIX* D3DXMatrixTranspose(D3DXMATRIX* out, const D3DXMATRIX* m)
{
    // Built in a local, so D3DXMatrixTranspose(&m, &m) transposes in place.
    D3DXMATRIX r;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            r.m[row][column] = m->m[column][row];
    *out = r;
    return out;
}

// Cofactor expansion; the 2x2 minors of the lower two rows are shared.
static float determinantAndAdjugate(const D3DXMATRIX* m, D3DXMATRIX* adjugate)
{
    // a[4 * row + column] indexes the fields _11 through _44 in declaration order.
    const float* a = &m->_11;
    // inv[4 * j + i] receives the cofactor of element (i, j), so inv is already the transposed
    // cofactor matrix (the adjugate). For example, inv[4] is the cofactor of a[1].
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // The adjugate is optional: D3DXMatrixDeterminant passes null and only needs the return value.
    if (adjugate)
        for (int i = 0; i < 16; ++i)
            (&adjugate->_11)[i] = inv[i];
    // Laplace expansion along the first row, using the cofactors of a[0] to a[3], which sit at
    // inv[0], inv[4], inv[8] and inv[12].
    return a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
}

float D3DXMatrixDeterminant(const D3DXMATRIX* m)
{
    // Computes the adjugate as well, and discards it.
    return determinantAndAdjugate(m, nullptr);
}

D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* out, float* determinant, const D3DXMATRIX* m)
{
    D3DXMATRIX adjugate;
    // The inverse is the adjugate divided by the determinant. For scaling(2,2,2), the determinant
    // is 8 and the inverse has 0.5 on the diagonal.
    float det = determinantAndAdjugate(m, &adjugate);
    if (determinant)
        *determinant = det;
    // Only an exact zero counts as singular. Then out is left untouched and null is returned, but
    // *determinant has already been written. A nearly singular matrix still inverts, into very
    // large values.
    if (det == 0.0f)
        return nullptr;
    for (int i = 0; i < 16; ++i)
        (&out->_11)[i] = (&adjugate._11)[i] / det;
    return out;
}

D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z)
{
    D3DXMatrixIdentity(out);
    // Translation goes in the fourth row because points are row vectors with w = 1.
    out->_41 = x;
    out->_42 = y;
    out->_43 = z;
    return out;
}

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float x, float y, float z)
{
    D3DXMatrixIdentity(out);
    out->_11 = x;
    out->_22 = y;
    out->_33 = z;
    return out;
}

D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* out, float angle)
{
    // Rotates y toward z. With angle pi/2, (0,1,0) maps to (0, c, s) = (0,0,1).
    float c = std::cos(angle), s = std::sin(angle);
    *out = D3DXMATRIX(1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1);
    return out;
}

D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* out, float angle)
{
    // With angle pi/2, (1,0,0) maps to (c, 0, -s) = (0,0,-1), so x turns toward -z.
    float c = std::cos(angle), s = std::sin(angle);
    *out = D3DXMATRIX(c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1);
    return out;
}

D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle)
{
    // With angle pi/2, (1,0,0) maps to (c, s, 0) = (0,1,0).
    float c = std::cos(angle), s = std::sin(angle);
    *out = D3DXMATRIX(c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    return out;
}

D3DXMATRIX* D3DXMatrixRotationAxis(D3DXMATRIX* out, const D3DXVECTOR3* axis, float angle)
{
    D3DXQUATERNION q;
    // The quaternion normalizes the axis, so any nonzero length works. A zero axis gives
    // (0,0,0,cos(angle/2)), which the matrix formula turns into the identity only when angle is 0.
    D3DXQuaternionRotationAxis(&q, axis, angle);
    return D3DXMatrixRotationQuaternion(out, &q);
}

D3DXMATRIX* D3DXMatrixRotationYawPitchRoll(D3DXMATRIX* out, float yaw, float pitch, float roll)
{
    D3DXMATRIX z, x, y;
    D3DXMatrixRotationZ(&z, roll);
    D3DXMatrixRotationX(&x, pitch);
    D3DXMatrixRotationY(&y, yaw);
    // The product is Z * X * Y. Under row vectors, this applies roll first, then pitch, then yaw.
    D3DXMatrixMultiply(out, &z, &x);
    return D3DXMatrixMultiply(out, out, &y);
}

D3DXMATRIX* D3DXMatrixRotationQuaternion(D3DXMATRIX* out, const D3DXQUATERNION* q)
{
    // The formula assumes a unit quaternion; a non-unit one yields a matrix that also scales and
    // skews. The identity quaternion (0,0,0,1) gives the identity matrix.
    float x = q->x, y = q->y, z = q->z, w = q->w;
    *out = D3DXMATRIX(1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w), 0,
                      2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w), 0,
                      2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y), 0,
                      0, 0, 0, 1);
    return out;
}

D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at,
                               const D3DXVECTOR3* up)
{
    // z is the unit view direction, from eye toward at. If at equals eye, normalizing yields the
    // zero vector.
    D3DXVECTOR3 zAxis = *at - *eye;
    D3DXVec3Normalize(&zAxis, &zAxis);
    D3DXVECTOR3 xAxis;
    // x = up cross z. If up is parallel to the view direction, this cross product is zero and the
    // whole x axis becomes zero.
    D3DXVec3Cross(&xAxis, up, &zAxis);
    D3DXVec3Normalize(&xAxis, &xAxis);
    D3DXVECTOR3 yAxis;
    // y is unit length without normalizing, since z and x are perpendicular unit vectors. The
    // three axes become the matrix columns. The fourth row holds minus each axis dotted with eye,
    // so eye maps to the origin.
    D3DXVec3Cross(&yAxis, &zAxis, &xAxis);
    *out = D3DXMATRIX(xAxis.x, yAxis.x, zAxis.x, 0,
                      xAxis.y, yAxis.y, zAxis.y, 0,
                      xAxis.z, yAxis.z, zAxis.z, 0,
                      -D3DXVec3Dot(&xAxis, eye), -D3DXVec3Dot(&yAxis, eye), -D3DXVec3Dot(&zAxis, eye), 1);
    return out;
}

D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* out, float fovY, float aspect, float zNear, float zFar)
{
    // yScale is the cotangent of half the field of view. With fovY = pi/2 it is 1, and with aspect
    // 16/9 xScale is 0.5625.
    float yScale = 1.0f / std::tan(fovY / 2.0f);
    float xScale = yScale / aspect;
    // After the divide by w (which receives view z), view z = zNear maps to depth 0 and zFar maps
    // to 1. For zNear 1 and zFar 101, depth is 1.01, and z = 101 gives (101 - 1) * 1.01 / 101 = 1.
    float depth = zFar / (zFar - zNear);
    *out = D3DXMATRIX(xScale, 0, 0, 0,
                      0, yScale, 0, 0,
                      0, 0, depth, 1,
                      0, 0, -zNear * depth, 0);
    return out;
}

D3DXMATRIX* D3DXMatrixOrthoLH(D3DXMATRIX* out, float width, float height, float zNear, float zFar)
{
    // A volume centred on the view axis, from -width/2 to width/2 and from -height/2 to height/2.
    return D3DXMatrixOrthoOffCenterLH(out, -width / 2, width / 2, -height / 2, height / 2, zNear, zFar);
}

// Maps left..right and bottom..top onto -1..1, and zNear..zFar onto 0..1. For x = left: 2 * left /
// (right - left) + (left + right) / (left - right) = -1. Equal bounds on any axis divide by zero.
D3DXMATRIX* D3DXMatrixOrthoOffCenterLH(D3DXMATRIX* out, float left, float right, float bottom, float top,
                                       float zNear, float zFar)
{
    *out = D3DXMATRIX(2 / (right - left), 0, 0, 0,
                      0, 2 / (top - bottom), 0, 0,
                      0, 0, 1 / (zFar - zNear), 0,
                      (left + right) / (left - right), (top + bottom) / (bottom - top), zNear / (zNear - zFar), 1);
    return out;
}

D3DXMATRIX* D3DXMatrixTransformation2D(D3DXMATRIX* out, const D3DXVECTOR2* scalingCenter,
                                       float scalingRotation, const D3DXVECTOR2* scaling,
                                       const D3DXVECTOR2* rotationCenter, float rotation,
                                       const D3DXVECTOR2* translation)
{
    // Each null pointer takes its neutral value: origin centres, unit scale and no translation.
    D3DXVECTOR2 sc = scalingCenter ? *scalingCenter : D3DXVECTOR2(0, 0);
    D3DXVECTOR2 s = scaling ? *scaling : D3DXVECTOR2(1, 1);
    D3DXVECTOR2 rc = rotationCenter ? *rotationCenter : D3DXVECTOR2(0, 0);
    D3DXVECTOR2 t = translation ? *translation : D3DXVECTOR2(0, 0);

    // Move the scaling centre to the origin, turn the scaling axes onto x and
    // y, scale, turn back and move back; then rotate about the rotation
    // centre; then translate.
    D3DXMATRIX m, step;
    // m *= step appends step after everything so far, so the steps below run in the order written.
    D3DXMatrixTranslation(&m, -sc.x, -sc.y, 0);
    D3DXMatrixRotationZ(&step, -scalingRotation);
    m *= step;
    D3DXMatrixScaling(&step, s.x, s.y, 1);
    m *= step;
    D3DXMatrixRotationZ(&step, scalingRotation);
    m *= step;
    // Undoes the scaling centre and moves to the rotation centre in one translation.
    D3DXMatrixTranslation(&step, sc.x - rc.x, sc.y - rc.y, 0);
    m *= step;
    D3DXMatrixRotationZ(&step, rotation);
    m *= step;
    // Moves back from the rotation centre and adds the translation in one step. For example,
    // rotating (2,0) by pi/2 about rc = (1,0) gives (1,0), then (0,1), then (1,1).
    D3DXMatrixTranslation(&step, rc.x + t.x, rc.y + t.y, 0);
    m *= step;
    *out = m;
    return out;
}

// ---- quaternions --------------------------------------------------------

D3DXQUATERNION* D3DXQuaternionIdentity(D3DXQUATERNION* out)
{
    *out = D3DXQUATERNION(0, 0, 0, 1);
    return out;
}

float D3DXQuaternionDot(const D3DXQUATERNION* a, const D3DXQUATERNION* b)
{
    return a->x * b->x + a->y * b->y + a->z * b->z + a->w * b->w;
}

float D3DXQuaternionLength(const D3DXQUATERNION* q)
{
    return std::sqrt(D3DXQuaternionDot(q, q));
}

D3DXQUATERNION* D3DXQuaternionNormalize(D3DXQUATERNION* out, const D3DXQUATERNION* q)
{
    float length = D3DXQuaternionLength(q);
    // A zero quaternion normalizes to all zeros, not to the identity.
    if (length == 0.0f)
        *out = D3DXQUATERNION(0, 0, 0, 0);
    else
        *out = D3DXQUATERNION(q->x / length, q->y / length, q->z / length, q->w / length);
    return out;
}

D3DXQUATERNION* D3DXQuaternionConjugate(D3DXQUATERNION* out, const D3DXQUATERNION* q)
{
    *out = D3DXQUATERNION(-q->x, -q->y, -q->z, q->w);
    return out;
}

D3DXQUATERNION* D3DXQuaternionInverse(D3DXQUATERNION* out, const D3DXQUATERNION* q)
{
    float lengthSq = D3DXQuaternionDot(q, q);
    // The inverse is the conjugate divided by the squared length. For (0,0,0,2), that is
    // (0,0,0,0.5). A zero quaternion returns zeros.
    if (lengthSq == 0.0f)
    {
        *out = D3DXQUATERNION(0, 0, 0, 0);
        return out;
    }
    *out = D3DXQUATERNION(-q->x / lengthSq, -q->y / lengthSq, -q->z / lengthSq, q->w / lengthSq);
    return out;
}

D3DXQUATERNION* D3DXQuaternionMultiply(D3DXQUATERNION* out, const D3DXQUATERNION* q1, const D3DXQUATERNION* q2)
{
    // The Hamilton product q2 q1: with row vectors, q1's rotation comes first.
    const D3DXQUATERNION& a = *q2;
    const D3DXQUATERNION& b = *q1;
    D3DXQUATERNION r(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                     a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                     a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
                     a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
    *out = r;
    return out;
}

D3DXQUATERNION* D3DXQuaternionRotationAxis(D3DXQUATERNION* out, const D3DXVECTOR3* axis, float angle)
{
    D3DXVECTOR3 n;
    // The normalized axis makes any nonzero axis length give a unit quaternion. Angle pi about z
    // gives (0,0,1,0).
    D3DXVec3Normalize(&n, axis);
    float s = std::sin(angle / 2.0f);
    *out = D3DXQUATERNION(n.x * s, n.y * s, n.z * s, std::cos(angle / 2.0f));
    return out;
}

D3DXQUATERNION* D3DXQuaternionRotationYawPitchRoll(D3DXQUATERNION* out, float yaw, float pitch, float roll)
{
    // With yaw = pi and pitch and roll both 0, the products give (0,1,0,0): half a turn about y.
    float sy = std::sin(yaw / 2), cy = std::cos(yaw / 2);
    float sp = std::sin(pitch / 2), cp = std::cos(pitch / 2);
    float sr = std::sin(roll / 2), cr = std::cos(roll / 2);
    // Roll about z, then pitch about x, then yaw about y, multiplied out.
    *out = D3DXQUATERNION(cy * sp * cr + sy * cp * sr,
                          sy * cp * cr - cy * sp * sr,
                          cy * cp * sr - sy * sp * cr,
                          cy * cp * cr + sy * sp * sr);
    return out;
}

D3DXQUATERNION* D3DXQuaternionRotationMatrix(D3DXQUATERNION* out, const D3DXMATRIX* m)
{
    // For a pure rotation matrix, the trace decides the branch. When it is not positive, the
    // branch for the largest diagonal element is taken, which keeps the square root argument and s
    // away from zero. The identity gives trace 3, s = 4 and (0,0,0,1).
    float trace = m->_11 + m->_22 + m->_33;
    D3DXQUATERNION q;
    if (trace > 0.0f)
    {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = D3DXQUATERNION((m->_23 - m->_32) / s, (m->_31 - m->_13) / s, (m->_12 - m->_21) / s, 0.25f * s);
    }
    else if (m->_11 > m->_22 && m->_11 > m->_33)
    {
        float s = std::sqrt(1.0f + m->_11 - m->_22 - m->_33) * 2.0f;
        q = D3DXQUATERNION(0.25f * s, (m->_12 + m->_21) / s, (m->_13 + m->_31) / s, (m->_23 - m->_32) / s);
    }
    else if (m->_22 > m->_33)
    {
        float s = std::sqrt(1.0f + m->_22 - m->_11 - m->_33) * 2.0f;
        q = D3DXQUATERNION((m->_12 + m->_21) / s, 0.25f * s, (m->_23 + m->_32) / s, (m->_31 - m->_13) / s);
    }
    else
    {
        float s = std::sqrt(1.0f + m->_33 - m->_11 - m->_22) * 2.0f;
        q = D3DXQUATERNION((m->_13 + m->_31) / s, (m->_23 + m->_32) / s, 0.25f * s, (m->_12 - m->_21) / s);
    }
    *out = q;
    return out;
}

D3DXQUATERNION* D3DXQuaternionSlerp(D3DXQUATERNION* out, const D3DXQUATERNION* q1, const D3DXQUATERNION* q2, float t)
{
    float cosine = D3DXQuaternionDot(q1, q2);
    float sign = 1.0f;
    // A negative dot product means the quaternions lie more than half a turn apart on the sphere.
    // Negating q2 (through sign) gives the same rotation along the shorter arc.
    if (cosine < 0.0f)
    {
        cosine = -cosine;
        sign = -1.0f;
    }
    float w1, w2;
    // Nearly equal inputs make sin(angle) close to zero, so plain linear weights are used. That
    // result is not renormalized.
    if (cosine > 0.9999f)
    {
        w1 = 1.0f - t;
        w2 = t;
    }
    else
    {
        // For the identity and (0,0,0.7071,0.7071) at t = 0.5: angle is pi/4 and both weights are
        // 0.5412, which gives (0,0,0.3827,0.9239), an eighth of a turn about z.
        float angle = std::acos(cosine);
        float s = std::sin(angle);
        w1 = std::sin((1.0f - t) * angle) / s;
        w2 = std::sin(t * angle) / s;
    }
    // Only q2 was negated, so only its weight takes the sign.
    w2 *= sign;
    *out = D3DXQUATERNION(w1 * q1->x + w2 * q2->x, w1 * q1->y + w2 * q2->y, w1 * q1->z + w2 * q2->z,
                          w1 * q1->w + w2 * q2->w);
    return out;
}
