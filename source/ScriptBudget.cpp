/*
 * Keeps count of what scripts hold on the host's side, per account and in one set of totals, and
 * refuses what would pass a bound. check only compares; add and give move an account and the
 * totals together, so the two stay in step. Counts go back through a Share's destructor, through
 * the sweeps for dead graphics and holders, or with the account itself. Weak references show which
 * graphics and holders are gone, and the sweeps run only when a check has failed.
 */
#include "ScriptBudget.h"

#include <algorithm>

#include "engine/graphics/FlxGraphic.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/IArray.h"
#include "platform/runtime/Record.h"

namespace {

std::array<int64_t, ScriptBudget::KIND_COUNT> totals{};
std::string_view runningFunction;

ScriptBudget::Limits& currentLimits() {
  static ScriptBudget::Limits limits = ScriptBudget::defaultLimits();
  return limits;
}

// How each kind reads in a refusal: a count ("already has 1000 texts") or
// an amount that would be passed ("would hold more than ... characters").
struct Wording {
  const char* noun;
  const char* holder;  // of an amount; null for a count
};
// Indexed by Kind, so the rows must keep the order of the enum.
constexpr Wording kWording[ScriptBudget::KIND_COUNT] = {
    {"sprites", nullptr},    {"texts", nullptr},  {"characters", "texts"},          {"timers", nullptr},
    {"tweens", nullptr},     {"sounds playing", nullptr}, {"characters added", nullptr}, {"pixels", "graphics"},
    {"bytes", "values in the game"},
};

}  // namespace

ScriptBudget::Limits ScriptBudget::defaultLimits() {
  Limits limits;
  // Real mods use tens to a few hundred of each. The totals keep the frame
  // and the memory of song play whole with every script at its own bound.
  limits.perScript = {2'000, 250, 200'000, 2'000, 2'000, 64, 24, int64_t{64} << 20, int64_t{64} << 20};
  limits.total = {4'000, 500, 400'000, 4'000, 4'000, 128, 48, int64_t{128} << 20, int64_t{128} << 20};
  return limits;
}

ScriptBudget::Limits& ScriptBudget::limits() { return currentLimits(); }

// Each Share owns a reference to its account, so by now all of them have given back their part.
// What is left in these three kinds was added without a share and has to leave the totals here.
ScriptBudget::Account::~Account() {
  for (Kind kind : {Characters, Pixels, HostBytes}) totals[kind] = std::max<int64_t>(0, totals[kind] - held[kind]);
}

// Builds "function: reason" from the wording of the kind. Passing the total for TextCharacters
// reads "the scripts' texts together would hold more than 400000 characters"; outside any host
// function the prefix is "script".
std::string ScriptBudget::refusal(Kind kind, int64_t bound, bool together) {
  const Wording& w = kWording[kind];
  std::string text = std::string(get_function().empty() ? std::string_view("script") : get_function()) + ": ";
  const std::string number = std::to_string(bound);
  if (!w.holder)
    return text + (together ? "the scripts together already have " : "this script already has ") + number + " " +
           w.noun;
  return text + (together ? std::string("the scripts' ") + w.holder + " together would hold more than "
                          : std::string("this script's ") + w.holder + " would hold more than ") +
         number + " " + w.noun;
}

// Reaching a bound is allowed, passing it is not: with 249 texts held and a bound of 250 one more
// fits, and the next throws. Zero or less always passes, so shrinking works even when a bound was
// lowered below what is held.
void ScriptBudget::check(const Account& account, Kind kind, int64_t amount) {
  if (amount <= 0) return;
  const Limits& l = limits();
  if (account.held[kind] + amount > l.perScript[kind]) throw platform::rt::Error(refusal(kind, l.perScript[kind], false));
  if (totals[kind] + amount > l.total[kind]) throw platform::rt::Error(refusal(kind, l.total[kind], true));
}

