// Lays out every menu at the phone shapes and sizes players have (16:9, 4:3, 21:9; 720p to
// 1440p) and checks what a player would see as broken: a label that does not fit its
// rectangle (measured with the font the renderer draws, wrapped as it wraps) or leaves its
// button, two buttons over each other, a button off the screen, or a title or button under
// the small banner at the top right.

#include <gtest/gtest.h>
#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/Game.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Transform.h"
#include "engine/services/AdScreen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/flow/GameKeys.h"
#include "game/flow/SceneFlow.h"
#include "tests/app/GameRunTest.h"
#include "tests/app/ScreenBoxes.h"

namespace cw::app {
namespace {

using testing::Box;
using testing::BoxOf;

// The faces the renderer draws labels with, for measuring.
class Faces {
 public:
  Faces() {
    Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", normal_);
    Load("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", bold_);
  }
  bool ok() const { return normal_.ok && bold_.ok; }
  // Reference units the word or words take at `size`.
  float Width(std::string_view text, FontStyle style, float size) const {
    const Face& face = style == FontStyle::Bold || style == FontStyle::BoldAndItalic ? bold_ : normal_;
    const float scale = stbtt_ScaleForPixelHeight(&face.info, size);
    float width = 0.0f;
    for (unsigned char ch : text) {
      int advance = 0, bearing = 0;
      stbtt_GetCodepointHMetrics(&face.info, ch, &advance, &bearing);
      width += advance * scale;
    }
    return width;
  }
  // The lines the renderer makes of `text` in a rectangle `width` wide: its widest line and
  // the count, breaking at spaces as it does.
  void Wrap(std::string_view text, FontStyle style, float size, float width, float& widest, int& lines) const {
    widest = 0.0f;
    lines = 0;
    size_t start = 0;
    while (start <= text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      std::string_view paragraph = text.substr(start, end - start);
      std::string line;
      size_t word = 0;
      while (word <= paragraph.size()) {
        size_t space = paragraph.find(' ', word);
        if (space == std::string_view::npos) space = paragraph.size();
        const std::string next = line.empty() ? std::string(paragraph.substr(word, space - word))
                                              : line + " " + std::string(paragraph.substr(word, space - word));
        if (!line.empty() && Width(next, style, size) > width + 0.5f) {
          widest = std::max(widest, Width(line, style, size));
          ++lines;
          line = std::string(paragraph.substr(word, space - word));
        } else {
          line = next;
        }
        word = space + 1;
      }
      widest = std::max(widest, Width(line, style, size));
      ++lines;
      start = end + 1;
    }
  }

