// The store helpers of the customization API: booleans, 64-bit integers and typed arrays in
// Base64, and what a damaged array reads as.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/customization/DVS_PreferenceArrays.h"

namespace cw {
namespace {

// Exercises the typed helpers layered over PlayerPrefs by writing through one, then looking at the
// raw entry or reading it back through its partner. The store is shared by the whole process, so
// the fixture empties it before and after each test and no key can leak into another. Reads that
// fail give an empty array or a fallback; a wrong type or damaged text is also logged.
class PreferenceArraysTest : public ::testing::Test {
 protected:
  PreferenceArraysTest() { PlayerPrefs::DeleteAll(); }
  ~PreferenceArraysTest() override { PlayerPrefs::DeleteAll(); }
};

TEST_F(PreferenceArraysTest, ColourRoundTripsAsASeventeenByteFloatArray) {
  const Color colour(0.25f, 0.5f, 0.75f, 1.5f);
  ASSERT_TRUE(DVS_PreferenceArrays::SetColor("Bus01_HeadlightsColor", colour));
  const std::string stored = PlayerPrefs::GetString("Bus01_HeadlightsColor");
  // One type byte and four 4-byte floats make 17 bytes. Base64 turns each started group of 3 into
  // 4 characters: 6 groups, 24 characters.
  EXPECT_EQ(stored.size(), 24u);  // 17 bytes
  EXPECT_EQ(stored.substr(0, 2), "AA");  // type byte 0: Float
  const Color read = DVS_PreferenceArrays::GetColor("Bus01_HeadlightsColor");
  EXPECT_EQ(read.r, colour.r);
  EXPECT_EQ(read.g, colour.g);
  EXPECT_EQ(read.b, colour.b);
  EXPECT_EQ(read.a, colour.a);
  EXPECT_EQ(DVS_PreferenceArrays::GetColor("Missing").a, 0.0f);
  EXPECT_TRUE(DVS_PreferenceArrays::GetFloatArray("Missing").empty());
}

TEST_F(PreferenceArraysTest, BoolsAndLongsUseIntegerEntries) {
  DVS_PreferenceArrays::SetBool("Bus01NOS", true);
  EXPECT_EQ(PlayerPrefs::GetInt("Bus01NOS"), 1);
  EXPECT_TRUE(DVS_PreferenceArrays::GetBool("Bus01NOS"));
  EXPECT_FALSE(DVS_PreferenceArrays::GetBool("Unset"));
  // The fallback counts only while the key is absent.
  EXPECT_TRUE(DVS_PreferenceArrays::GetBool("Unset", true));
  // The low 32 bits of the third value have their top bit set, so joining two halves with a
  // sign-extended low one would spoil the high half. -1 and INT64_MIN test the sign itself.
  for (int64_t value : {int64_t{0}, int64_t{-1}, int64_t{0x123456789ABCDEF0}, INT64_MIN}) {
    DVS_PreferenceArrays::SetLong("Odometer", value);
    // The fallback 7 is none of the values, so an entry that was not found cannot pass for a
    // correct read.
    EXPECT_EQ(DVS_PreferenceArrays::GetLong("Odometer", 7), value);
  }
  EXPECT_EQ(DVS_PreferenceArrays::GetLong("Never", -5), -5);
}

TEST_F(PreferenceArraysTest, AnIntArrayIsNoFloatArray) {
  const int32_t values[] = {1, 2, 3};
  DVS_PreferenceArrays::SetIntArray("Counts", values);
  EXPECT_EQ(DVS_PreferenceArrays::GetIntArray("Counts"), std::vector<int32_t>({1, 2, 3}));
  ScopedLogCapture log;
  EXPECT_TRUE(DVS_PreferenceArrays::GetFloatArray("Counts").empty());
  EXPECT_TRUE(log.Contains("Counts is not a Float array"));
}

TEST_F(PreferenceArraysTest, DamagedTextReadsEmptyNamesTheKeyAndIsKeptAside) {
  // The third and fourth texts are valid Base64 of 4 and 7 bytes, again not 1 + 4n. The last has
  // padding before its final character.
  const char* damaged[] = {"not base64!", "AAAA",  // bad characters; 3 bytes: not 1 + 4n
                           "AAAAgA==", "AAAAgD8AAA==", "AA=A"};
  for (const char* text : damaged) {
    PlayerPrefs::SetString("Bus01_WheelsSmokeColor", text);
    // A fresh capture for each text, so the count of one entry below belongs to that text alone.
    ScopedLogCapture log;
    EXPECT_TRUE(DVS_PreferenceArrays::GetFloatArray("Bus01_WheelsSmokeColor").empty()) << text;
    EXPECT_TRUE(log.Contains("Corrupt preference file for Bus01_WheelsSmokeColor")) << text;
    EXPECT_EQ(log.sink().entries().size(), 1u) << text;
    EXPECT_EQ(PlayerPrefs::GetString(DVS_PreferenceArrays::BrokenKey("Bus01_WheelsSmokeColor")), text);
  }
}

TEST_F(PreferenceArraysTest, Base64MatchesTheStandardAlphabetAndPadding) {
  // Five bytes leave a group of two, which needs one padding character. 0xFF checks that bytes are
  // handled as unsigned.
  const uint8_t bytes[] = {'M', 'a', 'n', 'y', 0xFF};
  EXPECT_EQ(DVS_PreferenceArrays::Base64Encode(bytes), "TWFuef8=");
  const auto decoded = DVS_PreferenceArrays::Base64Decode("TWFuef8=");
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(*decoded, std::vector<uint8_t>(std::begin(bytes), std::end(bytes)));
  EXPECT_FALSE(DVS_PreferenceArrays::Base64Decode("TWF=ef8=").has_value());
}

}  // namespace
}  // namespace cw
