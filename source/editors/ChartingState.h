#pragma once
// The chart editor. It edits the chart of PlayState::SONG in place (`_song`
// is that very record) and shows the shown section and a dimmed preview of
// the next one as a checkerboard grid: one event column and eight lane
// columns, a row per step, notes, sustain bars, event markers with labels
// and the two character heads above. The tab box on the right holds the
// "Song", "Section", "Note", "Events" and "Charting" pages; every widget
// event comes to getEvent. Saves go through the platform's save dialog, and
// the compact chart text is kept in the settings slot as the autosave.
//
// Chart records stay the parsed tree: a note is [time, lane, sustain, type],
// an event group [time, [[name, value 1, value 2], ...]]. A missing element
// reads as none and none as a number counts as 0. Times stay doubles from the
// parse to the drawn Note, because drawn notes find their records again by
// an exact time match.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FlxUIDropDownMenuCustom.h"
#include "HealthIcon.h"
#include "MusicBeatState.h"
#include "QuitGuard.h"
#include "Note.h"
#include "StrumNote.h"
#include "AttachedSprite.h"
#include "editors/AttachedFlxText.h"
#include "editors/ChartNoteCache.h"
#include "editors/ChartUndoHistory.h"
#include "editors/ChartWaveformSprite.h"
#include "engine/core/FlxObject.h"
#include "engine/core/FlxTypedGroup.h"
#include "engine/ui/FlxButton.h"
#include "engine/system/FlxSound.h"
#include "engine/text/FlxText.h"
#include "platform/display/FileReference.h"
#include "platform/media/AudioBuffer.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/WeakRef.h"
#include "platform/ui/kit/FlxUICheckBox.h"
#include "platform/ui/kit/FlxUIInputText.h"
#include "platform/ui/kit/FlxUINumericStepper.h"
#include "platform/ui/kit/FlxUITabMenu.h"

namespace editors {

class ChartingState : public MusicBeatState, public QuitGuard::Holder {
  RT_DECLARE_CLASS(ChartingState, MusicBeatState)
 public:
  using InputText = platform::rt::Ref<flixel::addons::ui::FlxUIInputText>;
  using Stepper = platform::rt::Ref<flixel::addons::ui::FlxUINumericStepper>;
  using CheckBox = platform::rt::Ref<flixel::addons::ui::FlxUICheckBox>;
  using DropDown = platform::rt::Ref<FlxUIDropDownMenuCustom>;
  using SpriteGroup = flixel::group::FlxTypedGroup<flixel::FlxSprite>;
  using NoteGroup = flixel::group::FlxTypedGroup<Note>;
  using LabelGroup = flixel::group::FlxTypedGroup<AttachedFlxText>;

  static constexpr int32_t GRID_SIZE = 40;
  static int32_t curSection;
  static int32_t curQuant;
  static bool vortex;
  static std::string lastSong;
  static std::vector<std::string> noteTypeList;
  // The help under the tab box, 19 lines.
  static const char* const HELP_TEXT;
  // The built-in events offered by the Events page: [name, description].
  static const std::vector<std::pair<std::string, std::string>>& builtInEvents();
  // Undo steps kept at most; older ones are dropped.
  static constexpr size_t UNDO_LIMIT = ChartUndoHistory::LIMIT;

  explicit ChartingState(platform::rt::Ref<TransitionData> transIn = nullptr,
                         platform::rt::Ref<TransitionData> transOut = nullptr);
  void create() override;
  void update(double elapsed) override;
  void getEvent(const std::string& id, const platform::rt::Ref<platform::rt::Object>& sender,
                const platform::rt::Value& data, const platform::rt::Ref<platform::rt::Array>& params) override;
  void destroy() override;

  // -- Grid and time ---------------------------------------------------------------
  double getYfromStrum(double strumTime, bool applyZoom = true) const;
  double getStrumTime(double yPos, bool applyZoom = true) const;
  double sectionStartTime(int32_t sectionOffset = 0) const;
  int32_t recalculateSteps(double extraTime = 0);
  void changeSection(int32_t sec = 0, bool updateMusic = true);
  void resetSection(bool songBeginning = false);
  void reloadGridLayer();
  void updateGrid();
  platform::rt::Ref<Note> setupNoteData(const platform::rt::Value& record, bool isNextSection);
  platform::rt::Ref<flixel::FlxSprite> setupSusNote(const platform::rt::Ref<Note>& note);
  void updateHeads();
  void updateZoom();
  double zoomFactor() const;

