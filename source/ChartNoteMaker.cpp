/*
 * Builds hold pieces by copying what they share with their head note, and shifts notes sideways
 * according to their side.
 */
#include "ChartNoteMaker.h"

#include "engine/math/FlxPoint.h"

using platform::rt::make;
using platform::rt::Ref;

Ref<Note> ChartNoteMaker::holdPiece(const Note& head, double time, Ref<Note> previous) {
  auto piece = make<Note>(head.get_style(), time, head.noteData, std::move(previous), true);
  piece->mustPress = head.mustPress;
  piece->gfNote = head.gfNote;
  piece->set_noteType(head.get_noteType());
  piece->scrollFactor->set(0, 0);
  return piece;
}

void ChartNoteMaker::placeOnSide(Note& note, double screenWidth, bool middleScroll) {
  const double half = screenWidth / 2;
  if (note.mustPress) {
    note.set_x(note.x + half);
  } else if (middleScroll) {
    // With a width of 1280, lane 0 moves by 310 and lane 2 by 310 + 640 + 25 = 975.
    note.set_x(note.x + 310);
    if (note.noteData > 1) note.set_x(note.x + half + 25);
  }
}
