/*
 * Keeps a banner's state flags and takes in its creative when a load succeeds. LoadAd and Show
 * both register the view with the ad network first, once per view; after Destroy they return at
 * once.
 */
#include "engine/services/BannerView.h"

#include "engine/services/AdNetwork.h"

namespace cw {

BannerView::BannerView(std::string_view adUnitId, AdSize size, AdPosition position)
    : adUnitId_(adUnitId), size_(size), position_(position) {}

void BannerView::Track() {
  if (tracked_) return;
  tracked_ = true;
  AdNetwork::current().Track(shared_from_this());
}

void BannerView::LoadAd(const AdRequest&) {
  if (destroyed_) return;
  Track();
  // A weak reference keeps a pending load from prolonging the view's life; a result arriving after
  // Destroy is dropped.
  std::weak_ptr<BannerView> weak = weak_from_this();
  AdNetwork::current().RequestLoad(AdFormat::Banner, adUnitId_, [weak](const AdLoadResult& result) {
    std::shared_ptr<BannerView> self = weak.lock();
    if (!self || self->destroyed_) return;
    if (result.error) {
      self->OnBannerAdLoadFailed.Invoke(*result.error);
      return;
    }
    self->loaded_ = true;
    self->creative_ = result.creative;
    self->response_ = result.response;
    self->OnBannerAdLoaded.Invoke();
  });
}

void BannerView::Show() {
  if (destroyed_) return;
  Track();
  shown_ = true;
}

void BannerView::Hide() { shown_ = false; }

void BannerView::Destroy() {
  destroyed_ = true;
  shown_ = false;
}

}  // namespace cw
