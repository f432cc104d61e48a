// The display tree: child management, the events of joining and leaving a
// stage, transforms, bounds and drawing a tree into a bitmap.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/app/Stage.h"
#include "platform/display/ArgumentError.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Event.h"
#include "platform/display/RangeError.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Transform.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Reflection.h"

using namespace platform::display;
using platform::geom::Matrix;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Ref;

namespace {

// Every event an object sees, as "name:type".
struct Log {
  // The listeners hold a pointer to this Log, so it must neither move nor go away while a watched
  // object can still send events. Each listener has its own copy of the name.
  std::vector<std::string> lines;
  void watch(DisplayObject& o, const std::string& name, std::initializer_list<const char*> types) {
    for (const char* type : types)
      o.addEventListener(type, Callable::from([this, name](Event* e) { lines.push_back(name + ":" + e->get_type()); }));
  }
};

Ref<Sprite> named(const std::string& name) {
  auto s = make<Sprite>();
  s->set_name(name);
  return s;
}

}  // namespace

TEST(DisplayList, ChildManagement) {
  auto root = named("root");
  auto a = named("a"), b = named("b"), c = named("c");
  root->addChild(a);
  root->addChild(b);
  // Inserting at 0 pushes the others up, giving c, a, b. The calls below then lead to a, b, c, to
  // c, b, a, and back to a, b, c, so each check depends on the steps before it.
  root->addChildAt(c, 0);
  ASSERT_EQ(root->get_numChildren(), 3);
  EXPECT_EQ(root->getChildAt(0), c);
  EXPECT_EQ(root->getChildIndex(b), 2);
  EXPECT_EQ(root->getChildByName("a"), a);
  EXPECT_EQ(a->get_parent(), root.get());

  root->setChildIndex(c, 2);
  EXPECT_EQ(root->getChildAt(2), c);
  root->swapChildren(a, c);
  EXPECT_EQ(root->getChildAt(0), c);
  root->swapChildrenAt(0, 2);
  EXPECT_EQ(root->getChildAt(0), a);
  // The child is taken out before it is put on top, so the order becomes b, c, a and the count
  // stays 3.
  root->addChild(a);
  EXPECT_EQ(root->getChildAt(2), a) << "adding a child again moves it to the top";
  EXPECT_EQ(root->get_numChildren(), 3);

  // Moving to another parent takes it out of the first.
  auto other = named("other");
  other->addChild(b);
  EXPECT_EQ(root->get_numChildren(), 2);
  EXPECT_EQ(b->get_parent(), other.get());

  EXPECT_EQ(root->removeChildAt(0), c);
  EXPECT_EQ(c->get_parent(), nullptr);
  root->removeChildren();
  EXPECT_EQ(root->get_numChildren(), 0);
}

TEST(DisplayList, ContainsAndQuestionsAboutStrangers) {
  auto root = named("root"), mid = named("mid"), leaf = named("leaf"), stranger = named("stranger");
  root->addChild(mid);
  mid->addChild(leaf);
  // An object contains itself, and the search goes down through all levels, not just direct
  // children.
  EXPECT_TRUE(root->contains(root));
  EXPECT_TRUE(root->contains(leaf));
  EXPECT_FALSE(mid->contains(root));
  EXPECT_FALSE(root->contains(stranger));
  EXPECT_FALSE(root->contains(nullptr));
  // Asking about or removing a stranger gives null or -1 instead of throwing, and so does
  // getChildAt with a bad index. The throwing calls are in the next test.
  EXPECT_EQ(root->removeChild(stranger), nullptr);
  EXPECT_EQ(root->removeChild(leaf), nullptr) << "only direct children are removed";
  EXPECT_EQ(leaf->get_parent(), mid.get());
  EXPECT_EQ(root->getChildIndex(stranger), -1);
  EXPECT_EQ(root->getChildAt(5), nullptr);
  EXPECT_EQ(root->getChildAt(-1), nullptr);
}

