/*
 * Reaches the share plugin through a platform class looked up by name, and checks that shared text
 * arrives in the clipboard, the sheet and the log, and that unknown names give false or empty
 * results.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/services/PlatformClass.h"
#include "engine/services/ShareSheet.h"

namespace cw {
namespace {

TEST(ShareSheetTest, ThePluginClassSharesTheTextThroughTheClipboardAndTheLog) {
  Debug::SetStderrEnabled(false);
  ScopedLogCapture log;
  // Headless mode and the stderr switch are global to the process, so both are set back at the end
  // of the test.
  Application::SetHeadless(true);
  PlatformClass shareClass("com.myplugin.test.ShareClass");
  ASSERT_TRUE(shareClass.found());
  std::shared_ptr<PlatformObject> plugin = shareClass.CallStaticObject("instance");
  ASSERT_TRUE(plugin);
  EXPECT_TRUE(plugin->Call("ShareOnClick", std::string("Cobbleway\nhttps://example.org/cobbleway")));
  EXPECT_EQ(Clipboard::text(), "Cobbleway\nhttps://example.org/cobbleway");
  EXPECT_TRUE(ShareSheet::isShown());
  EXPECT_TRUE(log.Contains("Share sheet: Cobbleway\nhttps://example.org/cobbleway"));
  ShareSheet::Dismiss();
  EXPECT_FALSE(ShareSheet::isShown());

  EXPECT_FALSE(plugin->Call("ShareOnTap", std::string("x")));
  // A class that was not found can still be called; it logs its name and yields an empty object.
  EXPECT_FALSE(PlatformClass("com.myplugin.test.Nothing").CallStaticObject("instance"));
  EXPECT_TRUE(log.Contains("No platform class com.myplugin.test.Nothing"));
  EXPECT_FALSE(shareClass.CallStaticObject("create"));
  EXPECT_TRUE(log.Contains("No static method create on com.myplugin.test.ShareClass"));
  Application::SetHeadless(false);
  Debug::SetStderrEnabled(true);
}

}  // namespace
}  // namespace cw
