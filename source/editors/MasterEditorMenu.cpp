/*
 * Draws the editors menu, keeps the highlighted line and the mod folder in step with the player's
 * keys, and switches to the chosen editor. create() lists the folders, settles which one is
 * current, then runs changeDirectory(0) and changeSelection(0) so that text and indices agree
 * before the first frame. After that update() turns key presses into those two calls and re-aims
 * the lines from curSelected. A folder moved to goes to Paths::currentModDirectory and, through
 * set_chosenDirectory, to the settings. Accepting an entry runs openSelected, which gets its
 * screen from screenByName by class name.
 */
#include "editors/MasterEditorMenu.h"

#include <algorithm>
#include <cctype>

#include "Character.h"
#include "Controls.h"
#include "DiscordClient.h"
#include "FreeplayState.h"
#include "LoadingState.h"
#include "MainMenuState.h"
#include "Paths.h"
#include "WeekData.h"
#include "editors/EditorPlaceholderState.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxCamera.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/text/FlxText.h"
#include "engine/util/FlxSave.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/Trace.h"

namespace editors {

using flixel::FlxG;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

MasterEditorMenu::MasterEditorMenu(Ref<TransitionData> transIn, Ref<TransitionData> transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)),
      options{"Week Editor",     "Menu Character Editor", "Dialogue Editor", "Dialogue Portrait Editor",
              "Character Editor", "Chart Editor"},
      directories{std::nullopt} {}

void MasterEditorMenu::create() {
  if (FlxG::camera) FlxG::camera->bgColor = 0xFF000000u;
  DiscordClient::changePresence("Editors Main Menu", std::nullopt);

  auto bg = make<flixel::FlxSprite>(0, 0);
  bg->loadGraphic(Paths::image("menuDesat"));
  bg->scrollFactor->set(0, 0);
  bg->set_color(flixel::util::FlxColor(0xFF353535u));
  add(bg);

  grpTexts = make<flixel::group::FlxTypedGroup<Alphabet>>();
  add(grpTexts);
  for (size_t i = 0; i < options.size(); ++i) {
    auto line = make<Alphabet>(0, 30 + 70.0 * static_cast<double>(i), options[i], true, false);
    line->isMenuItem = true;
    line->targetY = static_cast<double>(i);
    // The longest names are wider than the screen in our sprite font.
    line->set_maxWidth(Alphabet::menuLineRoom());
    grpTexts->add(line);
  }

  auto bar = make<flixel::FlxSprite>(0, FlxG::height - 42);
  bar->makeGraphic(FlxG::width, 42, flixel::util::FlxColor(0xFF000000u));
  bar->set_alpha(0.6);
  add(bar);

  directoryTxt = make<flixel::text::FlxText>(bar->get_x(), bar->get_y() + 4, FlxG::width, std::string(), 32);
  directoryTxt->setFormat(Paths::font("vcr.ttf"), 32, flixel::util::FlxColor(0xFFFFFFFFu), std::string("center"),
                          flixel::text::FlxTextBorderStyle::NONE);
  // Our font's line box is taller than the bar leaves below the text's
  // top: the line rises just enough to end at the screen's bottom edge.
  directoryTxt->set_y(std::min(directoryTxt->get_y(), FlxG::height - directoryTxt->get_height()));
  directoryTxt->scrollFactor->set(0, 0);
  add(directoryTxt);

  // The constructor put the no-folder entry at index 0, so the list is not empty here and real
  // folders start at 1; changeDirectory indexes it without a check of its own.
  for (const std::string& folder : Paths::getModDirectories()) directories.emplace_back(folder);
  // The folder the modder chose here wins over the one a song played since
  // (or the start-up) made current; one that no longer exists does not.
  // An empty folder matches the no-folder entry.
  std::string current = Paths::currentModDirectory;
  if (const std::optional<std::string> chosen = chosenDirectory()) {
    for (const auto& folder : directories)
      if (folder.value_or("") == *chosen) current = *chosen;
  }
  // Without a match curDirectory keeps its initial 0, the no-folder entry.
  for (size_t i = 0; i < directories.size(); ++i) {
    if (directories[i].value_or("") == current) {
      curDirectory = static_cast<int32_t>(i);
      break;
    }
  }
  // A change of 0 applies the index found above without recording it as the modder's choice.
  changeDirectory(0);
  changeSelection(0);

  if (FlxG::mouse) FlxG::mouse->set_visible(false);
  MusicBeatState::create();
}

