#pragma once

// Ids of the Preview Matches dialog (template 270): the pairs found at each percentage, the
// removals at the line's, and example pairs at it.
namespace preview_ids {

inline constexpr int kTemplate = 270;
inline constexpr int kChart = 271;      // pairs by percentage, the line at the threshold
inline constexpr int kMinusFive = 272;  // the line 5 % lower
inline constexpr int kMinusOne = 273;
inline constexpr int kPlusOne = 274;
inline constexpr int kPlusFive = 275;
inline constexpr int kRemovedText = 276;   // "N addresses would be removed at T %"
inline constexpr int kExamplesText = 277;  // which of the pairs at the line are shown
inline constexpr int kPrevious = 278;      // the examples before those shown
inline constexpr int kNext = 279;
inline constexpr int kFirstPair = 280;  // the three example pairs: 280, 281, 282
inline constexpr int kPairsShown = 3;
inline constexpr int kSlider = 283;     // the line's percentage, under the chart
inline constexpr int kUseButton = 286;  // the line's percentage becomes the threshold
inline constexpr int kCloseButton = 287;

}  // namespace preview_ids