TEST(DisplayList, MisuseThrowsTheKitErrors) {
  auto root = named("root"), child = named("child"), grandchild = named("grandchild"), stranger = named("s");
  root->addChild(child);
  child->addChild(grandchild);
  // `range` picks the expected error: RangeError for a bad index, ArgumentError for a bad object.
  // With one child, adding may use index 0 or 1, but setChildIndex must name an existing place, so
  // 1 is already too high. Adding an ancestor would close the tree into a loop.
  struct Case {
    const char* what;
    std::function<void()> call;
    bool range;
  } cases[] = {
      {"null child", [&] { root->addChild(nullptr); }, false},
      {"itself", [&] { root->addChild(root); }, false},
      {"an ancestor", [&] { grandchild->addChild(root); }, false},
      {"index past the end", [&] { root->addChildAt(stranger, 2); }, true},
      {"negative index", [&] { root->addChildAt(stranger, -1); }, true},
      {"remove at a bad index", [&] { root->removeChildAt(1); }, true},
      {"set index of a stranger", [&] { root->setChildIndex(stranger, 0); }, false},
      {"set index out of range", [&] { root->setChildIndex(child, 1); }, true},
      {"swap out of range", [&] { root->swapChildrenAt(0, 3); }, true},
  };
  for (auto& c : cases) {
    if (c.range) {
      EXPECT_THROW(c.call(), RangeError) << c.what;
    } else {
      EXPECT_THROW(c.call(), ArgumentError) << c.what;
    }
  }
  // Arguments have to be checked before anything is changed: after all the failed calls the root
  // still has its one child and the stranger has no parent.
  EXPECT_EQ(root->get_numChildren(), 1);
  EXPECT_EQ(stranger->get_parent(), nullptr);
}

TEST(DisplayList, StageEventsReachTheWholeSubtree) {
  auto stage = make<Stage>(100, 100);
  auto group = named("group"), leaf = named("leaf");
  group->addChild(leaf);
  Log log;
  log.watch(*group, "group", {Event::ADDED, Event::ADDED_TO_STAGE, Event::REMOVED, Event::REMOVED_FROM_STAGE});
  log.watch(*leaf, "leaf", {Event::ADDED, Event::ADDED_TO_STAGE, Event::REMOVED, Event::REMOVED_FROM_STAGE});
  // Having a parent is not enough: the stage is null until the topmost ancestor is on one.
  EXPECT_EQ(leaf->get_stage(), nullptr);

  stage->addChild(group);
  EXPECT_EQ(group->get_stage(), stage.get());
  EXPECT_EQ(leaf->get_stage(), stage.get());
  // The leaf hears no "added", since its own parent did not change, but joining the stage is told
  // to each object in the subtree, parent before child.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"group:added", "group:addedToStage", "leaf:addedToStage"}));

  log.lines.clear();
  auto late = named("late");
  log.watch(*late, "late", {Event::ADDED, Event::ADDED_TO_STAGE});
  group->addChild(late);
  // "added" bubbles: the group hears its new child's.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"late:added", "group:added", "late:addedToStage"}));

  log.lines.clear();
  stage->removeChild(group);
  // Leaving mirrors joining: "removed" goes to the group alone, and "removedFromStage" to the
  // group and then its leaf.
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{"group:removed", "group:removedFromStage", "leaf:removedFromStage"}));
  EXPECT_EQ(leaf->get_stage(), nullptr);
  EXPECT_EQ(late->get_stage(), nullptr);
  EXPECT_EQ(group->get_parent(), nullptr);
}

TEST(DisplayList, ListenersMayChangeTheTreeWhileEventsRun) {
  auto stage = make<Stage>(10, 10);
  auto a = named("a"), b = named("b");
  // Removing itself as soon as it arrives: the tree stays consistent.
  a->addEventListener(Event::ADDED_TO_STAGE, Callable::from([&](Event*) { stage->removeChild(a); }));
  // The listener removes `a` while this call is still running, so addChild must not put back the
  // parent or stage once its events are done.
  stage->addChild(a);
  EXPECT_EQ(a->get_parent(), nullptr);
  EXPECT_EQ(a->get_stage(), nullptr);
  EXPECT_EQ(stage->get_numChildren(), 0);

  // Moving elsewhere while being removed.
  auto holder = named("holder");
  stage->addChild(b);
  b->addEventListener(Event::REMOVED, Callable::from([&](Event*) { holder->addChild(b); }));
  // The listener gives `b` a new parent in the middle of the removal. The rest of removeChild must
  // not clear that parent, nor leave `b` in the stage's list.
  stage->removeChild(b);
  EXPECT_EQ(b->get_parent(), holder.get());
  EXPECT_EQ(stage->get_numChildren(), 0);
}

