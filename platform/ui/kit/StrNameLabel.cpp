/*
 * Stores an id with its label and exposes both to scripts as plain fields, so either can be
 * rewritten after construction without any check.
 */
#include "platform/ui/kit/StrNameLabel.h"

#include <utility>

#include "platform/runtime/ClassBuilder.h"

namespace flixel::addons::ui {

StrNameLabel::StrNameLabel(std::string name, std::string label) : name(std::move(name)), label(std::move(label)) {}

}  // namespace flixel::addons::ui

RT_REFLECT(flixel::addons::ui::StrNameLabel, "flixel.addons.ui.StrNameLabel") {
  using T = flixel::addons::ui::StrNameLabel;
  c.constructor<std::string, std::string>({std::string(""), std::string("")});
  c.field("name", &T::name);
  c.field("label", &T::label);
}
