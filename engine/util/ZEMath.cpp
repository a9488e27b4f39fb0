#include "engine/util/ZEMath.h"

#include "engine/util/ZECheck.h"

#include <cmath>

float squareRoot(float x)
{
    return std::sqrt(x);
}

static float lengthOf(const ZEVector3& v)
{
    float sum = v.x * v.x + v.y * v.y + v.z * v.z;
    return squareRoot(sum);
}

void setLength(ZEVector3& v, float length)
{
    float n = lengthOf(v);
    if (!ZE_CHECK(n > 0.0f, "setLength: a zero (or non-finite) vector has no direction; test for it first"))
        return; // left as it is
    float qx = v.x / n;
    float qy = v.y / n;
    float qz = v.z / n;
    v.x = qx * length;
    v.y = qy * length;
    v.z = qz * length;
}

void normalize(ZEVector3& v)
{
    float n = lengthOf(v);
    if (!ZE_CHECK(n > 0.0f, "normalize: a zero (or non-finite) vector has no direction; test for it first"))
        return; // left as it is
    v.x = v.x / n;
    v.y = v.y / n;
    v.z = v.z / n;
}

float angleDifference(float a, float b)
{
    float d = a - b;
    // Adding 2 pi one turn at a time never ends once a huge difference
    // swallows it (and takes forever well before that), so far-off angles are
    // first brought within a turn. Ordinary differences take the loop alone.
    if (d < -64.0f * ZE_2PI)
        d = std::fmod(d, ZE_2PI);
    while (d < 0.0f)
        d += ZE_2PI;
    if (d > ZE_PI)
        d -= ZE_2PI;
    return d;
}

static float cross(float ux, float uy, float vx, float vy)
{
    return ux * vy - uy * vx;
}

bool isInsideTriangle(const ZEPoint2& p, const ZEPoint2& a, const ZEPoint2& b, const ZEPoint2& c)
{
    return cross(b.first - a.first, b.second - a.second, p.first - a.first, p.second - a.second) > 0.0f
        && cross(c.first - b.first, c.second - b.second, p.first - b.first, p.second - b.second) > 0.0f
        && cross(a.first - c.first, a.second - c.second, p.first - c.first, p.second - c.second) > 0.0f;
}

uint32_t colorWithAlpha(uint32_t rgb, float alpha)
{
    uint32_t a = static_cast<uint32_t>(static_cast<int>(alpha * 255.0f));
    return (a << 24) | (rgb & 0x00FFFFFFu);
}
