// Save records: one object per name and path, a file format that keeps
// every kind, atomic writes, damaged files kept aside, refused names, and a
// second process reading what the first one wrote.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/display/Error.h"
#include "platform/geom/Point.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/IntMap.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Trace.h"
#include "platform/storage/SharedObject.h"

// POSIX leaves the declaration of this variable to the program. It is passed on when the second
// process is started.
extern char** environ;

using platform::rt::Array;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;
using platform::storage::SharedObject;
using platform::storage::SharedObjectFlushStatus;
namespace fs = std::filesystem;

namespace {

using testsupport::captureTrace;
using testsupport::traces;

// Reads the raw bytes, so comparisons are exact. A file that cannot be opened reads as empty text.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Creates the folders on the way and replaces an existing file. The stream is a temporary, closed
// at the end of the statement, so the bytes are in the file before the next line runs.
void writeFile(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// The kinds a save must keep: what the game stores in its slots.
Ref<Record> sampleData() {
  auto scores = Record::newMap();
  scores->set("week1", 1200);
  scores->set("tutorial", 0);
  auto controls = Record::newMap();
  controls->set("note_left", Array::of({65, 37}));
  controls->set("reset", Array::of({82, -1}));
  auto data = make<Record>();
  data->set("score", 10);
  data->set("ratio", 0.5);
  // A whole number held as a float: a writer that dropped the ".0" would bring it back as an int.
  data->set("whole", 2.0);
  data->set("huge", 1e300);
  data->set("flag", true);
  data->set("name", std::string("Player \"One\"\n\\"));
  data->set("arrowHSV", Array::of({Value(Array::of({0, 0, 0})), Value(Array::of({-20, 5, 10}))}));
  data->set("weekScores", Value(scores));
  data->set("customControls", Value(controls));
  // An anonymous object, unlike the two maps above. Its "$odd" key begins like the format's own
  // tags and must still come back as a plain key.
  data->set("options", Value(Record::of({{"speed", 2.5}, {"$odd", 1}})));
  data->set("nothing", Value());
  return data;
}

// Checks every field of sampleData() read back, kinds included.
void expectSample(const Ref<Record>& data) {
  // A failed ASSERT leaves only this helper; the calling test goes on with the failure recorded.
  ASSERT_TRUE(data);
  EXPECT_TRUE(data->get("score").isInt());
  EXPECT_EQ(data->get("score").asInt(), 10);
  EXPECT_TRUE(data->get("ratio").isFloat());
  EXPECT_EQ(data->get("ratio").asFloat(), 0.5);
  EXPECT_TRUE(data->get("whole").isFloat()) << "a whole float stays a float";
  EXPECT_EQ(data->get("huge").asFloat(), 1e300);
  EXPECT_TRUE(data->get("flag").isBool());
  EXPECT_EQ(data->get("name").asString(), "Player \"One\"\n\\");
  auto hsv = data->get("arrowHSV").asArray();
  ASSERT_TRUE(hsv);
  ASSERT_EQ(hsv->get_length(), 2);
  EXPECT_TRUE(hsv->at(1).isArray());
  EXPECT_EQ(hsv->at(1).asArray()->at(0).asInt(), -20);
  auto scores = data->get("weekScores").asRecord();
  ASSERT_TRUE(scores);
  EXPECT_TRUE(scores->isMap);
  EXPECT_EQ(scores->get("week1").asInt(), 1200);
  auto controls = data->get("customControls").asRecord();
  ASSERT_TRUE(controls);
  EXPECT_TRUE(controls->isMap);
  EXPECT_TRUE(controls->get("reset").asArray()->at(1).isInt());
  EXPECT_EQ(controls->get("reset").asArray()->at(1).asInt(), -1);
  auto options = data->get("options").asRecord();
  ASSERT_TRUE(options);
  EXPECT_FALSE(options->isMap) << "anonymous objects stay apart from maps";
  EXPECT_EQ(options->get("$odd").asInt(), 1);
  // A field holding null is still a field, so has and get are checked apart: a dropped field would
  // also read as null.
  EXPECT_TRUE(data->has("nothing"));
  EXPECT_TRUE(data->get("nothing").isNull());
}

// Gives each test its own data folder by pointing XDG_DATA_HOME at a new temporary directory, and
// collects trace lines in a list. TearDown puts back the sink and the variable.
class SharedObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/dv_saves_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    _dir = pattern;
    const char* old = std::getenv("XDG_DATA_HOME");
    // Remembers whether the variable was set at all, so that TearDown can tell an empty value from
    // none.
    _hadOld = old != nullptr;
    if (old) _old = old;
    ::setenv("XDG_DATA_HOME", _dir.c_str(), 1);
    // The list of trace lines is shared by the tests, and several of them count its entries.
    traces().clear();
    _oldSink = platform::rt::Trace::setSink(captureTrace);
  }
  void TearDown() override {
    platform::rt::Trace::setSink(_oldSink);
    // Until it is closed, a record is what getLocal answers for its name, so one left open could
    // reach a later test with old data.
    for (auto& record : _opened) record->close();
    if (_hadOld) {
      ::setenv("XDG_DATA_HOME", _old.c_str(), 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
    // The calls taking an error code do not throw, so a failed clean-up cannot hide the test's own
    // result.
    std::error_code ec;
    fs::permissions(_dir, fs::perms::owner_all, ec);
    fs::remove_all(_dir, ec);
  }
  // Opens a record and remembers it for TearDown to close. Tests that expect the opening to throw
  // call getLocal directly, as there is no record to keep.
  Ref<SharedObject> open(const std::string& name, std::optional<std::string> path = std::nullopt) {
    auto record = SharedObject::getLocal(name, path);
    _opened.push_back(record);
    return record;
  }

  std::string _dir;
  std::vector<Ref<SharedObject>> _opened;

 private:
  bool _hadOld = false;
  std::string _old;
  platform::rt::Trace::Sink _oldSink = nullptr;
};

}  // namespace

TEST_F(SharedObjectTest, OneObjectPerNameAndPath) {
  auto a = open("groovak", "pelloquin99");
  // Slashes around the path are ignored, so both calls name the same record and get the same
  // object.
  auto b = open("groovak", "/pelloquin99/");
  EXPECT_EQ(a.get(), b.get());
  EXPECT_EQ(a->data.get(), b->data.get());
  EXPECT_NE(open("groovak").get(), a.get());
  EXPECT_NE(open("controls_v2", "pelloquin99").get(), a.get());
  // A path of "/" alone counts as no path.
  EXPECT_EQ(open("flixel", "/").get(), open("flixel").get());
  EXPECT_EQ(a->get_filePath(), _dir + "/drumvale/pelloquin99/groovak.sol.json");
  EXPECT_EQ(open("flixel")->get_filePath(), _dir + "/drumvale/flixel.sol.json");
  EXPECT_EQ(a->data->size(), 0) << "a new record starts empty";
}

TEST_F(SharedObjectTest, TheFileKeepsEveryKind) {
  std::string text = SharedObject::encode(sampleData());
  // The text itself shows how the kinds are kept: ints are bare, whole floats keep ".0" and maps
  // carry a "$map" tag.
  EXPECT_NE(text.find("\"score\": 10,"), std::string::npos) << text;
  EXPECT_NE(text.find("\"whole\": 2.0,"), std::string::npos) << text;
  EXPECT_NE(text.find("\"$map\""), std::string::npos) << text;
  expectSample(SharedObject::decode(text));

  // Values plain JSON has no number for, and floats at the edge of precision. 5e-324 is the
  // smallest positive double, and a third has no exact decimal form, so the writer must put out
  // enough digits.
  auto odd = make<Record>();
  odd->set("nan", std::nan(""));
  odd->set("inf", -HUGE_VAL);
  odd->set("tiny", 5e-324);
  odd->set("third", 1.0 / 3);
  auto ints = make<platform::rt::IntMap>();
  ints->set(-3, std::string("x"));
  odd->set("ints", Value(ints));
  auto back = SharedObject::decode(SharedObject::encode(odd));
  EXPECT_TRUE(std::isnan(back->get("nan").asFloat()));
  EXPECT_EQ(back->get("inf").asFloat(), -HUGE_VAL);
  EXPECT_EQ(back->get("tiny").asFloat(), 5e-324);
  EXPECT_EQ(back->get("third").asFloat(), 1.0 / 3) << "floats come back bit for bit";
  // The key -3 has to come back as an int key in an int map, not as the text "-3" in a record.
  ASSERT_TRUE(back->get("ints").isIntMap());
  EXPECT_EQ(back->get("ints").asIntMap()->get(-3).asString(), "x");
}

TEST_F(SharedObjectTest, FlushWritesAndAReopenReadsBack) {
  auto save = open("groovak", "pelloquin99");
  auto data = sampleData();
  for (auto& [key, value] : data->fields()) save->data->set(key, value);
  EXPECT_EQ(save->flush(), SharedObjectFlushStatus::FLUSHED);
  EXPECT_GT(save->get_size(), 0);
  // Without this the next open would answer the object in memory and the file would not be read.
  save->close();
  auto again = open("groovak", "pelloquin99");
  // save is still held here, so its address cannot have been reused and the comparison means
  // something.
  EXPECT_NE(again.get(), save.get()) << "closed records are read again";
  expectSample(again->data);
  for (auto& entry : fs::directory_iterator(_dir + "/drumvale/pelloquin99"))
    EXPECT_EQ(entry.path().filename(), "groovak.sol.json") << "no temporary file is left behind";
}

// A write in the background holds the data as it was when asked; a later
// flush, or a clear, is never undone by a background write finishing late;
// a failed one is told once.
TEST_F(SharedObjectTest, BackgroundWritesKeepTheNewestData) {
  auto save = open("slot");
  // Twenty requests in quick succession; the newest one, with count 19, must be what ends up in
  // the file.
  for (int i = 0; i < 20; ++i) {
    save->data->set("count", i);
    EXPECT_EQ(save->flushInBackground(), SharedObjectFlushStatus::PENDING);
  }
  save->data->set("count", 99);  // after the last request: not in its text
  save->waitForBackground();
  // Reads the file itself, as the record in memory already holds 99.
  EXPECT_EQ(SharedObject::decode(platform::rt::FileSystem::getContent(save->get_filePath()))->get("count").asInt(), 19);

  // This request holds 99. The flush below writes 100, and the earlier request must not land on
  // top of it afterwards.
  save->flushInBackground();
  save->data->set("count", 100);
  save->flush();
  save->waitForBackground();
  EXPECT_EQ(SharedObject::decode(platform::rt::FileSystem::getContent(save->get_filePath()))->get("count").asInt(), 100);

  save->flushInBackground();
  save->clear();
  // Waiting gives a late write its chance to bring the file back before the check.
  save->waitForBackground();
  EXPECT_FALSE(fs::exists(save->get_filePath())) << "a cleared save stays cleared";
  EXPECT_EQ(save->takeBackgroundError(), "");

  // Without write permission on the folder the background writer cannot create its file, which
  // provokes the error.
  fs::permissions(_dir + "/drumvale", fs::perms::owner_read | fs::perms::owner_exec);
  save->flushInBackground();
  save->waitForBackground();
  // Rights are restored before the checks, so the later listing and the clean-up work.
  fs::permissions(_dir + "/drumvale", fs::perms::owner_all);
  // Root ignores the permission bits, so the write would succeed and there would be no error to
  // read.
  if (::geteuid() != 0) {
    EXPECT_NE(save->takeBackgroundError(), "");
    EXPECT_EQ(save->takeBackgroundError(), "") << "told once";
  }
  for (auto& entry : fs::directory_iterator(_dir + "/drumvale"))
    EXPECT_EQ(entry.path().extension(), ".json") << "no temporary file is left behind";
}

TEST_F(SharedObjectTest, ClearEmptiesTheSameDataAndDeletesTheFile) {
  auto save = open("slot");
  // Held apart from the record to show that clear empties this very object: other holders of the
  // data see the change and their later writes are still saved.
  Ref<Record> data = save->data;
  data->set("score", 3);
  save->flush();
  ASSERT_TRUE(fs::exists(save->get_filePath()));
  save->clear();
  EXPECT_EQ(save->data.get(), data.get());
  EXPECT_EQ(data->size(), 0);
  EXPECT_FALSE(fs::exists(save->get_filePath()));
  data->set("after", true);
  save->flush();
  save->close();
  EXPECT_TRUE(open("slot")->data->get("after").asBool()) << "writes after clear reach the disk";
}

TEST_F(SharedObjectTest, ADamagedFileIsKeptAsideAndNeverOverwritten) {
  std::string path = _dir + "/drumvale/game/slot.sol.json";
  // The text breaks off inside a string, as after an interrupted write.
  writeFile(path, "{\"score\": 10, \"name\": \"trunc");
  auto save = open("slot", "game");
  EXPECT_EQ(save->data->size(), 0);
  // The damaged file was moved, not copied, which leaves the name free for the next flush.
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(readFile(path + ".corrupt"), "{\"score\": 10, \"name\": \"trunc");
  ASSERT_EQ(traces().size(), 1u);
  EXPECT_NE(traces()[0].find("damaged"), std::string::npos) << traces()[0];
  EXPECT_NE(traces()[0].find(path + ".corrupt"), std::string::npos) << traces()[0];

  save->data->set("fresh", 1);
  save->flush();
  EXPECT_EQ(readFile(path + ".corrupt"), "{\"score\": 10, \"name\": \"trunc") << "the damaged copy survives a flush";
  save->close();

  // Well-formed JSON that is no save counts as damaged too; earlier copies stay.
  writeFile(path, "[1, 2, 3]");
  open("slot", "game");
  // The first copy still has the plain name, so this one gets a number and replaces nothing.
  EXPECT_EQ(readFile(path + ".corrupt.1"), "[1, 2, 3]");
  EXPECT_TRUE(fs::exists(path + ".corrupt"));
}

TEST_F(SharedObjectTest, UnreadableAndUnwritableFilesThrow) {
  // A folder where the file should be can be neither read nor replaced.
  auto save = open("blocked");
  // The folder takes the place of the save file, so the flush has nothing it can replace.
  fs::create_directories(save->get_filePath());
  EXPECT_THROW(save->flush(), platform::display::Error);
  // Closing makes the next getLocal go to the disk instead of answering the open record.
  save->close();
  EXPECT_THROW(SharedObject::getLocal("blocked"), platform::display::Error);
  EXPECT_TRUE(fs::is_directory(_dir + "/drumvale/blocked.sol.json")) << "nothing was moved or replaced";

  // A write that fails leaves the previous save as it was.
  auto loop = open("loop");
  loop->data->set("score", 5);
  loop->flush();
  std::string before = readFile(loop->get_filePath());
  // A list that contains itself can never be written out in full, so the flush has to give up
  // before it touches the file.
  auto list = make<Array>();
  list->push(Value(list));
  loop->data->set("self", Value(list));
  EXPECT_THROW(loop->flush(), platform::display::Error);
  EXPECT_EQ(readFile(loop->get_filePath()), before);
  list->items.clear();  // breaks the cycle for the leak checker
}

TEST_F(SharedObjectTest, NamesAndPathsThatLeaveTheRootAreRefused) {
  struct Case {
    std::string name;
    std::optional<std::string> path;
  } refused[] = {
      {"../escape", std::nullopt}, {"a/b", std::nullopt},   {"..", std::nullopt},
      {"", std::nullopt},          {"back\\slash", "ok"},   {std::string("nul\0x", 5), std::nullopt},
      {"tab\tname", std::nullopt}, {"ok", "../up"},         {"ok", "a/../../b"},
      {"ok", "a\\b"},              {"ok", "line\nbreak"},   {"ok", "./here"},
      {"ok", std::string("p\0", 2)},
  };
  // The names with a zero byte are built with an explicit length, since a C string would end
  // there. A path is refused for a "." or ".." part even if it would end up inside the root.
  for (auto& c : refused) {
    EXPECT_THROW(SharedObject::getLocal(c.name, c.path), platform::display::Error)
        << "name " << c.name << " path " << c.path.value_or("(none)");
  }
  EXPECT_FALSE(fs::exists(_dir + "/escape.sol.json"));
  // A nested path and a space in a folder name are allowed.
  EXPECT_NO_THROW(open("controls_v2", "pelloquin99/sub folder"));
}

// A value written and flushed by this process is read back, with the same
// kinds, by a new process.
TEST_F(SharedObjectTest, ANewProcessReadsWhatThisOneWrote) {
  auto save = open("crossing", "pelloquin99");
  auto data = sampleData();
  for (auto& [key, value] : data->fields()) save->data->set(key, value);
  ASSERT_EQ(save->flush(), SharedObjectFlushStatus::FLUSHED);

  // On Linux this link names the running test program, which is started again as the second
  // process.
  std::string self = fs::read_symlink("/proc/self/exe").string();
  std::string filter = "--gtest_filter=SharedObjectChild.ReadsTheParentsSave";
  // posix_spawn wants writable character pointers and a null at the end; both strings live until
  // the call is done.
  char* argv[] = {self.data(), filter.data(), nullptr};
  ::setenv("DV_SAVE_CHILD", "1", 1);
  // The child runs its one test whole, whatever shard this process is.
  std::string shards = std::getenv("GTEST_TOTAL_SHARDS") ? std::getenv("GTEST_TOTAL_SHARDS") : "";
  // Copied into strings because the variables are removed before the start and put back after it.
  std::string shard = std::getenv("GTEST_SHARD_INDEX") ? std::getenv("GTEST_SHARD_INDEX") : "";
  ::unsetenv("GTEST_TOTAL_SHARDS");
  ::unsetenv("GTEST_SHARD_INDEX");
  pid_t pid = 0;
  // The child inherits the environment as it is now, with this test's data folder and the mark
  // that it is the child. The call returns an error number, 0 for success.
  int spawned = ::posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, environ);
  ::unsetenv("DV_SAVE_CHILD");
  if (!shards.empty()) ::setenv("GTEST_TOTAL_SHARDS", shards.c_str(), 1);
  if (!shard.empty()) ::setenv("GTEST_SHARD_INDEX", shard.c_str(), 1);
  ASSERT_EQ(spawned, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the child process found a different save";
  // Exit code 0 is not enough: a child that skipped its test or matched none would give it too.
  // The file proves that the data was checked.
  EXPECT_TRUE(fs::exists(_dir + "/child-read-ok")) << "the child process did not run its check";
}

// Runs only inside the child process started above.
TEST(SharedObjectChild, ReadsTheParentsSave) {
  // In an ordinary run there is no parent and no save to read, so the test skips itself.
  if (!std::getenv("DV_SAVE_CHILD")) GTEST_SKIP() << "runs as the second process of ANewProcessReadsWhatThisOneWrote";
  auto save = SharedObject::getLocal("crossing", std::string("pelloquin99"));
  expectSample(save->data);
  // The marker is written only if every check on the data passed.
  if (!HasFailure()) writeFile(std::string(std::getenv("XDG_DATA_HOME")) + "/child-read-ok", "yes");
}

// Files a player may find in the save folder. Each must give an empty save
// and a ".corrupt" copy, with a trace line naming the file: never a crash.
TEST_F(SharedObjectTest, HostileFilesAreKeptAsideAndTheSaveStartsEmpty) {
  // Nesting this deep would exhaust the stack of a reader that recursed without a bound.
  const std::string tooDeep = "{\"a\": " + std::string(40000, '[') + std::string(40000, ']') + "}";
  // Each text breaks a different rule. In the nesting case the outer object adds a level to the
  // 512 lists; 1e999 overflows a double; the byte C3 opens a two-byte UTF-8 character, but 28
  // cannot continue it. The tagged cases are valid JSON whose content does not fit the tag.
  const std::pair<const char*, std::string> cases[] = {
      {"lists nested 40,000 deep", tooDeep},
      {"a value nested one level too deep", "{\"a\": " + std::string(512, '[') + std::string(512, ']') + "}"},
      {"a number no double holds", "{\"volume\": 1e999}"},
      {"text that is no UTF-8", "{\"name\": \"\xC3\x28\"}"},
      {"an unknown float tag", "{\"x\": {\"$float\": \"Huge\"}}"},
      {"a float tag on a number", "{\"x\": {\"$float\": 3}}"},
      {"an int map with a text key", "{\"x\": {\"$intMap\": {\"one\": 1}}}"},
      {"a map tag on a list", "{\"x\": {\"$map\": [1]}}"},
      {"no object at the top", "\"just text\""},
      {"nothing", ""},
  };
  std::string path = _dir + "/drumvale/slot.sol.json";
  for (auto& [what, text] : cases) {
    writeFile(path, text);
    // Cleared for each case so that exactly one line belongs to the file just opened.
    traces().clear();
    auto save = open("slot");
    EXPECT_EQ(save->data->size(), 0) << what;
    ASSERT_EQ(traces().size(), 1u) << what;
    EXPECT_NE(traces()[0].find(path), std::string::npos) << traces()[0];
    EXPECT_FALSE(fs::exists(path)) << what;
    // Without closing, the next round would get this record back and its file would go unread.
    save->close();
  }
  // Ten files were damaged: the first copy has no number, so the last one is 9.
  EXPECT_TRUE(fs::exists(path + ".corrupt.9")) << "every damaged file is kept";
}

TEST_F(SharedObjectTest, AHugeFileIsKeptAsideUnread) {
  std::string path = _dir + "/drumvale/huge.sol.json";
  writeFile(path, "{");
  // One byte more than the limit for reading text. The size alone must lead to the refusal.
  fs::resize_file(path, platform::rt::FileSystem::TEXT_LIMIT + 1);  // sparse: no disk used
  auto save = open("huge");
  EXPECT_EQ(save->data->size(), 0);
  ASSERT_EQ(traces().size(), 1u);
  EXPECT_NE(traces()[0].find("too large"), std::string::npos) << traces()[0];
  EXPECT_TRUE(fs::exists(path + ".corrupt"));
}

// A save holds data: the old object records read as plain fields and build
// nothing, and numbers that once crashed the reader read exactly.
TEST_F(SharedObjectTest, SavesHoldDataOnly) {
  std::string path = _dir + "/drumvale/flixel.sol.json";
  writeFile(path,
            "{\"cam\": {\"$class\": \"flixel.system.frontEnds.CameraFrontEnd\", \"fields\": {\"list\": null}},"
            " \"mode\": {\"$class\": \"flixel.system.scaleModes.StageSizeScaleMode\", \"fields\": {\"deviceSize\": null}},"
            " \"volume\": 0." + std::string(400, '0') + "1, \"tiny\": 0.1000000000000000000000000000000000001e-330}");
  auto save = open("flixel");
  // No trace line means the file was accepted; neither the class records nor the tiny numbers
  // count as damage.
  EXPECT_TRUE(traces().empty());
  auto cam = save->data->get("cam").asRecord();
  ASSERT_TRUE(cam) << "a class record is a plain record";
  EXPECT_EQ(cam->get("$class").asString(), "flixel.system.frontEnds.CameraFrontEnd");
  EXPECT_TRUE(cam->get("fields").isRecord());
  EXPECT_TRUE(save->data->get("mode").isRecord());
  // With 400 zeros after the point the number is far below the smallest double and reads as 0.
  EXPECT_EQ(save->data->get("volume").asFloat(), 0.0);
  EXPECT_EQ(save->data->get("tiny").asFloat(), 0.0);

  // An object stored in a save is written as its fields and reads back as them.
  save->data->set("spot", Value(make<platform::geom::Point>(3, 4)));
  ASSERT_EQ(save->flush(), SharedObjectFlushStatus::FLUSHED);
  save->close();
  auto again = open("flixel");
  // The Point comes back as a record with x and y, not as a Point: a save keeps fields, not
  // classes.
  auto spot = again->data->get("spot").asRecord();
  ASSERT_TRUE(spot);
  EXPECT_EQ(spot->get("x").asFloat(), 3);
  EXPECT_EQ(spot->get("y").asFloat(), 4);
  EXPECT_EQ(again->data->get("cam").asRecord()->get("$class").asString(), "flixel.system.frontEnds.CameraFrontEnd")
      << "a record with a \"$\" key survives a round trip";
}

TEST_F(SharedObjectTest, DataNestedTooDeepIsNotWritten) {
  auto save = open("deep");
  save->data->set("score", 1);
  ASSERT_EQ(save->flush(), SharedObjectFlushStatus::FLUSHED);
  std::string before = readFile(save->get_filePath());
  // The label's first letter selects lists or maps below. As each map takes two levels in the
  // file, 300 maps go as deep there as 600 lists.
  const std::pair<const char*, int> cases[] = {{"lists", 600}, {"maps, two levels each in the file", 300}};
  for (auto& [what, levels] : cases) {
    Value deep;
    for (int i = 0; i < levels; ++i) {
      if (what[0] == 'l') {
        deep = Value(Array::of({deep}));
      } else {
        auto map = Record::newMap();
        map->set("m", deep);
        deep = Value(map);
      }
    }
    save->data->set("deep", deep);
    EXPECT_THROW(save->flush(), platform::display::Error) << what;
    // The earlier save, with its score alone, must still be there after the refused flush.
    EXPECT_EQ(readFile(save->get_filePath()), before) << what;
  }
}

TEST_F(SharedObjectTest, OpeningASlotRemovesTheLeftoversOfKilledWrites) {
  pid_t gone = ::fork();
  // The child ends at once through _exit, which skips the exit handlers and output buffers it
  // inherited from the test program. Once it has been waited for, its number stands for a process
  // that is gone.
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ::waitpid(gone, nullptr, 0);
  std::string folder = _dir + "/drumvale/";
  // A temporary file is named after the save, the writer's process number and a counter. The four
  // files differ in one part each: a dead writer, this running process, another slot, and text
  // where the number should be.
  std::string stale = folder + ".slot.sol.json." + std::to_string(gone) + ".0.tmp";
  std::string live = folder + ".slot.sol.json." + std::to_string(::getpid()) + ".7.tmp";
  std::string otherSlot = folder + ".other.sol.json." + std::to_string(gone) + ".0.tmp";
  std::string notOurs = folder + ".slot.sol.json.notes.tmp";
  for (auto* file : {&stale, &live, &otherSlot, &notOurs}) writeFile(*file, "{\"half\": ");
  writeFile(folder + "slot.sol.json", "{\"score\": 4}\n");

  // Opening the slot does the clearing, and the good save beside the leftovers still loads.
  auto save = open("slot");
  EXPECT_EQ(save->data->get("score").asInt(), 4);
  EXPECT_FALSE(fs::exists(stale)) << "a dead writer's file is removed";
  EXPECT_TRUE(fs::exists(live)) << "a running writer's file stays";
  EXPECT_TRUE(fs::exists(otherSlot)) << "another slot's files are its own business";
  EXPECT_TRUE(fs::exists(notOurs));
}

namespace {

// Data of one text field whose file takes exactly `bytes` bytes.
Ref<Record> dataOfFileSize(size_t bytes) {
  auto data = make<Record>();
  data->set("text", std::string());
  // Measures everything in the file except the text. Each "x" needs no escape and adds one byte,
  // so the difference is the length to fill in. bytes must not be smaller than this measure, or
  // the subtraction wraps.
  const size_t empty = SharedObject::encode(data).size();
  data->set("text", std::string(bytes - empty, 'x'));
  return data;
}

// `levels` lists (or maps) one inside the other.
Value nested(int levels, bool maps) {
  // The innermost value is null, so zero levels give null itself.
  Value deep;
  for (int i = 0; i < levels; ++i) {
    if (maps) {
      auto map = Record::newMap();
      map->set("m", deep);
      deep = Value(map);
    } else {
      deep = Value(Array::of({deep}));
    }
  }
  return deep;
}

// Counts the levels nested() made by following the first item of a list or the "m" of a map until
// something else is found. Three lists around null give 3.
int depthOf(const Value& v) {
  if (v.isArray()) return 1 + (v.asArray()->items.empty() ? 0 : depthOf(v.asArray()->items[0]));
  if (v.isRecord()) return 1 + depthOf(v.asRecord()->get("m"));
  return 0;
}

// The most levels of `maps` or lists the store writes.
int deepestWritten(bool maps) {
  auto data = make<Record>();
  int levels = 1;
  // Tries one level more each round until encode throws, and answers the last depth that passed.
  // Measuring it keeps the writer's limit out of the tests as a number.
  for (;; ++levels) {
    data->set("deep", nested(levels, maps));
    try {
      SharedObject::encode(data);
    } catch (const platform::display::Error&) {
      return levels - 1;
    }
  }
}

}  // namespace

// What the store writes it reads back: a file of exactly the reading bound,
// and nesting as deep as the writer goes (lists, and maps, which the file
// nests two levels each), come back whole at the next opening.
TEST_F(SharedObjectTest, ASaveAtTheReadBoundReadsBackWhole) {
  auto save = open("at-the-bound");
  // Replaces the whole data record; flush has to write the record now set, not the one made at
  // opening.
  save->data = dataOfFileSize(SharedObject::MAX_FILE_BYTES);
  ASSERT_EQ(save->flush(), SharedObjectFlushStatus::FLUSHED);
  EXPECT_EQ(fs::file_size(save->get_filePath()), SharedObject::MAX_FILE_BYTES);
  save->close();
  auto again = open("at-the-bound");
  EXPECT_TRUE(traces().empty()) << traces().front();
  EXPECT_EQ(again->data->get("text").asString().size(), save->data->get("text").asString().size());
  // The large text is dropped so that the file's size does not get in the way of the nesting
  // cases.
  again->data->remove("text");

  for (bool maps : {false, true}) {
    SCOPED_TRACE(maps ? "maps" : "lists");
    const int levels = deepestWritten(maps);
    // Maps get a lower floor since each one costs two levels in the file.
    EXPECT_GT(levels, maps ? 200 : 400);
    again->data->set("deep", nested(levels, maps));
    ASSERT_EQ(again->flush(), SharedObjectFlushStatus::FLUSHED);
    again->close();
    auto read = open("at-the-bound");
    EXPECT_TRUE(traces().empty()) << traces().front();
    EXPECT_FALSE(fs::exists(read->get_filePath() + ".corrupt"));
    EXPECT_EQ(depthOf(read->data->get("deep")), levels);
    // The record just closed gives way to the newly read one, which the next round writes through.
    again = read;
  }
}

// One byte or one level past the bound, or text that is not UTF-8: neither
// a flush nor a background write happens, and the file on disk stays byte
// for byte as it was, so the next start finds the player's save.
TEST_F(SharedObjectTest, AWritePastTheReadBoundKeepsTheFileByteForByte) {
  auto save = open("kept");
  save->data->set("score", 1200);
  ASSERT_EQ(save->flush(), SharedObjectFlushStatus::FLUSHED);
  const std::string before = readFile(save->get_filePath());
  struct Case {
    const char* what;
    // Takes data that could be saved and adds the one thing that must stop it.
    std::function<void(Record&)> spoil;
  };
  const Case cases[] = {
      {"one byte past the bound",
       [](Record& data) {
         data.set("text", dataOfFileSize(SharedObject::MAX_FILE_BYTES + 1)->get("text"));
       }},
      {"one list deeper", [](Record& data) { data.set("deep", nested(deepestWritten(false) + 1, false)); }},
      {"one map deeper", [](Record& data) { data.set("deep", nested(deepestWritten(true) + 1, true)); }},
      {"not UTF-8", [](Record& data) { data.set("name", std::string("\xFF\xFE")); }},
      {"a name not UTF-8", [](Record& data) { data.set(std::string("\xC3"), 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case from new data, so one case's spoiling does not reach the next. The score of
    // 1300 differs from the 1200 on disk, so a write that did go through would show.
    save->data = make<Record>();
    save->data->set("score", 1300);
    c.spoil(*save->data);
    EXPECT_THROW(save->flush(), platform::display::Error);
    // The background request checks the data during the call, so the caller gets the error at once
    // instead of through takeBackgroundError.
    EXPECT_THROW(save->flushInBackground(), platform::display::Error);
    // Lets a write that was started after all reach the disk before the bytes are compared.
    save->waitForBackground();
    EXPECT_EQ(readFile(save->get_filePath()), before);
  }
  save->close();
  auto next = open("kept");
  // The value from the last good flush, not the 1300 that was refused.
  EXPECT_EQ(next->data->get("score").asInt(), 1200);
  EXPECT_FALSE(fs::exists(next->get_filePath() + ".corrupt"));
}
