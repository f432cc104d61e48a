#pragma once
// One mod achievement file, "achievements/<name>.json": the texts, the
// icon image (which is also the achievement's id), the week whose
// completion grants it, whether the menu hides it until unlocked, and
// whether a script decides when it is earned.

#include <optional>
#include <string>

struct AchievementDocument {
  std::string name;
  std::string description;
  std::string icon;
  std::optional<std::string> unlocksAfter;
  bool hidden = false;
  bool customGoal = false;
};
