// Plain 2D geometry: points, axis-aligned rectangles and affine matrices (Flash convention:
// x' = a*x + c*y + tx, y' = b*x + d*y + ty). Angles given to Matrix are in radians.
#pragma once

namespace eng {

struct Point {
    float x = 0, y = 0;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    float right() const { return x + width; }
    float bottom() const { return y + height; }
    Point centre() const { return {x + width / 2, y + height / 2}; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    // Smallest rectangle holding both; an empty rectangle counts as nothing.
    Rect united(const Rect& o) const;
    Rect intersected(const Rect& o) const;
};

class Matrix {
public:
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Matrix() = default;
    Matrix(float a_, float b_, float c_, float d_, float tx_, float ty_)
        : a(a_), b(b_), c(c_), d(d_), tx(tx_), ty(ty_) {}

    static Matrix identityMatrix() { return Matrix(); }
    void identity() { *this = Matrix(); }
    // Each of these appends a step: the matrix first does what it did before, then the new step.
    Matrix& translate(float dx, float dy);
    Matrix& scale(float sx, float sy);
    Matrix& rotate(float radians);
    // this := this followed by m.
    Matrix& concat(const Matrix& m);
    // this := m followed by this.
    Matrix& prepend(const Matrix& m);
    // Inverts in place; a singular matrix (zero scale) becomes all zero but the translation so points
    // collapse instead of producing NaNs.
    Matrix& invert();
    Matrix inverted() const {
        Matrix m = *this;
        return m.invert();
    }
    Point transformPoint(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Axis-aligned bounds of a transformed rectangle.
    Rect transformRect(const Rect& r) const;
};

}  // namespace eng
