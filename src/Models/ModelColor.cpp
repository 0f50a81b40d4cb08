#include "Models/ModelColor.h"

#include "Theme/TindrelPalette.h"

namespace {

// The platform's standard colours in their light and dark variants.
ModelColor standard(int lr, int lg, int lb, int dr, int dg, int db)
{
    return {QColor(lr, lg, lb), QColor(dr, dg, db)};
}

} // namespace

namespace ModelColors {

ModelColor ink() { return TindrelPalette::ink(); }
ModelColor blue() { return TindrelPalette::blue(); }
ModelColor green() { return TindrelPalette::green(); }
ModelColor amber() { return TindrelPalette::amber(); }

ModelColor systemPink() { return standard(255, 45, 85, 255, 55, 95); }
ModelColor systemPurple() { return standard(175, 82, 222, 191, 90, 242); }
ModelColor systemTeal() { return standard(48, 176, 199, 64, 200, 224); }
ModelColor systemGray() { return standard(142, 142, 147, 152, 152, 157); }
ModelColor systemRed() { return standard(255, 59, 48, 255, 69, 58); }

} // namespace ModelColors
