/*
 * Turns ad formats into the scripts' names and back, and builds the error records and the readable
 * texts for errors and responses. It keeps no state.
 */
#include "engine/services/AdTypes.h"

#include <array>

#include "engine/core/StringUtil.h"

namespace cw {
namespace {
// Indexed by the enumerator's value, so the names must stand in the order of AdFormat.
constexpr std::array<std::string_view, kAdFormatCount> kFormatNames = {"banner", "interstitial", "rewarded",
                                                                       "appopen"};
}

// There is no range check: the format must be one of the four enumerators.
std::string_view AdFormatName(AdFormat format) { return kFormatNames[static_cast<size_t>(format)]; }

// The match is exact, capitals included. On failure `format` keeps the value the caller gave it.
bool ParseAdFormat(std::string_view name, AdFormat& format) {
  for (size_t i = 0; i < kFormatNames.size(); ++i) {
    if (kFormatNames[i] == name) {
      format = static_cast<AdFormat>(i);
      return true;
    }
  }
  return false;
}

std::string ServiceError::GetMessage() const { return Str(message, " (code ", static_cast<int>(code), ")"); }

ServiceError MakeError(AdErrorCode code) {
  switch (code) {
    case AdErrorCode::InternalError: return {code, "Internal error."};
    case AdErrorCode::InvalidRequest: return {code, "Invalid request: the ad unit id is empty."};
    case AdErrorCode::NetworkError: return {code, "Network error: the device is offline."};
    case AdErrorCode::NoFill: return {code, "No fill."};
    case AdErrorCode::AlreadyShown: return {code, "The ad has already been shown."};
    case AdErrorCode::NotReady: return {code, "The ad is not ready."};
    case AdErrorCode::AnotherAdShown: return {code, "Another full-screen ad is on screen."};
  }
  // Covers a code cast from a number that no enumerator has.
  return {code, "Unknown error."};
}

std::string ResponseInfo::ToString() const {
  return Str("{ ResponseId: house-", responseId, ", AdUnitId: ", adUnitId, ", Format: ", AdFormatName(format),
             ", Source: house }");
}

}  // namespace cw
