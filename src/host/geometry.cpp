/*
 * Composes, inverts and builds 2D affine transforms, with Place joining the elementary ones into a
 * single matrix.
 */
#include "host/geometry.h"

#include <cmath>
#include <numbers>

namespace Zorvello::Host {

// q acts first, so order matters: Translate by 1 times Scale by 2 takes x = 3 to 7, the reverse to
// 8.
Affine operator*(const Affine& p, const Affine& q) {
    return {p.a * q.a + p.c * q.b, p.b * q.a + p.d * q.b,          p.a * q.c + p.c * q.d,
            p.b * q.c + p.d * q.d, p.a * q.tx + p.c * q.ty + p.tx, p.b * q.tx + p.d * q.ty + p.ty};
}

Affine Affine::Inverse() const {
    const float det = a * d - b * c;
    // A scale of 0 on either axis lands here; the all-zero result sends every point to the origin
    // instead of dividing by zero.
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

float Affine::UniformScale() const {
    // Mirroring makes the determinant negative, hence fabs before the root; scales 2 and 8 give 4.
    return std::sqrt(std::fabs(a * d - b * c));
}

Affine Affine::Rotate(float degrees) {
    if (degrees == 0) return {};
    const double rad = degrees * std::numbers::pi / 180.0;
    const float cs = static_cast<float>(std::cos(rad)), sn = static_cast<float>(std::sin(rad));
    // y grows downward, so a visually counter-clockwise turn maps +x onto -y.
    return {cs, -sn, sn, cs, 0, 0};
}

Affine Affine::Place(Vec2 point, Vec2 pivot, float degrees, Vec2 scale) {
    // Unturned (nearly every node, every frame): the product below, written out.
    if (degrees == 0)
        return {scale.x, 0, 0, scale.y, scale.x * -pivot.x + point.x, scale.y * -pivot.y + point.y};
    // Right to left: pivot to origin, scale along the thing's own axes, turn, then move to
    // `point`.
    return Translate(point) * Rotate(degrees) * Scale(scale) * Translate({-pivot.x, -pivot.y});
}

}  // namespace Zorvello::Host
