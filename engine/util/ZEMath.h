// ZEMath: the single-precision vector, angle and colour helpers the table
// model and the HUD use. Plain records and free functions; no state, no
// allocation.
#pragma once

#include <cstdint>

// A 3D vector in table units (or a direction).
struct ZEVector3
{
    float x;
    float y;
    float z;
};

// A 2D point; for the table model the (x, z) coordinates of the table plane.
struct ZEPoint2
{
    float first;
    float second;
};

// Single-precision pi and 2 pi, as every angle calculation of the game uses them.
constexpr float ZE_PI = 3.14159265358979f;
constexpr float ZE_2PI = 6.28318530717959f;
constexpr float ZE_HALF_PI = ZE_PI / 2.0f; // 1.5707964f

// v brought into [lo, hi]; lo must not exceed hi.
inline float clampf(float v, float lo, float hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// The square root of x, rounded to float.
float squareRoot(float x);

// Scales v to the given length. v must not be the zero vector (checked; a
// release build leaves it unchanged).
void setLength(ZEVector3& v, float length);

// Scales v to length 1. v must not be the zero vector (checked; a release
// build leaves it unchanged).
void normalize(ZEVector3& v);

// The same for any record with float fields x, y, z (for example D3DXVECTOR3).
template <typename V>
void setLength(V& v, float length)
{
    ZEVector3 w = {v.x, v.y, v.z};
    setLength(w, length);
    v.x = w.x;
    v.y = w.y;
    v.z = w.z;
}

template <typename V>
void normalize(V& v)
{
    ZEVector3 w = {v.x, v.y, v.z};
    normalize(w);
    v.x = w.x;
    v.y = w.y;
    v.z = w.z;
}

// a - b brought into (-pi, pi] so that a rotation turns the shorter way.
// Holds for every difference below 3 pi (negative ones of any size included);
// a difference of 3 pi or more comes back above pi.
float angleDifference(float a, float b);

// True when p lies strictly inside the triangle a, b, c given counter-clockwise
// (all three edge cross products positive). A point on an edge or a vertex is
// outside; a triangle in the other winding contains no point.
bool isInsideTriangle(const ZEPoint2& p, const ZEPoint2& a, const ZEPoint2& b, const ZEPoint2& c);

// rgb with its alpha byte replaced by alpha * 255 truncated (alpha in [0, 1]).
uint32_t colorWithAlpha(uint32_t rgb, float alpha);
