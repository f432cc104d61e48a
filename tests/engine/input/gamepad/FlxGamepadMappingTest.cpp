// The per-model mappings: the base rules, the golden table of every model
// and attachment (raw ID, the ID that raw ID reads back as, label), and the
// cases the table cannot show.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/id/MayflashWiiRemoteID.h"
#include "engine/input/gamepad/id/WiiRemoteID.h"
#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"
#include "engine/input/gamepad/mappings/WiiRemoteMapping.h"
#include "engine/input/gamepad/mappings/XInputMapping.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/Reflection.h"

using namespace flixel::input::gamepad;
using G = flixel::input::gamepad::FlxGamepadInputID;
using flixel::input::gamepad::mappings::FlxGamepadMapping;
using platform::rt::make;
using platform::rt::Ref;

namespace {

// The 38 named IDs, in the order of each table row below.
const char* const ID_ORDER =
    "A B X Y LEFT_SHOULDER RIGHT_SHOULDER BACK START LEFT_STICK_CLICK RIGHT_STICK_CLICK GUIDE DPAD_UP DPAD_DOWN "
    "DPAD_LEFT DPAD_RIGHT LEFT_TRIGGER_BUTTON RIGHT_TRIGGER_BUTTON LEFT_TRIGGER RIGHT_TRIGGER LEFT_ANALOG_STICK "
    "RIGHT_ANALOG_STICK DPAD TILT_PITCH TILT_ROLL POINTER_X POINTER_Y EXTRA_0 EXTRA_1 EXTRA_2 EXTRA_3 "
    "LEFT_STICK_DIGITAL_UP LEFT_STICK_DIGITAL_RIGHT LEFT_STICK_DIGITAL_DOWN LEFT_STICK_DIGITAL_LEFT "
    "RIGHT_STICK_DIGITAL_UP RIGHT_STICK_DIGITAL_RIGHT RIGHT_STICK_DIGITAL_DOWN RIGHT_STICK_DIGITAL_LEFT";

// One token per ID: "raw:back:label", back "=" for the same ID and "-" for
// NONE, label "_" for none; "x" is an input the model lacks (raw -1, read
// back as the row's `missing`, no label), "x:label" one that still has a label.
struct Row {
  // Names the row in failure messages.
  const char* what;
  FlxGamepadModel model;
  // Without a value set_attachment is not called at all, which differs from passing NONE: a Wii
  // remote that was never given an attachment has no sticks.
  std::optional<FlxGamepadAttachment> attachment;
  // What getID(-1) returns. It is GUIDE for the XInput and unknown rows, whose GUIDE itself has
  // raw ID -1, so the reverse lookup finds it; the other rows expect NONE.
  int32_t missing;
  // Exactly one token per name in ID_ORDER, matched by position. The string is pieced together
  // from adjacent literals, so each piece but the last must end in a space, or two tokens merge.
  const char* tokens;
};

// Directions are listed up, right, down, left, while raw IDs often run up, down, left, right;
// hence 21, 24, 22, 23 for XInput's left stick. In the PS4 row "4:-:l2" means LEFT_TRIGGER has raw
// ID 4, but raw ID 4 reads back as NONE. In the PS Vita row "x:l2" is a trigger with a label but
// no raw ID. Pitch and roll swap raw IDs 2 and 3 between the bare Wii remote and the nunchuk.
const Row GOLDEN[] = {
    {"XInput", FlxGamepadModel::XINPUT, std::nullopt, G::GUIDE,
     "6:=:a 7:=:b 8:=:x 9:=:y 15:=:lb 16:=:rb 10:=:back 12:=:start 13:=:ls-click 14:=:rs-click x 17:=:up 18:=:down "
     "19:=:left 20:=:right x x 4:=:lt 5:=:rt x x x x x x x x x x x 21:=:ls-up 24:=:ls-right 22:=:ls-down 23:=:ls-left "
     "25:=:rs-up 28:=:rs-right 26:=:rs-down 27:=:rs-left"},
    {"unknown", FlxGamepadModel::UNKNOWN, std::nullopt, G::GUIDE,
     "6:=:a 7:=:b 8:=:x 9:=:y 15:=:lb 16:=:rb 10:=:back 12:=:start 13:=:ls-click 14:=:rs-click x 17:=:up 18:=:down "
     "19:=:left 20:=:right x x 4:=:lt 5:=:rt x x x x x x x x x x x 21:=:ls-up 24:=:ls-right 22:=:ls-down 23:=:ls-left "
     "25:=:rs-up 28:=:rs-right 26:=:rs-down 27:=:rs-left"},
    {"PS4", FlxGamepadModel::PS4, std::nullopt, G::NONE,
     "6:=:x 7:=:circle 8:=:square 9:=:triangle 15:=:l1 16:=:r1 10:=:share 12:=:options 13:=:ls-click 14:=:rs-click "
     "11:=:ps 17:=:up 18:=:down 19:=:left 20:=:right x x 4:-:l2 5:-:r2 x x x x x x x x x x x 22:=:ls-up 25:=:ls-right "
     "23:=:ls-down 24:=:ls-left 26:=:rs-up 29:=:rs-right 27:=:rs-down 28:=:rs-left"},
    {"PS Vita", FlxGamepadModel::PSVITA, std::nullopt, G::NONE,
     "6:=:x 7:=:circle 8:=:square 9:=:triangle 15:=:l1 16:=:r1 10:=:select 12:=:start x x x 17:=:up 18:=:down "
     "19:=:left 20:=:right x x x:l2 x:r2 x x x x x x x x x x x 21:=:ls-up 24:=:ls-right 22:=:ls-down 23:=:ls-left "
     "25:=:rs-up 28:=:rs-right 26:=:rs-down 27:=:rs-left"},
    {"Logitech", FlxGamepadModel::LOGITECH, std::nullopt, G::NONE,
     "1:=:2 2:=:3 0:=:1 3:=:4 4:=:5 5:=:6 8:=:9 9:=:10 10:=:ls-click 11:=:rs-click -5:=:logitech 16:=:up 17:=:down "
     "18:=:left 19:=:right x x 6:=:7 7:=:8 x x x x x x x x x x x 24:=:ls-up 27:=:ls-right 25:=:ls-down 26:=:ls-left "
     "28:=:rs-up 31:=:rs-right 29:=:rs-down 30:=:rs-left"},
    {"MFi", FlxGamepadModel::MFI, std::nullopt, G::NONE,
     "6:=:a 7:=:b 8:=:x 9:=:y 15:=:lb 16:=:rb 10:=:back 12:=:start 13:=:ls-click 14:=:rs-click 11:=:guide 17:=:up "
     "18:=:down 19:=:left 20:=:right x x 4:-:lt 5:-:rt x x x x x x x x x x x 21:=:ls-up 24:=:ls-right 22:=:ls-down "
     "23:=:ls-left 25:=:rs-up 28:=:rs-right 26:=:rs-down 27:=:rs-left"},
    {"OUYA", FlxGamepadModel::OUYA, std::nullopt, G::NONE,
     "6:=:o 7:=:a 8:=:u 9:=:y 15:=:lb 16:=:rb x x 13:=:ls-click 14:=:rs-click 16777234:=:home 17:=:up 18:=:down "
     "19:=:left 20:=:right x x 4:=:lt 5:=:rt x x x x x x x x x x x 23:=:ls-up 26:=:ls-right 24:=:ls-down 25:=:ls-left "
     "27:=:rs-up 30:=:rs-right 28:=:rs-down 29:=:rs-left"},
    {"Switch Pro", FlxGamepadModel::SWITCH_PRO, std::nullopt, G::NONE,
     "6:=:b 7:=:a 8:=:y 9:=:x 15:=:l 16:=:r 10:=:minus 12:=:plus 13:=:ls-click 14:=:rs-click 11:=:home 17:=:up "
     "18:=:down 19:=:left 20:=:right x x 4:=:zl 5:=:zr x x x x x x x 21:=:capture x x x 22:=:ls-up 25:=:ls-right "
     "23:=:ls-down 24:=:ls-left 26:=:rs-up 29:=:rs-right 27:=:rs-down 28:=:rs-left"},
    {"Joy-Con left", FlxGamepadModel::SWITCH_JOYCON_LEFT, std::nullopt, G::NONE,
     "6:=:down 7:=:right 8:=:left 9:=:up 15:=:sl 16:=:sr x 12:=:minus 13:=:ls-click x x x x x x x x 4:=:zl x x x x "
     "x x x x 10:=:l x x x 22:=:ls-up 25:=:ls-right 23:=:ls-down 24:=:ls-left x x x x"},
    {"Joy-Con right", FlxGamepadModel::SWITCH_JOYCON_RIGHT, std::nullopt, G::NONE,
     "6:=:a 7:=:x 8:=:b 9:=:y 15:=:sl 16:=:sr x 12:=:plus 13:=:ls-click x 11:=:home x x x x x x x 5:=:zr x x x x "
     "x x x 10:=:r x x x 22:=:ls-up 25:=:ls-right 23:=:ls-down 24:=:ls-left x x x x"},
    {"Wii remote", FlxGamepadModel::WII_REMOTE, FlxGamepadAttachment::NONE, G::NONE,
     "11:=:a 12:=:b 9:=:1 10:=:2 x x 14:=:minus 13:=:plus x x 15:=:home 22:=:up 23:=:down 24:=:left 25:=:right x x x "
     "x x x x 2:-:_ 3:-:_ x x x x x x x x x x x x x x"},
    {"Wii remote, nunchuk", FlxGamepadModel::WII_REMOTE, FlxGamepadAttachment::WII_NUNCHUCK, G::NONE,
     "9:=:a 10:=:b 13:=:1 14:=:2 11:=:c x 16:=:minus 15:=:plus x x 17:=:home 5:=:up 6:=:down 7:=:left 8:=:right x x "
     "12:=:z x x x x 3:-:_ 2:-:_ x x x x x x 28:-:ls-up 31:-:ls-right 29:-:ls-down 30:-:ls-left x x x x"},
    {"Wii remote, classic", FlxGamepadModel::WII_REMOTE, FlxGamepadAttachment::WII_CLASSIC_CONTROLLER, G::NONE,
     "10:=:b 9:=:a 11:=:y 12:=:x 15:=:zl 16:=:zr 18:=:minus 17:=:plus x x 19:=:home 5:=:up 6:=:down 7:=:left "
     "8:=:right x x 13:=:l 14:=:r x x x x x x x 20:=:1 21:=:2 x x 28:=:ls-up 31:=:ls-right 29:=:ls-down 30:=:ls-left "
     "32:=:rs-up 35:=:rs-right 33:=:rs-down 34:=:rs-left"},
    {"Mayflash", FlxGamepadModel::MAYFLASH_WII_REMOTE, FlxGamepadAttachment::NONE, G::NONE,
     "10:=:a 11:=:b 8:=:1 9:=:2 x x 12:=:minus 13:=:plus x x 19:=:home 22:=:up 23:=:down 24:=:left 25:=:right x x x "
     "x x x x x x x x x x x x x x x x x x x x"},
    {"Mayflash, nunchuk", FlxGamepadModel::MAYFLASH_WII_REMOTE, FlxGamepadAttachment::WII_NUNCHUCK, G::NONE,
     "10:=:a 11:=:b 8:=:1 9:=:2 15:=:c x 12:=:minus 13:=:plus x x 19:=:home 4:=:up 5:=:down 6:=:left 7:=:right x x "
     "14:=:z x x x x x x 2:-:_ 3:-:_ x x x x 26:-:ls-up 29:-:ls-right 27:-:ls-down 28:-:ls-left x x x x"},
    {"Mayflash, classic", FlxGamepadModel::MAYFLASH_WII_REMOTE, FlxGamepadAttachment::WII_CLASSIC_CONTROLLER,
     G::NONE,
     "10:=:b 11:=:a 8:=:y 9:=:x 14:=:zl 15:=:zr 16:=:minus 17:=:plus x x 19:=:home 4:=:up 5:=:down 6:=:left "
     "7:=:right x x 12:=:l 13:=:r x x x x x x x x:1 x:2 x x 26:=:ls-up 29:=:ls-right 27:=:ls-down 28:=:ls-left "
     "30:=:rs-up 33:=:rs-right 31:=:rs-down 32:=:rs-left"},
};

// Splits at the separator and drops empty parts, so doubled spaces do no harm. For the same reason
// a token cannot carry an empty label and writes "_" instead. With ':' the token "4:=:lt" gives
// "4", "=", "lt", and a plain "x" gives one part.
std::vector<std::string> words(const std::string& text, char separator = ' ') {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string w; std::getline(in, w, separator);)
    if (!w.empty()) out.push_back(w);
  return out;
}

