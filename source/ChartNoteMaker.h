#pragma once
// What song play and the chart editor's test play do alike with the notes
// they make from a chart: the pieces of a held note, and the note's place
// across the screen. How many pieces a hold gets, and the budgets, stay
// each one's own.

#include "Note.h"
#include "platform/runtime/Ref.h"

class ChartNoteMaker {
 public:
  // A piece of `head`'s hold at `time`, following `previous` (the note made
  // just before it): the head's style, lane, side, singer and type, fixed
  // to the camera as the head is.
  static platform::rt::Ref<Note> holdPiece(const Note& head, double time, platform::rt::Ref<Note> previous);
  // A player's note moves to the right half of a `screenWidth` screen; with
  // middle scroll the opponent's first two lanes sit left of the middle
  // and the other two right of it.
  static void placeOnSide(Note& note, double screenWidth, bool middleScroll);
};
