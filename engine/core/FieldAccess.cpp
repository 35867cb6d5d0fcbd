/*
 * Reads, writes, compares and formats a single field picked by name from a field list, with the
 * caller's values given as text. A field list is called with a visitor and hands it the fields
 * with their names; Reader copies the matching one into a FieldReading, while Writer parses text
 * into the matching one in place. CompareField and FormatField work on that copy alone, so a
 * reading is a snapshot and must be taken again to see later changes. Problems with the caller's
 * text come back as a message in the error string.
 */
#include "engine/core/FieldAccess.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/Fields.h"
#include "engine/core/StringUtil.h"

namespace cw {
namespace {

// The whole text must be one number: from_chars stops at the first character it can't use, so
// "12px" ends early and is refused, as is empty text. It also ignores the locale, so the decimal
// mark is a point everywhere.
std::optional<double> ParseNumber(std::string_view text) {
  double value = 0.0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "x y z", "x,y,z" or "(x, y, z)".
int ParseVector(std::string_view text, double* out, int most) {
  // Turning commas and brackets into spaces lets one whitespace split serve every form: "(1, 2,
  // 3)" becomes three words. Empty text gives 0.
  std::string cleaned(text);
  for (char& c : cleaned) {
    if (c == ',' || c == '(' || c == ')') c = ' ';
  }
  std::istringstream in(cleaned);
  int count = 0;
  std::string word;
  // `out` must have room for `most` numbers; the count test keeps the loop inside it.
  while (in >> word && count < most) {
    auto number = ParseNumber(word);
    // No caller expects -1 numbers, so their one test of the count catches a bad word as well as a
    // wrong number of them.
    if (!number) return -1;
    out[count++] = *number;
  }
  return count;
}

// Takes the first field whose name matches. Each Visit overload fills only the parts of the
// reading that suit its type, and the numeric ones leave `kind` as constructed.
class Reader final : public FieldVisitor {
 public:
  explicit Reader(std::string_view name) : name_(name) {}
  std::optional<FieldReading> found;

  void Visit(std::string_view name, bool& value) override {
    if (Match(name)) {
      // A bool is held as 1 or 0 so that it compares as a number; the flag makes FormatField print
      // it as true or false.
      found->number = value ? 1.0 : 0.0;
      found->isBool = true;
    }
  }
  void Visit(std::string_view name, int& value) override {
    if (Match(name)) found->number = value;
  }
  void Visit(std::string_view name, float& value) override {
    if (Match(name)) found->number = value;
  }
  void Visit(std::string_view name, double& value) override {
    if (Match(name)) found->number = value;
  }
  void Visit(std::string_view name, std::string& value) override {
    if (Match(name)) {
      found->kind = FieldReading::Kind::Text;
      found->text = value;
    }
  }
  void Visit(std::string_view name, Vector2& value) override { Vector(name, {value.x, value.y}); }
  void Visit(std::string_view name, Vector3& value) override { Vector(name, {value.x, value.y, value.z}); }
  void Visit(std::string_view name, Quaternion& value) override {
    // Rotations are read as Euler angles, the same form Writer accepts.
    Vector3 euler = value.eulerAngles();
    Vector(name, {euler.x, euler.y, euler.z});
  }
  void Visit(std::string_view name, Color& value) override { Vector(name, {value.r, value.g, value.b, value.a}); }
  void Visit(std::string_view name, const EnumField& value) override {
    if (!Match(name)) return;
    found->number = static_cast<double>(value.Get());
    const long long index = value.Get();
    // The enum's value serves as its position in `names`. One outside that range leaves the text
    // empty, and FormatField then falls back to the number.
    if (index >= 0 && index < static_cast<long long>(value.names.size())) found->text = value.names[index];
    // At most 64 names are copied; CompareField uses them to turn a name into its position.
    found->enumCount = static_cast<int>(std::min<size_t>(value.names.size(), 64));
    for (int i = 0; i < found->enumCount; ++i) found->enumNames[i] = value.names[i];
  }
  void Visit(std::string_view name, PtrBase& reference) override {
    if (!Match(name)) return;
    found->kind = FieldReading::Kind::Reference;
    found->text = reference ? reference.object()->name() : "null";
  }

 private:
  bool Match(std::string_view name) {
    // Once something is found, later fields of the same name are passed over, so the overloads may
    // use `found` freely after a true result.
    if (found || name != name_) return false;
    found.emplace();
    return true;
  }
  void Vector(std::string_view name, std::initializer_list<float> values) {
    if (!Match(name)) return;
    found->kind = FieldReading::Kind::Vector;
    for (float v : values) found->vector[found->dimensions++] = v;
  }
  std::string_view name_;
};

// Parses the text according to the type of the first field that matches. `matched` and `error` are
// separate so that WriteField can tell an unknown name from a value that doesn't fit; in the
// second case the field keeps its old value.
class Writer final : public FieldVisitor {
 public:
  Writer(std::string_view name, std::string_view value) : name_(name), value_(value) {}
  bool matched = false;
  std::string error;

  void Visit(std::string_view name, bool& value) override {
    if (!Match(name)) return;
    if (value_ == "true" || value_ == "1") {
      value = true;
    } else if (value_ == "false" || value_ == "0") {
      value = false;
    } else {
      error = Str("'", value_, "' is not true or false");
    }
  }
  void Visit(std::string_view name, int& value) override {
    if (!Match(name)) return;
    auto number = ParseNumber(value_);
    // Parsed as a real number and then tested for a fraction, so "2.0" is stored as 2 while "2.5"
    // is refused.
    if (number && std::floor(*number) == *number) {
      value = static_cast<int>(*number);
    } else {
      error = Str("'", value_, "' is not a whole number");
    }
  }
  void Visit(std::string_view name, float& value) override { Real(name, value); }
  void Visit(std::string_view name, double& value) override { Real(name, value); }
  void Visit(std::string_view name, std::string& value) override {
    if (Match(name)) value = value_;
  }
  void Visit(std::string_view name, Vector2& value) override { Vector(name, &value.x, 2); }
  void Visit(std::string_view name, Vector3& value) override { Vector(name, &value.x, 3); }
  void Visit(std::string_view name, Quaternion& value) override {
    if (!Match(name)) return;
    double parts[3];
    if (ParseVector(value_, parts, 3) != 3) {
      error = Str("'", value_, "' is not three Euler angles");
      return;
    }
    value = Quaternion::Euler(static_cast<float>(parts[0]), static_cast<float>(parts[1]), static_cast<float>(parts[2]));
  }
  void Visit(std::string_view name, Color& value) override { Vector(name, &value.r, 4); }
  void Visit(std::string_view name, const EnumField& value) override {
    if (!Match(name)) return;
    // Names are tried before numbers, and the position of the name is the value set: the second
    // name sets 1.
    for (size_t i = 0; i < value.names.size(); ++i) {
      if (value.names[i] == value_) {
        value.Set(static_cast<long long>(i));
        return;
      }
    }
    auto number = ParseNumber(value_);
    if (number && std::floor(*number) == *number) {
      value.Set(static_cast<long long>(*number));
    } else {
      error = Str("'", value_, "' names no value of this enumeration");
    }
  }
  void Visit(std::string_view name, PtrBase& reference) override {
    if (!Match(name)) return;
    // Text can't identify an object to point at, so clearing is the only change possible here.
    if (value_ == "null") {
      reference.Reset();
    } else {
      error = "a reference can only be set to null";
    }
  }

 private:
  bool Match(std::string_view name) {
    if (matched || name != name_) return false;
    matched = true;
    return true;
  }
  template <class T>
  void Real(std::string_view name, T& value) {
    if (!Match(name)) return;
    if (auto number = ParseNumber(value_)) {
      value = static_cast<T>(*number);
    } else {
      error = Str("'", value_, "' is not a number");
    }
  }
  // `parts` must point at the first of `count` floats lying side by side, and `count` may not
  // exceed the four slots of `values`. Parsing goes to `values` first so that bad text can't leave
  // a vector half written.
  void Vector(std::string_view name, float* parts, int count) {
    if (!Match(name)) return;
    double values[4];
    if (ParseVector(value_, values, count) != count) {
      error = Str("'", value_, "' is not ", count, " numbers");
      return;
    }
    for (int i = 0; i < count; ++i) parts[i] = static_cast<float>(values[i]);
  }
  std::string_view name_;
  std::string_view value_;
};

bool CompareNumbers(double seen, std::string_view op, double wanted, std::string& error) {
  if (op == "==") return seen == wanted;
  if (op == "!=") return seen != wanted;
  if (op == "<") return seen < wanted;
  if (op == "<=") return seen <= wanted;
  if (op == ">") return seen > wanted;
  if (op == ">=") return seen >= wanted;
  // The tolerance helps with float fields: 0.1 stored as a float widens to about 0.1000000015, so
  // "==" against "0.1" fails where "~" holds.
  if (op == "~") return std::fabs(seen - wanted) <= 0.001;
  error = Str("unknown operator '", op, "'");
  return false;
}

}  // namespace

std::optional<FieldReading> ReadField(const FieldList& fields, std::string_view name) {
  Reader reader(name);
  fields(reader);
  // Empty when no field has the name.
  return reader.found;
}

bool WriteField(const FieldList& fields, std::string_view name, std::string_view value, std::string& error) {
  Writer writer(name, value);
  fields(writer);
  if (!writer.matched) {
    error = Str("no field named '", name, "'");
    return false;
  }
  // Also clears any earlier message in `error` when the write succeeds.
  error = writer.error;
  return error.empty();
}

// False means either that the comparison failed or that it couldn't be made. Only the second sets
// `error`, and nothing here clears it, so pass in an empty string to tell them apart.
bool CompareField(const FieldReading& reading, std::string_view op, std::string_view value, std::string& error) {
  switch (reading.kind) {
    case FieldReading::Kind::Number: {
      double wanted = 0.0;
      // true and false are tried first and become 1 and 0, matching how Reader stores a bool.
      if (value == "true" || value == "false") {
        wanted = value == "true" ? 1.0 : 0.0;
      } else if (auto number = ParseNumber(value)) {
        wanted = *number;
      } else {
        bool named = false;
        for (int i = 0; i < reading.enumCount; ++i) {
          if (reading.enumNames[i] == value) {
            // A name stands for its position, so enums can be ordered too: with names A, B, C and
            // a reading of 2, "> B" tests 2 > 1.
            wanted = i;
            named = true;
          }
        }
        if (!named) {
          error = Str("'", value, "' is not a number, true, false or a name of this field's values");
          return false;
        }
      }
      return CompareNumbers(reading.number, op, wanted, error);
    }
    case FieldReading::Kind::Text:
    case FieldReading::Kind::Reference:
      // Text has no tolerance, so "~" means the same as "==". A reference is compared by its
      // object's name, or by "null" when it is empty.
      if (op == "==" || op == "~") return reading.text == value;
      if (op == "!=") return reading.text != value;
      error = Str("a text can only be compared with == or !=");
      return false;
    case FieldReading::Kind::Vector: {
      double wanted[4];
      // Up to four numbers are read whatever the field's size, so "1 2 3" against a two-part
      // vector counts 3 and is reported instead of being cut short.
      if (ParseVector(value, wanted, 4) != reading.dimensions) {
        error = Str("'", value, "' is not ", reading.dimensions, " numbers");
        return false;
      }
      if (op != "==" && op != "~" && op != "!=") {
        error = "a vector can only be compared with ==, != or ~";
        return false;
      }
      bool same = true;
      for (int i = 0; i < reading.dimensions; ++i) {
        // Every part must match; "!=" is the exact opposite of "==", true as soon as one part
        // differs.
        same = same && (op == "~" ? std::fabs(reading.vector[i] - wanted[i]) <= 0.001 : reading.vector[i] == wanted[i]);
      }
      return op == "!=" ? !same : same;
    }
  }
  return false;
}

std::string FormatField(const FieldReading& reading) {
  switch (reading.kind) {
    case FieldReading::Kind::Number:
      if (reading.isBool) return reading.number != 0.0 ? "true" : "false";
      // Among readings of this kind only an enum with a known name carries text, so the name is
      // shown in place of its number.
      if (!reading.text.empty()) return reading.text;
      return Str(reading.number);
    case FieldReading::Kind::Text: return Str("\"", reading.text, "\"");
    case FieldReading::Kind::Reference: return reading.text;
    case FieldReading::Kind::Vector: {
      std::string out = "(";
      // The bracketed, comma-separated form is one that ParseVector accepts.
      for (int i = 0; i < reading.dimensions; ++i) out += Str(i ? ", " : "", reading.vector[i]);
      return out + ")";
    }
  }
  return {};
}

}  // namespace cw
