#include "ScriptBudget.h"

#include <algorithm>

#include "engine/graphics/FlxGraphic.h"
#include "platform/runtime/Error.h"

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
constexpr Wording kWording[ScriptBudget::KIND_COUNT] = {
    {"sprites", nullptr},    {"texts", nullptr},  {"characters", "texts"},          {"timers", nullptr},
    {"tweens", nullptr},     {"sounds playing", nullptr}, {"characters added", nullptr}, {"pixels", "graphics"},
};

}  // namespace

ScriptBudget::Limits ScriptBudget::defaultLimits() {
  Limits limits;
  // Real mods use tens to a few hundred of each. The totals keep the frame
  // and the memory of song play whole with every script at its own bound.
  limits.perScript = {2'000, 250, 200'000, 2'000, 2'000, 64, 24, int64_t{64} << 20};
  limits.total = {4'000, 500, 400'000, 4'000, 4'000, 128, 48, int64_t{128} << 20};
  return limits;
}

ScriptBudget::Limits& ScriptBudget::limits() { return currentLimits(); }

ScriptBudget::Account::~Account() {
  for (Kind kind : {Characters, Pixels}) totals[kind] = std::max<int64_t>(0, totals[kind] - held[kind]);
}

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

ScriptBudget::Share::Share(AccountRef account, Kind kind, int64_t amount)
    : _account(std::move(account)), _kind(kind), _amount(std::max<int64_t>(0, amount)) {
  add(*_account, _kind, _amount);
}

ScriptBudget::Share::~Share() { give(*_account, _kind, _amount); }

void ScriptBudget::Share::resize(int64_t amount) {
  amount = std::max<int64_t>(0, amount);
  check(*_account, _kind, amount - _amount);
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

void ScriptBudget::checkPixels(Account& account, int64_t pixels, const flixel::graphics::FlxGraphic* replaced) {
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

void ScriptBudget::countGraphic(Account& account, const flixel::graphics::FlxGraphic* graphic) {
  if (!graphic) return;
  auto [at, added] = account.graphics.try_emplace(graphic);
  if (!added && at->second.graphic.get()) return;
  // A new graphic, or a dead one's address come back for another.
  if (!added) give(account, Pixels, at->second.pixels);
  const int64_t pixels = int64_t{graphic->width} * graphic->height;
  at->second = {platform::rt::WeakRef<flixel::graphics::FlxGraphic>(const_cast<flixel::graphics::FlxGraphic*>(graphic)),
                pixels};
  add(account, Pixels, pixels);
}

// -- The running host function ---------------------------------------------------------------

std::string_view ScriptBudget::get_function() { return runningFunction; }

ScriptBudget::FunctionScope::FunctionScope(std::string_view name) : _outer(runningFunction) { runningFunction = name; }

ScriptBudget::FunctionScope::~FunctionScope() { runningFunction = _outer; }
