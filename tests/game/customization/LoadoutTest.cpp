// The loadout's JSON: members in field order, a faithful round trip, and text that is not a
// loadout refused with the member that is wrong.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/customization/DVS_Customizer_Loadout.h"

namespace cw {
namespace {

// Checks the loadout's text form in both directions without a vehicle or a store: ToJson must
// write members in a fixed order, and FromJson must give back an equal loadout, fill gaps with
// defaults, or return nothing and put the reason in the error string. The refusal cases start from
// syntax and go on to the type and range of single members.
TEST(LoadoutTest, JsonMembersFollowTheFieldOrder) {
  const std::string json = DVS_Customizer_Loadout().ToJson();
  // Fragments of the text, not a full list: after suspensionDistanceFront the next one checked is
  // suspensionTargetRear, and what lies between is skipped.
  const std::vector<std::string> order = {
      "\"paint\":{\"r\":1.0,\"g\":1.0,\"b\":1.0,\"a\":0.0}", "\"spoiler\":-1", "\"siren\":-1", "\"wheel\":-1",
      "\"engineLevel\":0", "\"handlingLevel\":0", "\"brakeLevel\":0", "\"speedLevel\":0", "\"decalIndexFront\":-1",
      "\"decalIndexBack\":-1", "\"decalIndexLeft\":-1", "\"decalIndexRight\":-1", "\"neonIndex\":-1",
      "\"customizationData\":{\"initialized\":false,\"suspensionDistanceFront\":0.2", "\"suspensionTargetRear\":0.5",
      "\"automaticTransmission\":false,\"headlightColor\":{\"r\":1.0,\"g\":1.0,\"b\":1.0,\"a\":1.0},"
      "\"wheelSmokeColor\":{\"r\":1.0,\"g\":1.0,\"b\":1.0,\"a\":1.0}}}"};
  size_t at = 0;
  for (const std::string& member : order) {
    // The search starts where the last match ended, so a member that was written too early is not
    // found and fails just like a missing one.
    const size_t found = json.find(member, at);
    ASSERT_NE(found, std::string::npos) << member << " missing or out of order in " << json;
    at = found + member.size();
  }
  EXPECT_EQ(json.front(), '{');
}

TEST(LoadoutTest, RoundTripsEveryChoice) {
  DVS_Customizer_Loadout loadout;
  // The alpha of 1.5 is above the usual range on purpose: it must come back as it is, not clamped
  // to 1.
  loadout.paint = Color(1.0f, 0.5f, 0.0f, 1.5f);
  loadout.spoiler = 1;
  loadout.wheel = 3;
  loadout.speedLevel = 5;
  loadout.decalIndexRight = 2;
  loadout.neonIndex = 0;
  loadout.customizationData.initialized = true;
  loadout.customizationData.suspensionTargetFront = 0.7f;
  loadout.customizationData.ABS = true;
  loadout.customizationData.wheelSmokeColor = Color(0.2f, 0.3f, 0.4f, 0.2f);
  std::string error;
  const auto read = DVS_Customizer_Loadout::FromJson(loadout.ToJson(), &error);
  ASSERT_TRUE(read.has_value()) << error;
  EXPECT_EQ(*read, loadout);
  EXPECT_TRUE(read->PaintChosen());
  EXPECT_FALSE(DVS_Customizer_Loadout().PaintChosen());
}

TEST(LoadoutTest, MissingMembersKeepTheirDefaults) {
  // Gaps are filled at both levels: the nested record holds only ABS, yet its spring force still
  // reads as the default 55000.
  const auto read = DVS_Customizer_Loadout::FromJson(R"({"wheel":2,"customizationData":{"ABS":true}})");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->wheel, 2);
  EXPECT_EQ(read->spoiler, -1);
  EXPECT_TRUE(read->customizationData.ABS);
  EXPECT_FLOAT_EQ(read->customizationData.suspensionSpringForceFront, 55000.0f);
}

TEST(LoadoutTest, TextThatIsNoLoadoutIsRefusedNamingWhy) {
  const std::string good = DVS_Customizer_Loadout().ToJson();
  struct Case {
    std::string text, why;
  };
  // The numbers probe different limits. 1e300 is valid JSON but too large for a float, so the
  // member is out of range, while 1e999 overflows a double too and fails as JSON. -1e30 would fit
  // a float, so the travel has a tighter range of its own. 99999999999 does not fit 32 bits.
  const Case cases[] = {
      {good.substr(0, good.size() / 2), "is not valid JSON"},
      {"", "is not valid JSON"},
      {"[1,2,3]", "is not a JSON object"},
      {"\"City Bus\"", "is not a JSON object"},
      {R"({"wheel":"gold"})", "\"wheel\" is not a whole number"},
      {R"({"wheel":1.5})", "\"wheel\" is not a whole number"},
      {R"({"wheel":-7})", "\"wheel\" is out of range"},
      {R"({"neonIndex":99999999999})", "\"neonIndex\" is out of range"},
      {R"({"paint":[1,0,0,1]})", "\"paint\" is not a colour"},
      {R"({"paint":{"r":"red"}})", "\"paint\" is not a number"},
      {R"({"paint":{"r":1e300}})", "\"paint\" is out of range"},
      {R"({"paint":{"r":1e999}})", "is not valid JSON"},
      {R"({"paint":{"r":NaN}})", "is not valid JSON"},
      {R"({"customizationData":5})", "\"customizationData\" is not an object"},
      {R"({"customizationData":{"suspensionDistanceFront":-1e30}})",
       "\"customizationData.suspensionDistanceFront\" is out of range"},
      {R"({"customizationData":{"ABS":1}})", "\"customizationData.ABS\" is not true or false"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(DVS_Customizer_Loadout::FromJson(c.text, &error).has_value()) << c.text;
    // Looks for a part of the message, so the wording around the reason may change.
    EXPECT_NE(error.find(c.why), std::string::npos) << c.text << " gave: " << error;
  }
}

}  // namespace
}  // namespace cw
