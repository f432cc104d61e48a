/*
 * Turns grids of letters into bitmaps and offers them as image resources by name. At start-up each
 * entry of one fixed table is registered together with a callback; the callback looks its name up
 * in the table again, and the grid found is painted into a new bitmap, one letter per pixel.
 * DebuggerIcon then asks the resource store for the bytes under such a name. The table is built on
 * first use and is constant afterwards, so pictures can be added or changed there alone.
 */
#include "engine/debug/DebuggerIconArt.h"

#include <cstdint>
#include <cstring>

#include "platform/assets/EmbeddedResources.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"

namespace flixel::system::debug {

namespace {

using platform::display::BitmapData;

// Grid letters: '.' clear, 'W' white, 'w' faint white, 'g' grey, 'h' half
// white, 'k' half black, and the logo's four colours 'r', 'y', 'G', 'b'.
uint32_t colourOf(char c) {
  // Colours are 0xAARRGGBB. Case matters: 'g' is opaque grey while 'G' is opaque green, and 'W' is
  // opaque white while 'w' has alpha 0x99, which is 153 of 255 or 60 percent.
  switch (c) {
    case 'W': return 0xFFFFFFFFu;
    case 'w': return 0x99FFFFFFu;
    case 'g': return 0xFF9A9A9Au;
    case 'h': return 0x80FFFFFFu;
    case 'k': return 0x80000000u;
    case 'r': return 0xFFE2463Cu;
    case 'y': return 0xFFF2C230u;
    case 'G': return 0xFF4DB85Au;
    case 'b': return 0xFF3C8CE2u;
    // Takes '.' and also any letter without a case, so a mistyped letter becomes a clear pixel and
    // raises no error.
    default: return 0x00000000u;
  }
}

// One table entry. The rows run from top to bottom, and within a row each character is one pixel
// from left to right. There must be at least one row, and all rows must be as long as the first,
// or render fails.
struct Picture {
  const char* resourceName;
  std::vector<const char*> rows;
};

// Kept outside the table because two cursor entries show this same 11 x 11 cross.
const char* const kCross[] = {".....W.....", ".....W.....", ".....W.....", ".....W.....", ".....W.....",
                              "WWWWWWWWWWW", ".....W.....", ".....W.....", ".....W.....", ".....W.....",
                              ".....W....."};

// Copies only the pointers; the row texts are string literals, which live as long as the program.
std::vector<const char*> crossRows() { return {std::begin(kCross), std::end(kCross)}; }

// A static inside the function is built on the first call, so start-up steps can use the table
// without depending on the order in which files initialise their globals.
const std::vector<Picture>& pictures() {
  // The names are lookup keys compared character for character, so each must equal the name its
  // icon class asks for. A name listed twice would always give the earlier picture, because draw
  // stops at the first match.
  static const std::vector<Picture> all = {
      {"__ASSET__:bitmap_flixel_system_debug_GraphicArrowLeft",
       {"...........", ".......W...", "......WW...", ".....WWW...", "....WWWW...", "...WWWWW...", "....WWWW...",
        ".....WWW...", "......WW...", ".......W...", "..........."}},
      {"__ASSET__:bitmap_flixel_system_debug_GraphicArrowRight",
       {"...........", "...W.......", "...WW......", "...WWW.....", "...WWWW....", "...WWWWW...", "...WWWW....",
        "...WWW.....", "...WW......", "...W.......", "..........."}},
      {"__ASSET__:bitmap_flixel_system_debug_GraphicBitmapLog",
       {".........WW", "........WWW", ".......WWW.", "......WWW..", ".....WWW...", "....WWW....", "...WW......",
        ".WWW.......", ".WWW.......", "WWW........", "WW........."}},
      {"__ASSET__:bitmap_flixel_system_debug_GraphicCloseButton",
       {"w......w", ".w....w.", "..w..w..", "...ww...", "...ww...", "..w..w..", ".w....w.", "w......w"}},
      {"__ASSET__:bitmap_flixel_system_debug_GraphicConsole",
       {"...........", ".WW........", "..WW.......", "...WW......", "....WW.....", ".....WW....", "....WW.....",
        "...WW......", "..WW.......", ".WW........", "..........."}},
      {"__ASSET__:bitmap_flixel_system_debug_GraphicInteractive",
       {"........WW.", ".......WWWW", "......WWWW.", ".....WWWW..", "....WWWW...", "...WWWW....", "..WWWW.....",
        ".gWWW......", ".ggW.......", "gg.........", "..........."}},
      {"__ASSET__:bitmap_flixel_system_debug_GraphicLog",
       {"...........", "WWWWWWWWWWW", "...........", "WWWWWWWWWWW", "...........", "WWWWWWWWWWW", "...........",
        "WWWWWWWWWWW", "...........", "WWWWWWWWWWW", "..........."}},
      {"__ASSET__:bitmap_flixel_system_debug_GraphicStats",
       {"........WWW", "........WWW", "........WWW", "....WWW.WWW", "....WWW.WWW", "....WWW.WWW", "WWW.WWW.WWW",
        "WWW.WWW.WWW", "WWW.WWW.WWW", "WWW.WWW.WWW", "WWW.WWW.WWW"}},
      {"__ASSET__:bitmap_flixel_system_debug_GraphicWatch",
       {"..WWWW.....", ".W....W....", "W......W...", "W......W...", "W......W...", "W......W...", ".W....W....",
        "..WWWWWW...", ".......WW..", "........WW.", ".........WW"}},
      {"__ASSET__:bitmap_flixel_system_debug__FlxDebugger_GraphicDrawDebug",
       {"...WWWWWWWW", "..W......WW", ".W......W.W", "WWWWWWWW..W", "W......W..W", "W......W..W", "W......W..W",
        "W......W.W.", "W......WW..", "WWWWWWWW...", "..........."}},
      {"__ASSET__:bitmap_flixel_system_debug__FlxDebugger_GraphicFlixel",
       {".rrrr..yyyy.", "rrrrr..yyyyy", "rrrrr..yyyyy", "rrrrr..yyyyy", "rrrrr..yyyyy", "............",
        "............", "GGGGG..bbbbb", "GGGGG..bbbbb", "GGGGG..bbbbb", "GGGGG..bbbbb", ".GGGG..bbbb."}},
      {"__ASSET__:bitmap_flixel_system_debug__Window_GraphicWindowHandle",
       {".........h", "........hk", ".......h.h", "......hk.k", ".....h.h.h", "....hk.k.k", "...h.h.h.h",
        "..hk.k.k.k", ".h.h.h.h.h", "hk.k.k.k.k"}},
      {"__ASSET__:bitmap_flixel_system_debug_stats__Stats_GraphicMaximizeButton",
       {"WWW....WWW", "WW......WW", "W.W....W.W", "...W..W...", "..........", "..........", "...W..W...",
        "W.W....W.W", "WW......WW", "WWW....WWW"}},
      {"__ASSET__:bitmap_flixel_system_debug_stats__Stats_GraphicMinimizeButton",
       {"W.W....W.W", ".WW....WW.", "WWW....WWW", "..........", "..........", "..........", "..........",
        "WWW....WWW", ".WW....WW.", "W.W....W.W"}},
      {"__ASSET__:bitmap_flixel_system_debug_interaction_tools_GraphicCursorCross", crossRows()},
      {"__ASSET__:bitmap_flixel_system_debug_interaction_tools__Eraser_GraphicEraserTool",
       {"......W....", ".....WWW...", "....WWWWW..", "...WWWWWWW.", "..W.WWWWWWW", ".W...WWWWW.", "W.....WWW..",
        ".W.....W...", "..W...W....", "...W.W.....", "....W......"}},
      {"__ASSET__:bitmap_flixel_system_debug_interaction_tools__Mover_GraphicMoverTool",
       {".....W.....", "....WWW....", "...W.W.W...", ".....W.....", ".W...W...W.", "WWWWWWWWWWW", ".W...W...W.",
        ".....W.....", "...W.W.W...", "....WWW....", ".....W....."}},
      {"__ASSET__:bitmap_flixel_system_debug_interaction_tools__Transform_GraphicTransformTool",
       {"WWW.....WWW", "WWWWWWWWWWW", "WWW.....WWW", ".W.......W.", ".W.......W.", ".W.......W.", ".W.......W.",
        ".W.......W.", "WWW......W.", "WWWWWWWWWW.", "WWW........"}},
      {"__ASSET__:bitmap_flixel_system_debug_interaction_tools__Transform_GraphicTransformCursorDefault", crossRows()},
      {"__ASSET__:bitmap_flixel_system_debug_interaction_tools__Transform_GraphicTransformCursorRotate",
       {"...WWWW...", "..W....W..", ".W......W.", ".W......W.", ".W........", ".W......W.", ".W.....WWW",
        "..W...WWWW", "...WWW.W..", ".........."}},
      {"__ASSET__:bitmap_flixel_system_debug_interaction_tools__Transform_GraphicTransformCursorScaleX",
       {"..........", "..........", "..W....W..", ".WW....WW.", "WWWWWWWWWW", "WWWWWWWWWW", ".WW....WW.",
        "..W....W..", "..........", ".........."}},
      {"__ASSET__:bitmap_flixel_system_debug_interaction_tools__Transform_GraphicTransformCursorScaleY",
       {"....WW....", "...WWWW...", "..WWWWWW..", "....WW....", "....WW....", "....WW....", "....WW....",
        "..WWWWWW..", "...WWWW...", "....WW...."}},
      {"__ASSET__:bitmap_flixel_system_debug_interaction_tools__Transform_GraphicTransformCursorScaleXY",
       {"WWWW......", "WW........", "W.W.......", "W..W......", "....W.....", ".....W....", "......W..W",
        ".......W.W", "........WW", "......WWWW"}},
  };
  return all;
}

// Makes a fresh bitmap on each call, so a caller that changes its pixels does not alter the table
// or a later drawing.
platform::rt::Ref<BitmapData> render(const Picture& picture) {
  auto height = static_cast<int32_t>(picture.rows.size());
  // The first row sets the width for the whole picture. The close button, with 8 rows of 8
  // letters, gives an 8 x 8 bitmap.
  auto width = static_cast<int32_t>(std::strlen(picture.rows.front()));
  // Created transparent, so that clear pixels and the partial alphas of 'w', 'h' and 'k' have an
  // alpha channel to be stored in.
  auto bitmap = platform::rt::make<BitmapData>(width, height, true, 0x00000000);
  for (int32_t y = 0; y < height; ++y) {
    const char* row = picture.rows[static_cast<size_t>(y)];
    // Checked before the row is read: a shorter row would otherwise be indexed past its end, and a
    // longer one would lose its last pixels without notice.
    if (static_cast<int32_t>(std::strlen(row)) != width)
      throw platform::rt::Error("debugger icon rows differ in width: " + std::string(picture.resourceName));
    // In the close button, row 1 is ".w....w.", so x = 1 and x = 6 get 0x99FFFFFF and the rest of
    // that row stays clear.
    for (int32_t x = 0; x < width; ++x) bitmap->setPixel32(x, y, colourOf(row[x]));
  }
  return bitmap;
}

}  // namespace

// A linear search of the table, then a full render; nothing is cached between calls.
platform::rt::Ref<BitmapData> DebuggerIconArt::draw(const std::string& resourceName) {
  for (const Picture& p : pictures())
    if (resourceName == p.resourceName) return render(p);
  return nullptr;
}

// Returned in table order, as copies the caller may keep or change.
std::vector<std::string> DebuggerIconArt::resourceNames() {
  std::vector<std::string> names;
  for (const Picture& p : pictures()) names.emplace_back(p.resourceName);
  return names;
}

// Registers callbacks and paints nothing itself, so a grid with uneven rows is reported by render
// when its callback runs.
void DebuggerIconArt::registerResources() {
  for (const Picture& p : pictures()) {
    std::string name = p.resourceName;
    // The name is captured by value because the local string ends with this loop pass, while the
    // callback may be called later.
    platform::assets::EmbeddedResources::addImage(name, [name] { return draw(name); });
  }
}

}  // namespace flixel::system::debug

// Lower numbers run earlier, so the pictures are registered before the icon classes set their
// resource names at -40.
RT_STATIC_INIT(DebuggerIconArt_resources, -50) { flixel::system::debug::DebuggerIconArt::registerResources(); }

RT_REFLECT(flixel::system::debug::DebuggerIconArt, "flixel.system.debug.DebuggerIconArt") {}
