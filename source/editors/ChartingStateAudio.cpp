// The chart editor's Charting page and its song audio: the two tracks for
// playback, their decoded samples, and the waveform over the lanes.
#include <algorithm>
#include <cmath>
#include <functional>

#include "Conductor.h"
#include "Paths.h"
#include "Song.h"
#include "editors/ChartRecords.h"
#include "editors/ChartWaveform.h"
#include "editors/ChartingState.h"
#include "engine/core/FlxG.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/util/FlxSave.h"
#include "platform/assets/Assets.h"
#include "platform/media/Sound.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/kit/FlxUI.h"

namespace editors {

using flixel::FlxG;
using flixel::addons::ui::FlxUI;
using flixel::addons::ui::FlxUICheckBox;
using flixel::addons::ui::FlxUINumericStepper;
using flixel::text::FlxText;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;

// Builds the page whose checkboxes and steppers act on the song's two tracks, loads those tracks,
// and draws one of them as a waveform. Kept settings go through preference and setPreference into
// the save's record; with no save they read false and writes are dropped. loadSong makes the vocal
// track, then calls generateSong for the instrumental, which hands the end of playback to
// onSongComplete. The waveform takes its own path: loadAudioBuffer fills audioBuffers and
// updateWaveform reads them, so a drawing needs the buffers loaded first.
bool ChartingState::preference(const char* key) const {
  Ref<Record> data = FlxG::save ? FlxG::save->data : nullptr;
  return data && data->get(key).truthy();
}

void ChartingState::setPreference(const char* key, bool value) {
  if (Ref<Record> data = FlxG::save ? FlxG::save->data : nullptr) data->set(key, Value(value));
}

void ChartingState::addChartingUI() {
  auto page = make<FlxUI>(Value(), UI_box);
  page->name = "Charting";
  // Absent preferences read as false, and are kept in the slot as false.
  for (const char* key : {"chart_waveform", "chart_vortex", "chart_playSoundBf", "chart_playSoundDad",
                          "chart_metronome", "chart_noAutoScroll"})
    setPreference(key, preference(key));

  // A null key makes a checkbox that is not kept: it starts unchecked whenever the page is built
  // and only runs its own action. The key pointer is held by the callback, so it must outlive the
  // widget, as the string literals passed here do.
  const auto box = [this](double x, double y, const char* label, int32_t labelWidth, const char* key,
                          std::function<void()> then = nullptr) {
    auto check = make<FlxUICheckBox>(x, y, std::nullopt, std::nullopt, label, labelWidth);
    if (key) check->set_checked(preference(key));
    // The callback gets a plain pointer because the checkbox owns the callback; a Ref to itself in
    // there would be a cycle that keeps the widget alive.
    FlxUICheckBox* self = check.get();
    check->callback = Callable::from([this, self, key, then]() {
      // Stored before the extra action runs, since that action may read the setting back, as the
      // vortex checkbox does.
      if (key) setPreference(key, self->get_checked());
      if (then) then();
    });
    return check;
  };
  metronome = box(10, 15, "Metronome Enabled", 100, "chart_metronome");
  disableAutoScrolling = box(metronome->get_x() + 120, metronome->get_y(), "Disable Autoscroll (Not Recommended)", 120,
                             "chart_noAutoScroll");
  metronomeStepper = make<FlxUINumericStepper>(15, 55, 5, Song::numberOf(_song, "bpm"), 1, 1500, 1);
  metronomeOffsetStepper = make<FlxUINumericStepper>(metronomeStepper->get_x() + 100, metronomeStepper->get_y(), 25, 0,
                                                     0, 1000, 1);
  waveformEnabled = box(10, 90, "Visible Waveform", 100, "chart_waveform", [this] { updateWaveform(); });
  // Unchecked means the vocals are drawn, because updateWaveform picks slot 1 unless this box is
  // checked.
  waveformUseInstrumental = box(waveformEnabled->get_x() + 120, waveformEnabled->get_y(), "Waveform for Instrumental",
                                100, nullptr, [this] { updateWaveform(); });
  check_vortex = box(10, 120, "Vortex Editor (BETA)", 100, "chart_vortex", [this] {
    vortex = preference("chart_vortex");
    reloadGridLayer();
  });
  auto* music = FlxG::sound ? FlxG::sound->music.get() : nullptr;
  instVolume = make<FlxUINumericStepper>(metronomeStepper->get_x(), 270, 0.1, 1, 0, 1, 1);
  // The stepper takes over the volume the track already has. After a generateSong that ran without
  // this page, that is the 0.6 given to playMusic; with no track it shows 1.
  instVolume->set_value(music ? music->get_volume() : 1);
  instVolume->name = "inst_volume";
  voicesVolume = make<FlxUINumericStepper>(instVolume->get_x() + 100, instVolume->get_y(), 0.1, 1, 0, 1, 1);
  voicesVolume->set_value(vocals ? vocals->get_volume() : 1);
  voicesVolume->name = "voices_volume";
  // The action looks the track up at each click instead of holding a pointer, because the music
  // may have been replaced or be absent by then.
  check_mute_inst = box(10, 310, "Mute Instrumental (in editor)", 100, nullptr, [this] {
    if (auto* track = FlxG::sound ? FlxG::sound->music.get() : nullptr)
      track->set_volume(check_mute_inst->get_checked() ? 0 : 1);
  });
  check_mute_vocals = box(check_mute_inst->get_x() + 120, check_mute_inst->get_y(), "Mute Vocals (in editor)", 100,
                          nullptr, [this] {
                            if (vocals) vocals->set_volume(check_mute_vocals->get_checked() ? 0 : 1);
                          });
  playSoundBf = box(check_mute_inst->get_x(), check_mute_vocals->get_y() + 30, "Play Sound (Boyfriend notes)", 100,
                    "chart_playSoundBf");
  playSoundDad = box(check_mute_inst->get_x() + 120, playSoundBf->get_y(), "Play Sound (Opponent notes)", 100,
                     "chart_playSoundDad");
  for (const auto& stepper : {metronomeStepper, metronomeOffsetStepper, instVolume, voicesVolume})
    blockPressWhileTypingOnStepper.push_back(stepper);

  page->add(caption(metronomeStepper->get_x(), metronomeStepper->get_y() - 15, "BPM:"));
  page->add(caption(metronomeOffsetStepper->get_x(), metronomeOffsetStepper->get_y() - 15, "Offset (ms):"));
  page->add(caption(instVolume->get_x(), instVolume->get_y() - 15, "Inst Volume"));
  page->add(caption(voicesVolume->get_x(), voicesVolume->get_y() - 15, "Voices Volume"));
  for (const Ref<flixel::FlxSprite>& widget :
       std::initializer_list<Ref<flixel::FlxSprite>>{metronome, disableAutoScrolling, metronomeStepper,
                                                     metronomeOffsetStepper, waveformEnabled, waveformUseInstrumental,
                                                     instVolume, voicesVolume, check_mute_inst, check_mute_vocals,
                                                     check_vortex, playSoundBf, playSoundDad})
    page->add(widget);
  UI_box->addGroup(page);
}

// -- Song audio ---------------------------------------------------------------------

void ChartingState::loadSong() {
  if (!FlxG::sound) return;
  if (FlxG::sound->music) FlxG::sound->music->stop();
  // A track object is made even for a blank chart or a song without voices, so later code finds an
  // empty track and not the previous song's vocals.
  vocals = make<flixel::system::FlxSound>();
  if (!blankChart && isSafeName(currentSongName)) {
    if (auto source = Paths::voices(currentSongName); source && source->get_isValid()) {
      // Decoded whole: scrubbing moves the playback instead of restarting a stream.
      vocals->loadEmbedded(Value(platform::media::Sound::decodedWhole(source)));
      // Only a vocal track with audio in it joins the sound list; the empty one stays outside.
      if (FlxG::sound->list) FlxG::sound->list->add(vocals);
    }
  } else if (!blankChart) {
    showFileMessage("The song name \"" + currentSongName + "\" cannot name its audio files");
  }
  generateSong();
  // generateSong has just started the music, so it is paused here and placed at the start of the
  // current section. Conductor::songPosition is set first and the track's time is taken from it,
  // which keeps the two equal.
  if (auto* music = FlxG::sound->music.get()) {
    music->pause();
    Conductor::songPosition = sectionStartTime();
    music->set_time(Conductor::songPosition);
  }
}

std::string ChartingState::instPlaces() const {
  // The places Paths::inst reads, in its order.
  const std::string folder = "songs/" + Paths::formatToSongPath(currentSongName) + "/";
  // With a mod directory "m" and a song folder "x" the text names three places: mods/m/songs/x/,
  // mods/songs/x/ and assets/songs/x/. Without a mod directory the first one is left out. A change
  // to the search order in Paths::inst has to be repeated here, or the message misleads.
  std::string places = "no Inst." + Paths::SOUND_EXT + " in ";
  if (!Paths::currentModDirectory.empty()) places += "mods/" + Paths::currentModDirectory + "/" + folder + ", ";
  return places + "mods/" + folder + " or assets/" + folder;
}

void ChartingState::generateSong() {
  if (!FlxG::sound) return;
  // The name is checked before it becomes part of a path. A blank chart gets no instrumental and
  // no message; any other chart without one gets both the message and the silent track.
  auto inst = !blankChart && isSafeName(currentSongName) ? Paths::inst(currentSongName) : nullptr;
  if (!inst && !blankChart) {
    showFileMessage("The song \"" + currentSongName + "\" has no instrumental to play: " + instPlaces());
  }
  // A silent track rather than whatever music played before the editor.
  if (!inst) inst = make<platform::media::Sound>();
  inst = platform::media::Sound::decodedWhole(inst);
  FlxG::sound->playMusic(Value(inst), 0.6);
  auto* music = FlxG::sound->music.get();
  if (!music) return;
  // The order decides the result: playMusic starts at 0.6, the stepper's value replaces that if
  // the page exists, and a checked mute box overrides both with 0. Both widgets are tested for
  // null because this can run before the page is built.
  if (instVolume) music->set_volume(instVolume->get_value());
  if (check_mute_inst && check_mute_inst->get_checked()) music->set_volume(0);
  music->onComplete = Callable::from([this]() { onSongComplete(); });
}

// Runs when the instrumental reaches its end and takes the editor back to the first section, with
// both the position and the vocals at 0.
void ChartingState::onSongComplete() {
  if (auto* music = FlxG::sound ? FlxG::sound->music.get() : nullptr) music->pause();
  Conductor::songPosition = 0;
  if (vocals) {
    vocals->pause();
    vocals->set_time(0);
  }
  changeSection();
  // Set by hand after changeSection, so the grid and the section widgets are refreshed once more
  // for section 0.
  curSection = 0;
  updateGrid();
  updateSectionUI();
  if (vocals) vocals->play();
}

// Fills slot 0 with the instrumental and slot 1 with the vocals, the same numbering updateWaveform
// uses. A file among the mods is preferred, and the asset library is asked only when there is
// none.
void ChartingState::loadAudioBuffer() {
  const char* const tracks[] = {"Inst", "Voices"};
  for (int32_t slot = 0; slot < 2; ++slot) {
    // Emptied before any check, so a track that is missing or cannot be decoded leaves no samples
    // of an earlier song to draw.
    audioBuffers[slot] = nullptr;
    if (blankChart || !isSafeName(currentSongName)) continue;
    const std::string file = currentSongName + "/" + tracks[slot] + ".";
    std::string path = Paths::modFolders("songs/" + file + "ogg");
    if (!Paths::existsOnDisk(path)) {
      const std::string id = Paths::getPath(file + Paths::SOUND_EXT, "SOUND", std::string("songs"));
      // A missing track is skipped without a message, as a song may have no vocals; only a file
      // that exists but fails to decode is reported.
      if (!platform::assets::Assets::exists(id, platform::assets::AssetType::SOUND)) continue;
      // The library's file, resolved inside the content folder.
      path = platform::assets::Assets::getPath(id);
    }
    audioBuffers[slot] = platform::media::AudioBuffer::fromFile(path);
    if (!audioBuffers[slot]) showFileMessage("The " + std::string(slot ? "vocal" : "instrumental") +
                                             " track cannot be decoded: no waveform for it");
  }
}

void ChartingState::updateWaveform() {
  if (!waveformSprite || !gridBG) return;
  const auto gridHeight = static_cast<int32_t>(gridBG->get_height());
  // The old drawing goes before the checks below can return, so unticking the box or choosing a
  // track without samples leaves the lanes empty. The flag spares the clearing when nothing was
  // drawn.
  if (waveformPrinted) {
    waveformSprite->clearRows(gridHeight);
    waveformPrinted = false;
  }
  const int32_t slot = waveformUseInstrumental && waveformUseInstrumental->get_checked() ? 0 : 1;
  const Ref<platform::media::AudioBuffer>& buffer = audioBuffers[slot];
  if (!waveformEnabled || !waveformEnabled->get_checked() || !buffer) return;
  Ref<Record> shown = sectionAt(curSection);
  // A section that does not exist counts as 16 steps.
  const double steps = shown ? chartNumber(shown->get("lengthInSteps")) : 16;
  const int64_t start = ChartWaveform::startFrame(sectionStartTime(), buffer->sampleRate);
  // The number of sample frames behind one pixel row follows from the section's length, the tempo,
  // the sample rate and the zoom, so a change to any of these calls for a new drawing.
  const int64_t perRow = ChartWaveform::framesPerRow(steps, Conductor::stepCrochet, buffer->sampleRate, zoomFactor());
  ChartWaveform::scan(*buffer, start, perRow, gridHeight, waveformSprite->editRows());
  // scan writes straight into the rows from editRows, so the sprite has to be told afterwards that
  // they changed.
  waveformSprite->rowsChanged(gridHeight);
  waveformPrinted = true;
}

}  // namespace editors
