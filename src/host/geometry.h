// Small value types shared by the renderer and the UI toolkit: points, colours and 2D affine
// transforms. Screen space has its origin at the top-left corner and y growing downward.
#pragma once

namespace Zorvello::Host {

struct Vec2 {
    float x = 0;
    float y = 0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, float s) {
    return {a.x * s, a.y * s};
}
inline bool operator==(Vec2 a, Vec2 b) {
    return a.x == b.x && a.y == b.y;
}

// Red, green, blue and alpha as fractions of 1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
};

inline Color operator*(Color p, Color q) {
    return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a};
}

// An axis-aligned rectangle: top-left corner and size.
struct RectF {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
};

// x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float tx = 0;
    float ty = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Applies only the linear part (for directions and lengths).
    Vec2 ApplyLinear(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine Inverse() const;
    // The mean scale of the linear part (the square root of its area factor).
    float UniformScale() const;
    bool HasRotationOrShear() const { return b != 0 || c != 0; }

    static Affine Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Positive degrees turn counter-clockwise as seen on the screen.
    static Affine Rotate(float degrees);
    // Places a thing so that its local point `pivot` lands on `point`, turned and scaled
    // (a negative scale mirrors) about that pivot.
    static Affine Place(Vec2 point, Vec2 pivot, float degrees, Vec2 scale);
};

// Composition: (p * q).Apply(v) == p.Apply(q.Apply(v)).
Affine operator*(const Affine& p, const Affine& q);

}  // namespace Zorvello::Host