  // -- Note editing ----------------------------------------------------------------
  void addNote(std::optional<double> strum = std::nullopt, std::optional<int32_t> data = std::nullopt,
               std::optional<int32_t> type = std::nullopt);
  void deleteNote(const platform::rt::Ref<Note>& note);
  void selectNote(const platform::rt::Ref<Note>& note);
  void doANoteThing(double cs, int32_t d, int32_t style);
  void changeNoteSustain(double value);
  // Each step holds the chart's sections and events as they were before an edit.
  void undo();
  void redo();
  void addSection(int32_t lengthInSteps = 16);
  void clearSong();
  void updateNoteUI();
  void updateSectionUI();
  void setAllLabelsOffset(const platform::rt::Ref<flixel::ui::FlxButton>& button, double x, double y);
  // Remembers the chart before an edit (clears the redo steps).
  void recordUndo();

  // -- Song page and files ---------------------------------------------------------
  void addSongUI();
  void addSectionUI();
  void addNoteUI();
  void addEventsUI();
  void addChartingUI();
  void changeEventSelected(int32_t change = 0);
  static std::string getEventName(const platform::rt::Value& names);
  // The chart file's text: pretty, one tab per level.
  std::string chartText();
  std::string eventsText();
  // The autosave's text: compact.
  std::string autosaveText() const;
  void saveLevel();
  void saveEvents();
  // Where the game reads the chart's files inside the mod chosen in the
  // editors menu ("" without one): "mods/<mod>/data/<song>/".
  std::string chartSaveFolder() const;
  // False (with the error shown) when the save slot could not be written.
  bool autosaveSong();
  // Where the autosave is and how to get it back.
  static std::string autosaveNotice();
  // False (traced) when the chart cannot be found or read; the editor stays.
  // A chart with unsaved edits is replaced only after the question.
  bool loadJson(const std::string& song);
  // Lists the chart autosaves kept (false, said on screen, when none is).
  bool loadAutosave();
  // Opens the recovery with that id in the editor, which goes on writing it.
  bool loadAutosave(const std::string& id);
  // Forgets the recovery with that id.
  bool dismissAutosave(const std::string& id);
  bool loadEvents();
  void reloadAudio();
  void clearEvents();
  std::string loadHealthIconFromCharacter(const std::string& character) const;
  static int32_t sortByTime(const platform::rt::Value& a, const platform::rt::Value& b);
  void onSaveComplete(platform::rt::Value event);
  void onSaveCancel(platform::rt::Value event);
  void onSaveError(platform::rt::Value event);
  // The lists the Song page offers, in order.
  static std::vector<std::string> listCharacters();
  static std::vector<std::string> listStages();
  // A name from a chart or a list file that may stand in a path: no
  // separators, no "..", not empty.
  static bool isSafeName(const std::string& name);

  // -- Autosave and replacing the chart -------------------------------------------
  // Seconds between the autosave's looks at the chart while the editor runs.
  static constexpr double AUTOSAVE_INTERVAL = 3;
  // The chart that holds edits no chart file has; it outlives the editor,
  // which reopens on the same chart after a test play or song play.
  static platform::rt::WeakRef<platform::rt::Record> editedChart;
  // The chart whose recovery `autosaveId` names: reopening the editor on it
  // (after a test play or song play) goes on writing the same recovery; any
  // other chart, a new blank one included, gets one of its own.
  static platform::rt::WeakRef<platform::rt::Record> autosaveChart;
  static std::string autosaveId;
  // The recoveries kept were told on screen once this run.
  static bool toldAutosaves;
  // The recovery this editor writes ("" before its first write).
  std::string ownAutosaveId() const;
  // Whether the chart holds edits its file lacks.
  bool chartEdited();
  // Puts the chart into the autosave when it changed since the last one:
  // the text is made now, the file written on the store's writing thread.
  void autosaveIfChanged();
  // Runs `replace` at once when the chart holds no unsaved edit; else asks
  // "Leave without saving?" first (Save saves the chart, then replaces it).
  // True while asking.
  bool replaceChartOrAsk(std::function<void()> replace);
  // A quit keeps the chart in the autosave (written before the game ends).
  bool beforeQuit(bool canAsk) override;

  // -- Leaving ---------------------------------------------------------------------
  // Escape's test play from `startTime` ms. Until the in-editor test play is
  // part of the game the editor stays, with a message.
  void startTestPlay(double startTime);

  // -- Section page ----------------------------------------------------------------
  void copySection();
  void pasteSection();
  void clearSection();
  void swapSection();
  void copyLastSection(int32_t offset);

  // -- Note and Events pages -------------------------------------------------------
  void pickNoteType(const std::string& id);
  void pickEvent(const std::string& id);
  void addEventToGroup();
  void removeCurrentEvent();
  // [name, path] of the files with `extension` in the mods' `folder`
  // ("custom_events" and the like): the shared folder first, then the current
  // mod's, each sorted by name, each name once; `skip` (a whole file name) is
  // no entry.
  static std::vector<std::pair<std::string, std::string>> customFileNames(const std::string& folder, const std::string& extension,
                                                  const std::string& skip = "");

