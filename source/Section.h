#pragma once
// One section of a chart ("notes" element) as built in code: the chart stays
// a tree, so a section is a record with the keys the chart editor writes.

#include <cstdint>

#include "platform/runtime/Object.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

class Section : public platform::rt::Object {
  RT_DECLARE_CLASS(Section, platform::rt::Object)
 public:
  Section() = delete;

  // No notes, "typeOfSection" 0, the player's section, not the girlfriend's.
  static platform::rt::Ref<platform::rt::Record> newSection(int32_t lengthInSteps = 16);
};