TEST(DisplayList, ChildrenOutlivingTheirParentForgetIt) {
  Ref<Sprite> child = named("child");
  {
    // Only this block owns the parent, so it is destroyed here while the child lives on. The
    // child's link to it does not keep it alive and has to be cleared, or get_parent would return
    // a dangling pointer and the next addChild would try to leave a dead parent.
    auto parent = named("parent");
    parent->addChild(child);
  }
  EXPECT_EQ(child->get_parent(), nullptr);
  auto again = named("again");
  again->addChild(child);
  EXPECT_EQ(child->get_parent(), again.get());
}

TEST(DisplayList, PropertiesAndTransforms) {
  auto s = make<Sprite>();
  // Alpha is clamped to the range 0 to 1 when it is set.
  s->set_alpha(1.5);
  EXPECT_EQ(s->get_alpha(), 1);
  s->set_alpha(-1);
  EXPECT_EQ(s->get_alpha(), 0);
  // Angles are brought into the half turn either side of zero: 270 - 360 = -90.
  s->set_rotation(270);
  EXPECT_EQ(s->get_rotation(), -90);
  s->set_rotation(90);
  s->set_scaleX(2);
  s->set_x(5);
  Matrix m = s->matrix();
  // These are exact comparisons, so a quarter turn must give a true zero and not the tiny
  // remainder of a floating-point cosine. Scaling x by 2 then gives b = 2, while c = -1 comes from
  // the unscaled y axis.
  EXPECT_EQ(m.a, 0);
  EXPECT_EQ(m.b, 2);
  EXPECT_EQ(m.c, -1);
  EXPECT_EQ(m.tx, 5);

  auto t = s->get_transform();
  auto skew = make<Matrix>(1, 0, 0.5, 1, 3, 4);
  // This skew cannot be expressed by a rotation and two scales, so the object has to keep the
  // matrix itself. x and y are then read from its translation.
  t->set_matrix(skew);
  EXPECT_EQ(s->get_x(), 3);
  EXPECT_EQ(s->matrix().c, 0.5) << "the whole matrix is kept";
  auto ct = make<platform::geom::ColorTransform>(0.5);
  t->set_colorTransform(ct);
  ct->redMultiplier = 1;
  EXPECT_EQ(s->colorTransform().redMultiplier, 0.5) << "assigning copies";

  s->set_scrollRect(make<platform::geom::Rectangle>(1, 2, 3, 4).get());
  EXPECT_EQ(s->get_scrollRect()->width, 3);
  s->set_scrollRect(nullptr);
  EXPECT_EQ(s->get_scrollRect(), nullptr);

  // Reachable by name, setters included.
  platform::rt::Reflection::setField(*s, "alpha", 4.0);
  // Setting by name has to go through set_alpha: 4 is clamped to 1, where a bare field would hold
  // 4.
  EXPECT_EQ(s->get_alpha(), 1);
  platform::rt::Reflection::setField(*s, "y", 7.0);
  EXPECT_EQ(platform::rt::Reflection::getField(*s, "y").asFloat(), 7);
}

