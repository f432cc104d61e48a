/*
 * Builds one list of rows from the mod folders' files, the shared file and the built-in table,
 * then creates a line for each row and an icon for each selectable one. The row index ties
 * everything together: creditsStuff, the members of grpOptions and curSelected all count headings
 * and spacers too. create() must fill creditsStuff before it makes the lines, and the first
 * selectable line becomes the selection. From then on update() turns key presses into
 * changeSelection, which moves the highlight, tint and description, or into opening a link.
 */
#include "CreditsState.h"

#include <algorithm>

#include "ClientPrefs.h"
#include "CoolUtil.h"
#include "DiscordClient.h"
#include "MainMenuState.h"
#include "Paths.h"
#include "engine/core/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/text/FlxTextBorderStyle.h"
#include "engine/tweens/misc/ColorTween.h"
#include "engine/util/FlxAxes.h"
#include "engine/util/FlxColor.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Trace.h"

using flixel::FlxG;
using flixel::util::FlxAxes;
using flixel::util::FlxColor;
using platform::rt::make;
using platform::rt::Ref;
using platform::rt::Value;

namespace credits_state {

// Positions of the fields in a Row. Rows can be shorter than this, so a size check has to come
// before reading anything past kName.
constexpr size_t kName = 0, kIcon = 1, kDescription = 2, kLink = 3, kColor = 4, kModFolder = 5;

void playSound(const char* name, double volume) {
  if (FlxG::sound) FlxG::sound->play(Value(Paths::sound(name)), volume);
}

// Keeps empty parts, so n separators give n + 1 parts and later fields hold their positions:
// "a::::b" split at "::" gives "a", "", "b". Even an empty text gives one part, which is why each
// parsed row has a name. The separator must not be empty, or the search would never advance.
std::vector<std::string> splitAll(const std::string& text, const std::string& by) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t at; (at = text.find(by, from)) != std::string::npos; from = at + by.size())
    parts.push_back(text.substr(from, at - from));
  parts.push_back(text.substr(from));
  return parts;
}

// Continues behind the inserted text, so a replacement that contains the searched text is not
// replaced again.
std::string replaceAll(std::string text, const std::string& what, const std::string& with) {
  for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size())
    text.replace(at, what.size(), with);
  return text;
}

// Rejects the empty text as well, which std::stoul would answer with an exception. It also shuts
// out the signs and leading spaces that std::stoul accepts.
bool allHex(const std::string& digits) {
  return !digits.empty() && std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isxdigit(c); });
}

bool isWebAddress(const std::string& link) {
  // Eight characters are enough for the longer of the two prefixes. Only this copy is lowered, so
  // the link itself keeps its case.
  std::string head = link.substr(0, 8);
  std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
  return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

}  // namespace credits_state

CreditsState::CreditsState() = default;

const std::vector<CreditsState::Row>& CreditsState::builtInRows() {
  // Built on the first call and shared afterwards. Rows with one text are headings or spacers. The
  // others stop at the colour, so they have no mod folder, and their empty link field opens
  // nothing.
  static const std::vector<Row> rows = {
      {""},
      {"Drumvale Team"},
      {"Game Director", "team", "Direction, charts and the overall design", "", "C14B4B"},
      {"Lead Artist", "team", "Characters, stages and menu art", "", "E0A040"},
      {""},
      {""},
      {"Veltrum Engine Team"},
      {"Engine Lead", "team", "Engine core, drawing and sound", "", "3A9BEF"},
      {"Gameplay Programmer", "team", "Song play, judgements and scoring", "", "5A7BE0"},
      {"Tools Programmer", "team", "Editors and the content generator", "", "8A5AE0"},
      {""},
      {"Engine Contributors"},
      {"Scripting Contributor", "contributor", "Lua functions for songs and mods", "", "3FCB5A"},
      {"Input Contributor", "contributor", "Controllers and key bindings", "", "2FA88A"},
      {"Audio Contributor", "contributor", "Music streaming and sound effects", "", "4FB0C6"},
      {"Interface Contributor", "contributor", "Options pages and menus", "", "9ACD32"},
      {"Testing Contributor", "contributor", "Tests and benchmarks", "", "D0C040"},
      {"Documentation Contributor", "contributor", "Guides for players and modders", "", "C08040"},
      {""},
      {""},
      {"Made By Our Generator"},
      {"Songs and Charts", "team", "Every song and chart, composed by our generator", "", "7A5AA0"},
      {"Characters and Stages", "team", "Characters, stages and menus, drawn by our generator", "", "D05A8A"},
      {"Sounds and Video", "team", "Menu sounds and the intro video, made by our generator", "", "E07A5A"},
      {"DejaVu Fonts", "team", "The two text fonts, from Debian's fonts-dejavu-core", "", "5A9AD0"},
  };
  return rows;
}

