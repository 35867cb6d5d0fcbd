#pragma once
// The plain records of the ad network: formats, requests, errors, response information,
// paid values, rewards, banner sizes and positions, and the house ads it serves.

#include <cstdint>
#include <string>
#include <string_view>

namespace cw {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };
inline constexpr int kAdFormatCount = 4;

// The scripts' names: "banner", "interstitial", "rewarded", "appopen".
std::string_view AdFormatName(AdFormat format);
bool ParseAdFormat(std::string_view name, AdFormat& format);

// What a load asks for. House ads need nothing more than the ad unit.
struct AdRequest {};

enum class AdErrorCode { InternalError = 0, InvalidRequest = 1, NetworkError = 2, NoFill = 3, AlreadyShown = 4,
                         NotReady = 5, AnotherAdShown = 6 };

// An error of the ad network or of the consent service.
struct ServiceError {
  AdErrorCode code = AdErrorCode::InternalError;
  std::string message;

  std::string GetMessage() const;  // "No fill. (code 3)"
};
using AdError = ServiceError;
using FormError = ServiceError;

ServiceError MakeError(AdErrorCode code);

// Where a loaded ad came from.
struct ResponseInfo {
  uint64_t responseId = 0;
  std::string adUnitId;
  AdFormat format = AdFormat::Banner;

  std::string ToString() const;
};

// What an impression earned, in micro-units of the currency.
struct AdValue {
  int64_t value = 0;
  std::string currencyCode;
};

struct Reward {
  double amount = 0.0;
  std::string type;
};

// A banner size in density-independent pixels.
struct AdSize {
  int width = 0;
  int height = 0;
  static constexpr AdSize Banner() { return {320, 50}; }
  static constexpr AdSize MediumRectangle() { return {300, 250}; }
  friend bool operator==(const AdSize&, const AdSize&) = default;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// One of the network's own ads: what the card or the strip shows, and where a tap leads
// (nowhere when the address is empty).
struct HouseAd {
  std::string headline;
  std::string body;
  std::string address;
};

}  // namespace cw
