#pragma once

// Ids of the threshold dialog (template 403).
namespace threshold_ids {

inline constexpr int kTemplate = 403;
// The centred value; the grey frame around it shares the id and comes after it.
inline constexpr int kValueText = 105;
inline constexpr int kMinusFive = 107;
inline constexpr int kPlusFive = 108;
inline constexpr int kMinusOne = 206;
inline constexpr int kPlusOne = 209;
inline constexpr int kClose = 1;  // the form dialog's OK id

}  // namespace threshold_ids
