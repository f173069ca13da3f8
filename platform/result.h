#pragma once
// Results of platform calls: 0 or positive for success, negative for failure.
// The failure codes keep the numbers the game's error handling compares with.

#include <cstdint>

namespace platform {

using Result = int32_t;

inline constexpr bool succeeded(Result r) { return r >= 0; }
inline constexpr bool failed(Result r) { return r < 0; }

inline constexpr Result RESULT_OK = 0;
inline constexpr Result RESULT_FALSE = 1;
inline constexpr Result RESULT_FAIL = static_cast<Result>(0x80004005);
inline constexpr Result RESULT_OUT_OF_MEMORY = static_cast<Result>(0x8007000E);
inline constexpr Result RESULT_INVALID_ARG = static_cast<Result>(0x80070057);
inline constexpr Result RESULT_NOT_IMPLEMENTED = static_cast<Result>(0x80004001);

// Graphics device results.
inline constexpr Result RESULT_OUT_OF_VIDEO_MEMORY = static_cast<Result>(0x8876017C);
inline constexpr Result RESULT_WRONG_TEXTURE_FORMAT = static_cast<Result>(0x88760818);
inline constexpr Result RESULT_NOT_FOUND = static_cast<Result>(0x88760866);
inline constexpr Result RESULT_INVALID_DEVICE = static_cast<Result>(0x88760865);
inline constexpr Result RESULT_DEVICE_LOST = static_cast<Result>(0x88760868);
inline constexpr Result RESULT_DEVICE_NOT_RESET = static_cast<Result>(0x88760869);
inline constexpr Result RESULT_NOT_AVAILABLE = static_cast<Result>(0x8876086A);
inline constexpr Result RESULT_INVALID_CALL = static_cast<Result>(0x8876086C);

// Input device results.
inline constexpr Result RESULT_INPUT_LOST = static_cast<Result>(0x8007001E);
inline constexpr Result RESULT_NOT_ACQUIRED = static_cast<Result>(0x8007000C);
inline constexpr Result RESULT_OTHER_APP_HAS_PRIORITY = static_cast<Result>(0x80070005);

// Sound results.
inline constexpr Result RESULT_BUFFER_LOST = static_cast<Result>(0x88780096);

}  // namespace platform
