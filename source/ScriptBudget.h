#pragma once
// What the scripts of song play may hold through the host functions, per
// script and for all scripts together: live sprites, texts and the
// characters they hold, timers, tweens, sounds playing, characters added,
// and the pixels of the graphics a script made or loaded. The Lua
// allocator sees none of this (the objects live on the host's side), so
// each is counted where the host makes it, and a call that would pass a
// bound fails with a message naming it ("makeLuaText: this script already
// has 1000 texts"): the script gets a Lua error, song play goes on.
//
// An object the host makes for a script holds a share of the script's
// account and gives it back when it goes (destroyed, or its last reference
// dropped), so the counts are of what is alive, not of what was ever made.
// Graphics are counted by the graphic, as long as it lives: a picture loaded
// twice, or shared by sprites, counts once.
//
// Values a script writes into the game's objects (texts and tables it puts
// into fields, records such as the chart, arrays) are host memory the Lua
// allocator never sees either: each place written (the holder and the
// field's name) counts the bytes of what was written there last, for as
// long as the holder lives, and a write that would pass the bound is
// refused with nothing written.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"
#include "platform/runtime/WeakRef.h"

namespace flixel::graphics {
class FlxGraphic;
}

class ScriptBudget {
 public:
  enum Kind : size_t {
    Sprites,
    Texts,
    TextCharacters,
    Timers,
    Tweens,
    Sounds,
    Characters,
    Pixels,
    HostBytes,
    KIND_COUNT
  };

  // The bounds; sizes fit any real mod many times over. Tests set small ones.
  struct Limits {
    std::array<int64_t, KIND_COUNT> perScript;
    std::array<int64_t, KIND_COUNT> total;
  };
  static Limits defaultLimits();
  static Limits& limits();

  // What one script holds now. Shares keep it alive past the script.
  struct Account {
    explicit Account(std::string script) : script(std::move(script)) {}
    // Gives back what no share holds: the characters added, the graphics.
    ~Account();
    Account(const Account&) = delete;
    Account& operator=(const Account&) = delete;
    std::string script;
    std::array<int64_t, KIND_COUNT> held{};
    // The graphics counted toward Pixels, by graphic.
    struct Graphic {
      platform::rt::WeakRef<flixel::graphics::FlxGraphic> graphic;
      int64_t pixels = 0;
    };
    std::unordered_map<const flixel::graphics::FlxGraphic*, Graphic> graphics;
    // The places written with what they count toward HostBytes.
    struct Place {
      const void* holder = nullptr;
      std::string name;
      bool operator==(const Place&) const = default;
    };
    struct PlaceHash {
      size_t operator()(const Place& p) const noexcept {
        return std::hash<const void*>()(p.holder) ^ (std::hash<std::string>()(p.name) * 31);
      }
    };
    struct Holding {
      // Empty for a class's static, which lives as long as the program.
      platform::rt::WeakRef<platform::rt::Object> holder;
      bool isStatic = false;
      int64_t bytes = 0;
    };
    std::unordered_map<Place, Holding, PlaceHash> holdings;
    // Seconds the script ran since its frame window opened, and the windows
    // in a row it was the heaviest of scripts over the budget (ScriptTime).
    double windowSeconds = 0;
    int windowsOver = 0;
    // Seconds the script ran in the frame numbered `frame` (ScriptTime).
    double frameSeconds = 0;
    uint64_t frame = 0;
  };
  using AccountRef = std::shared_ptr<Account>;

  // A part of an account held by one object, given back when destroyed.
  class Share {
   public:
    Share(AccountRef account, Kind kind, int64_t amount);
    ~Share();
    Share(const Share&) = delete;
    Share& operator=(const Share&) = delete;
    // Changes the amount; growth past a bound is refused with its message.
    void resize(int64_t amount);
    int64_t get_amount() const { return _amount; }

   private:
    AccountRef _account;
    Kind _kind;
    int64_t _amount;
  };
  using ShareRef = std::shared_ptr<Share>;

  // Throws the bound's message when `amount` more of `kind` would pass the
  // script's bound or the bound of all scripts together.
  static void check(const Account& account, Kind kind, int64_t amount);
  // check, then a share of `amount` held until the share goes.
  static ShareRef take(const AccountRef& account, Kind kind, int64_t amount);
  // A count that never goes back (characters added stay for the song).
  static void add(Account& account, Kind kind, int64_t amount);
  // What all scripts hold now.
  static int64_t totalHeld(Kind kind);

  // Pixels: `pixels` more would be made or loaded for the account, in the
  // place of `replaced` (a graphic that then goes, when it had no other
  // use). Graphics that died meanwhile are given back first. Throws past a
  // bound.
  static void checkPixels(Account& account, int64_t pixels, const flixel::graphics::FlxGraphic* replaced = nullptr);
  // Counts `graphic` toward the account (once, for as long as it lives).
  static void countGraphic(Account& account, const flixel::graphics::FlxGraphic* graphic);

  // Host bytes: what `value` takes in the game when written into a place
  // (its text, its elements and fields, a table's own cost).
  static int64_t bytesOf(const platform::rt::Value& value);
  // What a place costs on its own (a record's new field, a slot), and a
  // text beside its characters.
  static constexpr int64_t PLACE_BYTES = 64;
  static constexpr int64_t TEXT_BYTES = 32;
  // A place of `holder` (an object, record, array or class) counting
  // `bytes` from now on; throws past a bound and changes nothing then.
  // `commit` makes it so once the write went in; without it the place
  // keeps what it counted before.
  class Holding {
   public:
    Holding(Account& account, const platform::rt::Value& holder, std::string_view name, int64_t bytes);
    Holding(const Holding&) = delete;
    Holding& operator=(const Holding&) = delete;
    void commit();

   private:
    Account& _account;
    Account::Place _place;
    platform::rt::Value _holder;
    int64_t _bytes;
  };
  // Gives back what the places of holders that went counted.
  static void forgetDeadHoldings(Account& account);

  // The host function running now, which names the bound in a message.
  static std::string_view get_function();
  class FunctionScope {
   public:
    explicit FunctionScope(std::string_view name);
    ~FunctionScope();
    FunctionScope(const FunctionScope&) = delete;
    FunctionScope& operator=(const FunctionScope&) = delete;

   private:
    std::string_view _outer;
  };

 private:
  static void give(Account& account, Kind kind, int64_t amount);
  static void forgetDeadGraphics(Account& account);
  static std::string refusal(Kind kind, int64_t bound, bool together);
};