// Builds a gamepad per row and checks three lookups for each ID: input ID to raw ID, raw ID to
// input ID, and the label.
TEST(FlxGamepadMappingTest, GoldenTable) {
  const std::vector<std::string> ids = words(ID_ORDER);
  ASSERT_EQ(ids.size(), 38u);
  for (const Row& row : GOLDEN) {
    // No manager and no device are needed, since the mapping depends on the model and the
    // attachment alone.
    auto pad = make<FlxGamepad>(0, nullptr, row.model);
    // Must come before the lookups, because the attachment changes which raw IDs a Wii mapping
    // uses.
    if (row.attachment) pad->set_attachment(*row.attachment);
    const FlxGamepadMapping& m = *pad->mapping;
    std::vector<std::string> tokens = words(row.tokens);
    // Guards the pairing by position: one lost token would shift all later expectations of the row
    // to the wrong ID. It is fatal because tokens[i] is indexed up to ids.size().
    ASSERT_EQ(tokens.size(), ids.size()) << row.what;
    // ANY and NONE: no raw ID and no label on every model.
    for (int32_t pseudo : {G::ANY, G::NONE}) {
      EXPECT_EQ(m.getRawID(pseudo), -1) << row.what;
      EXPECT_EQ(m.getInputLabel(pseudo), std::nullopt) << row.what;
    }
    for (size_t i = 0; i < ids.size(); ++i) {
      const int32_t id = G::fromString(ids[i]);
      std::vector<std::string> t = words(tokens[i], ':');
      // These defaults are the whole expectation for a plain "x": raw ID -1, which reads back as
      // the row's `missing`, and no label.
      int32_t raw = -1, back = row.missing;
      std::optional<std::string> label;
      if (t[0] == "x") {
        // "x:1" is an input without a raw ID that still has a label, as EXTRA_0 on the Mayflash
        // classic controller.
        if (t.size() > 1) label = t[1];
      } else {
        raw = std::stoi(t[0]);
        // A third form, the name of another ID, is accepted for a raw ID that reads back as a
        // different input. The rows above use just "=" and "-".
        back = t[1] == "=" ? id : t[1] == "-" ? G::NONE : G::fromString(t[1]);
        if (t[2] != "_") label = t[2];
      }
      const std::string where = std::string(row.what) + " " + ids[i];
      EXPECT_EQ(m.getRawID(id), raw) << where;
      // Looks up the raw ID from the table, not the one getRawID returned, so an error in one
      // direction does not hide one in the other. For "0:=:1" in the Logitech row, X must give 0
      // and 0 must give X, with the label "1".
      EXPECT_EQ(m.getID(raw), back) << where;
      EXPECT_EQ(m.getInputLabel(id), label) << where;
    }
  }
}

