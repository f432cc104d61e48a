#pragma once
// Fields readable and writable by name that a class leaves out of its field
// list (a callback among plain settings, say). Declared from the class's
// registration block, beside the field itself.

#include <string_view>

#include "platform/runtime/ClassInfo.h"

namespace platform::rt {

void leaveOutOfFieldList(ClassInfo& info, std::string_view fieldName);
bool isLeftOutOfFieldList(const ClassInfo& info, std::string_view fieldName);

}  // namespace platform::rt