  // -- Charting page (audio) -------------------------------------------------------
  void loadAudioBuffer();
  void loadSong();
  void generateSong();
  // Where the instrumental was looked for, for the message when it is missing.
  std::string instPlaces() const;
  void onSongComplete();
  void updateWaveform();
  // Decoded tracks for the waveform: 0 the instrumental, 1 the vocals.
  platform::rt::Ref<platform::media::AudioBuffer> audioBuffers[2];

  // -- Chart access ----------------------------------------------------------------
  platform::rt::Ref<platform::rt::Array> sections() const;
  platform::rt::Ref<platform::rt::Record> sectionAt(int32_t index) const;
  platform::rt::Ref<platform::rt::Array> sectionNotes(int32_t index) const;
  platform::rt::Ref<platform::rt::Array> events() const;

  // Chart and editing state.
  platform::rt::Value _song;
  std::string currentSongName;
  // A new chart made when the editor opens without one has no audio to look
  // for until its song is named and the audio reloaded.
  bool blankChart = false;
  double tempBpm = 0;
  platform::rt::Ref<platform::rt::Array> curSelectedNote;
  int32_t curEventSelected = 0;
  int32_t currentType = 0;
  std::map<std::string, int32_t> noteTypeMap;
  std::map<int32_t, std::string> noteTypeIntMap;
  std::vector<std::pair<std::string, std::string>> eventStuff;
  int32_t sectionToCopy = 0;
  platform::rt::Ref<platform::rt::Array> notesCopied;
  // The undo and redo steps; the names below are its own.
  ChartUndoHistory history;
  std::vector<std::string>& undos = history.undos;
  std::vector<std::string>& redos = history.redos;
  int32_t& curUndoIndex = history.curUndoIndex;
  int32_t& curRedoIndex = history.curRedoIndex;
  platform::rt::Ref<platform::display::FileReference> _file;
  // The autosave: time since its last look, and the chart text it holds
  // (the chart as opened, until the first change).
  double _autosaveClock = 0;
  std::string _autosavedText;
  // The chart as opened or last saved to its file.
  std::string _savedText;
  // Runs once the chart's next save completes (the question's Save).
  std::function<void()> _afterChartSave;
  bool _savingChart = false;

  // View, grid and time.
  platform::rt::Ref<flixel::FlxSprite> gridBG;
  platform::rt::Ref<SpriteGroup> gridLayer;
  int32_t gridMult = 2;
  std::vector<double> zoomList{0.5, 1, 2, 4, 8, 12, 16, 24};
  int32_t curZoom = 1;
  std::vector<double> quants{4, 2, 4.0 / 3.0, 1, 0.5};
  int32_t CAM_OFFSET = 360;
  platform::rt::Ref<flixel::FlxObject> camPos;
  platform::rt::Ref<flixel::FlxSprite> strumLine;
  platform::rt::Ref<AttachedSprite> quant;
  platform::rt::Ref<flixel::group::FlxTypedGroup<StrumNote>> strumLineNotes;
  platform::rt::Ref<flixel::FlxSprite> dummyArrow;
  platform::rt::Ref<HealthIcon> leftIcon, rightIcon;
  platform::rt::Ref<flixel::FlxSprite> eventIcon;
  platform::rt::Ref<NoteGroup> curRenderedNotes;
  platform::rt::Ref<SpriteGroup> curRenderedSustains;
  platform::rt::Ref<LabelGroup> curRenderedNoteType;
  platform::rt::Ref<NoteGroup> nextRenderedNotes;
  platform::rt::Ref<SpriteGroup> nextRenderedSustains;
  platform::rt::Ref<flixel::text::FlxText> bpmTxt, zoomTxt;
  std::string text;
  std::vector<platform::rt::Ref<flixel::text::FlxText>> helpLines;
  platform::rt::Ref<ChartWaveformSprite> waveformSprite;
  bool waveformPrinted = true;
  // The layers of the grid besides the checkerboard (tests read them).
  platform::rt::Ref<flixel::FlxSprite> gridCover, laneSeparator, eventSeparator;
  std::vector<platform::rt::Ref<flixel::FlxSprite>> beatLines;

  // Audio and timing.
  platform::rt::Ref<flixel::system::FlxSound> vocals;
  double lastConductorPos = 0;
  double colorSine = 0;
  // Hit ticks and metronome ticks played so far, and the last tick's sound.
  int32_t tickCount = 0, metronomeCount = 0;
  std::string lastTickSound;