// Pins the fallbacks a model's mapping inherits where it overrides nothing: NONE, -1, no label, no
// stick. Raw IDs 6 and 21 are real inputs on XInput but mean nothing to the base.
TEST(FlxGamepadMappingTest, TheBaseKnowsNothing) {
  auto plain = make<FlxGamepadMapping>();
  for (int32_t raw : {-1, 0, 6, 21}) EXPECT_EQ(plain->getID(raw), G::NONE);
  for (int32_t id : {G::A, G::START, G::LEFT_TRIGGER}) {
    EXPECT_EQ(plain->getRawID(id), -1);
    EXPECT_EQ(plain->getInputLabel(id), std::nullopt);
  }
  EXPECT_FALSE(plain->getAnalogStick(G::LEFT_ANALOG_STICK));
  EXPECT_EQ(plain->get_attachment(), FlxGamepadAttachment::NONE);
}

// Counts set_attachment calls made while constructing.
class CountingMapping : public FlxGamepadMapping {
 public:
  using FlxGamepadMapping::FlxGamepadMapping;
  // A virtual call from a base constructor does not reach an override, so counting a call here
  // shows that the attachment is applied once the object is complete.
  FlxGamepadAttachment set_attachment(FlxGamepadAttachment value) override {
    ++calls;
    return FlxGamepadMapping::set_attachment(value);
  }
  // Records which attachment is already in place when the mapping sets up its values.
  void initValues() override { attachmentAtInit = attachment; }
  int calls = 0;
  // Starts at an attachment that no case below passes, so a missing initValues call cannot look
  // like a correct result.
  FlxGamepadAttachment attachmentAtInit = FlxGamepadAttachment::WII_NUNCHUCK;
};

