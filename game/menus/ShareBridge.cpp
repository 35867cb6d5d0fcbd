/*
 * Joins the title and the link with a line break and passes the text to the plugin's object,
 * sharing nothing when that object is null.
 */
#include "game/menus/ShareBridge.h"

#include <string>

namespace cw {

void ShareBridge::ShareText(std::string_view title, std::string_view link) {
  std::string text;
  text.reserve(title.size() + 1 + link.size());
  text.append(title).append("\n").append(link);
  shareClass_.emplace(kPluginClass);
  shareObject_ = shareClass_->CallStaticObject("instance");
  if (shareObject_) shareObject_->Call("ShareOnClick", text);
}

}  // namespace cw