ScriptBudget::ShareRef ScriptBudget::take(const AccountRef& account, Kind kind, int64_t amount) {
  check(*account, kind, amount);
  return std::make_shared<Share>(account, kind, amount);
}

void ScriptBudget::add(Account& account, Kind kind, int64_t amount) {
  account.held[kind] += amount;
  totals[kind] += amount;
}

void ScriptBudget::give(Account& account, Kind kind, int64_t amount) {
  account.held[kind] -= amount;
  totals[kind] = std::max<int64_t>(0, totals[kind] - amount);
}

int64_t ScriptBudget::totalHeld(Kind kind) { return totals[kind]; }

// Counts without checking; take does the check first. A negative amount counts as zero, so the
// destructor gives back exactly what was added.
ScriptBudget::Share::Share(AccountRef account, Kind kind, int64_t amount)
    : _account(std::move(account)), _kind(kind), _amount(std::max<int64_t>(0, amount)) {
  add(*_account, _kind, _amount);
}

ScriptBudget::Share::~Share() { give(*_account, _kind, _amount); }

// Only the difference is checked and added: going from 100 to 40 adds -60. When the check throws,
// the share and the counts stay as they were.
void ScriptBudget::Share::resize(int64_t amount) {
  amount = std::max<int64_t>(0, amount);
  try {
    check(*_account, _kind, amount - _amount);
  } catch (const platform::rt::Error&) {
    // Only pixels can be freed by a sweep here, so for the other kinds a second check would fail
    // the same way.
    if (_kind != Pixels) throw;
    forgetDeadGraphics(*_account);
    check(*_account, _kind, amount - _amount);
  }
  add(*_account, _kind, amount - _amount);
  _amount = amount;
}

// -- Pixels ---------------------------------------------------------------------------------

void ScriptBudget::forgetDeadGraphics(Account& account) {
  for (auto it = account.graphics.begin(); it != account.graphics.end();) {
    if (it->second.graphic.get()) {
      ++it;
      continue;
    }
    give(account, Pixels, it->second.pixels);
    it = account.graphics.erase(it);
  }
}

// Checks without counting; countGraphic does that once the graphic exists.
void ScriptBudget::checkPixels(Account& account, int64_t pixels, const flixel::graphics::FlxGraphic* replaced) {
  // A graphic with no other use makes room for its successor, but only if this account counts it.
  // Replacing 100x100 by 200x100 checks 10000 pixels, not 20000.
  if (replaced && replaced->get_useCount() <= 1) {
    auto counted = account.graphics.find(replaced);
    if (counted != account.graphics.end() && counted->second.graphic.get()) pixels -= counted->second.pixels;
  }
  try {
    check(account, Pixels, pixels);
  } catch (const platform::rt::Error&) {
    // Graphics die without telling; only a refusal needs the exact count.
    forgetDeadGraphics(account);
    check(account, Pixels, pixels);
  }
}

// The map is keyed by address, and an address can be reused, so an entry counts only while its
// weak reference is alive. No bound is checked here.
void ScriptBudget::countGraphic(Account& account, const flixel::graphics::FlxGraphic* graphic) {
  if (!graphic) return;
  auto [at, added] = account.graphics.try_emplace(graphic);
  if (!added && at->second.graphic.get()) return;
  // A new graphic, or a dead one's address come back for another.
  if (!added) give(account, Pixels, at->second.pixels);
  // Widened before multiplying, so a large picture cannot overflow int.
  const int64_t pixels = int64_t{graphic->width} * graphic->height;
  at->second = {platform::rt::WeakRef<flixel::graphics::FlxGraphic>(const_cast<flixel::graphics::FlxGraphic*>(graphic)),
                pixels};
  add(account, Pixels, pixels);
}

// -- The running host function ---------------------------------------------------------------

std::string_view ScriptBudget::get_function() { return runningFunction; }

// The outer name is saved and put back, so nested host functions each report their own. Only a
// view is kept: the text must outlive the scope.
ScriptBudget::FunctionScope::FunctionScope(std::string_view name) : _outer(runningFunction) { runningFunction = name; }

