/*
 * Turns a loadout into JSON text and back through a single field list. VisitFields passes each
 * field to a visitor: JsonWriter stores it in a JSON tree, JsonReader looks it up and overwrites
 * it. The reader remembers its first error and looks nothing up after that, and FromJson then
 * drops the half-filled loadout instead of returning it.
 */
#include "game/customization/DVS_Customizer_Loadout.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace cw {

namespace {

using Json = nlohmann::ordered_json;

// Tuning values and colours beyond these are no player's choice: the text was damaged.
constexpr double kLargestValue = 1.0e7;
constexpr double kLargestColourChannel = 16.0;
// Bounds every int field that is read, whatever it counts; the lower bound is the -1 that stands
// for none.
constexpr long long kLargestIndex = 100000;

// The JSON member of a field named "a.b.c" (records nest as objects), made when missing.
Json& MemberToWrite(Json& root, std::string_view name) {
  Json* node = &root;
  // For "a.b.c" the loop steps into "a", then "b", and leaves "c" for the return below; operator[]
  // on a JSON object adds whatever is missing on the way.
  for (size_t dot; (dot = name.find('.')) != std::string_view::npos; name.remove_prefix(dot + 1)) {
    node = &(*node)[std::string(name.substr(0, dot))];
  }
  return (*node)[std::string(name)];
}

// The tree is an ordered_json, which keeps members in the order they were added, so the text
// follows the order of VisitFields.
class JsonWriter final : public FieldVisitor {
 public:
  Json root = Json::object();
  void Visit(std::string_view name, bool& value) override { MemberToWrite(root, name) = value; }
  void Visit(std::string_view name, int& value) override { MemberToWrite(root, name) = value; }
  void Visit(std::string_view name, float& value) override { MemberToWrite(root, name) = value; }
  void Visit(std::string_view name, Color& value) override {
    MemberToWrite(root, name) = Json{{"r", value.r}, {"g", value.g}, {"b", value.b}, {"a", value.a}};
  }
};

// A field without a member keeps the value it had. Fields visited before an error have already
// been overwritten, so the target is only usable when `error` is still empty at the end.
class JsonReader final : public FieldVisitor {
 public:
  explicit JsonReader(const Json& root) : root_(root) {}
  std::string error;

  void Visit(std::string_view name, bool& value) override {
    if (const Json* member = Find(name)) {
      if (!member->is_boolean()) return Fail(name, "is not true or false");
      value = member->get<bool>();
    }
  }
  void Visit(std::string_view name, int& value) override {
    if (const Json* member = Find(name)) {
      // Tests the JSON type, not the value: 3 passes, 3.0 is refused.
      if (!member->is_number_integer()) return Fail(name, "is not a whole number");
      // Unsigned values are cut to 100001 before the cast, which the range test below then
      // refuses. Cast directly, 18446744073709551615 would turn into -1 and be taken for "none".
      const long long read = member->is_number_unsigned() ? static_cast<long long>(std::min<unsigned long long>(
                                                                member->get<unsigned long long>(), kLargestIndex + 1))
                                                          : member->get<long long>();
      if (read < -1 || read > kLargestIndex) return Fail(name, "is out of range");
      value = static_cast<int>(read);
    }
  }
  void Visit(std::string_view name, float& value) override {
    if (const Json* member = Find(name)) {
      double read = 0.0;
      if (!Number(name, *member, kLargestValue, read)) return;
      value = static_cast<float>(read);
    }
  }
  void Visit(std::string_view name, Color& value) override {
    const Json* member = Find(name);
    if (!member) return;
    if (!member->is_object()) return Fail(name, "is not a colour");
    // Works on a copy, so a bad channel leaves the colour untouched. Channels that are missing
    // keep their present value: {"r": 0.5} read over kNoPaint gives (0.5, 1, 1, 0).
    Color read = value;
    float* channels[] = {&read.r, &read.g, &read.b, &read.a};
    const char* names[] = {"r", "g", "b", "a"};
    for (int i = 0; i < 4; ++i) {
      auto found = member->find(names[i]);
      if (found == member->end()) continue;
      double channel = 0.0;
      if (!Number(name, *found, kLargestColourChannel, channel)) return;
      *channels[i] = static_cast<float>(channel);
    }
    value = read;
  }

