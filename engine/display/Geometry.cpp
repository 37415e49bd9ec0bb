// Rectangle and affine matrix arithmetic.
#include "engine/display/Geometry.h"

#include <algorithm>
#include <cmath>

namespace eng {

// Does the arithmetic on axis-aligned rectangles and affine matrices. Scaling, rotating and
// prepending go through concat, while transformRect maps corners with transformPoint. The matrix
// operations that change the object return it, so calls can be chained in the order the steps
// apply. united ignores a rectangle only when both its sides are zero or less.
Rect Rect::united(const Rect& o) const {
    if (o.width <= 0 && o.height <= 0) return *this;
    if (width <= 0 && height <= 0) return o;
    float l = std::min(x, o.x), t = std::min(y, o.y);
    float r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
    return {l, t, r - l, b - t};
}

Rect Rect::intersected(const Rect& o) const {
    float l = std::max(x, o.x), t = std::max(y, o.y);
    float r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    if (r <= l || b <= t) return {l, t, 0, 0};
    return {l, t, r - l, b - t};
}

// The product is built apart because later lines still need the old fields, and m may be this very
// object. Translating by 10, then scaling by 2, gives tx = 10 * 2 = 20.
Matrix& Matrix::concat(const Matrix& m) {
    Matrix r;
    r.a = a * m.a + b * m.c;
    r.b = a * m.b + b * m.d;
    r.c = c * m.a + d * m.c;
    r.d = c * m.b + d * m.d;
    r.tx = tx * m.a + ty * m.c + m.tx;
    r.ty = tx * m.b + ty * m.d + m.ty;
    *this = r;
    return *this;
}

Matrix& Matrix::prepend(const Matrix& m) {
    Matrix r = m;
    r.concat(*this);
    *this = r;
    return *this;
}

Matrix& Matrix::translate(float dx, float dy) {
    tx += dx;
    ty += dy;
    return *this;
}

Matrix& Matrix::scale(float sx, float sy) {
    return concat(Matrix(sx, 0, 0, sy, 0, 0));
}

Matrix& Matrix::rotate(float radians) {
    float cs = std::cos(radians), sn = std::sin(radians);
    return concat(Matrix(cs, sn, -sn, cs, 0, 0));
}

Matrix& Matrix::invert() {
    float det = a * d - b * c;
    if (det == 0) {
        *this = Matrix(0, 0, 0, 0, -tx, -ty);
        return *this;
    }
    Matrix r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    // The old translation is undone through the inverted linear part: with scale 2 and tx 10, det
    // is 4 and tx becomes -20 / 4 = -5.
    r.tx = (c * ty - d * tx) / det;
    r.ty = (b * tx - a * ty) / det;
    *this = r;
    return *this;
}

Rect Matrix::transformRect(const Rect& rc) const {
    Point p[4] = {transformPoint({rc.x, rc.y}), transformPoint({rc.right(), rc.y}),
                  transformPoint({rc.x, rc.bottom()}), transformPoint({rc.right(), rc.bottom()})};
    float l = p[0].x, r = p[0].x, t = p[0].y, b = p[0].y;
    // Rotation or a negative scale can make any corner the outermost, so all four are compared.
    for (const Point& q : p) {
        l = std::min(l, q.x), r = std::max(r, q.x);
        t = std::min(t, q.y), b = std::max(b, q.y);
    }
    return {l, t, r - l, b - t};
}

}  // namespace eng