void MasterEditorMenu::playScroll() {
  if (FlxG::sound) FlxG::sound->play(Value(Paths::sound("scrollMenu")), 0.4);
}

// Stepping past either end lands on the opposite end: with six entries, 5 + 1 gives 0 and 0 - 1
// gives 5. A larger overshoot lands there too, as this is no modulo.
void MasterEditorMenu::changeSelection(int32_t change) {
  playScroll();
  curSelected += change;
  const int32_t count = static_cast<int32_t>(options.size());
  if (curSelected < 0) curSelected = count - 1;
  if (curSelected >= count) curSelected = 0;
}

void MasterEditorMenu::changeDirectory(int32_t change) {
  playScroll();
  curDirectory += change;
  const int32_t count = static_cast<int32_t>(directories.size());
  if (curDirectory < 0) curDirectory = count - 1;
  if (curDirectory >= count) curDirectory = 0;

  // Runs before the folder is applied, since the assignment below must have the last word. The
  // no-folder entry assigns nothing, so for it the outcome of this call stands.
  WeekData::setDirectoryFromWeek(nullptr);
  const auto& chosen = directories[static_cast<size_t>(curDirectory)];
  std::string text;
  if (!chosen || chosen->empty()) {
    text = "< No Mod Directory Loaded >";
  } else {
    Paths::currentModDirectory = *chosen;
    text = "< Loaded Mod Directory: " + *chosen + " >";
  }
  // The lambda takes unsigned char because std::toupper is undefined for negative values, which
  // plain char can hold for bytes above 127 in a folder name.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  if (directoryTxt) directoryTxt->set_text(text);
  // Only a real move is stored. The call from create() passes 0, and storing that would turn a
  // folder made current by a song into a choice. The no-folder entry is stored as "", which
  // differs from having chosen nothing.
  if (change != 0) set_chosenDirectory(chosen.value_or(""));
}

std::optional<std::string> MasterEditorMenu::_chosen;
bool MasterEditorMenu::_chosenRead = false;

// The slot is read once and then served from _chosen. While the save data does not exist yet
// _chosenRead stays false, so a later call tries again. A stored value that is not a string counts
// as no choice.
std::optional<std::string> MasterEditorMenu::chosenDirectory() {
  if (!_chosenRead && FlxG::save && FlxG::save->data) {
    _chosenRead = true;
    const platform::rt::Value saved = FlxG::save->data->get(CHOSEN_MOD_KEY);
    if (saved.isString()) _chosen = saved.asString();
  }
  return _chosen;
}

// The memory copy is updated first and marked as read, so the choice holds for this run even when
// there is no save slot or the flush fails. nullopt removes the key instead of storing an empty
// text.
void MasterEditorMenu::set_chosenDirectory(const std::optional<std::string>& folder) {
  _chosen = folder;
  _chosenRead = true;
  if (!FlxG::save || !FlxG::save->data) return;
  if (folder) FlxG::save->data->set(CHOSEN_MOD_KEY, Value(*folder));
  else FlxG::save->data->remove(CHOSEN_MOD_KEY);
  if (!FlxG::save->flush()) RT_TRACE("The editors' mod folder could not be kept in the settings");
}