TEST(DisplayList, BoundsAndSizes) {
  auto parent = make<Sprite>();
  auto shape = make<Shape>();
  shape->get_graphics()->beginFill(0);
  shape->get_graphics()->drawRect(0, 0, 10, 20);
  shape->set_x(5);
  shape->set_scaleX(2);
  parent->addChild(shape);
  // The size includes the object's own scale: 10 wide times 2 is 20.
  EXPECT_EQ(shape->get_width(), 20);
  EXPECT_EQ(shape->get_height(), 20);
  auto bounds = shape->getBounds(parent.get());
  EXPECT_EQ(bounds->x, 5);
  EXPECT_EQ(bounds->width, 20);
  // A container is as wide as the area its children cover, here x 5 to 25, so the gap before the
  // child is not counted.
  EXPECT_EQ(parent->get_width(), 20);
  // Setting a size changes the scale: 40 over the unscaled height of 20 gives 2.
  shape->set_height(40);
  EXPECT_EQ(shape->get_scaleY(), 2);

  auto bitmap = make<Bitmap>(make<BitmapData>(8, 4));
  bitmap->set_scaleY(3);
  EXPECT_EQ(bitmap->get_width(), 8);
  EXPECT_EQ(bitmap->get_height(), 12);

  auto point = make<platform::geom::Point>(1, 1);
  auto global = shape->localToGlobal(point.get());
  // The local x is scaled and then moved: 1 * 2 + 5 = 7, and globalToLocal undoes both. This works
  // with no stage.
  EXPECT_EQ(global->x, 7);
  EXPECT_EQ(shape->globalToLocal(global.get())->x, 1);
}

TEST(DisplayList, DrawingATreeIntoABitmap) {
  auto root = make<Sprite>();
  root->set_x(100);  // the drawn object's own transform is not used
  root->get_graphics()->beginFill(0x0000FF);
  root->get_graphics()->drawRect(0, 0, 2, 2);

  auto child = make<Shape>();
  child->get_graphics()->beginFill(0xFF0000);
  child->get_graphics()->drawRect(0, 0, 2, 2);
  child->set_x(4);
  child->set_alpha(0.5);
  root->addChild(child);

  auto hidden = make<Shape>();
  hidden->get_graphics()->beginFill(0x00FF00);
  hidden->get_graphics()->drawRect(0, 0, 10, 10);
  // If it were drawn, this square would cover the whole target; the check that (3, 3) is still
  // empty shows it was skipped.
  hidden->set_visible(false);
  root->addChild(hidden);

  auto pixels = make<BitmapData>(2, 2, true, 0);
  pixels->setPixel32(0, 0, 0xFFFFFFFF);
  auto bitmap = make<Bitmap>(pixels);
  bitmap->set_y(4);
  bitmap->set_scaleX(2);
  root->addChild(bitmap);

  auto target = make<BitmapData>(8, 8, true, 0);
  target->draw(root.get());
  EXPECT_EQ(target->getPixel32(1, 1), 0xFF0000FFu);
  uint32_t half = target->getPixel32(5, 1);
  EXPECT_NEAR(static_cast<int>(half >> 24), 128, 2);
  // Half alpha must leave the colour at full red, since getPixel32 gives colours that are not
  // premultiplied.
  EXPECT_EQ(half & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(target->getPixel32(3, 3), 0u);
  EXPECT_EQ(target->getPixel32(1, 4), 0xFFFFFFFFu) << "bitmap pixel (0, 0) covers two columns";
  EXPECT_EQ(target->getPixel32(2, 4), 0u);
}

TEST(DisplayList, ScrollRectClipsAndShifts) {
  auto root = make<Sprite>();
  auto view = make<Sprite>();
  // The rectangle's corner moves to the view's origin, so content column 2 lands at 2 - 2 + 1 = 1.
  // Three columns show, 2 to 4, at target columns 1 to 3. Each pixel holds its column plus one, so
  // column 4 reads as 5.
  view->set_scrollRect(make<platform::geom::Rectangle>(2, 0, 3, 3).get());
  view->set_x(1);
  auto pixels = make<BitmapData>(6, 3, true, 0);
  for (int32_t x = 0; x < 6; ++x) pixels->setPixel32(x, 0, 0xFF000000u | static_cast<uint32_t>(x + 1));
  view->addChild(make<Bitmap>(pixels));
  root->addChild(view);
  auto target = make<BitmapData>(8, 3, true, 0);
  target->draw(root.get());
  EXPECT_EQ(target->getPixel32(0, 0), 0u);
  EXPECT_EQ(target->getPixel32(1, 0), 0xFF000003u) << "column 2 shows at the view's origin";
  EXPECT_EQ(target->getPixel32(3, 0), 0xFF000005u);
  EXPECT_EQ(target->getPixel32(4, 0), 0u) << "clipped at the rectangle's width";
}

TEST(DisplayList, ADrawnBitmapUsesTheGivenMatrixNotItsOwnScale) {
  // Bands of constant colour: three rows stretched to cover nine.
  auto bands = make<BitmapData>(2, 3, true, 0);
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 2; ++x) bands->setPixel32(x, y, 0xFF000000u | static_cast<uint32_t>(y + 1));
  auto wrapper = make<Bitmap>(bands);
  wrapper->set_scaleY(3);
  Matrix stretch;
  // The wrapper's own scale is ignored when it is the object being drawn, so the caller has to
  // pass it in the matrix.
  stretch.scale(wrapper->get_scaleX(), wrapper->get_scaleY());
  auto target = make<BitmapData>(2, 10, true, 0);
  target->draw(wrapper.get(), &stretch);
  // Each band covers three rows, so row 5 shows band 1, value 2. Applying the wrapper's scale a
  // second time would stretch each band to nine rows.
  for (int32_t y = 0; y < 9; ++y) EXPECT_EQ(target->getPixel32(1, y), 0xFF000000u | static_cast<uint32_t>(y / 3 + 1)) << y;
  EXPECT_EQ(target->getPixel32(1, 9), 0u);
  EXPECT_EQ(wrapper->get_height(), 9);
}

