// The automation commands that work the widgets: clicking buttons, touching the screen and
// reading texts, fill amounts and interactable flags.
//
//   click Class.Operation [ARG]          the one active, interactable button whose click runs that
//                                        operation (with that int argument) and that takes a tap
//                                        at its centre; fails when there is none or more than one
//   click NAME                           the widget on the object of that name
//   expect-click-absent Class.Operation [ARG]
//   expect-text NAME "TEXT"
//   expect-fill NAME F [TOL]
//   expect-interactable NAME true|false
//   touch ID down|move|up X Y            X, Y in reference pixels (1920 x 1080) from the lower left
//   expect-quality N                     the engine's current quality level (0 to 5)
//   expect-quit true|false               whether the game has asked to quit
//
// A click is a tap through the event system at the widget's centre, so whatever covers the
// widget there takes it instead, and the command fails saying what covers it.

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "app/CommandWords.h"
#include "app/Game.h"
#include "app/ScriptRunner.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/input/Touches.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace cw::app {
namespace {

// The finger a click taps with; script touches use their own ids.
constexpr int kClickPointerId = 1000;

// Screen pixels from reference pixels, and back (scripts speak reference pixels).
Vector2 ToScreen(const Vector2& reference) {
  return {reference.x * Screen::width() / CanvasScaler::kReferenceResolution.x,
          reference.y * Screen::height() / CanvasScaler::kReferenceResolution.y};
}
std::string Where(const Vector2& screen) {
  const float x = screen.x * CanvasScaler::kReferenceResolution.x / Screen::width();
  const float y = screen.y * CanvasScaler::kReferenceResolution.y / Screen::height();
  return Str("(", std::round(x * 10.0f) / 10.0f, ", ", std::round(y * 10.0f) / 10.0f, ")");
}

// Whether a tap at the widget's centre reaches the widget; otherwise says what is in the way.
bool Reachable(GameObject* widget, Vector2& centre, std::string& why) {
  const RectTransform* rect = widget->GetComponent<RectTransform>();
  if (!rect) {
    why = Str("'", widget->name(), "' has no RectTransform");
    return false;
  }
  centre = rect->screenCenter();
  if (const char* cover = EventSystem::current().coveredAt(centre)) {
    why = Str(cover, " covers the screen");
    return false;
  }
  const RaycastResult hit = EventSystem::current().Raycast(centre);
  GameObject* taker = EventSystem::FindHandler<IPointerClickHandler>(hit.gameObject.get());
  if (taker == widget) return true;
  if (!hit.isValid()) {
    why = Str("nothing takes a tap at the centre of '", widget->name(), "' ", Where(centre));
  } else {
    why = Str("'", hit.gameObject->name(), "' covers '", widget->name(), "' at ", Where(centre));
  }
  return false;
}

std::string WhyNotUsable(GameObject* object, const Selectable* selectable) {
  if (!object->activeInHierarchy()) return Str("'", object->name(), "' is inactive");
  if (selectable && !selectable->isActiveAndEnabled()) return Str("the ", selectable->className(), " on '", object->name(), "' is disabled");
  if (selectable && !selectable->interactable) return Str("'", object->name(), "' is not interactable");
  if (selectable && !selectable->IsInteractable()) return Str("a canvas group above '", object->name(), "' is not interactable");
  return {};
}

struct OperationQuery {
  std::string className;
  std::string operation;
  bool hasArgument = false;
  int argument = 0;
  std::string text;  // as written, for messages
};

bool ParseOperation(const ScriptLine& line, const char* usage, OperationQuery& query, std::string& seen) {
  if (!Arguments(line, 1, 2, usage, seen)) return false;
  const std::string& path = line.words[1];
  const size_t dot = path.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == path.size()) {
    seen = Str("'", path, "' is not Class.Operation");
    return false;
  }
  query.className = path.substr(0, dot);
  query.operation = path.substr(dot + 1);
  query.text = path;
  if (line.words.size() > 2) {
    if (!Whole(line.words[2], query.argument, seen)) return false;
    query.hasArgument = true;
    query.text += Str(" ", query.argument);
  }
  return true;
}