// An unknown class, one that cannot be created, a constructor that throws and an object that is
// not an FlxState all end in the placeholder, so the caller gets a screen to switch to in each
// case.
Ref<flixel::FlxState> MasterEditorMenu::screenByName(const std::string& className, const std::string& title,
                                                     std::vector<Value> args) {
  if (const auto* info = platform::rt::ClassRegistry::find(className); info && info->get_canCreate()) {
    try {
      auto made = platform::rt::Reflection::createInstance(className, args).cast<flixel::FlxState>();
      if (made) return made;
    } catch (const std::exception& e) {
      RT_TRACE("Could not open " + className + ": " + e.what());
    }
  }
  RT_TRACE("The " + title + " is not built yet");
  return make<EditorPlaceholderState>(title);
}

void MasterEditorMenu::openSelected() {
  const std::string& entry = options[static_cast<size_t>(curSelected)];
  // The cases go by position in `options`, so reordering that list means reordering these too.
  // Index 5, the chart editor, is served by default.
  switch (curSelected) {
    case 0:
      MusicBeatState::switchState(screenByName("editors.WeekEditorState", entry));
      break;
    case 1:
      MusicBeatState::switchState(screenByName("editors.MenuCharacterEditorState", entry));
      break;
    case 2:
      MusicBeatState::switchState(LoadingState::getNextState(screenByName("editors.DialogueEditorState", entry), false));
      break;
    case 3:
      MusicBeatState::switchState(
          LoadingState::getNextState(screenByName("editors.DialogueCharacterEditorState", entry), false));
      break;
    case 4:
      MusicBeatState::switchState(LoadingState::getNextState(
          screenByName("editors.CharacterEditorState", entry, {Value(Character::DEFAULT_CHARACTER), Value(false)}),
          false));
      break;
    default:
      MusicBeatState::switchState(LoadingState::getNextState(screenByName("editors.ChartingState", entry), false));
      break;
  }
  if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->set_volume(0);
  FreeplayState::destroyFreeplayVocals();
}

void MasterEditorMenu::update(double elapsed) {
  // Once _leaving is set, keys are ignored, so a second press cannot start another switch while
  // this one is under way. BACK is tested first and wins over ACCEPT in the same frame.
  if (Ref<Controls> c = get_controls(); c && !_leaving) {
    if (c->get_UI_UP_P()) changeSelection(-1);
    if (c->get_UI_DOWN_P()) changeSelection(1);
    if (c->get_UI_LEFT_P()) changeDirectory(-1);
    if (c->get_UI_RIGHT_P()) changeDirectory(1);
    if (c->get_BACK()) {
      _leaving = true;
      MusicBeatState::switchState(make<MainMenuState>());
    } else if (c->get_ACCEPT()) {
      _leaving = true;
      openSelected();
    }
  }
  if (grpTexts) {
    int32_t k = 0;
    for (const auto& line : grpTexts->members) {
      if (!line) continue;
      // Distance from the selected line: with curSelected 2 the six lines get -2, -1, 0, 1, 2, 3,
      // and the one at 0 is drawn opaque.
      line->targetY = k - curSelected;
      line->set_alpha(line->targetY == 0 ? 1 : 0.6);
      ++k;
    }
  }
  MusicBeatState::update(elapsed);
}

}  // namespace editors

RT_REFLECT(editors::MasterEditorMenu, "editors.MasterEditorMenu") {
  using T = editors::MasterEditorMenu;
  using platform::rt::Value;
  // Both arguments default to null, so the class can be created by name with none.
  c.constructor<platform::rt::Ref<T::TransitionData>, platform::rt::Ref<T::TransitionData>>({Value(), Value()});
  c.field("options", &T::options);
  c.field("grpTexts", &T::grpTexts);
  c.field("curSelected", &T::curSelected);
  c.field("curDirectory", &T::curDirectory);
  c.field("directoryTxt", &T::directoryTxt);
  c.method("changeSelection", &T::changeSelection, {Value(0)});
  c.method("changeDirectory", &T::changeDirectory, {Value(0)});
}