  // Widgets.
  platform::rt::Ref<flixel::addons::ui::FlxUITabMenu> UI_box;
  InputText UI_songTitle, noteSkinInputText, noteSplashesInputText;
  DropDown stageDropDown;
  CheckBox check_voices;
  Stepper stepperBPM, stepperSpeed;
  DropDown player1DropDown, gfVersionDropDown, player2DropDown;
  Stepper stepperLength, stepperSectionBPM;
  CheckBox check_mustHitSection, check_gfSection, check_changeBPM, check_altAnim;
  Stepper stepperSusLength;
  InputText strumTimeInputText;
  DropDown noteTypeDropDown;
  DropDown eventDropDown;
  platform::rt::Ref<flixel::text::FlxText> descText, selectedEventText;
  InputText value1InputText, value2InputText;
  CheckBox check_mute_inst, check_vortex, playSoundBf, playSoundDad, metronome, disableAutoScrolling,
      waveformEnabled, waveformUseInstrumental, check_mute_vocals;
  Stepper metronomeStepper, metronomeOffsetStepper, instVolume, voicesVolume;
  Stepper sectionOffsetStepper;

  std::vector<InputText> blockPressWhileTypingOn;
  std::vector<Stepper> blockPressWhileTypingOnStepper;
  std::vector<DropDown> blockPressWhileScrolling;

  // The names the Song page's drop-downs offer.
  std::vector<std::string> characterList, stageList;
  // The last message of a failed file operation ("" when none); also traced.
  std::string lastFileMessage;
  // How many times the grid's sprites were built (opening builds them once).
  int32_t gridBuilds = 0;

 private:
  bool _deferGrid = false;
  // Frames run so far (spare notes serve from the frame after they were let go).
  int64_t _frameCount = 0;
  ChartNoteCache _drawnNotes;
  std::vector<platform::rt::Value> _gridRecords;
  std::string _infoText;
  // A section's note from what was drawn before when it still fits, else made.
  platform::rt::Ref<Note> drawnNote(const platform::rt::Value& record, bool isNextSection);
  platform::rt::Ref<flixel::FlxSprite> drawnBar(const platform::rt::Ref<platform::rt::Array>& record,
                                                const platform::rt::Ref<Note>& note);
  // Where a record's note goes on the grid (or on the preview below it).
  void placeNote(Note& note, const platform::rt::Ref<platform::rt::Array>& record, bool isNextSection);
  int32_t sustainBarHeight(const Note& note) const;
  // A number for a type becomes its name; an empty type goes.
  void normalizeNoteType(const platform::rt::Ref<platform::rt::Array>& record) const;
  void listenSave(bool on);
  void startSave(const std::string& data, const std::string& suggestedName);
  void endSave();
  void showFileMessage(const std::string& message);
  // Puts the chart's text into its own recovery (not yet flushed); false, said, when it cannot.
  bool storeAutosave(const std::string& text);
  // The difficulty the chart is edited as ("Normal", "Hard", ...).
  static std::string difficultyName();
  // Chooses the difficulty named, adding it to the list when it is missing.
  static void useDifficulty(const std::string& name);
  void tellKeptAutosaves();
  void moveSelectedTime(double time);
  void restoreChart(const std::string& snapshot);
  std::string chartSnapshot() const;
  void sortEvents();
  void rebuildTempoMap();
  platform::rt::Ref<platform::rt::Array> chartLaneRecord(const platform::rt::Ref<Note>& note, bool skipSelected) const;
  int32_t chartLaneOf(const Note& note) const;
  platform::rt::Ref<AttachedFlxText> makeLabel(double fieldWidth, int32_t size, const std::string& content,
                                               const std::string& alignment, flixel::text::FlxTextBorderStyle border);
  DropDown makeCharacterDropDown(double x, double y, const char* member);
  void applyStageDirectory();
  // The frame update's steps.
  bool musicBounds();
  void placeStrumLine();
  void followSections();
  void mouseEditing();
  bool inputBlocked();
  // False when the frame ends at once (Backspace).
  bool keyboardEditing(double elapsed);
  // D / Right: the section `step` on; past the last one, new sections are
  // made up to it unless it would start after the song's audio ends (said).
  void nextSection(int32_t step);
  void vortexKeys();
  void playbackPass(double elapsed);
  void metronomeTick();
  bool insideGrid(double x, double y) const;
  void appendEventWindow(int32_t sectionOffset, double shift, bool fromBuffer);
  void setPreference(const char* key, bool value);
  // A page's caption: the kit's small text, outlined so it reads on the light box.
  static platform::rt::Ref<flixel::text::FlxText> caption(double x, double y, const std::string& content);
  bool preference(const char* key) const;
};

}  // namespace editors
