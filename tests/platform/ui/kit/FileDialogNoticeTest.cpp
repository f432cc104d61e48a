// The notice strip that tells a save could not be written. The engine binds
// its first save while the game is still being set up, before the plug-in
// list exists: a failure told then must still reach the screen.
#include "platform/ui/kit/FileDialogNotice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/FlxG.h"
#include "engine/system/frontEnds/PluginFrontEnd.h"
#include "engine/util/FlxSave.h"
#include "platform/storage/SharedObject.h"
#include "platform/ui/kit/KitTestGame.h"

using flixel::FlxG;
using flixel::addons::ui::FileDialogNotice;
using flixel::util::FlxSave;
using platform::rt::make;
using platform::rt::Ref;
using uikit_test::EventLog;
using uikit_test::KitTestGame;
namespace fs = std::filesystem;

namespace {

bool noticeListed(const Ref<FileDialogNotice>& notice) {
  for (const auto& plugin : FlxG::plugins->list)
    if (plugin.get() == notice.get()) return true;
  return false;
}

}  // namespace

TEST(FileDialogNoticeTest, ASaveFailureToldBeforeThePluginListExistsShowsOnTheFirstScreen) {
  KitTestGame kit;
  const fs::path home = fs::temp_directory_path() / "dv-notice-home";
  fs::remove_all(home);
  const char* savedHome = std::getenv("XDG_DATA_HOME");
  const std::string previousHome = savedHome ? savedHome : "";
  ::setenv("XDG_DATA_HOME", home.c_str(), 1);
  // No notice of an earlier test is left to answer for this one.
  FlxG::plugins->removeType(FileDialogNotice::static_class());
  FlxSave::resetNotices();

  auto plugins = FlxG::plugins;
  FlxG::plugins = nullptr;  // as while the engine is still being set up
  std::string where;
  {
    FlxSave save;
    ASSERT_TRUE(save.bind("early", std::string("pelloquin99")));
    where = save._sharedObject->get_filePath();
    fs::create_directories(where);  // a folder where the file belongs: the write fails
    EXPECT_FALSE(save.flush());
  }
  FlxG::plugins = plugins;

  FlxG::switchState(make<EventLog>());
  kit.frame();
  Ref<FileDialogNotice> notice = FileDialogNotice::instance();
  EXPECT_EQ(notice->get_shownText(), FlxSave::noticeText("write", where));
  EXPECT_TRUE(noticeListed(notice)) << "a plug-in, so a screen switch keeps it and its clock runs";
  // Its clock runs from the first screen: the failure goes after its time.
  for (int frame = 0; frame < 60 * 7 && !notice->get_shownText().empty(); ++frame) kit.frame();
  EXPECT_EQ(notice->get_shownText(), "");

  FlxSave::resetNotices();
  if (savedHome) ::setenv("XDG_DATA_HOME", previousHome.c_str(), 1);
  else ::unsetenv("XDG_DATA_HOME");
  fs::remove_all(home);
}
