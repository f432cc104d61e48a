#pragma once
// One line of a speech-bubble dialogue file, as a view over its parsed JSON
// object: reads give the file's conversions, and `fillDefaults` writes the
// defaults of "text", "boxState" and "speed" back into the same object, so
// the dialogue editor saves what the box showed.

#include <string>

#include "platform/runtime/Object.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Value.h"

class DialogueLineEntry : public platform::rt::Object {
  RT_DECLARE_CLASS(DialogueLineEntry, platform::rt::Object)
 public:
  static constexpr double DEFAULT_SPEED = 0.05;

  // A view over `entry`; a new empty object when none is given.
  explicit DialogueLineEntry(platform::rt::Ref<platform::rt::Record> entry = nullptr);

  // Texts take any value's text form; absent or null reads as "null".
  std::string get_portrait() const;
  std::string get_expression() const;
  // An absent, null or empty text reads as " ".
  std::string get_text() const;
  // "normal" when absent or null.
  std::string get_boxState() const;
  // Seconds per letter; 0.05 when absent or not a number.
  double get_speed() const;

  // Writes the defaults of "text", "boxState" and "speed" into the object.
  void fillDefaults();

  const platform::rt::Ref<platform::rt::Record>& get_record() const { return _entry; }

 private:
  platform::rt::Ref<platform::rt::Record> _entry;
};
