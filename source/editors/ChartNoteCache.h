#pragma once
// What the chart editor drew for each chart record, kept from one drawing
// of the grid to the next: a record drawn again and still showing the same
// time, lane, sustain and type gets its note (and its sustain bar and type
// label) back, only placed anew. Notes and bars no drawing took back wait
// as spares and serve other records of the same lane and type (bars: of the
// same height) from the next frame on; within the frame that let them go
// they stay as they were, as a click pass may still be walking them. So a
// section change makes only what is new to the view, and an edit makes only
// the note it changed.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Note.h"
#include "editors/AttachedFlxText.h"
#include "engine/core/FlxSprite.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Ref.h"

namespace editors {

class ChartNoteCache {
 public:
  // At most this many spares of each kind are kept.
  static constexpr size_t SPARE_LIMIT = 256;

  struct Drawn {
    platform::rt::Ref<Note> note;
    platform::rt::Ref<flixel::FlxSprite> bar;
    platform::rt::Ref<AttachedFlxText> label;
  };

  // A drawing starts in `frame`: everything drawn before may be taken back.
  void beginDrawing(int64_t frame);
  // The note drawn before for `record` when it still shows `time`, `lane`
  // (0..3), `sustain` and `type`; its bar and label come with it (taken by
  // keepBar and keepLabel). Null otherwise.
  platform::rt::Ref<Note> takeBack(const platform::rt::Ref<platform::rt::Array>& record, double time, int32_t lane,
                                   double sustain, const std::optional<std::string>& type);
  // A spare note of `lane` and `type` let go in an earlier frame; null when none.
  platform::rt::Ref<Note> spareNote(int32_t lane, const std::optional<std::string>& type);
  // The bar taken back with the record's note when it is `height` high,
  // else a spare bar of that height from an earlier frame; null when none.
  platform::rt::Ref<flixel::FlxSprite> takeBar(const platform::rt::Ref<platform::rt::Array>& record, int32_t height);
  // The label taken back with the record's note when it reads `text`.
  platform::rt::Ref<AttachedFlxText> takeLabel(const platform::rt::Ref<platform::rt::Array>& record,
                                               const std::string& text);
  // What this drawing shows for `record` (notes only; event markers are always made anew).
  void drew(const platform::rt::Ref<platform::rt::Array>& record, Drawn drawn);
  // The drawing is done: whatever it did not take back becomes a spare.
  void endDrawing();
  // Drops everything (the editor closes).
  void clear();

  size_t get_spareNotes() const { return _spareNotes.size(); }

 private:
  struct Entry {
    platform::rt::Ref<platform::rt::Array> record;
    Drawn drawn;
  };
  struct Spare {
    platform::rt::Ref<Note> note;
    int64_t frame;
  };
  struct SpareBar {
    platform::rt::Ref<flixel::FlxSprite> bar;
    int64_t frame;
  };
  void letGo(Drawn& drawn);
  // The entry of the drawing before for `record`; null when none.
  Entry* before(const platform::rt::Ref<platform::rt::Array>& record);

  int64_t _frame = 0;
  // Few entries (a section and its preview): kept in plain lists, whose
  // room is kept too, so drawing again allocates none.
  std::vector<Entry> _shown, _before;
  std::vector<Spare> _spareNotes;
  std::vector<SpareBar> _spareBars;
};

}  // namespace editors
