#pragma once

// The failure numbers the program reports in its error box. They keep the
// classic BASIC run-time numbering, so that a number a user reads out to
// support means the same thing it always has.
namespace ErrorNumber {
inline constexpr int Overflow = 6;
inline constexpr int OutOfMemory = 7;
inline constexpr int InternalError = 51;
inline constexpr int DeviceIoError = 57;
inline constexpr int PathFileAccessError = 75;
inline constexpr int PathNotFound = 76;
inline constexpr int CannotStartBrowser = 429;
}
