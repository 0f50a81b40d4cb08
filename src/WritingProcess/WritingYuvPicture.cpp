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
    const int x1 = std::min(width, origin.x() + (source.width() & ~1));
    const int y1 = std::min(height, origin.y() + (source.height() & ~1));
    // Limited range is affine in RGB, so "over" carries across:
    //   Y′ = Y (1 − α) + 16 α + 219/255 · luma(premultiplied RGB),
    //   C′ = C (1 − ᾱ) + 128 ᾱ + 224/255 · chroma(mean premultiplied RGB over the 2 × 2 block).
    // In 16-bit fixed point; x · 257 / 65536 stands for x / 255.
    const auto fixed = [](double v) { return int(std::lround(v * (1 << shift))); };
    const int yr = fixed(219.0 / 255.0 * to.kr), yg = fixed(219.0 / 255.0 * kg), yb = fixed(219.0 / 255.0 * to.kb);
    // Chroma from sums over four pixels: a further quarter.
    const double cbScale = 224.0 / 255.0 / (2 * (1 - to.kb)) / 4;
    const double crScale = 224.0 / 255.0 / (2 * (1 - to.kr)) / 4;
    const int br = fixed(-to.kr * cbScale), bg = fixed(-kg * cbScale), bb = fixed((1 - to.kb) * cbScale);
    const int rr = fixed((1 - to.kr) * crScale), rg = fixed(-kg * crScale), rb = fixed(-to.kb * crScale);
    for (int y = y0; y < y1; y += 2) {
        const QRgb *rows[2] = {reinterpret_cast<const QRgb *>(source.constScanLine(y - origin.y())),
                               reinterpret_cast<const QRgb *>(source.constScanLine(y + 1 - origin.y()))};
        uint8_t *luma[2] = {target.data[0] + ptrdiff_t(y) * target.stride[0],
                            target.data[0] + ptrdiff_t(y + 1) * target.stride[0]};
        uint8_t *cbRow = target.data[1] + ptrdiff_t(y / 2) * target.stride[1];
        uint8_t *crRow = target.data[2] + ptrdiff_t(y / 2) * target.stride[2];
        for (int x = x0; x < x1; x += 2) {
            int alpha = 0, r = 0, g = 0, b = 0;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const QRgb p = rows[dy][x + dx - origin.x()];
                    const int a = qAlpha(p);
                    if (a == 0)
                        continue;
                    uint8_t &l = luma[dy][x + dx];
                    l = clamp8((int(l) * (255 - a) * 257 + 16 * a * 257 + yr * qRed(p) + yg * qGreen(p)
                                + yb * qBlue(p) + half)
                               >> shift);
                    alpha += a;
                    r += qRed(p);
                    g += qGreen(p);
                    b += qBlue(p);
                }
            }
            if (alpha == 0)
                continue;
            // (1 − ᾱ) with ᾱ = alpha / 1020: x · 257 / 4 / 65536 for x / 1020.
            uint8_t &cb = cbRow[x / 2];
            uint8_t &cr = crRow[x / 2];
            const int keep = (1020 - alpha) * 257;
            cb = clamp8((int(cb) * keep / 4 + 128 * alpha * 257 / 4 + br * r + bg * g + bb * b + half) >> shift);
            cr = clamp8((int(cr) * keep / 4 + 128 * alpha * 257 / 4 + rr * r + rg * g + rb * b + half) >> shift);
        }
    }
}

} // namespace WritingYuvPicture
