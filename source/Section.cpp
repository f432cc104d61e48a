/*
 * Builds an empty chart section as a plain record and registers that builder for reflection, where
 * the length defaults to 16 steps.
 */
#include "Section.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Array.h"

using platform::rt::Value;

platform::rt::Ref<platform::rt::Record> Section::newSection(int32_t lengthInSteps) {
  // Each call makes a new notes array, so two sections never share their notes.
  return platform::rt::Record::of({{"lengthInSteps", Value(lengthInSteps)},
                                   {"sectionNotes", Value(platform::rt::make<platform::rt::Array>())},
                                   {"typeOfSection", Value(0)},
                                   {"mustHitSection", Value(true)},
                                   {"gfSection", Value(false)}});
}

RT_REFLECT(Section, "Section") { c.staticMethod("newSection", &Section::newSection, {Value(16)}); }