bool RunsOperation(const Button& button, const OperationQuery& query) {
  for (size_t i = 0; i < button.onClick.callCount(); ++i) {
    const BoundCall& call = button.onClick.call(i);
    if (!call.target || call.targetClass() != query.className || call.operation != query.operation) continue;
    if (!query.hasArgument) return true;
    if (call.argumentKind == CallArgumentKind::Int && call.intArgument == query.argument) return true;
  }
  return false;
}

struct Clickable {
  Button* button = nullptr;
  Vector2 centre;
};

// The buttons, in hierarchy order, that run the operation and take a tap now; the reasons the
// others do not go to `why`.
std::vector<Clickable> ClickableButtons(const OperationQuery& query, std::vector<std::string>& why) {
  std::vector<Clickable> found;
  for (Button* button : FindObjectsOfType<Button>(true)) {
    if (!RunsOperation(*button, query)) continue;
    Clickable clickable{button, {}};
    std::string reason = WhyNotUsable(button->gameObject(), button);
    if (reason.empty() && Reachable(button->gameObject(), clickable.centre, reason)) {
      found.push_back(clickable);
    } else {
      why.push_back(std::move(reason));
    }
  }
  return found;
}

std::string Names(const std::vector<Clickable>& found) {
  std::string names;
  for (const Clickable& c : found) names += Str(names.empty() ? "'" : ", '", c.button->name(), "'");
  return names;
}

std::string Join(const std::vector<std::string>& reasons) {
  std::string joined;
  for (const std::string& reason : reasons) joined += (joined.empty() ? "" : "; ") + reason;
  return joined;
}

bool ClickOperation(const ScriptLine& line, std::string& seen) {
  OperationQuery query;
  if (!ParseOperation(line, "click Class.Operation [ARG] | click NAME", query, seen)) return false;
  std::vector<std::string> why;
  const std::vector<Clickable> found = ClickableButtons(query, why);
  if (found.empty()) {
    seen = why.empty() ? Str("no button runs ", query.text) : Str("no button that runs ", query.text, " takes a tap: ", Join(why));
    return false;
  }
  if (found.size() > 1) {
    seen = Str("more than one button runs ", query.text, " and takes a tap: ", Names(found));
    return false;
  }
  EventSystem::current().Click(kClickPointerId, found.front().centre);
  return true;
}

bool ClickNamed(ScriptContext& context, const ScriptLine& line, std::string& seen) {
  if (!Arguments(line, 1, 1, "click NAME", seen)) return false;
  GameObject* object = Named(context, line.words[1], seen);
  if (!object) return false;
  const Selectable* selectable = object->GetComponent<Selectable>();
  if (!selectable && !EventSystem::FindHandler<IPointerClickHandler>(object)) {
    seen = Str("'", object->name(), "' has no button");
    return false;
  }
  seen = WhyNotUsable(object, selectable);
  if (!seen.empty()) return false;
  Vector2 centre;
  if (!Reachable(object, centre, seen)) return false;
  EventSystem::current().Click(kClickPointerId, centre);
  return true;
}

