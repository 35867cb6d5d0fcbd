#pragma once
// A banner view: a strip of one size at one place on the screen. It can be shown or hidden
// whether or not an ad has loaded into it; the renderer draws the shown views that hold an ad.
// Made with std::make_shared, as the network tracks it by a weak reference.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/services/AdTypes.h"

namespace cw {

class BannerView final : public std::enable_shared_from_this<BannerView> {
 public:
  BannerView(std::string_view adUnitId, AdSize size, AdPosition position);
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  Event<> OnBannerAdLoaded;
  Event<const AdError&> OnBannerAdLoadFailed;
  Event<> OnAdClicked;

  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  // Takes the view off the screen for good; later calls do nothing.
  void Destroy();

  bool isShown() const { return shown_ && !destroyed_; }
  bool isLoaded() const { return loaded_; }
  bool destroyed() const { return destroyed_; }
  const std::string& adUnitId() const { return adUnitId_; }
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }
  const HouseAd& creative() const { return creative_; }
  const ResponseInfo& GetResponseInfo() const { return response_; }

 private:
  void Track();

  std::string adUnitId_;
  AdSize size_;
  AdPosition position_;
  HouseAd creative_;
  ResponseInfo response_;
  bool shown_ = true;  // a new view is on screen until hidden
  bool loaded_ = false;
  bool destroyed_ = false;
  bool tracked_ = false;
};

}  // namespace cw