TEST(FlxGamepadMappingTest, ConstructionAppliesAGivenAttachmentFirst) {
  auto none = make<CountingMapping>();
  EXPECT_EQ(none->calls, 0);
  EXPECT_EQ(none->attachment, FlxGamepadAttachment::NONE);
  // Passing NONE equals the default value but still counts as given, so the setter must run;
  // passing nothing must leave it alone.
  auto given = make<CountingMapping>(FlxGamepadAttachment::NONE);
  EXPECT_EQ(given->calls, 1);
  auto classic = make<CountingMapping>(FlxGamepadAttachment::WII_CLASSIC_CONTROLLER);
  // The order matters to a mapping whose initValues picks its sticks by attachment: it has to see
  // the classic controller, not the default.
  EXPECT_EQ(classic->attachmentAtInit, FlxGamepadAttachment::WII_CLASSIC_CONTROLLER) << "before initValues";
}

TEST(FlxGamepadMappingTest, SticksFlipsAndMotion) {
  auto pad = make<FlxGamepad>(0, nullptr, FlxGamepadModel::PSVITA);
  // Axes 1 and 3 are flipped and 0 and 2 are not.
  for (int32_t axis : {0, 1, 2, 3}) EXPECT_EQ(pad->mapping->isAxisFlipped(axis), axis == 1 || axis == 3) << axis;
  EXPECT_EQ(pad->mapping->getAnalogStick(G::LEFT_ANALOG_STICK), pad->mapping->leftStick);
  // The d-pad is no analog stick, so the lookup gives null rather than one of the two sticks.
  EXPECT_FALSE(pad->mapping->getAnalogStick(G::DPAD));

  // A new model brings a new mapping object, which is why the checks go through pad->mapping again
  // instead of keeping a reference.
  pad->set_model(FlxGamepadModel::SWITCH_JOYCON_LEFT);
  EXPECT_FALSE(pad->mapping->getAnalogStick(G::RIGHT_ANALOG_STICK));
  EXPECT_TRUE(pad->mapping->supportsMotion);
  EXPECT_EQ(pad->mapping->getID(21), G::NONE) << "the left Joy-Con's capture is not translated";

  // A Wii remote whose attachment was never set: no sticks, yet the d-pad
  // raw IDs translate.
  pad->set_model(FlxGamepadModel::WII_REMOTE);
  // This reference stays good across set_attachment, which changes the mapping in place, but not
  // across the next set_model.
  const auto& wii = *pad->mapping;
  EXPECT_FALSE(wii.leftStick);
  EXPECT_FALSE(wii.rightStick);
  EXPECT_TRUE(wii.supportsMotion);
  EXPECT_EQ(wii.getID(22), G::DPAD_UP);
  EXPECT_TRUE(wii.isAxisFlipped(4));
  EXPECT_FALSE(wii.isAxisFlipped(3));
  struct Case {
    FlxGamepadAttachment attachment;
    // Raw ID 9 is a different button under each attachment: X on the bare remote, A with the
    // nunchuk, B with the classic controller. The golden table has the same values.
    int32_t raw9;
    // Whether axis 2 carries motion. With the classic controller attached it does not, though it
    // does in the other two cases.
    bool motion2;
    // Plain pointers, compared by identity: the mapping must hand out the shared stick itself, not
    // an equal copy. Null means there is no such stick.
    const FlxGamepadAnalogStick* left;
    const FlxGamepadAnalogStick* right;
  } cases[] = {
      {FlxGamepadAttachment::NONE, G::X, true, id::WiiRemoteID::REMOTE_DPAD().get(), nullptr},
      {FlxGamepadAttachment::WII_NUNCHUCK, G::A, true, id::WiiRemoteID::LEFT_ANALOG_STICK().get(), nullptr},
      {FlxGamepadAttachment::WII_CLASSIC_CONTROLLER, G::B, false, id::WiiRemoteID::LEFT_ANALOG_STICK().get(),
       id::WiiRemoteID::RIGHT_ANALOG_STICK().get()},
  };
  for (const Case& c : cases) {
    // The cases run on one mapping in turn, so each must also undo the sticks of the one before.
    // Going from no attachment to the nunchuk replaces the d-pad as left stick.
    pad->set_attachment(c.attachment);
    EXPECT_EQ(wii.getID(9), c.raw9);
    // Raw ID 2 is a tilt axis for the first two attachments, and it still reads back as NONE, as
    // "-" does in the golden table.
    EXPECT_EQ(wii.getID(2), G::NONE);
    EXPECT_EQ(wii.isAxisForMotion(2), c.motion2);
    EXPECT_EQ(wii.leftStick.get(), c.left);
    EXPECT_EQ(wii.rightStick.get(), c.right);
    EXPECT_EQ(wii.getInputLabel(G::BACK), std::optional<std::string>("minus"));
  }
  // The bare remote offers its d-pad as the left stick, and this mode marks that stick as
  // directions without analog values.
  EXPECT_EQ(id::WiiRemoteID::REMOTE_DPAD()->mode, FlxAnalogToDigitalMode::ONLY_DIGITAL);
  // The label lookup is static and takes the attachment as an argument, so it works without a
  // mapping.
  EXPECT_EQ(mappings::WiiRemoteMapping::getWiiInputLabel(G::GUIDE, FlxGamepadAttachment::WII_CLASSIC_CONTROLLER),
            std::optional<std::string>("home"));

  // From here on `wii` must not be used, as the pad has a new mapping. Although it is also a Wii
  // remote, the Mayflash adapter supports the pointer instead of motion and does not flip axis 4.
  pad->set_model(FlxGamepadModel::MAYFLASH_WII_REMOTE);
  EXPECT_TRUE(pad->mapping->supportsPointer);
  EXPECT_FALSE(pad->mapping->supportsMotion);
  EXPECT_FALSE(pad->mapping->isAxisFlipped(4));
}

// Scripts reach the constants by class and member name, so these names are part of the interface
// and renaming one breaks the lookup.
TEST(FlxGamepadMappingTest, ConstantsReadableByName) {
  // The path goes from the static stick to a field of it. The 22 is the raw ID of ls-down in the
  // XInput row of the golden table.
  auto value = platform::rt::Reflection::getStaticPath(
      *platform::rt::ClassRegistry::find("flixel.input.gamepad.id.XInputID"), "LEFT_ANALOG_STICK.rawDown");
  EXPECT_EQ(value.asInt(), 22);
  auto map = platform::rt::Reflection::getStaticPath(
      *platform::rt::ClassRegistry::find("flixel.input.gamepad.FlxGamepadInputID"), "fromStringMap");
  EXPECT_EQ(map.get("DPAD_LEFT").asInt(), 13);
  // The reverse map is keyed by number, so it has to arrive as an integer map rather than one
  // keyed by strings.
  EXPECT_TRUE(platform::rt::Reflection::getStaticPath(
                  *platform::rt::ClassRegistry::find("flixel.input.gamepad.FlxGamepadInputID"), "toStringMap")
                  .isIntMap());
}

}  // namespace