void RegisterUiCommands() {
  ScriptCommands::Register("click", [](ScriptContext& context, const ScriptLine& line, std::string& seen) {
    if (line.words.size() > 1 && line.words[1].find('.') == std::string::npos) return ClickNamed(context, line, seen);
    return ClickOperation(line, seen);
  });
  ScriptCommands::Register("expect-click-absent", [](ScriptContext&, const ScriptLine& line, std::string& seen) {
    OperationQuery query;
    if (!ParseOperation(line, "expect-click-absent Class.Operation [ARG]", query, seen)) return false;
    std::vector<std::string> why;
    const std::vector<Clickable> found = ClickableButtons(query, why);
    if (found.empty()) return true;
    seen = Str(Names(found), " runs ", query.text, " and takes a tap at ", Where(found.front().centre));
    return false;
  });
  ScriptCommands::Register("expect-text", [](ScriptContext& context, const ScriptLine& line, std::string& seen) {
    if (!Arguments(line, 2, 2, "expect-text NAME \"TEXT\"", seen)) return false;
    GameObject* object = Named(context, line.words[1], seen);
    if (!object) return false;
    const Text* text = object->GetComponent<Text>();
    if (!text) {
      seen = Str("'", object->name(), "' has no text widget");
      return false;
    }
    seen = Str("'", object->name(), "' shows \"", text->text, "\"");
    return text->text == line.words[2];
  });
  ScriptCommands::Register("expect-fill", [](ScriptContext& context, const ScriptLine& line, std::string& seen) {
    double wanted = 0.0, tolerance = 0.001;
    if (!Arguments(line, 2, 3, "expect-fill NAME F [TOL]", seen) || !Number(line.words[2], wanted, seen)) return false;
    if (line.words.size() > 3 && !Number(line.words[3], tolerance, seen)) return false;
    GameObject* object = Named(context, line.words[1], seen);
    if (!object) return false;
    const Image* image = object->GetComponent<Image>();
    if (!image) {
      seen = Str("'", object->name(), "' has no image");
      return false;
    }
    seen = Str("'", object->name(), "' is filled to ", image->fillAmount());
    return std::fabs(image->fillAmount() - wanted) <= tolerance;
  });
  ScriptCommands::Register("expect-interactable", [](ScriptContext& context, const ScriptLine& line, std::string& seen) {
    bool wanted = false;
    if (!Arguments(line, 2, 2, "expect-interactable NAME true|false", seen) || !Flag(line.words[2], wanted, seen)) {
      return false;
    }
    GameObject* object = Named(context, line.words[1], seen);
    if (!object) return false;
    const Selectable* selectable = object->GetComponent<Selectable>();
    if (!selectable) {
      seen = Str("'", object->name(), "' has no button");
      return false;
    }
    seen = Str("'", object->name(), "' is ", selectable->interactable ? "interactable" : "not interactable");
    if (selectable->interactable && !selectable->IsInteractable()) seen += " (but a canvas group above is not)";
    return selectable->interactable == wanted;
  });
  ScriptCommands::Register("expect-quality", [](ScriptContext&, const ScriptLine& line, std::string& seen) {
    int wanted = 0;
    if (!Arguments(line, 1, 1, "expect-quality N", seen) || !Whole(line.words[1], wanted, seen)) return false;
    seen = Str("quality level ", QualitySettings::GetQualityLevel());
    return QualitySettings::GetQualityLevel() == wanted;
  });
  ScriptCommands::Register("expect-quit", [](ScriptContext&, const ScriptLine& line, std::string& seen) {
    bool wanted = false;
    if (!Arguments(line, 1, 1, "expect-quit true|false", seen) || !Flag(line.words[1], wanted, seen)) return false;
    seen = Application::quitRequested() ? "the game has asked to quit" : "the game has not asked to quit";
    return Application::quitRequested() == wanted;
  });
  ScriptCommands::Register("touch", [](ScriptContext&, const ScriptLine& line, std::string& seen) {
    int id = 0;
    double x = 0.0, y = 0.0;
    if (!Arguments(line, 4, 4, "touch ID down|move|up X Y", seen) || !Whole(line.words[1], id, seen) ||
        !Number(line.words[3], x, seen) || !Number(line.words[4], y, seen)) {
      return false;
    }
    const std::string& phase = line.words[2];
    // A finger reaches both the widgets and the components that read the touches.
    EventSystem& events = EventSystem::current();
    Touches& touches = Touches::current();
    const Vector2 at = ToScreen({static_cast<float>(x), static_cast<float>(y)});
    if (phase == "down") {
      if (touches.IsFingerDown(id)) {
        seen = Str("finger ", id, " is already down");
        return false;
      }
      touches.FingerDown(id, at);
      events.PointerDown(id, at);
    } else if (phase == "move" || phase == "up") {
      if (!touches.IsFingerDown(id)) {
        seen = Str("finger ", id, " is not down");
        return false;
      }
      if (phase == "move") {
        touches.FingerMove(id, at);
        events.PointerMove(id, at);
      } else {
        touches.FingerUp(id, at);
        events.PointerUp(id, at);
      }
    } else {
      seen = Str("'", phase, "' is not down, move or up");
      return false;
    }
    return true;
  });
}

// The app links its sources whole, so the commands are there for every script run.
const bool registeredUiCommands = (RegisterUiCommands(), true);

}  // namespace
}  // namespace cw::app
