/*
 * Makes the early-release call `destroy` reachable by name through reflection.
 */
#include "engine/util/IFlxDestroyable.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(flixel::util::IFlxDestroyable, "flixel.util.IFlxDestroyable") {
  c.method("destroy", &IFlxDestroyable::destroy);
}