std::vector<CreditsState::Row> CreditsState::parseCredits(const std::string& text, const std::string& modFolder,
                                                         const std::vector<std::string>& modFolders) {
  std::vector<Row> rows;
  // A text ending in a line feed yields a last empty line, which becomes a spacer in addition to
  // the one appended after the loop.
  for (std::string line : credits_state::splitAll(text, "\n")) {
    // Files saved with CRLF line ends: the CR is not part of the last field.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Written "\n" pairs become real line breaks only after the text has been cut into lines, so
    // they stay inside their field and do not start a new row.
    Row row = credits_state::splitAll(credits_state::replaceAll(line, "\\n", "\n"), "::");
    if (row.size() >= 5) row.push_back(modFolder);
    // More than six fields after the append means the line brought its own sixth. A five-field
    // line now has exactly six, with modFolder in kModFolder. A six-field line has seven, and its
    // own folder name is kept only if it is in the list.
    if (row.size() > 6 && std::find(modFolders.begin(), modFolders.end(), row[credits_state::kModFolder]) ==
                              modFolders.end()) {
      // An empty folder field is filled in without a trace.
      if (!row[credits_state::kModFolder].empty())
        RT_TRACE("Credits row \"" + row[0] + "\": \"" + row[credits_state::kModFolder] +
                 "\" is not a mod folder; its icon is looked up as the file's own");
      row[credits_state::kModFolder] = modFolder;
    }
    rows.push_back(std::move(row));
  }
  rows.push_back({""});
  return rows;
}

// "FF0000" gives 0xFFFF0000, while "0x80FF0000" is taken with its own alpha. "0xFF0000" therefore
// gives 0x00FF0000, with alpha 0, because nothing is added to the "0x" form.
uint32_t CreditsState::colorOf(const Row& row) {
  if (row.size() <= credits_state::kColor) return DEFAULT_COLOR;
  const std::string& field = row[credits_state::kColor];
  if (field.rfind("0x", 0) == 0) {
    const std::string digits = field.substr(2);
    // At most eight digits keeps the value within 32 bits.
    if (digits.size() <= 8 && credits_state::allHex(digits))
      return static_cast<uint32_t>(std::stoul(digits, nullptr, 16));
    return DEFAULT_COLOR;
  }
  if (field.size() == 6 && credits_state::allHex(field))
    return 0xFF000000u | static_cast<uint32_t>(std::stoul(field, nullptr, 16));
  return DEFAULT_COLOR;
}

// Appends to creditsStuff, so the order of the calls is the order on screen. A missing or
// unreadable file adds nothing, not even a spacer.
void CreditsState::readCreditsFile(const std::string& path, const std::string& modFolder,
                                   const std::vector<std::string>& modFolders) {
  if (!Paths::existsOnDisk(path)) return;
  std::optional<std::string> text = Paths::readDisk(path);
  if (!text) return;
  for (Row& row : parseCredits(*text, modFolder, modFolders)) creditsStuff.push_back(std::move(row));
}