ScriptBudget::FunctionScope::~FunctionScope() { runningFunction = _outer; }

// -- Host bytes --------------------------------------------------------------------------------

int64_t ScriptBudget::bytesOf(const platform::rt::Value& value) {
  using platform::rt::ValueType;
  switch (value.type()) {
    case ValueType::String:
      return static_cast<int64_t>(value.asString().size()) + TEXT_BYTES;
    case ValueType::Array: {
      auto array = value.asIArray();
      int64_t bytes = 48;
      const int32_t n = array ? array->get_length() : 0;
      for (int32_t i = 0; i < n; ++i) bytes += 16 + bytesOf(array->read(i));
      return bytes;
    }
    case ValueType::Record: {
      int64_t bytes = 64;
      auto record = value.asRecord();
      for (const std::string& key : record->keys())
        bytes += PLACE_BYTES + static_cast<int64_t>(key.size()) + bytesOf(record->get(key));
      return bytes;
    }
    default:
      return 0;
  }
}

namespace {
ScriptBudget::Account::Place placeOf(const platform::rt::Value& holder, std::string_view name) {
  const void* at = holder.isClass() ? static_cast<const void*>(holder.asClass()) : holder.heldAddress();
  return {at, std::string(name)};
}
}  // namespace

// Checks the growth of the place alone: 130 bytes over a living 100 need room for 30. A dead
// holder's bytes are not deducted, as they belong to another object; if that causes a refusal, the
// sweep removes them and the check runs again. The account is kept by reference and must outlive
// this object.
ScriptBudget::Holding::Holding(Account& account, const platform::rt::Value& holder, std::string_view name,
                               int64_t bytes)
    : _account(account), _place(placeOf(holder, name)), _holder(holder), _bytes(std::max<int64_t>(0, bytes)) {
  auto found = account.holdings.find(_place);
  const bool alive = found != account.holdings.end() && (found->second.isStatic || found->second.holder.get());
  const int64_t before = alive ? found->second.bytes : 0;
  try {
    check(account, HostBytes, _bytes - before);
  } catch (const platform::rt::Error&) {
    // Holders die without telling; only a refusal needs the exact count.
    forgetDeadHoldings(account);
    check(account, HostBytes, _bytes - before);
  }
}

// Replaces the place's old count instead of adding to it, so repeated writes to one field do not
// pile up.
void ScriptBudget::Holding::commit() {
  auto found = _account.holdings.find(_place);
  if (found != _account.holdings.end()) {
    Account::Holding& held = found->second;
    // A dead holder's address come back for another: what it counted goes.
    give(_account, HostBytes, held.bytes);
    if (_bytes == 0) {
      _account.holdings.erase(found);
      return;
    }
    // The entry is taken over by the new holder; without this the next sweep would drop its bytes
    // as dead.
    if (!held.isStatic && !held.holder.get()) held.holder.reset(_holder.asObject().get());
    held.bytes = _bytes;
    add(_account, HostBytes, _bytes);
    return;
  }
  // A place that counts nothing, or has no address to be found by, gets no entry.
  if (_bytes == 0 || !_place.holder) return;
  Account::Holding held;
  held.isStatic = _holder.isClass();
  if (!held.isStatic) held.holder.reset(_holder.asObject().get());
  held.bytes = _bytes;
  // The place is moved into the map, so a Holding commits a new place only once.
  _account.holdings.emplace(std::move(_place), std::move(held));
  add(_account, HostBytes, _bytes);
}

void ScriptBudget::forgetDeadHoldings(Account& account) {
  for (auto it = account.holdings.begin(); it != account.holdings.end();) {
    if (it->second.isStatic || it->second.holder.get()) {
      ++it;
      continue;
    }
    give(account, HostBytes, it->second.bytes);
    it = account.holdings.erase(it);
  }
}
