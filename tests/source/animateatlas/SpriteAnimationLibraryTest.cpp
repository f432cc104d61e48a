// The texture-atlas library: reading an export (frame rate, symbols
// prepared in place, the sprite table), listing names, the symbol pools,
// and the refusal of exports lacking what the format needs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AtlasExportSupport.h"
#include "animateatlas/SpriteAnimationLibrary.h"
#include "animateatlas/SpriteMovieClip.h"
#include "animateatlas/SpriteSymbol.h"
#include "platform/display/ArgumentError.h"
#include "platform/runtime/Error.h"

using animateatlas::SymbolData;
using animateatlas::displayobject::SpriteAnimationLibrary;
using atlastest::animation;
using atlastest::instance;
using atlastest::keyframe;
using atlastest::layer;
using atlastest::piece;
using atlastest::symbol;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace {

// The 4 by 4 image is enough because these tests cut no piece from it. By default the atlas has an
// empty sprite table, so a test passes one just when that table matters.
Ref<SpriteAnimationLibrary> libraryOf(const Value& file, const Value& atlasFile = atlastest::atlas({})) {
  return make<SpriteAnimationLibrary>(file, atlasFile, make<platform::display::BitmapData>(4, 4));
}

// The smallest symbol that passes the export checks: one layer "L" with a keyframe at 0 lasting
// one frame and an empty element list. Tests that drop a member start from this.
Value emptySymbol(const std::string& name) { return symbol(name, {layer("L", {keyframe(0, 1, {})})}); }

std::vector<std::string> layerNames(const SymbolData& data) {
  std::vector<std::string> names;
  for (int32_t i = 0; i < data.numLayers(); ++i) names.push_back(data.layer(i).layerName());
  return names;
}

}  // namespace

// A missing, zero or negative rate falls back to 24, while a fraction such as 12.5 is kept
// unrounded.
TEST(SpriteAnimationLibrary, TheFrameRateIsTheFilesWhenAboveZero) {
  struct Case {
    Value framerate;
    double expected;
  } cases[] = {{Value(30), 30}, {Value(), 24}, {Value(0), 24}, {Value(-5), 24}, {Value(12.5), 12.5}};
  for (const Case& k : cases)
    EXPECT_EQ(libraryOf(animation(emptySymbol("main"), {}, k.framerate))->frameRate, k.expected)
        << k.framerate.toString();
}

TEST(SpriteAnimationLibrary, SymbolsArePreparedInPlaceOnlyOnce) {
  // Layers are listed from the top down here, and the prepared order is the reverse. The elements
  // sit in "Bottom", which becomes layer 0.
  Value main = symbol("main", {layer("Top", {keyframe(0, 1, {})}), layer("Middle", {keyframe(0, 1, {})}),
                               layer("Bottom", {keyframe(0, 1, {instance("a"), instance("b"), piece("p", 3, 4)})})});
  Value file = animation(main, {emptySymbol("a"), emptySymbol("b")});
  auto library = libraryOf(file);
  SymbolData data = library->getSymbolData("main");
  EXPECT_EQ(data.record().get(), main.asRecord().get()) << "the parsed tree itself, not a copy";
  EXPECT_EQ(layerNames(data), (std::vector<std::string>{"Bottom", "Middle", "Top"}));
  // This mark is stored in the tree itself, so a later library built from the same tree can tell
  // that the layers were already reversed.
  EXPECT_TRUE(data.timeline().get("sortedForRender").asBool());

  auto elements = animateatlas::KeyframeData(data.layer(0).frames()->read(0)).elements();
  ASSERT_EQ(elements->get_length(), 3);
  // Element 2 was written as an atlas piece. Preparation rewrote it as an instance of the atlas
  // sprite symbol whose bitmap keeps the piece's name and position, so drawing deals with
  // instances alone.
  animateatlas::SymbolInstanceData wrapped = animateatlas::ElementData(elements->read(2)).symbolInstance();
  EXPECT_EQ(wrapped.symbolName(), SpriteAnimationLibrary::ATLAS_SPRITE_SYMBOL);
  EXPECT_EQ(wrapped.bitmap().name(), "p");
  EXPECT_EQ(wrapped.bitmap().x(), 3);
  // Comparing pointers shows that the wrapped piece refers to the standard matrix record itself.
  // Changing that record would therefore affect whatever else refers to it.
  EXPECT_EQ(wrapped.get("Matrix3D").asRecord().get(), SpriteAnimationLibrary::STD_MATRIX3D_DATA.get());
  EXPECT_EQ(animateatlas::ElementData(elements->read(0)).symbolInstance().symbolName(), "a") << "others stay";

  // The same tree again: already sorted, so the order holds.
  auto again = libraryOf(file);
  // A second reversal would give Top, Middle, Bottom and turn the drawing order upside down.
  EXPECT_EQ(layerNames(again->getSymbolData("main")), (std::vector<std::string>{"Bottom", "Middle", "Top"}));
}

