#pragma once
// Reads and writes one field by its listed name ("maxEngineTorque", "inputs.throttleInput",
// "gears[2]"), as text: what the automation scripts and a developer inspector need.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace cw {

class FieldVisitor;

struct FieldReading {
  enum class Kind { Number, Text, Reference, Vector };
  Kind kind = Kind::Number;
  double number = 0.0;     // numbers, bools (0/1) and enums (their value)
  std::string text;        // texts, enum names, the referenced object's name ("null" for none)
  double vector[4] = {};   // vectors and colours
  int dimensions = 0;
  bool isBool = false;
  std::string_view enumNames[64];
  int enumCount = 0;
};

using FieldList = std::function<void(FieldVisitor&)>;

// The field's value, or nothing when no field has that name.
std::optional<FieldReading> ReadField(const FieldList& fields, std::string_view name);

// Writes `value` (a number, true/false, an enumeration name, a text, "x y z" for vectors,
// null for a reference); false with the reason in `error` when it cannot.
bool WriteField(const FieldList& fields, std::string_view name, std::string_view value, std::string& error);

// Compares a reading with a script value by OP (==, !=, <, <=, >, >=, or ~ for within 0.001).
// An unknown operator or an incomparable value gives false with the reason in `error`.
bool CompareField(const FieldReading& reading, std::string_view op, std::string_view value, std::string& error);

// The reading as the scripts print it.
std::string FormatField(const FieldReading& reading);

}  // namespace cw
