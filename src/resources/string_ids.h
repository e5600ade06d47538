#pragma once

// Names for the entries of the numbered string table (see resources.h). The numbers are those
// the program has always used; the names say what each text is for.

namespace res {

inline constexpr int kFirstStringId = 10000;
inline constexpr int kLastStringId = 10047;

// The summary at the end of a run.
inline constexpr int kStrSearchComplete = 10000;
inline constexpr int kStrDuplicatesFound = 10001;
inline constexpr int kStrDuplicateFound = 10002;
inline constexpr int kStrOutputStoredIn = 10003;
inline constexpr int kStrLogStoredIn = 10004;
inline constexpr int kStrViewLogNow = 10005;
inline constexpr int kStrNoDuplicatesFound = 10006;
inline constexpr int kStrCaptionSearchCompleted = 10007;

// Opening and counting the input.
inline constexpr int kStrNonTextInput = 10008;
inline constexpr int kStrNonTextMayContinue = 10009;
inline constexpr int kStrTooFewAddresses = 10018;
inline constexpr int kStrAddressLengthTooSmall = 10019;
inline constexpr int kStrCaptionSelectInput = 10024;
inline constexpr int kStrCannotOpenInput = 10034;

// Message box captions.
inline constexpr int kStrCaptionWarning = 10010;
inline constexpr int kStrCaptionError = 10011;
inline constexpr int kStrCaptionSaveChanges = 10027;
inline constexpr int kStrCaptionInterrupt = 10028;
inline constexpr int kStrCaptionDuplicateFound = 10037;

// Result file names that collide.
inline constexpr int kStrInputEqualsOutput = 10012;
inline constexpr int kStrInputEqualsLog = 10013;
inline constexpr int kStrOutputEqualsLog = 10014;
inline constexpr int kStrInputEqualsDup = 10045;
inline constexpr int kStrDupEqualsLog = 10046;
inline constexpr int kStrOutputEqualsDup = 10047;

// Result files: save-as titles and failures.
inline constexpr int kStrCaptionSaveOutput = 10025;
inline constexpr int kStrCaptionSaveLog = 10026;
inline constexpr int kStrCaptionSaveDups = 10044;
inline constexpr int kStrCannotOpenLog = 10035;
inline constexpr int kStrCannotExecuteViewer = 10015;

// dBase input.
inline constexpr int kStrNoFieldSelected = 10016;
inline constexpr int kStrLostDatabase = 10017;
inline constexpr int kStrNoDataFileAccess = 10030;
inline constexpr int kStrLookUpIndexProblem = 10031;

// The exclusion word list.
inline constexpr int kStrExclusionWriteError = 10020;
inline constexpr int kStrExclusionReadError = 10021;
inline constexpr int kStrExclusionOpenError = 10022;
inline constexpr int kStrSaveExclusionChanges = 10023;

// Interrupting.
inline constexpr int kStrSortInterruptQuestion = 10029;
inline constexpr int kStrSearchInterruptQuestion = 10043;

// The hit matrix.
inline constexpr int kStrMatrixRowsNoMemory = 10032;
inline constexpr int kStrMatrixRowNoMemory = 10033;

// The review dialog and the log file; the log lines are printf formats.
inline constexpr int kStrLogHeader = 10036;
inline constexpr int kStrMatchOnWords = 10038;
inline constexpr int kStrLogEntryRule = 10039;
inline constexpr int kStrLogRemoved = 10040;
inline constexpr int kStrLogAlsoRemoved = 10041;
inline constexpr int kStrLogKept = 10042;

// The program's own texts beyond the numbered table of old.
inline constexpr int kStrCannotOpenSaveFile = 10100;
inline constexpr int kStrCannotOpenDupFile = 10101;
inline constexpr int kStrReplaceExistingFile = 10102;
inline constexpr int kStrErrorWritingFile = 10103;
inline constexpr int kStrTableNotSupported = 10104;
inline constexpr int kStrCannotOpenOptionsFile = 10105;
inline constexpr int kStrCaptionSaveOptions = 10106;
inline constexpr int kStrCaptionLoadOptions = 10107;
inline constexpr int kStrResetOptionsQuestion = 10108;
inline constexpr int kStrCaptionResetOptions = 10109;
// A log viewer that is not there: "Cannot start " NAME ": there is no such program.", then
// what to do: install xdg-utils for the proposed xdg-open, else check the name.
inline constexpr int kStrProgramNotFound = 10110;
inline constexpr int kStrProgramNotFoundEnd = 10111;
inline constexpr int kStrInstallXdgUtils = 10112;
inline constexpr int kStrCheckProgramName = 10113;
inline constexpr int kStrCannotOpenTable = 10114;
inline constexpr int kStrNoFieldsInTable = 10115;
inline constexpr int kStrOtherTableVersion = 10116;
inline constexpr int kStrSaveAsDbase3 = 10117;
inline constexpr int kStrDamagedTableHeader = 10118;
inline constexpr int kStrTableRecordsMissing = 10119;
inline constexpr int kStrErrorDeletingRecord = 10120;
// Sorting a table.
inline constexpr int kStrSortRecordLimit = 10121;
inline constexpr int kStrCaptionKormidex = 10122;
inline constexpr int kStrTooLargeToSort = 10123;
inline constexpr int kStrCaptionKormidexWarning = 10124;
inline constexpr int kStrCannotOpenKdxFile = 10125;
inline constexpr int kStrCaptionDbError = 10126;
inline constexpr int kStrCannotMerge = 10127;
inline constexpr int kStrCaptionSortingError = 10128;
inline constexpr int kStrCannotOpenRunFile = 10129;
// A warning: the file's name, then the options out of range with their stored values.
inline constexpr int kStrOptionsOutOfRange = 10130;
// A run that cannot go on; an input that cannot be opened.
inline constexpr int kStrInputChanged = 10131;
inline constexpr int kStrOutOfMemory = 10132;
inline constexpr int kStrNotARegularFile = 10133;
// A result file that cannot be created (its name, the system's reason, its folder), and what
// that means for the run about to start.
inline constexpr int kStrCannotCreateFile = 10134;
inline constexpr int kStrRunNotStarted = 10135;
inline constexpr int kStrRunGoesOnWithout = 10136;
// A run that stopped before its end: how much of the input its result files hold, and where.
inline constexpr int kStrCaptionSearchStopped = 10137;
inline constexpr int kStrPartialResults = 10138;
inline constexpr int kStrPartialKeptIn = 10139;
inline constexpr int kStrPartialRemovedIn = 10140;
inline constexpr int kStrPartialLogIn = 10141;
inline constexpr int kStrPartialResultsAdvice = 10142;
// The deletion marks of the input table that a run changed.
inline constexpr int kStrMarksChanged = 10143;
// The system's reason after a file name: "NAME: reason".
inline constexpr int kStrFileAndReason = 10144;
inline constexpr int kFirstOwnStringId = kStrCannotOpenSaveFile;
inline constexpr int kLastOwnStringId = kStrFileAndReason;

}  // namespace res
