#pragma once

/** The phone tab bar of the film: its fractional selection and highlight at film time `t`. */
namespace EntranceBottomBar {

inline constexpr int itemCount = 5;

[[nodiscard]] double selection(double t);
/** The highlight's offset from the bar's leading edge. */
[[nodiscard]] double highlightOffset(double t);
[[nodiscard]] double highlightScale(double t);
/** Whether item `index` is drawn in teal (within 0.3 of the selection). */
[[nodiscard]] bool isHighlighted(double t, int index);
/** The scale of item `index`'s symbol: the "Courses" pop at the start. */
[[nodiscard]] double symbolScale(double t, int index);

} // namespace EntranceBottomBar
