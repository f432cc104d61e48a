/*
 * Lets one drawing of the chart reuse the notes, bars and labels of the drawing before.
 * beginDrawing moves the shown entries to _before, the take functions pull matching parts out of
 * them, drew files what is now on show, and endDrawing gives up the rest. Given-up notes and bars
 * become spares for later frames.
 */
#include "editors/ChartNoteCache.h"

#include <algorithm>

namespace editors {

using platform::rt::Array;
using platform::rt::Ref;

void ChartNoteCache::beginDrawing(int64_t frame) {
  _frame = frame;
  // Whatever an unfinished drawing held is given up first.
  for (Entry& e : _before) letGo(e.drawn);
  _before.clear();
  std::swap(_before, _shown);
}

ChartNoteCache::Entry* ChartNoteCache::before(const Ref<Array>& record) {
  for (Entry& e : _before)
    if (e.record == record) return &e;
  return nullptr;
}

Ref<Note> ChartNoteCache::takeBack(const Ref<Array>& record, double time, int32_t lane, double sustain,
                                   const std::optional<std::string>& type) {
  Entry* e = before(record);
  if (!e || !e->drawn.note) return nullptr;
  const Note& n = *e->drawn.note;
  // Every value is compared exactly, so a note that was moved, stretched or retyped is not handed
  // back under its old record.
  if (n.strumTime != time || n.noteData != lane || n.sustainLength != sustain || n.get_noteType() != type)
    return nullptr;
  return std::move(e->drawn.note);
}

Ref<Note> ChartNoteCache::spareNote(int32_t lane, const std::optional<std::string>& type) {
  for (size_t i = _spareNotes.size(); i-- > 0;) {
    const Spare& s = _spareNotes[i];
    // A spare given up in frame 10 is passed over until a drawing begins with frame 11 or later.
    // The walk runs backwards, so the newest fit wins.
    if (s.frame >= _frame || s.note->noteData != lane || s.note->get_noteType() != type) continue;
    Ref<Note> note = std::move(_spareNotes[i].note);
    _spareNotes.erase(_spareNotes.begin() + static_cast<std::ptrdiff_t>(i));
    return note;
  }
  return nullptr;
}

Ref<flixel::FlxSprite> ChartNoteCache::takeBar(const Ref<Array>& record, int32_t height) {
  if (Entry* e = before(record); e && e->drawn.bar && e->drawn.bar->frameHeight == height)
    return std::move(e->drawn.bar);
  for (size_t i = _spareBars.size(); i-- > 0;) {
    const SpareBar& s = _spareBars[i];
    if (s.frame >= _frame || s.bar->frameHeight != height) continue;
    Ref<flixel::FlxSprite> bar = std::move(_spareBars[i].bar);
    _spareBars.erase(_spareBars.begin() + static_cast<std::ptrdiff_t>(i));
    return bar;
  }
  return nullptr;
}

Ref<AttachedFlxText> ChartNoteCache::takeLabel(const Ref<Array>& record, const std::string& text) {
  Entry* e = before(record);
  if (!e || !e->drawn.label || e->drawn.label->get_text() != text) return nullptr;
  return std::move(e->drawn.label);
}

void ChartNoteCache::drew(const Ref<Array>& record, Drawn drawn) { _shown.push_back({record, std::move(drawn)}); }

void ChartNoteCache::letGo(Drawn& drawn) {
  // Past SPARE_LIMIT a part is not kept, and labels never become spares. What takeBack or takeBar
  // moved out is no longer here to be listed as well.
  if (drawn.note && _spareNotes.size() < SPARE_LIMIT) _spareNotes.push_back({std::move(drawn.note), _frame});
  if (drawn.bar && _spareBars.size() < SPARE_LIMIT) _spareBars.push_back({std::move(drawn.bar), _frame});
  drawn = Drawn();
}

void ChartNoteCache::endDrawing() {
  for (Entry& e : _before) letGo(e.drawn);
  _before.clear();
}

void ChartNoteCache::clear() {
  _shown.clear();
  _before.clear();
  _spareNotes.clear();
  _spareBars.clear();
}

}  // namespace editors
