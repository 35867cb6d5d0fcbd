#pragma once
// The system share sheet: sharing a text copies it to the clipboard and shows the sheet
// (state that the UI draws; headless runs write it to the log). The platform reaches it
// through the plugin class "com.myplugin.test.ShareClass" (see PlatformClass).

#include <string>
#include <string_view>

namespace cw {

class Clipboard {
 public:
  static const std::string& text();
  static void SetText(std::string_view text);
};

class ShareSheet {
 public:
  static constexpr std::string_view kPluginClass = "com.myplugin.test.ShareClass";

  static void Share(std::string_view text);
  static bool isShown();
  static const std::string& sharedText();
  static void Dismiss();
};

}  // namespace cw
