/*
 * Fills a song's row, stamping it with the mod folder current at construction, and registers the
 * constructor and fields for access by name.
 */
#include "SongMetadata.h"

#include "Paths.h"
#include "platform/runtime/ClassBuilder.h"

SongMetadata::SongMetadata(const std::string& song, int32_t week, const std::string& songCharacter, int32_t color)
    : songName(song), week(week), songCharacter(songCharacter), color(color), folder(Paths::currentModDirectory) {}

RT_REFLECT(SongMetadata, "SongMetadata") {
  using T = SongMetadata;
  // These defaults repeat the header's and have to change with them.
  c.constructor<std::string, int32_t, std::string, int32_t>({"", 0, "", T::DEFAULT_COLOR});
  c.field("songName", &T::songName);
  c.field("week", &T::week);
  c.field("songCharacter", &T::songCharacter);
  c.field("color", &T::color);
  c.field("folder", &T::folder);
}
