/*
 * Turns the JSON text of a menu character into a typed document. parse() rejects text whose top
 * level is not an object, then hands the value to fromValue(), which is lenient: a field with an
 * unusable value falls back instead of failing.
 */
#include "MenuCharacterDocument.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/IArray.h"
#include "platform/runtime/Json.h"

using platform::rt::Ref;
using platform::rt::Value;

namespace {

// An absent key and an explicit JSON null both end as the text "null"; strings pass unchanged.
std::string textOf(const Value& document, std::string_view key) {
  Value v = document.get(key);
  if (v.isNull()) return "null";
  return v.isString() ? v.asString() : v.toString();
}

}  // namespace

Ref<MenuCharacterDocument> MenuCharacterDocument::parse(const std::string& text) {
  Value document = platform::rt::Json::parse(text);
  if (!document.isRecord()) throw platform::rt::Error("A menu character file must hold a JSON object");
  return fromValue(document);
}

Ref<MenuCharacterDocument> MenuCharacterDocument::fromValue(const Value& document) {
  auto doc = platform::rt::make<MenuCharacterDocument>();
  // Here a value that is no record yields a document of defaults, whereas parse() throws before
  // getting this far.
  if (!document.isRecord()) return doc;
  doc->image = textOf(document, "image");
  doc->idle_anim = textOf(document, "idle_anim");
  doc->confirm_anim = textOf(document, "confirm_anim");
  if (Value scale = document.get("scale"); scale.isNumber()) doc->scale = scale.asFloat();
  if (Ref<platform::rt::IArray> position = document.get("position").asIArray()) {
    // Entries past the second are ignored and missing ones keep 0: [12] gives 12, 0 and ["a", 7]
    // gives 0, 7.
    for (int32_t i = 0; i < 2 && i < position->get_length(); ++i) {
      Value v = position->read(i);
      doc->position[static_cast<size_t>(i)] = v.isNumber() ? v.asFloat() : 0;
    }
  }
  return doc;
}

RT_REFLECT(MenuCharacterDocument, "MenuCharacterDocument") {
  using T = MenuCharacterDocument;
  c.constructor<>();
  c.field("image", &T::image);
  c.field("scale", &T::scale);
  c.field("position", &T::position);
  c.field("idle_anim", &T::idle_anim);
  c.field("confirm_anim", &T::confirm_anim);
  c.staticMethod("parse", &T::parse);
  c.staticMethod("fromValue", &T::fromValue);
}