// Must be called once per row in rising order, because changeSelection takes a line's place in
// grpOptions as its row index.
void CreditsState::addRowLine(int32_t index) {
  const Row& row = creditsStuff[static_cast<size_t>(index)];
  const bool heading = unselectableCheck(index);
  auto line = make<Alphabet>(0, 70 * index, row[credits_state::kName], heading, false);
  line->isMenuItem = true;
  line->screenCenter(FlxAxes::X);
  // 70 up from the menu rule's slot, and LIST_RAISE more so that the second
  // row below the selection ends above the description line.
  line->yAdd -= 70 + LIST_RAISE;
  if (!heading) line->set_x(line->x - 70);
  // Taken after the centring and the shift, so that it holds the final column.
  line->forceX = line->x;
  // Counts from the top of the list for now; changeSelection makes it relative to the selected
  // row.
  line->targetY = index;
  grpOptions->add(line);
  if (heading) return;

  // The icon's image is looked up in the current mod directory while the sprite is being made, so
  // the directory is set just before and cleared right after. Without the clearing, later rows
  // that have no folder of their own would search in this one.
  if (row.size() > credits_state::kModFolder) Paths::currentModDirectory = row[credits_state::kModFolder];
  auto icon = make<AttachedSprite>(std::string("credits/") + row[credits_state::kIcon]);
  icon->xAdd = line->get_width() + 10;
  icon->sprTracker = line;
  iconArray.push_back(icon);
  add(icon);
  Paths::currentModDirectory = "";
  // Only the first selectable row finds -1 here, so it becomes the opening selection.
  if (curSelected == -1) curSelected = index;
}

void CreditsState::create() {
  DiscordClient::changePresence("In the Menus", std::nullopt);

  bg = make<flixel::FlxSprite>();
  bg->loadGraphic(Paths::image("menuDesat"));
  add(bg);
  bg->scale->set(scaleRatio, scaleRatio);
  bg->screenCenter();

  grpOptions = make<flixel::group::FlxTypedGroup<Alphabet>>();
  add(grpOptions);

  // The same list decides which files are read and which folder names a row may give.
  const std::vector<std::string> modFolders = Paths::getModDirectories();
  for (const std::string& folder : modFolders)
    readCreditsFile(Paths::mods(folder + "/" + CREDITS_FILE), folder, modFolders);
  // With "" as its folder, a row of the shared file that names no known folder gets its icon with
  // no mod directory set.
  readCreditsFile(Paths::mods(CREDITS_FILE), "", modFolders);
  for (const Row& row : builtInRows()) creditsStuff.push_back(row);

  for (int32_t i = 0; i < rowCount(); ++i) addRowLine(i);

  descText = make<flixel::text::FlxText>(50, 600, 1180, std::string(), 32);
  descText->setFormat(Paths::font("vcr.ttf"), 32, FlxColor(0xFFFFFFFFu), std::string("center"),
                      flixel::text::FlxTextBorderStyle::OUTLINE, FlxColor(0xFF000000u));
  descText->scrollFactor->set(0, 0);
  descText->set_borderSize(2.4);
  add(descText);

  // The tint is set directly, so the screen opens in the first entry's colour. This needs
  // curSelected, which the addRowLine calls have set by now.
  bg->set_color(FlxColor(getCurrentBGColor()));
  intendedColor = bg->get_color();
  // A step of 0 keeps the selection but fills in the line offsets, the dimming and the
  // description.
  changeSelection(0);
  MusicBeatState::create();
}

// Indexes outside the list count as unselectable, so callers may pass any number.
bool CreditsState::unselectableCheck(int32_t num) const {
  if (num < 0 || num >= rowCount()) return true;
  return creditsStuff[static_cast<size_t>(num)].size() < 2;
}

int32_t CreditsState::getCurrentBGColor() const {
  if (curSelected < 0 || curSelected >= rowCount()) return static_cast<int32_t>(DEFAULT_COLOR);
  return static_cast<int32_t>(colorOf(creditsStuff[static_cast<size_t>(curSelected)]));
}

