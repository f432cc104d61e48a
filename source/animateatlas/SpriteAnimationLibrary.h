#pragma once
// The symbols, atlas pieces and image of one texture-atlas animation export,
// and the pools of symbol instances built from them. Building the library
// prepares every symbol once, in place: its layers are reversed so the
// first one is drawn first ("sortedForRender" marks a tree already done),
// and every atlas-sprite element becomes an instance of the built-in symbol
// "___atlas_sprite___" that carries the piece.
//
// Exports come from mods, so the constructor checks the members no export
// can do without and throws rt::Error naming the file and the member.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "animateatlas/AnimationData.h"
#include "platform/display/BitmapData.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

namespace animateatlas::displayobject {

class SpriteMovieClip;
class SpriteSymbol;

class SpriteAnimationLibrary : public platform::rt::Object {
  RT_DECLARE_CLASS(SpriteAnimationLibrary, platform::rt::Object)
 public:
  using SymbolRef = platform::rt::Ref<SpriteSymbol>;
  using BitmapRef = platform::rt::Ref<platform::display::BitmapData>;

  // The symbol every atlas piece is shown through.
  static const std::string ATLAS_SPRITE_SYMBOL;
  // The identity placement given to the instances built from atlas pieces.
  static platform::rt::Ref<platform::rt::Record> STD_MATRIX3D_DATA;

  SpriteAnimationLibrary(const platform::rt::Value& animationData, const platform::rt::Value& atlasData,
                         BitmapRef texture);

  bool hasAnimation(const std::string& name) const { return hasSymbol(name); }
  bool hasSymbol(const std::string& name) const { return _symbolData.count(name) != 0; }
  // A clip around an instance of the named symbol (none: the main
  // animation); an unknown name throws ArgumentError "Symbol not found: ...".
  platform::rt::Ref<SpriteMovieClip> createAnimation(const std::optional<std::string>& name = std::nullopt);
  // Every symbol but the atlas-sprite one that begins with the prefix,
  // sorted by their lower-cased names.
  std::vector<std::string> getAnimationNames(const std::string& prefix = "") const;
  SpriteData getSpriteData(const std::string& name) const;
  SymbolData getSymbolData(const std::string& name) const;

  // The instance returned last for the name, else a new one; the name must
  // be one the library holds.
  SymbolRef getSymbol(const std::string& name);
  // Resets the instance, pools it and composes its frame 0.
  void putSymbol(const SymbolRef& symbol);
  std::vector<SymbolRef>& getSymbolPool(const std::string& name);

  const BitmapRef& get_texture() const { return _texture; }
  const std::string& get_defaultSymbolName() const { return _defaultSymbolName; }

  double frameRate = 24;

 private:
  void parseAnimationData(const AnimationData& data);
  void parseAtlasData(const AtlasData& data);
  // In place; the same tree is returned.
  static SymbolData preprocessSymbolData(const SymbolData& symbol);
  static void checkSymbol(const SymbolData& symbol);

  std::unordered_map<std::string, SpriteData> _atlas;
  std::unordered_map<std::string, SymbolData> _symbolData;
  std::unordered_map<std::string, std::vector<SymbolRef>> _symbolPool;
  std::string _defaultSymbolName;
  BitmapRef _texture;
};

}  // namespace animateatlas::displayobject
