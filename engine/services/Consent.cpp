/*
 * Holds the consent status and the state of the one form that can be on screen, and answers
 * callers through completions. The static calls of ConsentInformation and ConsentForm forward to
 * the service of the current ad network. Update comes first, as it sets the status and form
 * availability that the loading calls read; ShowForm then keeps its completion until Choose or
 * Dismiss closes the form.
 */
#include "engine/services/Consent.h"

#include <utility>

#include "engine/services/AdNetwork.h"
#include "engine/services/MainThreadQueue.h"

namespace cw {
namespace {
FormError NoFormError() { return {AdErrorCode::NotReady, "No consent form is available."}; }
}  // namespace

void ConsentService::Complete(const ConsentCompletion& complete, std::optional<FormError> error) {
  if (!complete) return;
  // The closure owns the error, so the pointer it passes is good only while the completion runs;
  // null means success.
  queue_.Post([complete, error = std::move(error)] { complete(error ? &*error : nullptr); });
}

void ConsentService::Update(const ConsentRequestParameters& parameters, ConsentCompletion complete) {
  // A failed update leaves the status and form availability as they were.
  if (settings.updateError) {
    Complete(complete, MakeError(*settings.updateError));
    return;
  }
  // An answer already given stands; otherwise the service says whether to ask.
  if (status_ != ConsentStatus::Obtained) status_ = settings.statusAfterUpdate;
  formAvailableNow_ = settings.formAvailable;
  Complete(complete, std::nullopt);
}

void ConsentService::LoadForm(ConsentFormLoaded loaded) {
  if (!loaded) return;
  std::optional<FormError> error;
  if (settings.formLoadError) {
    error = MakeError(*settings.formLoadError);
  } else if (!formAvailableNow_) {
    error = NoFormError();
  }
  queue_.Post([loaded, error = std::move(error)] {
    if (error) {
      loaded(nullptr, &*error);
    } else {
      loaded(std::make_shared<ConsentForm>(), nullptr);
    }
  });
}

void ConsentService::ShowForm(ConsentCompletion dismissed) {
  // A second request is answered with an error and leaves the first caller's completion in place.
  if (formShown_) {
    Complete(dismissed, FormError{AdErrorCode::AnotherAdShown, "The consent form is already shown."});
    return;
  }
  formShown_ = true;
  onFormClosed_ = std::move(dismissed);
  onFormChanged.Invoke();
}

void ConsentService::LoadAndShowIfRequired(ConsentCompletion complete) {
  if (status_ != ConsentStatus::Required) {
    Complete(complete, std::nullopt);
    return;
  }
  if (settings.formLoadError) {
    Complete(complete, MakeError(*settings.formLoadError));
    return;
  }
  // Required, but there is no form to ask with.
  if (!formAvailableNow_) {
    Complete(complete, NoFormError());
    return;
  }
  ShowForm(std::move(complete));
}

bool ConsentService::CloseForm() {
  if (!formShown_) return false;
  // Cleared before onFormChanged is raised, so a listener that reads formShown() sees the form
  // gone.
  formShown_ = false;
  // The exchange empties the slot, so each showing's completion is posted once.
  Complete(std::exchange(onFormClosed_, nullptr), std::nullopt);
  onFormChanged.Invoke();
  return true;
}

bool ConsentService::Choose(bool agreed) {
  if (!formShown_) return false;
  // Status and answer are set before closing, so listeners and the completion already see the
  // choice.
  status_ = ConsentStatus::Obtained;
  agreed_ = agreed;
  return CloseForm();
}

bool ConsentService::Dismiss() { return CloseForm(); }

void ConsentInformation::Update(const ConsentRequestParameters& parameters, ConsentCompletion complete) {
  AdNetwork::current().consent().Update(parameters, std::move(complete));
}

ConsentStatus ConsentInformation::consentStatus() { return AdNetwork::current().consent().status(); }

bool ConsentInformation::IsConsentFormAvailable() { return AdNetwork::current().consent().formAvailable(); }

void ConsentForm::Load(ConsentFormLoaded loaded) { AdNetwork::current().consent().LoadForm(std::move(loaded)); }

void ConsentForm::LoadAndShowConsentFormIfRequired(ConsentCompletion complete) {
  AdNetwork::current().consent().LoadAndShowIfRequired(std::move(complete));
}

void ConsentForm::Show(ConsentCompletion dismissed) { AdNetwork::current().consent().ShowForm(std::move(dismissed)); }

}  // namespace cw
