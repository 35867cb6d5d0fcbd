// The automation commands of the ad network and the ad manager:
//   online true|false
//   ads WHICH fill|fail|slow        WHICH: banner, interstitial, rewarded, appopen, all, an ad-unit
//                                   id, or interstitial:TIER (the unit of one tier of the manager)
//   ad-watch / ad-close             the full-screen ad on screen is watched to its end / closed
//   expect-ad-shown FORMAT|none     which full-screen ad is on screen; FORMAT may also be
//                                   interstitial:TIER or an ad-unit id, for one unit
//   expect-banner large|small shown|hidden

#include <string>

#include "app/CommandWords.h"
#include "app/Game.h"
#include "app/ScriptRunner.h"
#include "engine/core/StringUtil.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/BannerView.h"
#include "engine/services/FullScreenAd.h"
#include "engine/services/Network.h"
#include "game/ads/Ads_Code_Manager.h"

namespace cw::app {
namespace {

// Joins the tier names for the complaints about an unknown tier. The separator goes in only once
// the text holds something, so tiers "a" and "b" give "a b" with no leading space.
std::string TierList() {
  std::string tiers;
  for (std::string_view tier : Ads_Code_Manager::kInterstitialTiers) tiers += Str(tiers.empty() ? "" : " ", tier);
  return tiers;
}

// The loads that WHICH names; false with the reason when it names none.
bool Matcher(const std::string& which, AdMatcher& matcher, std::string& seen) {
  // The tests run from the most exact to the loosest: the fixed words, then the tier prefix, then
  // a bare slash. A word such as "interstitial:a/b" is therefore read as a tier name and refused
  // if no tier has it, and is not taken as an ad-unit id.
  AdFormat format{};
  if (which == "all") {
    matcher = AdNetwork::AnyAd();
  } else if (ParseAdFormat(which, format)) {
    matcher = AdNetwork::OfFormat(format);
  } else if (which.starts_with("interstitial:")) {
    const std::string tierName = which.substr(std::string_view("interstitial:").size());
    const int tier = Ads_Code_Manager::InterstitialTierIndex(tierName);
    // The lookup answers an unknown name with a negative index. Stopping it here also keeps the
    // cast to size_t in the matcher below from turning -1 into a huge index.
    if (tier < 0) {
      seen = Str("'", tierName, "' is no interstitial tier (tiers: ", TierList(), ")");
      return false;
    }
    // Resolved at each load, so the answer holds before the manager exists.
    matcher = [tier](AdFormat asked, std::string_view adUnitId) {
      // With no manager the matcher accepts no load at all. The tier is captured by value because
      // the matcher is kept by the network after this call has returned.
      const Ads_Code_Manager* manager = Ads_Code_Manager::instance.get();
      return asked == AdFormat::Interstitial && manager &&
             adUnitId == manager->InterstitialUnitId(static_cast<size_t>(tier));
    };
  } else if (which.find('/') != std::string::npos) {
    // A slash is the whole test for an ad-unit id. Whether such a unit exists is not checked, so a
    // mistyped id with a slash in it is accepted here.
    matcher = AdNetwork::OfUnit(which);
  } else {
    seen = Str("'", which, "' is not banner, interstitial, rewarded, appopen, all, interstitial:TIER or an ad-unit id");
    return false;
  }
  return true;
}

// Leaves the answer untouched when the word is unknown. The words are compared exactly, so "Fill"
// is refused.
bool Answer(const std::string& word, AdAnswer& answer, std::string& seen) {
  if (word == "fill") {
    answer = AdAnswer::Fill();
  } else if (word == "fail") {
    answer = AdAnswer::Fail();
  } else if (word == "slow") {
    answer = AdAnswer::Slow();
  } else {
    seen = Str("'", word, "' is not fill, fail or slow");
    return false;
  }
  return true;
}

// Serves as the reason for a failed command as well as the state an expectation reports, so it has
// wording for an empty screen too.
std::string OnScreenText(const AdNetwork& network) {
  const FullScreenAd* ad = network.onScreen();
  return ad ? Str("on screen: ", AdFormatName(ad->format()), " (", ad->adUnitId(), ")")
            : std::string("no full-screen ad is on screen");
}

// Closes the ad on screen, then runs a frame so its events reach the game.
bool Finish(ScriptContext& context, const ScriptLine& line, std::string& seen, bool watched) {
  if (!Arguments(line, 0, watched ? "ad-watch" : "ad-close", seen)) return false;
  AdNetwork& network = AdNetwork::current();
  // Only the chosen one of the two calls runs. When it reports false, the text tells what is on
  // screen instead, and no frame is run.
  if (!(watched ? network.WatchToEnd() : network.CloseFullScreen())) {
    seen = OnScreenText(network);
    return false;
  }
  context.RunFrames(1);
  return true;
}

}  // namespace

// The handlers are only stored here and run later, when a script line names them. Each one checks
// its words first and leaves its reason in `seen` when it returns false.
void RegisterAdCommands() {
  ScriptCommands::Register(
      "online",
      [](ScriptContext&, const ScriptLine& line, std::string& seen) {
        bool online = true;
        if (!Arguments(line, 1, "online true|false", seen) || !Flag(line.words[1], online, seen)) return false;
        Network::SetReachable(online);
        return true;
      },
      true);
  ScriptCommands::Register(
      "ads",
      [](ScriptContext& context, const ScriptLine& line, std::string& seen) {
        if (!Arguments(line, 2, "ads WHICH fill|fail|slow", seen)) return false;
        AdMatcher matcher;
        AdAnswer answer;
        // Both words are read before the network is touched, so a bad answer word leaves the
        // earlier answers as they were.
        if (!Matcher(line.words[1], matcher, seen) || !Answer(line.words[2], answer, seen)) return false;
        // Getting or adding the subsystem lets a script set answers before anything else has
        // brought the network up.
        context.game().engine().GetOrAddSubsystem<AdNetwork>().SetAnswer(std::move(matcher), answer);
        return true;
      },
      true);
  ScriptCommands::Register("ad-watch", [](ScriptContext& context, const ScriptLine& line, std::string& seen) {
    return Finish(context, line, seen, true);
  });
  ScriptCommands::Register("ad-close", [](ScriptContext& context, const ScriptLine& line, std::string& seen) {
    return Finish(context, line, seen, false);
  });
  ScriptCommands::Register("expect-ad-shown", [](ScriptContext&, const ScriptLine& line, std::string& seen) {
    if (!Arguments(line, 1, "expect-ad-shown interstitial|rewarded|appopen|interstitial:TIER|AD-UNIT|none", seen)) {
      return false;
    }
    const std::string& wanted = line.words[1];
    const AdNetwork& network = AdNetwork::current();
    const FullScreenAd* ad = network.onScreen();
    AdFormat format{};
    // This comes first because it is the one expectation that an empty screen fulfils; the others
    // all need an ad.
    if (wanted == "none") {
      seen = OnScreenText(network);
      return ad == nullptr;
    }
    // A banner is a format but not a full-screen one. The word "banner" falls through, has neither
    // the tier prefix nor a slash, and ends in the complaint below.
    if (ParseAdFormat(wanted, format) && format != AdFormat::Banner) {
      seen = OnScreenText(network);
      return ad != nullptr && ad->format() == format;
    }
    // One ad unit: by its id, or as the unit of one interstitial tier of the manager.
    std::string unit;
    if (wanted.starts_with("interstitial:")) {
      const std::string tierName = wanted.substr(std::string_view("interstitial:").size());
      const int tier = Ads_Code_Manager::InterstitialTierIndex(tierName);
      if (tier < 0) {
        seen = Str("'", tierName, "' is no interstitial tier (tiers: ", TierList(), ")");
        return false;
      }
      // The ads command can put off finding the unit until a load asks for it, but this comparison
      // needs the id now, so a manager that has not started is a failure with its own reason.
      const Ads_Code_Manager* manager = Ads_Code_Manager::instance.get();
      if (!manager) {
        seen = "no Ads_Code_Manager has started";
        return false;
      }
      unit = manager->InterstitialUnitId(static_cast<size_t>(tier));
    } else if (wanted.find('/') != std::string::npos) {
      unit = wanted;
    } else {
      seen = Str("'", wanted, "' is not interstitial, rewarded, appopen, interstitial:TIER, an ad-unit id or none");
      return false;
    }
    seen = OnScreenText(network);
    // Only the unit counts here: an interstitial of another tier on screen does not fulfil the
    // expectation, though its format is the same.
    return ad != nullptr && ad->adUnitId() == unit;
  });
  ScriptCommands::Register("expect-banner", [](ScriptContext&, const ScriptLine& line, std::string& seen) {
    if (!Arguments(line, 2, "expect-banner large|small shown|hidden", seen)) return false;
    const std::string& which = line.words[1];
    const std::string& state = line.words[2];
    // Both words are checked before the manager is looked for, so a typing error is reported as
    // such even when no manager runs.
    if (which != "large" && which != "small") {
      seen = Str("'", which, "' is not large or small");
      return false;
    }
    if (state != "shown" && state != "hidden") {
      seen = Str("'", state, "' is not shown or hidden");
      return false;
    }
    const Ads_Code_Manager* manager = Ads_Code_Manager::instance.get();
    if (!manager) {
      seen = "no Ads_Code_Manager has started";
      return false;
    }
    const auto& view = which == "large" ? manager->largeBannerView : manager->smallBannerView;
    // A view that was never made fails the expectation "hidden" as well: hidden means a view that
    // exists and is not shown.
    if (!view) {
      seen = Str("the ", which, " banner view has not been made");
      return false;
    }
    seen = Str("the ", which, " banner is ", view->isShown() ? "shown" : "hidden");
    // Compares two truths: for "hidden" the right side is false, so a view that is not shown gives
    // false == false and passes.
    return view->isShown() == (state == "shown");
  });
}

namespace {
// The comma expression calls the registration for its effect and yields true, so the commands are
// in place once this constant is initialised, during program start-up.
const bool adCommandsRegistered = (RegisterAdCommands(), true);
}

}  // namespace cw::app
