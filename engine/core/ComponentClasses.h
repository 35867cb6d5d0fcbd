#pragma once
// The registry of component classes by their published names: how the scripts find a
// class's components and static fields, and how Instantiate copies a component.

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace cw {

class Component;
class FieldVisitor;

struct ComponentClassInfo {
  std::string name;
  const std::type_info* type;
  std::unique_ptr<Component> (*clone)(const Component&);
  void (*staticFields)(FieldVisitor&);
  uint8_t hookBits;
};

class ComponentClasses {
 public:
  static const ComponentClassInfo* Find(std::string_view name);
  static const ComponentClassInfo* Find(const std::type_info& type);
  static const std::vector<std::unique_ptr<ComponentClassInfo>>& all();
};

}  // namespace cw
