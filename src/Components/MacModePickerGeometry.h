#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QFont>

#include <functional>
#include <optional>

/** Sizes and hit-testing shared by every segmented mode picker. Pure functions. */
namespace MacModePickerGeometry {

/** Width of a text label on one line, in points. */
using Measure = std::function<qreal(const QString &)>;

inline constexpr qreal symbolSegmentWidth = 52;
inline constexpr qreal minimumTextSegmentWidth = 82;
inline constexpr qreal textSegmentPadding = 32;
inline constexpr qreal height = 38;
inline constexpr qreal lensInset = 3;
inline constexpr qreal restingLensHeight = 32;
inline constexpr qreal activeLensHeight = 36;
inline constexpr int settleMilliseconds = 950;

/** The font segment texts are measured and drawn in: the system font, 13 points, semibold. */
[[nodiscard]] QFont labelFont();
/** Measures with labelFont(); needs a GUI application. */
[[nodiscard]] qreal measureLabel(const QString &label);

/** One segment's width: 52 for symbols; else the widest label's ceiling + 32, at least 82. */
[[nodiscard]] qreal segmentWidth(const QStringList &labels, bool showsLabels);
[[nodiscard]] qreal segmentWidth(const QStringList &labels, bool showsLabels, const Measure &measure);

/** Sum of the segments each sized for its own label (the native control's frame width). */
[[nodiscard]] qreal totalWidth(const QStringList &labels, bool showsLabels);
[[nodiscard]] qreal totalWidth(const QStringList &labels, bool showsLabels, const Measure &measure);

/** The segment under x in a track `width` wide; none without segments or with a non-finite input. */
[[nodiscard]] std::optional<int> index(qreal x, qreal width, int count);

/**
 * Leading edge of the lens: resting 3 points inside the selected segment, or centred under the
 * pointer and kept 3 points from either end of the track.
 */
[[nodiscard]] qreal lensOffset(qreal segmentWidth, qreal width, int selectedIndex, std::optional<qreal> pointerX);

} // namespace MacModePickerGeometry
