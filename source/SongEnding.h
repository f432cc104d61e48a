#pragma once
// The end of a song play: the game over when health runs out, the song's
// finish and end (its score saved, the achievements given), the next song of
// a story week or the way back to the menus.

#include <optional>
#include <string>
#include <vector>

class PlayState;

class SongEnding {
 public:
  explicit SongEnding(PlayState& play) : _play(play) {}
  SongEnding(const SongEnding&) = delete;
  SongEnding& operator=(const SongEnding&) = delete;

  // The game over when health ran out (or a miss kills); true when it began.
  bool doDeathCheck(bool skipHealthCheck = false);
  // The music silenced, then the song's end after the note offset.
  void finishSong();
  void endSong();
  void startAchievement(const std::string& achieve);
  void achievementEnd();
  std::optional<std::string> checkForAchievement(const std::vector<std::string>& achievesToCheck);

 private:
  // The week's next song, or the story menu after the last.
  void endStorySong();
  void leaveForMenu(const char* menu);

  PlayState& _play;
};
