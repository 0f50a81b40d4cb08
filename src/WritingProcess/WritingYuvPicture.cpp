#include "WritingProcess/WritingYuvPicture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace WritingYuvPicture {

namespace {

using Linear = std::array<std::array<double, 3>, 3>;

/**
 * The map from normalised (y, cb, cr) of `from` to those of BT.709, through RGB; y in [0, 1],
 * cb and cr in [-½, ½]. Chroma never depends on luma here, so the map's lower-left column is zero.
 */
Linear toBt709(Matrix from)
{
    const Matrix to = bt709Limited;
    Linear m{};
    for (int column = 0; column < 3; ++column) {
        const double y = column == 0 ? 1 : 0;
        const double cb = column == 1 ? 1 : 0;
        const double cr = column == 2 ? 1 : 0;
        const double r = y + 2 * (1 - from.kr) * cr;
        const double b = y + 2 * (1 - from.kb) * cb;
        const double g = (y - from.kr * r - from.kb * b) / (1 - from.kr - from.kb);
        const double y2 = to.kr * r + (1 - to.kr - to.kb) * g + to.kb * b;
        m[0][column] = y2;
        m[1][column] = (b - y2) / (2 * (1 - to.kb));
        m[2][column] = (r - y2) / (2 * (1 - to.kr));
    }
    return m;
}

constexpr int shift = 16;
constexpr int half = 1 << (shift - 1);

inline uint8_t clamp8(int v) { return uint8_t(std::clamp(v, 0, 255)); }

} // namespace

// Every pixel of every frame passes here: the loops are kept plain so that the compiler
// vectorises them (this file is built with the full vectoriser, see CMakeLists.txt), and an AVX2
// copy, chosen at load time where the processor has it, takes half the time of the SSE2 one.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
__attribute__((target_clones("avx2", "default")))
#endif
void convert(const Planes &source, Matrix from, const MutablePlanes &target, int width, int height)
{
    const Linear m = toBt709(from);
    const double lumaScale = from.fullRange ? 255.0 : 219.0;
    const double lumaOffset = from.fullRange ? 0.0 : 16.0;
    const double chromaScale = from.fullRange ? 255.0 : 224.0;
    const auto fixed = [](double v) { return int(std::lround(v * (1 << shift))); };
    // Y′ = 16 + 219 (m00 y + m01 cb + m02 cr); Cb′, Cr′ = 128 + 224 (row · (cb, cr)).
    const int ky = fixed(219.0 * m[0][0] / lumaScale);
    const int kyb = fixed(219.0 * m[0][1] / chromaScale);
    const int kyr = fixed(219.0 * m[0][2] / chromaScale);
    const int yBase = fixed(16.0 - 219.0 * m[0][0] * lumaOffset / lumaScale) + half;
    const int kbb = fixed(224.0 * m[1][1] / chromaScale);
    const int kbr = fixed(224.0 * m[1][2] / chromaScale);
    const int krb = fixed(224.0 * m[2][1] / chromaScale);
    const int krr = fixed(224.0 * m[2][2] / chromaScale);
    const int cBase = (128 << shift) + half;

    const int cw = width / 2;
    std::vector<int> lumaTerm(static_cast<size_t>(width));
    std::vector<int> chromaTerm(static_cast<size_t>(cw));
    for (int row = 0; row < height / 2; ++row) {
        const uint8_t *cb = source.data[1] + ptrdiff_t(row) * source.stride[1];
        const uint8_t *cr = source.data[2] + ptrdiff_t(row) * source.stride[2];
        uint8_t *cbOut = target.data[1] + ptrdiff_t(row) * target.stride[1];
        uint8_t *crOut = target.data[2] + ptrdiff_t(row) * target.stride[2];
        int *term = chromaTerm.data();
        for (int x = 0; x < cw; ++x) {
            const int b = int(cb[x]) - 128;
            const int r = int(cr[x]) - 128;
            cbOut[x] = clamp8((kbb * b + kbr * r + cBase) >> shift);
            crOut[x] = clamp8((krb * b + krr * r + cBase) >> shift);
            term[x] = kyb * b + kyr * r + yBase;
        }
        // A luma sample takes the chroma of its 2 × 2 block: what the 4:2:0 source holds for it.
        int *wide = lumaTerm.data();
        for (int x = 0; x < cw; ++x) {
            wide[2 * x] = term[x];
            wide[2 * x + 1] = term[x];
        }
        for (int line = 2 * row; line < 2 * row + 2; ++line) {
            const uint8_t *y = source.data[0] + ptrdiff_t(line) * source.stride[0];
            uint8_t *yOut = target.data[0] + ptrdiff_t(line) * target.stride[0];
            for (int x = 0; x < width; ++x)
                yOut[x] = clamp8((ky * int(y[x]) + wide[x]) >> shift);
        }
    }
}

void blendOver(const MutablePlanes &target, int width, int height, const QImage &layer, QPoint origin)
{
    if (layer.isNull() || (origin.x() | origin.y()) & 1)
        return;
    const QImage source = layer.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const Matrix to = bt709Limited;
    const double kg = 1 - to.kr - to.kb;
    const int x0 = std::max(0, origin.x());
    const int y0 = std::max(0, origin.y());
    const int x1 = std::min(width, origin.x() + source.width()) & ~1;
    const int y1 = std::min(height, origin.y() + source.height()) & ~1;
    // Limited range is affine in RGB, so "over" carries across: Y′ = Y (1 − α) + 16 α + 219/255 · luma(premultiplied).
    const auto pixel = [&](int x, int y) -> QRgb {
        const int lx = x - origin.x();
        const int ly = y - origin.y();
        if (lx < 0 || ly < 0 || lx >= source.width() || ly >= source.height())
            return 0;
        return reinterpret_cast<const QRgb *>(source.constScanLine(ly))[lx];
    };
    for (int y = y0; y < y1; y += 2) {
        for (int x = x0; x < x1; x += 2) {
            double alpha = 0, bSum = 0, rSum = 0;
            for (int dy = 0; dy < 2; ++dy) {
                uint8_t *luma = target.data[0] + ptrdiff_t(y + dy) * target.stride[0];
                for (int dx = 0; dx < 2; ++dx) {
                    const QRgb p = pixel(x + dx, y + dy);
                    const double a = qAlpha(p) / 255.0;
                    const double l = (to.kr * qRed(p) + kg * qGreen(p) + to.kb * qBlue(p)) / 255.0;
                    luma[x + dx] = clamp8(int(std::lround(luma[x + dx] * (1 - a) + 16 * a + 219 * l)));
                    alpha += a / 4;
                    bSum += (qBlue(p) / 255.0 - l) / 4;
                    rSum += (qRed(p) / 255.0 - l) / 4;
                }
            }
            uint8_t &cb = target.data[1][ptrdiff_t(y / 2) * target.stride[1] + x / 2];
            uint8_t &cr = target.data[2][ptrdiff_t(y / 2) * target.stride[2] + x / 2];
            cb = clamp8(int(std::lround(cb * (1 - alpha) + 128 * alpha + 224 * bSum / (2 * (1 - to.kb)))));
            cr = clamp8(int(std::lround(cr * (1 - alpha) + 128 * alpha + 224 * rSum / (2 * (1 - to.kr)))));
        }
    }
}

} // namespace WritingYuvPicture
