#pragma once
// Selects objects: a click picks every object under the point, a drag picks
// those overlapping the dragged rectangle. Control adds and removes items
// instead of replacing the selection; a release on empty space deselects.

#include <vector>

#include "engine/core/FlxBasic.h"
#include "engine/debug/interaction/tools/Tool.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"

namespace flixel::system::debug::interaction::tools {

class Pointer : public Tool {
  RT_DECLARE_CLASS(Pointer, Tool)
 public:
  Pointer();

  platform::rt::Ref<Tool> init(platform::rt::Ref<Interaction> brain) override;
  void update() override;
  void draw() override;

  void startSelection();
  void stopSelection(bool findItems = true);
  void cancelSelection();
  void calculateSelectionArea();
  void handleItemAddition(const std::vector<platform::rt::Ref<flixel::FlxBasic>>& items);
  void updateConsoleSelection() {}

  platform::rt::Ref<flixel::math::FlxPoint> _selectionStartPoint;
  platform::rt::Ref<flixel::math::FlxPoint> _selectionEndPoint;
  bool _selectionHappening = false;
  bool _selectionCancelled = false;
  platform::rt::Ref<flixel::math::FlxRect> _selectionArea;
  std::vector<platform::rt::Ref<flixel::FlxBasic>> _itemsInSelectionArea;
};

}  // namespace flixel::system::debug::interaction::tools
