#pragma once
// The group of plain basic objects, the element type every state uses.

#include "engine/core/FlxTypedGroup.h"

namespace flixel::group {

using FlxGroup = FlxTypedGroup<FlxBasic>;

}  // namespace flixel::group