 private:
  const Json& root_;

  // The member for a field, or null when it is missing (or an error was found already).
  const Json* Find(std::string_view name) {
    if (!error.empty()) return nullptr;
    const Json* node = &root_;
    for (size_t dot; (dot = name.find('.')) != std::string_view::npos; name.remove_prefix(dot + 1)) {
      auto found = node->find(std::string(name.substr(0, dot)));
      // A missing outer record counts as a missing field, so all the fields inside it keep their
      // values; a record that is there but is not an object is an error.
      if (found == node->end()) return nullptr;
      if (!found->is_object()) {
        Fail(name.substr(0, dot), "is not an object");
        return nullptr;
      }
      node = &*found;
    }
    auto found = node->find(std::string(name));
    return found == node->end() ? nullptr : &*found;
  }

  bool Number(std::string_view name, const Json& member, double largest, double& out) {
    if (!member.is_number()) {
      Fail(name, "is not a number");
      return false;
    }
    out = member.get<double>();
    // The limit holds for both signs, and a value exactly on it passes. It also keeps the later
    // narrowing to float within range.
    if (!std::isfinite(out) || std::fabs(out) > largest) {
      Fail(name, "is out of range");
      return false;
    }
    return true;
  }

  void Fail(std::string_view name, std::string_view why) {
    // Later failures never replace the first message.
    if (error.empty()) error = "\"" + std::string(name) + "\" " + std::string(why);
  }
};

}  // namespace

bool DVS_Customizer_Loadout::PaintChosen() const {
  const float dr = paint.r - kNoPaint.r, dg = paint.g - kNoPaint.g, db = paint.b - kNoPaint.b, da = paint.a - kNoPaint.a;
  // Compares the squared distance to kNoPaint with about 1e-10, which is a distance of about
  // 0.00001 over the four channels. Opaque white (1, 1, 1, 1) differs by 1 in alpha and so counts
  // as chosen.
  return dr * dr + dg * dg + db * db + da * da >= 9.99999944e-11f;
}

std::string DVS_Customizer_Loadout::ToJson() const {
  JsonWriter writer;
  // VisitFields is not const because a reader writes through it; JsonWriter only reads the values,
  // so the loadout stays unchanged.
  const_cast<DVS_Customizer_Loadout*>(this)->VisitFields(writer);
  return writer.root.dump();
}

std::optional<DVS_Customizer_Loadout> DVS_Customizer_Loadout::FromJson(std::string_view text, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<DVS_Customizer_Loadout> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  // Parsed with the plain (unordered) type: reading looks members up by name.
  const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
  // The parse is told not to throw, so malformed text arrives here as a discarded value.
  if (root.is_discarded()) return fail("is not valid JSON");
  // Without this test, text such as [] would pass as a loadout of defaults, since no member would
  // be found in it.
  if (!root.is_object()) return fail("is not a JSON object");
  DVS_Customizer_Loadout loadout;
  JsonReader reader(root);
  loadout.VisitFields(reader);
  if (!reader.error.empty()) return fail(reader.error);
  return loadout;
}

// The order here is the order of the written JSON. Reading goes by name, so it does not depend on
// the order in the text, and members that no field asks for are ignored.
void DVS_Customizer_Loadout::VisitFields(FieldVisitor& v) {
  CW_FIELD(v, paint);
  CW_FIELD(v, spoiler);
  CW_FIELD(v, siren);
  CW_FIELD(v, wheel);
  CW_FIELD(v, engineLevel);
  CW_FIELD(v, handlingLevel);
  CW_FIELD(v, brakeLevel);
  CW_FIELD(v, speedLevel);
  CW_FIELD(v, decalIndexFront);
  CW_FIELD(v, decalIndexBack);
  CW_FIELD(v, decalIndexLeft);
  CW_FIELD(v, decalIndexRight);
  CW_FIELD(v, neonIndex);
  CW_FIELD(v, customizationData);
}

}  // namespace cw
