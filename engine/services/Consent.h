#pragma once
// The user-consent service: it learns whether this user must be asked before ads are
// personalised and shows the consent form. The form is state that the UI draws; the
// player's choice (or closing it without one) comes back through ConsentService.

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Event.h"
#include "engine/services/AdTypes.h"

namespace cw {

class MainThreadQueue;
class ConsentForm;

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
};

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

using ConsentCompletion = std::function<void(const FormError* error)>;
using ConsentFormLoaded = std::function<void(std::shared_ptr<ConsentForm> form, const FormError* error)>;

// How the house service answers: by default the user need not be asked.
struct ConsentSettings {
  ConsentStatus statusAfterUpdate = ConsentStatus::NotRequired;
  bool formAvailable = true;
  std::optional<AdErrorCode> updateError;
  std::optional<AdErrorCode> formLoadError;
  // Whether the phone's Back closes the form without a choice; a consent form asks for an
  // answer, so by default it does not.
  bool backDismisses = false;
};

// The service's state; the ad network owns one and drains its completions.
class ConsentService {
 public:
  explicit ConsentService(MainThreadQueue& queue) : queue_(queue) {}

  ConsentSettings settings;

  void Update(const ConsentRequestParameters& parameters, ConsentCompletion complete);
  ConsentStatus status() const { return status_; }
  bool formAvailable() const { return formAvailableNow_; }
  void LoadForm(ConsentFormLoaded loaded);
  void ShowForm(ConsentCompletion dismissed);
  void LoadAndShowIfRequired(ConsentCompletion complete);

  // The form on screen, and the player's answers to it.
  bool formShown() const { return formShown_; }
  // Raised when the form comes on screen or leaves it.
  Event<> onFormChanged;
  // A choice was made: consent is obtained and the form closes.
  bool Choose(bool agreed);
  // Closed without a choice: the status stays as it was.
  bool Dismiss();
  bool agreed() const { return agreed_; }

 private:
  void Complete(const ConsentCompletion& complete, std::optional<FormError> error);
  bool CloseForm();

  MainThreadQueue& queue_;
  ConsentStatus status_ = ConsentStatus::Unknown;
  bool formAvailableNow_ = false;
  bool formShown_ = false;
  bool agreed_ = false;
  ConsentCompletion onFormClosed_;
};

// The game's face of the service.
class ConsentInformation {
 public:
  static void Update(const ConsentRequestParameters& parameters, ConsentCompletion complete);
  static ConsentStatus consentStatus();
  static bool IsConsentFormAvailable();
};

class ConsentForm {
 public:
  static void Load(ConsentFormLoaded loaded);
  static void LoadAndShowConsentFormIfRequired(ConsentCompletion complete);
  // Shows this form; the completion runs when the player has closed it.
  void Show(ConsentCompletion dismissed);
};

}  // namespace cw
