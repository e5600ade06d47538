#pragma once

// Ids of the duplicate review dialog (template 1200).
namespace review_ids {

inline constexpr int kTemplate = 1200;
inline constexpr int kAddress1Field = 1201;
inline constexpr int kAddress2Field = 1202;
inline constexpr int kWordsField = 1208;    // the words the two addresses share
inline constexpr int kSecondNumber = 1210;  // "(#n)", the second address's record number
inline constexpr int kFirstNumber = 1211;   // "(#n)", the first address's record number
inline constexpr int kPercentText = 1212;   // "n% Match On Words:"

// The six decisions.
inline constexpr int kKeepFirst = 1203;
inline constexpr int kKeepSecond = 1204;
inline constexpr int kKeepBoth = 1205;
inline constexpr int kKeepNeither = 1215;
inline constexpr int kProcessAutomatically = 1206;
inline constexpr int kInterruptSearch = 1216;

// The view buttons, shown for a dBase input only, and their frame.
inline constexpr int kFullRecords = 1609;
inline constexpr int kSelectedFields = 1611;
inline constexpr int kViewFrame = 1610;

}  // namespace review_ids
