#pragma once
// A character file ("characters/<name>.json") as a view over its parsed
// JSON object. The getters give what the file holds with its conversions
// (a missing key reads as none); what a missing key means is the loader's
// choice (Character). The object itself stays as read, for editors.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "CharacterAnimationDefinition.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"

class CharacterDefinition : public platform::rt::Object {
  RT_DECLARE_CLASS(CharacterDefinition, platform::rt::Object)
 public:
  using AnimationRef = platform::rt::Ref<CharacterAnimationDefinition>;

  // A view over `root`; a new empty object when none is given.
  explicit CharacterDefinition(platform::rt::Ref<platform::rt::Record> root = nullptr);

  // The file's text as a definition. Malformed text, or a key of the wrong
  // kind, throws an error naming `file` and the fault.
  static platform::rt::Ref<CharacterDefinition> parse(const std::string& text, const std::string& file);

  std::optional<std::string> get_image() const;
  std::optional<double> get_scale() const;
  std::optional<double> get_sing_duration() const;
  std::optional<std::string> get_healthicon() const;
  std::optional<std::vector<double>> get_position() const;
  std::optional<std::vector<double>> get_camera_position() const;
  // A number counts as true unless it is 0; missing is false.
  bool get_flip_x() const;
  bool get_no_antialiasing() const;
  std::optional<std::vector<int32_t>> get_healthbar_colors() const;
  // Views over the entries, in the file's order; empty when missing.
  std::vector<AnimationRef> get_animations() const;

  const platform::rt::Ref<platform::rt::Record>& get_record() const { return _root; }

 private:
  platform::rt::Ref<platform::rt::Record> _root;
};
