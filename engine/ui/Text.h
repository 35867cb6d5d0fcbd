#pragma once
// Text: a label. Until the renderer measures glyphs, its preferred size is estimated from
// the character count: an average advance of 0.55 of the font size and lines 1.15 apart.

#include <span>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace cw {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
inline constexpr std::string_view kTextAnchorNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                         "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                         "LowerLeft",  "LowerCenter",  "LowerRight"};
constexpr std::span<const std::string_view> EnumNames(TextAnchor) { return kTextAnchorNames; }

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
inline constexpr std::string_view kFontStyleNames[] = {"Normal", "Bold", "Italic", "BoldAndItalic"};
constexpr std::span<const std::string_view> EnumNames(FontStyle) { return kFontStyleNames; }

class Text final : public Graphic {
  CW_COMPONENT(Text)

 public:
  static constexpr float kAverageAdvance = 0.55f;
  static constexpr float kLineHeight = 1.15f;

  std::string text;
  std::string font = "DejaVuSans";
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.0f;

  Text() { raycastTarget = false; }

  // Reference units the text would like: its longest line, and its lines.
  float preferredWidth() const;
  float preferredHeight() const;
  int lineCount() const;

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace cw