TEST(DisplayList, NestedTransformsCombineAndRotatedChildrenWidenTheBounds) {
  auto root = make<Sprite>();
  auto outer = make<Sprite>();
  // The two colour transforms touch different channels, so each can be recognised in the result:
  // red 0xC0 * 0.5 = 0x60 from the outer one, blue 0x40 + 20 = 0x54 and the half alpha from the
  // inner one.
  outer->setColorTransform(platform::geom::ColorTransform(0.5, 1, 1, 1, 0, 0, 0, 0));
  auto inner = make<Sprite>();
  inner->setColorTransform(platform::geom::ColorTransform(1, 1, 1, 0.5, 0, 0, 20, 0));
  inner->set_x(2);
  auto pixels = make<BitmapData>(2, 4, true, 0xFFC08040u);
  auto bitmap = make<Bitmap>(pixels);
  bitmap->set_rotation(-90);
  bitmap->set_y(2);  // turned back: covers x 0..4, y 0..2 of `inner`
  inner->addChild(bitmap);
  outer->addChild(inner);
  root->addChild(outer);

  auto bounds = root->getBounds(root.get());
  // The turned 2x4 bitmap is 4 wide and 2 high, and the inner sprite's x of 2 moves it to columns
  // 2 to 5.
  EXPECT_EQ(bounds->x, 2);
  EXPECT_EQ(bounds->y, 0);
  EXPECT_EQ(bounds->width, 4);
  EXPECT_EQ(bounds->height, 2);

  auto target = make<BitmapData>(8, 4, true, 0);
  target->draw(root.get());
  uint32_t p = target->getPixel32(3, 1);
  EXPECT_NEAR(static_cast<int>(p >> 24), 128, 2) << "the inner alpha";
  EXPECT_EQ((p >> 16) & 0xFF, 0x60u) << "the outer red multiplier";
  EXPECT_EQ(p & 0xFF, 0x54u) << "the inner blue offset";
  EXPECT_EQ(target->getPixel32(1, 1), 0u);

  // Assigned matrices are copies; a stranger's removal changes nothing.
  auto m = make<Matrix>(1, 0, 0, 1, 5, 6);
  inner->get_transform()->set_matrix(m);
  // Changes the caller's matrix after the assignment; x stays 5 because the sprite has its own
  // copy.
  m->tx = 50;
  EXPECT_EQ(inner->get_x(), 5);
  // `inner` is a grandchild of the root, so it counts as a stranger here and stays where it is.
  EXPECT_EQ(root->removeChild(inner), nullptr);
  EXPECT_EQ(inner->get_parent(), outer.get());
  auto first = make<Sprite>();
  outer->addChildAt(first, 0);
  EXPECT_EQ(outer->getChildAt(0), first);
  EXPECT_EQ(outer->getChildAt(1), inner) << "inserted, not replaced";
  EXPECT_EQ(outer->removeChildAt(1), inner);
  EXPECT_EQ(outer->get_numChildren(), 1);
}