void CreditsState::changeSelection(int32_t change) {
  credits_state::playSound("scrollMenu", 0.4);
  // Without a single entry there is nothing to move to.
  if (curSelected < 0) return;
  // Steps over headings and wraps at both ends. With only the 25 built-in rows, going up from row
  // 2 passes 1 and 0, turns -1 into 24 and stops there. The loop ends for steps of 1 or -1 because
  // at least one entry exists, and for 0 because the current row is one.
  do {
    curSelected += change;
    if (curSelected < 0) curSelected = rowCount() - 1;
    if (curSelected >= rowCount()) curSelected = 0;
  } while (unselectableCheck(curSelected));

  const int32_t newColor = getCurrentBGColor();
  // Compares with the colour being faded to, not the one showing, so moving between rows of equal
  // colour leaves a running fade alone. Otherwise the old fade is cancelled, as two would both
  // write to bg, and the new one starts from the colour now showing.
  if (newColor != intendedColor) {
    if (colorTween) colorTween->cancel();
    intendedColor = newColor;
    // The screen holds the tween and the tween holds this callback, so a strong reference would
    // form a cycle that keeps the screen alive.
    auto weak = platform::rt::WeakRef<CreditsState>(this);
    colorTween = flixel::tweens::FlxTween::color(
        bg, 1, bg->get_color().bits(), static_cast<uint32_t>(intendedColor),
        platform::rt::Record::of({{"onComplete", platform::rt::Callable::from([weak](Value) {
                                     if (auto screen = weak.lock()) screen->colorTween = nullptr;
                                   })}}));
  }

  int32_t k = 0;
  // Headings get their offset too, or they would not scroll with the list, but their alpha is left
  // alone. With row 4 selected, row 2 gets -2.
  for (const Ref<Alphabet>& line : grpOptions->members) {
    const int32_t row = k++;
    line->targetY = row - curSelected;
    if (unselectableCheck(row)) continue;
    line->set_alpha(line->targetY == 0 ? 1 : 0.6);
  }
  const Row& selected = creditsStuff[static_cast<size_t>(curSelected)];
  // Set before the position, which depends on the height of the wrapped text.
  descText->set_text(selected.size() > credits_state::kDescription ? selected[credits_state::kDescription] : "");
  // Its last line sits at the bottom of the screen, under the list.
  descText->set_y(FlxG::height - DESCRIPTION_MARGIN - descText->get_height());
}

void CreditsState::openSelectedLink() const {
  if (curSelected < 0) return;
  const Row& row = creditsStuff[static_cast<size_t>(curSelected)];
  if (row.size() <= credits_state::kLink || row[credits_state::kLink].empty()) return;
  const std::string& link = row[credits_state::kLink];
  // Links come from downloaded files: nothing but a web address is opened.
  if (!credits_state::isWebAddress(link)) {
    RT_TRACE("Credits link \"" + link + "\" is not an http or https address: not opened");
    return;
  }
  CoolUtil::browserLoad(link);
}

void CreditsState::update(double elapsed) {
  auto music = FlxG::sound ? FlxG::sound->music : nullptr;
  // Raises quiet music by 0.5 per second until it reaches 0.7, so from silence this takes about
  // 1.4 seconds.
  if (music && music->get_volume() < 0.7) music->set_volume(music->get_volume() + 0.5 * FlxG::elapsed);
  if (Ref<Controls> c = get_controls()) {
    if (c->get_UI_UP_P()) changeSelection(-1);
    if (c->get_UI_DOWN_P()) changeSelection(1);
    if (c->get_BACK()) {
      // Stops the fade before the switch, so it does not go on tinting a screen that is being
      // left.
      if (colorTween) colorTween->cancel();
      credits_state::playSound("cancelMenu", 1);
      MusicBeatState::switchState(make<MainMenuState>());
    }
    if (c->get_ACCEPT()) openSelectedLink();
  }
  MusicBeatState::update(elapsed);
}

// changeSelection must not run after this, since it uses grpOptions, bg and descText without a
// null check.
void CreditsState::destroy() {
  grpOptions = nullptr;
  iconArray.clear();
  bg = nullptr;
  descText = nullptr;
  colorTween = nullptr;
  MusicBeatState::destroy();
}

RT_REFLECT(CreditsState, "CreditsState") {
  using T = CreditsState;
  c.constructor<>();
  c.field("curSelected", &T::curSelected);
  c.field("grpOptions", &T::grpOptions);
  c.field("iconArray", &T::iconArray);
  c.field("creditsStuff", &T::creditsStuff);
  c.field("bg", &T::bg);
  c.field("descText", &T::descText);
  c.field("intendedColor", &T::intendedColor);
  c.field("colorTween", &T::colorTween);
  // The default of 0 repeats the one in the header, so a call without an argument refreshes the
  // current selection.
  c.method("changeSelection", &T::changeSelection, {0});
  c.method("getCurrentBGColor", &T::getCurrentBGColor);
  c.method("unselectableCheck", &T::unselectableCheck);
}
