#pragma once
// The field visitor: every component lists its fields once, by name, and the engine
// uses that list to copy references in Instantiate, and the automation scripts use it
// to read and write fields by name.
//
//   void VisitFields(FieldVisitor& v) override {
//     CW_FIELD(v, maxEngineTorque);
//     CW_FIELD(v, FrontLeftWheelCollider);   // a Ptr<T>
//     CW_FIELD(v, gears);                    // a vector: gears[0], gears[1]...
//     v("volume", volume_);                  // a field shown under another name
//   }
//
// Enumerations are shown by name when their header declares, next to the enum,
//   constexpr std::span<const std::string_view> EnumNames(MyEnum);

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// A field listed under its member's name: CW_FIELD(v, speed) is v("speed", speed).
#define CW_FIELD(visitor, member) visitor(#member, member)

namespace cw {

// An enum field seen without its type: its value as an integer and its names.
struct EnumField {
  void* address;
  size_t size;
  bool isSigned;
  std::span<const std::string_view> names;

  long long Get() const;
  void Set(long long value) const;
};

template <class T>
concept HasEnumNames = std::is_enum_v<T> && requires(T e) {
  { EnumNames(e) } -> std::convertible_to<std::span<const std::string_view>>;
};

template <class T>
concept FieldRecord = requires(T& record, class FieldVisitor& visitor) { record.VisitFields(visitor); };

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  virtual void Visit(std::string_view name, bool& value) {}
  virtual void Visit(std::string_view name, int& value) {}
  virtual void Visit(std::string_view name, float& value) {}
  virtual void Visit(std::string_view name, double& value) {}
  virtual void Visit(std::string_view name, std::string& value) {}
  virtual void Visit(std::string_view name, Vector2& value) {}
  virtual void Visit(std::string_view name, Vector3& value) {}
  virtual void Visit(std::string_view name, Quaternion& value) {}
  virtual void Visit(std::string_view name, Color& value) {}
  virtual void Visit(std::string_view name, const EnumField& value) {}
  virtual void Visit(std::string_view name, PtrBase& reference) {}

  // The typed front door; components call these.
  template <class T>
  void operator()(std::string_view name, T& value) {
    std::string full = FullName(name);
    Dispatch(full, value);
  }

 private:
  std::string prefix_;

  std::string FullName(std::string_view name) const {
    std::string full = prefix_;
    full.append(name);
    return full;
  }

  template <class T>
  void Dispatch(const std::string& name, T& value) {
    if constexpr (std::is_base_of_v<PtrBase, T>) {
      Visit(name, static_cast<PtrBase&>(value));
    } else if constexpr (std::is_enum_v<T>) {
      EnumField field{&value, sizeof(T), std::is_signed_v<std::underlying_type_t<T>>, {}};
      if constexpr (HasEnumNames<T>) field.names = EnumNames(value);
      Visit(name, field);
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                         std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
                         std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                         std::is_same_v<T, Quaternion> || std::is_same_v<T, Color>) {
      Visit(name, value);
    } else if constexpr (FieldRecord<T>) {
      std::string saved = prefix_;
      prefix_ = name + ".";
      value.VisitFields(*this);
      prefix_ = std::move(saved);
    } else if constexpr (requires { value.size(); value[0]; }) {
      std::string saved = prefix_;
      prefix_.clear();
      for (size_t i = 0; i < value.size(); ++i) {
        Dispatch(name + "[" + std::to_string(i) + "]", value[i]);
      }
      prefix_ = std::move(saved);
    } else {
      static_assert(sizeof(T) == 0, "this field type has no visitor");
    }
  }
};

}  // namespace cw