 private:
  struct Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    bool ok = false;
  };
  static void Load(const char* path, Face& face) {
    std::ifstream in(path, std::ios::binary);
    face.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    face.ok = !face.data.empty() && stbtt_InitFont(&face.info, face.data.data(), 0);
  }
  Face normal_, bold_;
};

struct ScreenSize {
  int width, height;
};

constexpr ScreenSize kScreens[] = {
    {1280, 720}, {1920, 1080}, {2560, 1440},  // 16:9 at 720p, 1080p, 1440p
    {1024, 768}, {2048, 1536},                // 4:3
    {2520, 1080}, {3440, 1440},               // 21:9
};

// One view of a menu: the scene, and the panel shown (the others of `panels` hidden).
struct MenuView {
  const char* scene;
  const char* shown;  // nullptr: the scene as it opens
  int mode = 0;       // the stored mode, for the level select
  bool banner = true; // whether the small banner is up over this view
};

constexpr const char* kHomePanels[] = {"City_Cover_Menu", "City_Cover_Setting", "City_Cover_Exit"};

const MenuView kViews[] = {
    {"0.0_City_Splash_Season", nullptr, 0, false},
    {"0.1_City_Home_Season", "City_Cover_Menu"},
    {"0.1_City_Home_Season", "City_Cover_Setting"},
    {"0.1_City_Home_Season", "City_Cover_Exit"},
    {"0.2_City_Mode_Season", nullptr},
    {"0.4_City_Levels_Season", nullptr, 0},
    {"0.4_City_Levels_Season", nullptr, 1},
    {"0.4_City_Levels_Season", nullptr, 2},
    {"0.3_City_Garage_Season", nullptr, 0, false},
};

bool OnAdScreen(const Transform* node) {
  while (node->parent()) node = node->parent();
  const Canvas* canvas = node->gameObject()->GetComponent<Canvas>();
  return canvas && canvas->sortingOrder >= AdScreen::kSortingOrder;
}

const Button* ButtonAbove(const Transform* node) {
  for (const Transform* t = node->parent(); t; t = t->parent()) {
    if (const Button* b = t->gameObject()->GetComponent<Button>()) return b;
  }
  return nullptr;
}

bool IsAncestor(const Transform* a, const Transform* b) {
  for (const Transform* t = b->parent(); t; t = t->parent()) {
    if (t == a) return true;
  }
  return false;
}

class MenuLayoutTest : public testing::GameRunTest {};

TEST_F(MenuLayoutTest, EveryMenuFitsEveryScreenShapeAndKeepsClearOfTheBanner) {
  const Faces faces;
  ASSERT_TRUE(faces.ok()) << "DejaVu fonts missing (fonts-dejavu-core)";
  Game game(options);
  ASSERT_TRUE(game.Start());
  game.Frame();
  for (const MenuView& view : kViews) {
    PlayerPrefs::SetInt(keys::City_Mode_Index, view.mode);
    SceneManager::LoadScene(view.scene);
    game.Frame();
    game.Frame();
    if (view.shown) {
      // Hidden panels are not found by name: look through every transform.
      for (const char* name : kHomePanels) {
        for (Transform* t : FindObjectsOfType<Transform>(true)) {
          if (t->gameObject()->name() == name) t->gameObject()->SetActive(std::string_view(name) == view.shown);
        }
      }
    }
    for (const ScreenSize& screen : kScreens) {
      SCOPED_TRACE(Str(view.scene, " ", view.shown ? view.shown : "", " mode ", view.mode, " at ", screen.width, "x",
                       screen.height));
      Screen::SetResolution(screen.width, screen.height);
      const Box whole{0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)};
      // The small banner: 320 x 50 dp at the top right, at the ad screen's scale (height matched).
      const float dp = AdScreen::kReferencePixelsPerDp * static_cast<float>(screen.height) / 1080.0f;
      const Box banner{whole.x1 - 320.0f * dp, whole.y1 - 50.0f * dp, whole.x1, whole.y1};

      std::vector<std::pair<const Button*, Box>> buttons;
      for (const Button* button : FindObjectsOfType<Button>()) {
        if (!button->gameObject()->activeInHierarchy() || OnAdScreen(button->transform())) continue;
        const Box box = BoxOf(button->rectTransform());
        EXPECT_TRUE(box.Inside(whole, 1.0f)) << button->gameObject()->name() << " leaves the screen";
        if (view.banner) {
          EXPECT_FALSE(box.Overlaps(banner, 0.5f)) << button->gameObject()->name() << " is under the banner";
        }
        buttons.emplace_back(button, box);
      }
      EXPECT_FALSE(buttons.empty());
      for (size_t i = 0; i < buttons.size(); ++i) {
        for (size_t j = i + 1; j < buttons.size(); ++j) {
          const Transform* a = buttons[i].first->transform();
          const Transform* b = buttons[j].first->transform();
          if (IsAncestor(a, b) || IsAncestor(b, a)) continue;  // the splash's whole-screen tap holds its prompt
          EXPECT_FALSE(buttons[i].second.Overlaps(buttons[j].second, 0.5f))
              << buttons[i].first->gameObject()->name() << " overlaps " << buttons[j].first->gameObject()->name();
        }
      }
      int texts = 0;
      for (const Text* text : FindObjectsOfType<Text>()) {
        if (!text->gameObject()->activeInHierarchy() || text->text.empty() || OnAdScreen(text->transform())) continue;
        ++texts;
        const std::string& name = text->gameObject()->name();
        const Rect rect = text->rectTransform()->rect();
        float widest = 0.0f;
        int lines = 0;
        faces.Wrap(text->text, text->fontStyle, static_cast<float>(text->fontSize), rect.width, widest, lines);
        EXPECT_LE(widest, rect.width + 0.5f) << name << " '" << text->text << "' is wider than its rectangle";
        EXPECT_LE(lines * text->fontSize * Text::kLineHeight * text->lineSpacing, rect.height + 0.5f)
            << name << " '" << text->text << "' takes " << lines << " lines, more than its rectangle holds";
        const Box box = BoxOf(text->rectTransform());
        if (const Button* owner = ButtonAbove(text->transform())) {
          EXPECT_TRUE(box.Inside(BoxOf(owner->rectTransform()), 1.0f)) << name << " leaves its button";
        }
        if (view.banner) {
          EXPECT_FALSE(box.Overlaps(banner, 0.5f)) << name << " '" << text->text << "' is under the banner";
        }
      }
      EXPECT_GT(texts, 2);
    }
    Screen::SetResolution(Screen::kDefaultWidth, Screen::kDefaultHeight);
  }
}

}  // namespace
}  // namespace cw::app
