/*
 * Keeps one list of the debugger's tooltip boxes and the container they are drawn in, both static
 * and so shared by all callers. Call `init` first: `add` reads the container at that moment, and a
 * later `init` does not move boxes made before it.
 */
#include "engine/debug/Tooltip.h"

#include <utility>

#include "platform/runtime/ClassBuilder.h"

namespace flixel::system::debug {

using platform::display::Sprite;
using platform::rt::Ref;

std::vector<Ref<TooltipOverlay>> Tooltip::_tooltips;
Ref<Sprite> Tooltip::_container;

void Tooltip::init(Ref<Sprite> container) { _container = std::move(container); }

Ref<TooltipOverlay> Tooltip::add(Ref<Sprite> element, const std::string& text) {
  auto tooltip = platform::rt::make<TooltipOverlay>(std::move(element), text);
  if (_container) _container->addChild(tooltip);
  _tooltips.push_back(tooltip);
  return tooltip;
}

bool Tooltip::remove(Ref<Sprite> element) {
  for (auto it = _tooltips.begin(); it != _tooltips.end(); ++it) {
    if (!*it || (*it)->owner != element) continue;
    // This local reference keeps the overlay alive after the list lets go of it, so destroy()
    // still has an object to work on.
    Ref<TooltipOverlay> tooltip = *it;
    _tooltips.erase(it);
    tooltip->destroy();
    return true;
  }
  return false;
}

}  // namespace flixel::system::debug

RT_REFLECT(flixel::system::debug::Tooltip, "flixel.system.debug.Tooltip") {
  using T = flixel::system::debug::Tooltip;
  c.staticMethod("init", &T::init);
  c.staticMethod("add", &T::add);
  c.staticMethod("remove", &T::remove);
  c.staticField("_tooltips", &T::_tooltips);
  c.staticField("_container", &T::_container);
}
