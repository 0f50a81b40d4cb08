#include "Models/ModelColor.h"

namespace {

ModelColor pair(double lr, double lg, double lb, double dr, double dg, double db)
{
    return {QColor::fromRgbF(float(lr), float(lg), float(lb)), QColor::fromRgbF(float(dr), float(dg), float(db))};
}

ModelColor pair8(int lr, int lg, int lb, int dr, int dg, int db)
{
    return {QColor(lr, lg, lb), QColor(dr, dg, db)};
}

} // namespace

namespace ModelColors {

// The palette's pairs; they stay here until the shared palette can be linked below the model.
ModelColor ink() { return pair(0.08, 0.11, 0.16, 0.92, 0.95, 0.98); }
ModelColor blue() { return pair(0.18, 0.43, 0.93, 0.42, 0.65, 1.0); }
ModelColor green() { return pair(0.10, 0.64, 0.52, 0.28, 0.82, 0.70); }
ModelColor amber() { return pair(0.92, 0.55, 0.16, 1.0, 0.72, 0.30); }

ModelColor systemPink() { return pair8(255, 45, 85, 255, 55, 95); }
ModelColor systemPurple() { return pair8(175, 82, 222, 191, 90, 242); }
ModelColor systemTeal() { return pair8(48, 176, 199, 64, 200, 224); }
ModelColor systemGray() { return pair8(142, 142, 147, 152, 152, 157); }
ModelColor systemRed() { return pair8(255, 59, 48, 255, 69, 58); }

} // namespace ModelColors
