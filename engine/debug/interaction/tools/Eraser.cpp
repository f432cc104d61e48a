/*
 * Both ways in, the Delete key polled by update and activation as a tool, meet in doDeletion,
 * which works on the selection shared through the window and then clears it. Shift, read at that
 * moment, decides whether the objects are only killed or also searched for and taken out of the
 * current state's group tree.
 */
#include "engine/debug/interaction/tools/Eraser.h"

#include "engine/core/FlxG.h"
#include "engine/core/FlxState.h"
#include "engine/debug/interaction/Interaction.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Reflection.h"

namespace flixel::system::debug::interaction::tools {

using flixel::group::FlxTypedGroupBase;
using platform::rt::Ref;

Ref<Tool> Eraser::init(Ref<Interaction> brain) {
  Tool::init(brain);
  _name = "Eraser";
  return Ref<Tool>(this);
}

void Eraser::update() {
  Interaction* window = brain();
  if (window && window->keyJustPressed(Interaction::KEY_DELETE)) doDeletion(window->keyPressed(Interaction::KEY_SHIFT));
}

void Eraser::activate() {
  Interaction* window = brain();
  if (!window) return;
  doDeletion(window->keyPressed(Interaction::KEY_SHIFT));
  window->setActiveTool(nullptr);
}

void Eraser::doDeletion(bool remove) {
  Interaction* window = brain();
  if (!window || !window->selectedItems) return;
  findAndDelete(window->selectedItems.get(), remove);
  // Cleared only after the walk, because findAndDelete reads this same group by index.
  window->clearSelection();
}

void Eraser::findAndDelete(FlxTypedGroupBase* items, bool remove) {
  if (!items) return;
  for (int32_t i = 0; i < items->get_length(); ++i) {
    Ref<flixel::FlxBasic> member(items->memberAt(i));
    // Empty slots are passed over too, so the selection may have gaps.
    if (!member || FlxTypedGroupBase::resolveGroup(member.get())) continue;
    member->kill();
    // The search starts at the state for each object. With no state it returns at once, and the
    // object is still killed.
    if (remove) removeFromMemory(member.get(), flixel::FlxG::get_state().get());
  }
}

void Eraser::removeFromMemory(flixel::FlxBasic* item, FlxTypedGroupBase* parentGroup) {
  if (!item || !parentGroup) return;
  // A copy of the members: removing changes the slots as we go.
  std::vector<Ref<flixel::FlxBasic>> members;
  for (int32_t i = 0; i < parentGroup->get_length(); ++i) members.emplace_back(parentGroup->memberAt(i));
  // Holds a reference to the group while its members are being removed, since the parameter is a
  // raw pointer.
  Ref<flixel::FlxBasic> keepParent(parentGroup);
  for (const auto& member : members) {
    if (!member) continue;
    // Goes down into nested groups and does not stop at the first match: an object held by both
    // the state and a subgroup loses its slot in each. Groups take this branch first, so a group
    // is never removed itself.
    if (FlxTypedGroupBase* group = FlxTypedGroupBase::resolveGroup(member.get())) {
      removeFromMemory(item, group);
    } else if (member.get() == item) {
      // Without splicing: the slot stays, empty.
      const platform::rt::Value args[] = {platform::rt::Value(member), platform::rt::Value(false)};
      platform::rt::Reflection::callMethod(*parentGroup, "remove", args);
    }
  }
}

}  // namespace flixel::system::debug::interaction::tools

RT_REFLECT(flixel::system::debug::interaction::tools::Eraser, "flixel.system.debug.interaction.tools.Eraser") {
  using T = flixel::system::debug::interaction::tools::Eraser;
  c.constructor<>();
  c.method("doDeletion", &T::doDeletion);
}
