#pragma once
// The kind of a frame collection. USER carries a text of its own; two values
// are equal when kind and text are. Graphics file their collections by it.

#include <cstdint>
#include <string>

#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace flixel::graphics::frames {

class FlxFrameCollectionType : public platform::rt::Object {
  RT_DECLARE_CLASS(FlxFrameCollectionType, platform::rt::Object)
 public:
  enum Kind : int32_t { IMAGE = 0, TILES = 1, ATLAS = 2, FONT = 3, USER = 4, FILTER = 5 };

  // A plain value; `userType` only means something for USER.
  FlxFrameCollectionType(Kind kind = IMAGE, std::string userType = {})
      : kind(kind), userType(kind == USER ? std::move(userType) : std::string()) {}
  FlxFrameCollectionType(const FlxFrameCollectionType& other)
      : Object(other), kind(other.kind), userType(other.userType) {}
  FlxFrameCollectionType& operator=(const FlxFrameCollectionType& other) {
    kind = other.kind;
    userType = other.userType;
    return *this;
  }

  int32_t get_index() const { return kind; }
  std::string toString() const;

  friend bool operator==(const FlxFrameCollectionType& a, const FlxFrameCollectionType& b) {
    return a.kind == b.kind && a.userType == b.userType;
  }
  friend bool operator<(const FlxFrameCollectionType& a, const FlxFrameCollectionType& b) {
    return a.kind != b.kind ? a.kind < b.kind : a.userType < b.userType;
  }

  Kind kind;
  std::string userType;
};

}  // namespace flixel::graphics::frames
