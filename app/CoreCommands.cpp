// The automation commands that need only the engine, the store and the scenes.

#include <charconv>
#include <cmath>
#include <limits>

#include "app/CommandWords.h"
#include "app/Game.h"
#include "app/ScriptRunner.h"
#include "engine/core/ComponentClasses.h"
#include "engine/core/FieldAccess.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"

namespace cw::app {
namespace {

// "Class.field": the first active component of the class, else the class's static fields.
struct FieldTarget {
  // A way to walk the fields, not a copy of them: each read or write runs it again with its own
  // visitor, so it sees the values of that moment.
  FieldList fields;
  std::string field;
};

// Offers the component's own fields with "enabled" put in front of them, so a script can read and
// switch it like any other field. The handle is looked up again at each walk, and a component that
// has gone by then simply shows no fields.
FieldList ComponentFields(Component* component) {
  Ptr<Component> handle = component;
  return [handle](FieldVisitor& visitor) {
    Component* target = handle.get();
    if (!target) return;
    // The visitor gets a local copy. A reading visitor leaves it alone; a writing one changes it,
    // and the difference is then passed on through SetEnabled, so switching a component by script
    // takes the same path as switching it in code.
    bool enabled = target->enabled();
    visitor("enabled", enabled);
    if (enabled != target->enabled()) target->SetEnabled(enabled);
    target->VisitFields(visitor);
  };
}

// The settings assets live in the resources under "DVS Assets/<class>" (DVS_Settings): one
// asset per class, loaded on first use.
Object* SettingsAsset(const std::string& className) {
  // Asking first whether the resource exists turns an ordinary unknown class name into null
  // without trying to load it.
  Object* asset =
      Resources::Has(Str("DVS Assets/", className)) ? Resources::LoadObject(Str("DVS Assets/", className)) : nullptr;
  // An asset stored under the class's name but of another class does not count, since its fields
  // would not be those the script asked for.
  return asset && asset->className() == className ? asset : nullptr;
}

// The first component of that class on the object, enabled or not.
Component* OnObject(GameObject& object, std::string_view className) {
  for (size_t i = 0; i < object.componentCount(); ++i) {
    if (object.componentAt(i)->className() == className) return object.componentAt(i);
  }
  return nullptr;
}

// "Class.field", "NAME:Class.field" (the component of that class on the object NAME) or a
// settings asset's "DVS_Settings.field".
bool ResolveField(ScriptContext& context, const std::string& written, bool allowBeforeStart, FieldTarget& target,
                  std::string& seen) {
  // Splits at the first colon, then looks for the dot only behind it. "Car.1:DVS_Camera.fov" gives
  // the object "Car.1", the class "DVS_Camera" and the field "fov", so object names may hold dots
  // but no colon.
  const size_t colon = written.find(':');
  const std::string objectName = colon == std::string::npos ? std::string() : written.substr(0, colon);
  const std::string path = colon == std::string::npos ? written : written.substr(colon + 1);
  const size_t dot = path.find('.');
  // An empty class, field or object name is refused. The test for a colon at the start matters
  // because an empty object name would otherwise pass below for no object name at all. Only the
  // first dot separates, so any further ones stay in the field name.
  if (dot == std::string::npos || dot == 0 || dot + 1 == path.size() || colon == 0) {
    seen = Str("'", written, "' is not Class.field or NAME:Class.field");
    return false;
  }
  const std::string className = path.substr(0, dot);
  target.field = path.substr(dot + 1);
  if (!objectName.empty()) {
    // Objects exist only with a loaded scene, so the form with NAME starts the game even when the
    // caller allows work before the start.
    if (!context.EnsureStarted()) {
      seen = "the first scene could not be loaded";
      return false;
    }
    GameObject* object = Named(context, objectName, seen);
    if (!object) return false;
    Component* component = OnObject(*object, className);
    if (!component) {
      seen = Str("'", objectName, "' carries no ", className);
      return false;
    }
    target.fields = ComponentFields(component);
    // A trial read, done only to learn whether the field exists; the value is dropped and the
    // caller reads or writes through target.fields.
    if (ReadField(target.fields, target.field)) return true;
    seen = Str(className, " has no field '", target.field, "'");
    return false;
  }
  // Component classes take precedence: the settings assets are tried only for a name that is no
  // component class.
  const ComponentClassInfo* info = ComponentClasses::Find(className);
  if (!info) {
    if (Object* asset = SettingsAsset(className)) {
      Ptr<Object> handle = asset;
      target.fields = [handle](FieldVisitor& v) {
        if (Object* a = handle.get()) a->VisitFields(v);
      };
      if (ReadField(target.fields, target.field)) return true;
      seen = Str(className, " has no field '", target.field, "'");
      return false;
    }
  }
  // Reads the field through the static fields alone to learn whether it is one of them. The result
  // steers both the early start below and the fallback after it.
  const bool isStatic = info && info->staticFields &&
                        ReadField([info](FieldVisitor& v) { info->staticFields(v); }, target.field).has_value();
  // The start is skipped only for a static field, when the caller allows it and the game has not
  // started. A set-field on a static then takes effect before the first scene loads. In every
  // other case the game is started and an active component is preferred.
  if (!(isStatic && allowBeforeStart && !context.game().started())) {
    if (!context.EnsureStarted()) {
      seen = "the first scene could not be loaded";
      return false;
    }
    if (Component* component = FirstActiveOfClass(context.game().engine(), className)) {
      target.fields = ComponentFields(component);
      if (ReadField(target.fields, target.field)) return true;
      // A component without the field is an error only if the class has no static of that name
      // either; otherwise the static branch below replaces target.fields.
      if (!isStatic) {
        seen = Str(className, " has no field '", target.field, "'");
        return false;
      }
    }
  }
  // Reached before the start, when no component of the class is active, or when the active one
  // lacks the field.
  if (isStatic) {
    target.fields = [info](FieldVisitor& v) { info->staticFields(v); };
    return true;
  }
  seen = info ? Str("no active ", className, " in the scene")
              : Str("no component class named ", className, " (nor a settings asset)");
  return false;
}

// The most frames one wait or frames command runs: what an int counts (about a year of
// 1/60 s frames).
constexpr int kMostFrames = std::numeric_limits<int>::max();

// A count of frames to run, from 0 to kMostFrames; `command` names it in the complaint.
bool FrameCount(double frames, const std::string& command, int& count, std::string& seen) {
  // Written as a negated range so that NaN, which the number parser accepts, is refused too: all
  // comparisons with it are false. The check must come before the cast, because casting a double
  // outside the range of int is undefined.
  if (!(frames >= 0.0 && frames <= kMostFrames)) {
    seen = Str(command, ": one command runs 0 to ", kMostFrames, " frames");
    return false;
  }
  count = static_cast<int>(frames);
  return true;
}

// The caller looks the scene up and asks for the load; this reports an unknown scene or runs the
// frames that carry the load out. `what` completes the complaint, as in "no scene named 'X' in the
// catalogue".
bool LoadThenSettle(ScriptContext& context, bool known, std::string& seen, const std::string& what) {
  if (!known) {
    seen = Str("no scene ", what, " in the catalogue");
    return false;
  }
  context.RunFrames(1);  // the load happens at the end of this frame
  context.RunFrames(1);  // and the new scene runs its first frame
  return true;
}

// expect-log looks on from just past the line it found, so a run of them checks their order
// (and two lines written in one frame can both be checked); expect-no-log from the end.
bool ExpectLog(ScriptContext& context, const ScriptLine& line, std::string& seen, bool wanted) {
  if (!Arguments(line, 1, 1, wanted ? "expect-log \"TEXT\"" : "expect-no-log \"TEXT\"", seen)) return false;
  const MemoryLogSink& log = context.game().log();
  const auto& entries = log.entries();
  // The old cursor is kept because the next lines move it, while the listing of a failure must
  // still start where the search did.
  const size_t from = context.logCursor;
  const size_t found = log.Find(line.words[1], from);
  // With 10 entries and the cursor at 4, a wanted line found at 6 moves the cursor to 7. If it is
  // not found, or for expect-no-log, the cursor goes to 10, so the next check sees only lines
  // written later.
  context.logCursor = wanted && found != MemoryLogSink::kNotFound ? found + 1 : entries.size();
  if ((found != MemoryLogSink::kNotFound) == wanted) return true;
  std::string lines;
  for (size_t i = from; i < entries.size(); ++i) {
    // A failed expect-no-log lists just the lines that hold the text; a failed expect-log lists
    // everything it searched, to show what was written instead.
    if (!wanted && entries[i].message.find(line.words[1]) == std::string::npos) continue;
    lines += Str("\n    ", entries[i].message);
  }
  seen = lines.empty() ? std::string("no log lines") : Str("these log lines:", lines);
  return false;
}

}  // namespace

// The handlers share one pattern: read the words, stopping at the first bad one, then act or
// compare. The expectations fill `seen` with the actual state before comparing, so the reason is
// ready whichever way the comparison goes.
void RegisterCoreCommands() {
  ScriptCommands::Register("load", [](ScriptContext& context, const ScriptLine& line, std::string& seen) {
    if (!Arguments(line, 1, 1, "load NAME", seen)) return false;
    // The catalogue is asked first, so an unknown name never reaches the scene manager and runs no
    // frames.
    const bool known = SceneCatalogue::Find(line.words[1]) != nullptr;
    if (known) SceneManager::LoadScene(line.words[1]);
    return LoadThenSettle(context, known, seen, Str("named '", line.words[1], "'"));
  });
  ScriptCommands::Register("load-index", [](ScriptContext& context, const ScriptLine& line, std::string& seen) {
    int index = 0;
    if (!Arguments(line, 1, 1, "load-index N", seen) || !Whole(line.words[1], index, seen)) return false;
    const bool known = SceneCatalogue::Find(index) != nullptr;
    if (known) SceneManager::LoadScene(index);
    return LoadThenSettle(context, known, seen, Str("with build index ", index));
  });
  ScriptCommands::Register("wait", [](ScriptContext& context, const ScriptLine& line, std::string& seen) {
    double seconds = 0.0;
    if (!Arguments(line, 1, 1, "wait SECONDS", seen) || !Number(line.words[1], seconds, seen)) return false;
    // Refuses negative numbers and NaN. Infinity passes here and is stopped by FrameCount.
    if (!(seconds >= 0.0)) {
      seen = Str("wait takes seconds of 0 or more, not ", line.words[1]);
      return false;
    }
    // Time is counted in whole frames of the game's frame time, or of 1/60 s when that is not
    // above zero. At 1/60 s, "wait 0.5" runs 30 frames, and "wait 0.001" rounds 0.06 down to none.
    const float frame = context.game().frameTime() > 0.0f ? context.game().frameTime() : 1.0f / 60.0f;
    int count = 0;
    if (!FrameCount(std::round(seconds / frame), Str("wait ", line.words[1]), count, seen)) return false;
    context.RunFrames(count);
    return true;
  });
  ScriptCommands::Register("frames", [](ScriptContext& context, const ScriptLine& line, std::string& seen) {
    double frames = 0.0;
    if (!Arguments(line, 1, 1, "frames N", seen) || !Number(line.words[1], frames, seen)) return false;
    // The count is read as a double, so "3.0" and "1e3" are allowed while "2.5" is not. A whole
    // number too large for an int gets past this test and then receives FrameCount's complaint
    // about the range.
    if (frames != std::floor(frames)) {
      seen = Str("'", line.words[1], "' is not a whole number");
      return false;
    }
    int count = 0;
    if (!FrameCount(frames, Str("frames ", line.words[1]), count, seen)) return false;
    context.RunFrames(count);
    return true;
  });

  ScriptCommands::Register(
      "set-pref",
      [](ScriptContext&, const ScriptLine& line, std::string& seen) {
        int value = 0;
        if (!Arguments(line, 2, 2, "set-pref KEY INT", seen) || !Whole(line.words[2], value, seen)) return false;
        PlayerPrefs::SetInt(line.words[1], value);
        return true;
      },
      true);
  ScriptCommands::Register(
      "set-pref-float",
      [](ScriptContext&, const ScriptLine& line, std::string& seen) {
        double value = 0.0;
        if (!Arguments(line, 2, 2, "set-pref-float KEY F", seen) || !Number(line.words[2], value, seen)) return false;
        // The store holds a float, so the value read back may differ slightly from the number
        // written in the script; expect-pref-float therefore compares within a tolerance.
        PlayerPrefs::SetFloat(line.words[1], static_cast<float>(value));
        return true;
      },
      true);
  ScriptCommands::Register(
      "set-pref-string",
      [](ScriptContext&, const ScriptLine& line, std::string& seen) {
        if (!Arguments(line, 2, 2, "set-pref-string KEY TEXT", seen)) return false;
        PlayerPrefs::SetString(line.words[1], line.words[2]);
        return true;
      },
      true);
  ScriptCommands::Register("expect-pref", [](ScriptContext&, const ScriptLine& line, std::string& seen) {
    int wanted = 0;
    if (!Arguments(line, 2, 2, "expect-pref KEY INT", seen) || !Whole(line.words[2], wanted, seen)) return false;
    const int value = PlayerPrefs::GetInt(line.words[1]);
    // Reading a missing key still gives a number to compare, so the note is what tells a stored
    // value from an absent one.
    seen = Str(line.words[1], " = ", value, PlayerPrefs::HasKey(line.words[1]) ? "" : " (missing)");
    return value == wanted;
  });
  ScriptCommands::Register("expect-pref-float", [](ScriptContext&, const ScriptLine& line, std::string& seen) {
    // The tolerance stays at 0.001 unless a third argument replaces it.
    double wanted = 0.0, tolerance = 0.001;
    if (!Arguments(line, 2, 3, "expect-pref-float KEY F [TOL]", seen) || !Number(line.words[2], wanted, seen)) return false;
    if (line.words.size() > 3 && !Number(line.words[3], tolerance, seen)) return false;
    const float value = PlayerPrefs::GetFloat(line.words[1]);
    seen = Str(line.words[1], " = ", value);
    return std::fabs(value - wanted) <= tolerance;
  });
  ScriptCommands::Register("expect-pref-string", [](ScriptContext&, const ScriptLine& line, std::string& seen) {
    if (!Arguments(line, 2, 2, "expect-pref-string KEY \"TEXT\"", seen)) return false;
    const std::string value = PlayerPrefs::GetString(line.words[1]);
    seen = Str(line.words[1], " = \"", value, "\"", PlayerPrefs::HasKey(line.words[1]) ? "" : " (missing)");
    return value == line.words[2];
  });
  ScriptCommands::Register("expect-pref-missing", [](ScriptContext&, const ScriptLine& line, std::string& seen) {
    if (!Arguments(line, 1, 1, "expect-pref-missing KEY", seen)) return false;
    // Set without looking, because it is the reason only when the key turns out to be there.
    seen = Str(line.words[1], " is stored");
    return !PlayerPrefs::HasKey(line.words[1]);
  });

  ScriptCommands::Register("expect-scene", [](ScriptContext&, const ScriptLine& line, std::string& seen) {
    if (!Arguments(line, 1, 1, "expect-scene NAME", seen)) return false;
    const auto active = SceneManager::GetActiveScene();
    seen = Str("the active scene is '", active.name, "' (build index ", active.buildIndex, ")");
    return active.name == line.words[1];
  });
  ScriptCommands::Register("expect-active", [](ScriptContext& context, const ScriptLine& line, std::string& seen) {
    bool wanted = false;
    if (!Arguments(line, 2, 2, "expect-active NAME true|false", seen) || !Flag(line.words[2], wanted, seen)) return false;
    // Named prefers an active object, so expecting false holds only when no object of that name is
    // active. A name that is not found fails for true and false alike.
    GameObject* object = Named(context, line.words[1], seen);
    if (!object) return false;
    seen = Str("'", line.words[1], "' is ", object->activeInHierarchy() ? "active" : "inactive");
    return object->activeInHierarchy() == wanted;
  });
  ScriptCommands::Register("expect-count", [](ScriptContext& context, const ScriptLine& line, std::string& seen) {
    int wanted = 0;
    if (!Arguments(line, 2, 2, "expect-count NAME N", seen) || !Whole(line.words[2], wanted, seen)) return false;
    const int count = context.game().engine().CountByName(line.words[1]);
    seen = Str(count, " objects named '", line.words[1], "'");
    return count == wanted;
  });
  ScriptCommands::Register("expect-log", [](ScriptContext& context, const ScriptLine& line, std::string& seen) {
    return ExpectLog(context, line, seen, true);
  });
  ScriptCommands::Register("expect-no-log", [](ScriptContext& context, const ScriptLine& line, std::string& seen) {
    return ExpectLog(context, line, seen, false);
  });
  ScriptCommands::Register("expect-time-scale", [](ScriptContext&, const ScriptLine& line, std::string& seen) {
    double wanted = 0.0;
    if (!Arguments(line, 1, 1, "expect-time-scale F", seen) || !Number(line.words[1], wanted, seen)) return false;
    seen = Str("time scale ", Time::timeScale());
    // The scale is a float, so a value such as 0.1 would not equal the double parsed from the
    // script.
    return std::fabs(Time::timeScale() - wanted) <= 0.001;
  });

  ScriptCommands::Register("time-scale", [](ScriptContext& context, const ScriptLine& line, std::string& seen) {
    double scale = 0.0;
    if (!Arguments(line, 1, 1, "time-scale F", seen) || !Number(line.words[1], scale, seen)) return false;
    if (!(scale >= 0.0 && scale <= 100.0)) {
      seen = Str("the time scale is 0 to 100, not ", line.words[1]);
      return false;
    }
    // The start comes before the change, so the first scene is loaded at the scale that was in
    // force until now.
    if (!context.EnsureStarted()) {
      seen = "the first scene could not be loaded";
      return false;
    }
    Time::SetTimeScale(static_cast<float>(scale));
    return true;
  });
  ScriptCommands::Register("expect-field", [](ScriptContext& context, const ScriptLine& line, std::string& seen) {
    if (!Arguments(line, 3, 3, "expect-field [NAME:]Class.field OP VALUE", seen)) return false;
    FieldTarget target;
    // Passing false means the game is always started for an expectation, so it reads a live
    // component where there is one with that field, and the statics only otherwise.
    if (!ResolveField(context, line.words[1], false, target, seen)) return false;
    std::optional<FieldReading> reading = ReadField(target.fields, target.field);
    if (!reading) {
      seen = Str("no field '", target.field, "'");
      return false;
    }
    std::string error;
    const bool holds = CompareField(*reading, line.words[2], line.words[3], error);
    // CompareField explains through `error` when it has a complaint of its own; that text then
    // takes the place of the field's value.
    seen = error.empty() ? Str(line.words[1], " = ", FormatField(*reading)) : error;
    return holds;
  });
  ScriptCommands::Register(
      "set-field",
      [](ScriptContext& context, const ScriptLine& line, std::string& seen) {
        if (!Arguments(line, 2, 2, "set-field [NAME:]Class.field VALUE", seen)) return false;
        FieldTarget target;
        // Passing true lets a script set a static field before the first scene loads. A field
        // found only on a component still starts the game.
        if (!ResolveField(context, line.words[1], true, target, seen)) return false;
        return WriteField(target.fields, target.field, line.words[2], seen);
      },
      true);

  ScriptCommands::Register("teleport", [](ScriptContext& context, const ScriptLine& line, std::string& seen) {
    // The coordinates have no value until Number fills them. The chain of checks returns at the
    // first bad word, so they are not used unset.
    double x, y, z, yaw = 0.0;
    if (!Arguments(line, 4, 5, "teleport NAME X Y Z [YAW]", seen)) return false;
    if (!Number(line.words[2], x, seen) || !Number(line.words[3], y, seen) || !Number(line.words[4], z, seen)) return false;
    if (line.words.size() > 5 && !Number(line.words[5], yaw, seen)) return false;
    GameObject* object = Named(context, line.words[1], seen);
    if (!object) return false;
    // YAW is the sixth word, counting the command. With it the object stands upright, as pitch and
    // roll become zero; without it the object keeps its present rotation.
    const Quaternion rotation =
        line.words.size() > 5 ? Quaternion::Euler(0.0f, static_cast<float>(yaw), 0.0f) : object->transform()->rotation();
    context.game().engine().Teleport(object, {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)},
                                     rotation);
    return true;
  });
  ScriptCommands::Register("expect-near", [](ScriptContext& context, const ScriptLine& line, std::string& seen) {
    double x, y, z, tolerance;
    if (!Arguments(line, 5, 5, "expect-near NAME X Y Z TOL", seen)) return false;
    if (!Number(line.words[2], x, seen) || !Number(line.words[3], y, seen) || !Number(line.words[4], z, seen) ||
        !Number(line.words[5], tolerance, seen)) {
      return false;
    }
    GameObject* object = Named(context, line.words[1], seen);
    if (!object) return false;
    const Vector3 at = object->transform()->position();
    const Vector3 wanted{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    seen = Str("'", line.words[1], "' at (", at.x, ", ", at.y, ", ", at.z, "), ", Vector3::Distance(at, wanted),
               " m away");
    // The distance takes in height: an object 3 m to the side and 4 m above the point is 5 m away.
    return Vector3::Distance(at, wanted) <= tolerance;
  });
}

}  // namespace cw::app