TEST(SpriteAnimationLibrary, TheMainAnimationAndTheAtlasSpriteWinOverDictionaryNames) {
  Value main = symbol("main", {layer("Main", {keyframe(0, 1, {})})});
  auto library = libraryOf(animation(main, {emptySymbol("main"), emptySymbol("___atlas_sprite___")}));
  // The layer name tells the two apart: the main animation has "Main", the dictionary's symbol of
  // the same name has "L".
  EXPECT_EQ(layerNames(library->getSymbolData("main")), (std::vector<std::string>{"Main"}));
  // The dictionary's entry has one layer, so a count of zero shows that the built-in empty symbol
  // was kept.
  EXPECT_EQ(library->getSymbolData("___atlas_sprite___").numLayers(), 0);
  EXPECT_TRUE(library->hasSymbol("___atlas_sprite___"));
  EXPECT_TRUE(library->hasAnimation("main"));
  EXPECT_FALSE(library->hasSymbol("nothing"));
}

TEST(SpriteAnimationLibrary, AnimationNamesAreSortedWithoutCaseAndFilteredByPrefix) {
  auto library = libraryOf(animation(emptySymbol("b"), {emptySymbol("C"), emptySymbol("a")}));
  // Plain byte order would put "C" before "a" and "b".
  EXPECT_EQ(library->getAnimationNames(), (std::vector<std::string>{"a", "b", "C"}));

  auto singers =
      libraryOf(animation(emptySymbol("main"), {emptySymbol("singLEFT"), emptySymbol("Sing"), emptySymbol("xsing")}));
  // The filter, unlike the sort, heeds case: "Sing" fails on its capital, and "xsing" fails
  // because the prefix is not at its start.
  EXPECT_EQ(singers->getAnimationNames("sing"), (std::vector<std::string>{"singLEFT"}));
}

TEST(SpriteAnimationLibrary, PoolsHandOutTheLastReturnedInstanceFirst) {
  auto library = libraryOf(animation(emptySymbol("main"), {emptySymbol("a")}));
  auto first = library->getSymbol("a");
  first->set_currentFrame(0);
  first->set_x(40);
  library->putSymbol(first);
  // Without the reset, the next user of the pooled instance would start with x at 40.
  EXPECT_EQ(first->get_x(), 0) << "reset when it goes back";
  EXPECT_EQ(library->getSymbolPool("a").size(), 1u);
  EXPECT_EQ(library->getSymbol("a"), first);
  // The first instance is still out and the pool is empty, so a new one has to be made. It enters
  // the pool when it is put back, not when it is created.
  auto second = library->getSymbol("a");
  EXPECT_NE(second, first);
  EXPECT_TRUE(library->getSymbolPool("a").empty());
}

// Asking for an animation by an unknown name throws, whereas an unknown symbol placed inside a
// keyframe becomes an empty atlas sprite.
TEST(SpriteAnimationLibrary, AnUnknownAnimationNameIsAnArgumentError) {
  auto library = libraryOf(animation(emptySymbol("main")));
  try {
    library->createAnimation(std::string("ghost"));
    FAIL() << "no error";
  } catch (const platform::display::ArgumentError& e) {
    EXPECT_EQ(e.get_message(), "Symbol not found: ghost");
  }
  // The failed request must leave no instance behind under the unknown name.
  EXPECT_TRUE(library->getSymbolPool("ghost").empty());
  auto clip = library->createAnimation();
  EXPECT_EQ(clip->get_symbolName(), "main");
}

TEST(SpriteAnimationLibrary, ExportsLackingARequiredMemberAreRefusedNamingIt) {
  // The value is passed by copy but refers to the same record, so the removal acts on the caller's
  // tree. Returning it lets the call stand inside the case table.
  auto without = [](Value v, const char* member) {
    v.asRecord()->remove(member);
    return v;
  };
  Value noLayers = emptySymbol("main");
  noLayers.get("TIMELINE").asRecord()->remove("LAYERS");
  struct Case {
    Value file;
    const char* member;
  } cases[] = {
      {without(animation(emptySymbol("main")), "ANIMATION"), "\"ANIMATION\""},
      {without(animation(emptySymbol("main")), "SYMBOL_DICTIONARY"), "\"SYMBOL_DICTIONARY\""},
      {animation(noLayers), "\"LAYERS\""},
      {animation(symbol("main", {layer("L", {Value(platform::rt::Record::of({{"index", Value(0)}}))})})),
       "\"elements\""},
      {animation(emptySymbol("main"), {without(emptySymbol("x"), "SYMBOL_name")}), "\"SYMBOL_name\""},
      {Value(std::string("not an object")), "not an object"},
  };
  // ADD_FAILURE does not leave the test, so the remaining cases still run after one is wrongly
  // accepted. The message must name both the file and the member, since a bare error would not
  // tell which part of an export is broken.
  for (const Case& k : cases) {
    try {
      libraryOf(k.file);
      ADD_FAILURE() << "accepted: " << k.member;
    } catch (const platform::rt::Error& e) {
      EXPECT_NE(e.get_message().find("Animation.json"), std::string::npos) << e.get_message();
      EXPECT_NE(e.get_message().find(k.member), std::string::npos) << e.get_message();
    }
  }

  // The table has an entry, but its member goes by another name. A malformed entry is refused even
  // though a wholly absent table is accepted.
  auto atlasWithout = platform::rt::Json::parse(R"({"ATLAS": {"SPRITES": [{"NOT_SPRITE": {}}]}})");
  EXPECT_THROW(libraryOf(animation(emptySymbol("main")), atlasWithout), platform::rt::Error);
  // No "ATLAS" at all is an empty table, not a fault.
  auto bare = libraryOf(animation(emptySymbol("main")), platform::rt::Json::parse("{}"));
  EXPECT_FALSE(bare->getSpriteData("anything"));
}
