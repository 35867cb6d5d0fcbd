#pragma once
// The bridge to the platform's own classes, found by their qualified names as a phone's
// native plugins are. Objects answer methods called by name with text arguments. The share
// sheet is registered here as "com.myplugin.test.ShareClass".

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace cw {

class PlatformObject {
 public:
  virtual ~PlatformObject() = default;
  // False when the object has no such method or the arguments do not fit it.
  virtual bool Call(std::string_view method, std::span<const std::string> arguments) = 0;
  bool Call(std::string_view method, const std::string& argument) { return Call(method, std::span(&argument, 1)); }
};

class PlatformClass {
 public:
  using StaticObjectMethod = std::shared_ptr<PlatformObject> (*)();

  explicit PlatformClass(std::string_view qualifiedName);

  bool found() const { return found_; }
  const std::string& name() const { return name_; }
  // A static method that returns an object; null (with an error in the log) when the class
  // or the method does not exist.
  std::shared_ptr<PlatformObject> CallStaticObject(std::string_view method) const;

  static void Register(std::string_view qualifiedName, std::string_view method, StaticObjectMethod call);

 private:
  std::string name_;
  bool found_ = false;
};

}  // namespace cw
