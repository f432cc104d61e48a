/*
 * Checks save slots from binding to disk: binding attaches a slot to a stored record, its data is
 * edited in memory, and flush or close writes it and reports the result. A slot's data must be the
 * same object as its shared record's data, or edits would miss the file. Because records are kept
 * in memory per process, persistence is tested by writing in a forked child and reading back here.
 * Other tests force failures and check that binding and data survive them, and the last one covers
 * the limits on script writes.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/util/FlxSave.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/EnumInfo.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Record.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/Trace.h"
#include "platform/storage/SharedObject.h"

using flixel::util::FlxSave;
using flixel::util::FlxSaveStatus;
using platform::rt::Array;
using platform::rt::Callable;
using platform::rt::make;
using platform::rt::Record;
using platform::rt::Ref;
using platform::rt::Value;
using platform::storage::SharedObject;
namespace fs = std::filesystem;

namespace {

using testsupport::captureTrace;
using testsupport::traces;

// The data folder lasts for the whole suite, so files of one test are still there in the next.
// Tests therefore use slot names of their own; reusing one could bring in old data. The trace
// sink, in contrast, is swapped for each test.
struct SaveTest : ::testing::Test {
  static inline std::string root;
  // Kept optional so that a variable that was not set is removed again afterwards and not left as
  // an empty string.
  static inline std::optional<std::string> previousDataHome;

  // Every save of this suite goes under a private data folder; whatever the
  // program used before comes back afterwards.
  static void SetUpTestSuite() {
    if (const char* old = std::getenv("XDG_DATA_HOME")) previousDataHome = old;
    std::string templ = (fs::temp_directory_path() / "flxsave-XXXXXX").string();
    // mkdtemp overwrites the X characters in place, so it needs a writable buffer, and the real
    // folder name can be copied only after the call.
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    root = templ;
    setenv("XDG_DATA_HOME", root.c_str(), 1);
  }
  static void TearDownTestSuite() {
    if (previousDataHome)
      setenv("XDG_DATA_HOME", previousDataHome->c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
    std::error_code ec;
    // The error_code form keeps a failed clean-up from throwing during teardown.
    fs::remove_all(root, ec);
  }

  void SetUp() override {
    traces().clear();
    // setSink returns the sink it replaces, which TearDown puts back. The trace list is cleared
    // first so a test sees only its own lines.
    previousSink = platform::rt::Trace::setSink(&captureTrace);
  }
  void TearDown() override { platform::rt::Trace::setSink(previousSink); }

  using Slot = std::pair<std::string, std::optional<std::string>>;

  // Runs `body` in a child process, as an earlier run of the game, and gives
  // its verdict. The records of `slots` are forgotten here before and after,
  // so the child starts from the disk and this process reads back what the
  // child left there.
  static bool earlierRun(const std::vector<Slot>& slots, const std::function<bool()>& body) {
    // Closing a record drops this process's copy of it. Otherwise a later bind would find the
    // record in memory and prove nothing about the file.
    auto forget = [&] {
      for (auto& [name, path] : slots) platform::storage::SharedObject::getLocal(name, path)->close();
    };
    forget();
    pid_t pid = fork();
    // The child shares no memory with the parent, so an expectation failing in it would go unseen.
    // The body therefore returns a bool that becomes the exit code. _exit skips the exit handlers
    // and stream buffers inherited from the test runner.
    if (pid == 0) _exit(body() ? 0 : 1);
    int status = 0;
    waitpid(pid, &status, 0);
    forget();
    // A child killed by a signal has not exited normally, so a crash counts as a failure too.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  // The stored files whose name contains `part`.
  static std::vector<fs::path> filesNamed(const std::string& part) {
    std::vector<fs::path> out;
    // The search covers all subfolders, so tests need not know how the store lays out its paths.
    for (auto& e : fs::recursive_directory_iterator(root))
      if (e.is_regular_file() && e.path().filename().string().find(part) != std::string::npos) out.push_back(e.path());
    return out;
  }

  platform::rt::Trace::Sink previousSink = nullptr;
};

Ref<Array> ints(std::initializer_list<int32_t> values) {
  auto a = make<Array>();
  // The values go in as int32_t, so a reader can check that they come back as integers and not
  // floats.
  for (int32_t v : values) a->items.emplace_back(v);
  return a;
}

}  // namespace

TEST_F(SaveTest, UnboundSlotRefusesEverything) {
  FlxSave save;
  bool called = false;
  EXPECT_FALSE(save.checkBinding());
  // An unbound flush returns false without calling the callback and does not keep it either, so it
  // cannot fire on a later flush.
  EXPECT_FALSE(save.flush(0, [&](bool) { called = true; }));
  EXPECT_FALSE(called);
  EXPECT_EQ(save._onComplete, nullptr);
  EXPECT_FALSE(save.erase());
  EXPECT_FALSE(save.close());
  // The request is noted even though close is refused, and it stays set because no write follows
  // to clear it.
  EXPECT_TRUE(save._closeRequested);
  EXPECT_EQ(save.data, nullptr);
  EXPECT_FALSE(save.name.has_value());
  EXPECT_FALSE(save.path.has_value());
}

TEST_F(SaveTest, FirstBindGivesTheStoresEmptyRecord) {
  auto save = make<FlxSave>();
  ASSERT_TRUE(save->bind("fresh-slot"));
  EXPECT_TRUE(save->checkBinding());
  EXPECT_EQ(save->name, "fresh-slot");
  EXPECT_FALSE(save->path.has_value());
  ASSERT_NE(save->data, nullptr);
  EXPECT_EQ(save->data->size(), 0);
  // A second slot on the same record shares the very same data object.
  auto other = make<FlxSave>();
  ASSERT_TRUE(other->bind("fresh-slot"));
  EXPECT_EQ(other->data.get(), save->data.get());
  // This identity is what lets plain edits to the data reach the file, since flush writes the
  // shared record.
  EXPECT_EQ(save->data.get(), save->_sharedObject->data.get());
}

TEST_F(SaveTest, FlushCallsBackBeforeReturning) {
  FlxSave save;
  ASSERT_TRUE(save.bind("callback-slot", std::string("pelloquin99")));
  save.data->set("score", 10);
  std::vector<bool> results;
  // The callback captures a local by reference, which is sound because it runs before flush
  // returns. The vector records how often it ran as well as its result.
  EXPECT_TRUE(save.flush(0, [&](bool ok) { results.push_back(ok); }));
  EXPECT_EQ(results, std::vector<bool>{true});
  // Without a callback the last one is replaced by none.
  EXPECT_TRUE(save.flush());
  EXPECT_EQ(results.size(), 1u);
  EXPECT_TRUE(save.checkBinding());
  EXPECT_EQ(filesNamed("callback-slot").size(), 1u);
}

TEST_F(SaveTest, GameSlotsSurviveARestartWithTheirKinds) {
  // Both slots are listed so that both are forgotten here; a slot left out could be served from
  // memory. The child covers the value kinds a game stores: integers, floats, booleans, text,
  // nested arrays, maps and records.
  ASSERT_TRUE(earlierRun({{"groovak", "pelloquin99"}, {"controls_v2", "pelloquin99"}}, [] {
    FlxSave save;
    if (!save.bind("groovak", std::string("pelloquin99"))) return false;
    save.data->set("score", 10);
    save.data->set("ratio", 0.5);
    // A float with no fraction is the difficult case, as it would turn into an integer if it were
    // written simply as 2.
    save.data->set("whole", 2.0);
    save.data->set("downScroll", true);
    save.data->set("player", "bf");
    auto hsv = make<Array>();
    hsv->items.emplace_back(ints({0, 0, 0}));
    hsv->items.emplace_back(ints({-30, 10, 5}));
    save.data->set("arrowHSV", hsv);
    // A map and a record both hold named values and differ in the isMap flag. The file has to
    // carry that difference, so each kind is stored once and checked after the restart.
    auto weekScores = Record::newMap();
    weekScores->set("week1", 12000);
    save.data->set("weekScores", weekScores);
    auto settings = make<Record>();
    settings->set("speed", 1.5);
    settings->set("mode", "multiplicative");
    save.data->set("gameplaySettings", settings);

    FlxSave controls;
    if (!controls.bind("controls_v2", std::string("pelloquin99"))) return false;
    auto custom = Record::newMap();
    custom->set("note_left", ints({65, 37}));
    custom->set("reset", ints({82}));
    controls.data->set("customControls", custom);
    return save.flush() && controls.flush();
  }));

  FlxSave save;
  ASSERT_TRUE(save.bind("groovak", std::string("pelloquin99")));
  auto& d = *save.data;
  EXPECT_TRUE(d.get("score").isInt());
  EXPECT_EQ(d.get("score").asInt(), 10);
  EXPECT_TRUE(d.get("ratio").isFloat());
  EXPECT_EQ(d.get("ratio").asFloat(), 0.5);
  // The kind is checked here because the number 2 alone would not show whether it came back as a
  // float.
  EXPECT_TRUE(d.get("whole").isFloat());
  EXPECT_TRUE(d.get("downScroll").isBool());
  EXPECT_EQ(d.get("player").asString(), "bf");
  auto hsv = d.get("arrowHSV").asArray();
  ASSERT_NE(hsv, nullptr);
  ASSERT_EQ(hsv->items.size(), 2u);
  auto second = hsv->items[1].asArray();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->items[0].isInt());
  // The negative entry in a nested array checks sign and kind two levels down.
  EXPECT_EQ(second->items[0].asInt(), -30);
  auto weekScores = d.get("weekScores").asRecord();
  ASSERT_NE(weekScores, nullptr);
  EXPECT_TRUE(weekScores->isMap);
  EXPECT_EQ(weekScores->get("week1").asInt(), 12000);
  auto settings = d.get("gameplaySettings").asRecord();
  ASSERT_NE(settings, nullptr);
  EXPECT_FALSE(settings->isMap);
  EXPECT_TRUE(settings->get("speed").isFloat());

  FlxSave controls;
  ASSERT_TRUE(controls.bind("controls_v2", std::string("pelloquin99")));
  auto custom = controls.data->get("customControls").asRecord();
  ASSERT_NE(custom, nullptr);
  EXPECT_TRUE(custom->isMap);
  auto left = custom->get("note_left").asArray();
  ASSERT_NE(left, nullptr);
  ASSERT_EQ(left->items.size(), 2u);
  EXPECT_TRUE(left->items[1].isInt());
  EXPECT_EQ(left->items[1].asInt(), 37);
  // The two slots are separate records.
  EXPECT_FALSE(controls.data->has("score"));
}

TEST_F(SaveTest, EngineSlotBindsWithoutAPath) {
  // The slot is forgotten under the same missing path it is bound with, since name and path
  // together pick the record.
  ASSERT_TRUE(earlierRun({{"flixel", std::nullopt}}, [] {
    FlxSave save;
    if (!save.bind("flixel")) return false;
    save.data->set("volume", 0.7);
    return save.flush();
  }));
  FlxSave save;
  ASSERT_TRUE(save.bind("flixel"));
  // The comparison is exact: the stored text must read back as the very same double, although 0.7
  // has no exact binary form.
  EXPECT_EQ(save.data->get("volume").asFloat(), 0.7);
}

TEST_F(SaveTest, CloseUnbindsAfterWriting) {
  ASSERT_TRUE(earlierRun({{"closing", "pelloquin99"}}, [] {
    FlxSave save;
    if (!save.bind("closing", std::string("pelloquin99"))) return false;
    save.data->set("level", 3);
    bool reported = false;
    // One call has to write, report success and then unbind. The later checks cover each trace of
    // the binding, including the request flag, which must not carry over to a new bind.
    bool ok = save.close(0, [&](bool result) { reported = result; });
    return ok && reported && !save.checkBinding() && save.data == nullptr && !save.name && !save.flush() &&
           !save._closeRequested;
  }));
  FlxSave save;
  ASSERT_TRUE(save.bind("closing", std::string("pelloquin99")));
  EXPECT_EQ(save.data->get("level").asInt(), 3);
}

TEST_F(SaveTest, WritesAfterEraseReachTheDisk) {
  ASSERT_TRUE(earlierRun({{"erased", "pelloquin99"}}, [] {
    FlxSave save;
    if (!save.bind("erased", std::string("pelloquin99"))) return false;
    save.data->set("old", 1);
    // The old value must be on disk before the erase, or its absence later would prove nothing.
    if (!save.flush()) return false;
    Ref<Record> before = save.data;
    if (!save.erase()) return false;
    // Bound still, with an empty record that is the store's own.
    if (!save.checkBinding() || save.data == nullptr || save.data->size() != 0) return false;
    if (save.data.get() != save._sharedObject->data.get()) return false;
    // If erase had left the slot with a record detached from the store, this value would be
    // accepted and then missed by the flush.
    save.data->set("new", 2);
    return save.flush();
  }));
  FlxSave save;
  ASSERT_TRUE(save.bind("erased", std::string("pelloquin99")));
  EXPECT_FALSE(save.data->has("old"));
  EXPECT_EQ(save.data->get("new").asInt(), 2);
}

TEST_F(SaveTest, RebindingDropsUnflushedChanges) {
  ASSERT_TRUE(earlierRun({{"first-name", "pelloquin99"}}, [] {
    FlxSave save;
    if (!save.bind("first-name", std::string("pelloquin99"))) return false;
    save.data->set("kept", 1);
    if (!save.flush()) return false;
    // Set after the flush, so it exists in memory only. Binding to another name must not write it
    // on the way out.
    save.data->set("dropped", 2);
    return save.bind("second-name", std::string("pelloquin99")) && save.name == "second-name";
  }));
  FlxSave save;
  ASSERT_TRUE(save.bind("first-name", std::string("pelloquin99")));
  EXPECT_EQ(save.data->get("kept").asInt(), 1);
  EXPECT_FALSE(save.data->has("dropped"));
}

TEST_F(SaveTest, NamesThatWouldLeaveTheStoreAreRefused) {
  struct Case {
    std::string name;
    std::optional<std::string> path;
  };
  // Names are refused for separators, dot-dot and control characters. Paths are refused for
  // control characters and for dot-dot parts with either kind of slash. The string with a NUL
  // inside is given its length of 5, because the plain constructor would stop at the NUL and test
  // only the harmless start.
  const std::vector<Case> cases = {
      {"../escape", std::nullopt},       {"a/b", std::nullopt},
      {"back\\slash", std::nullopt},     {std::string("nul\0x", 5), std::nullopt},
      {"bell\x07", std::nullopt},        {"..", std::nullopt},
      {"ok", std::string("../outside")}, {"ok", std::string("a/../../b")},
      {"ok", std::string("a\\..\\b")},   {"ok", std::string("tab\tpath")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + " / " + c.path.value_or("(none)"));
    traces().clear();
    FlxSave save;
    // A good binding comes first, so the refused one must also let go of it. Otherwise later
    // writes would go to a slot the caller believes it has left.
    ASSERT_TRUE(save.bind("good-before", std::string("pelloquin99")));
    EXPECT_FALSE(save.bind(c.name, c.path));
    EXPECT_FALSE(save.checkBinding());
    EXPECT_EQ(save.data, nullptr);
    EXPECT_FALSE(save.name.has_value());
    EXPECT_FALSE(save.path.has_value());
    EXPECT_FALSE(save.flush());
    // The refusal is said, not swallowed.
    EXPECT_FALSE(traces().empty());
  }
  EXPECT_TRUE(filesNamed("escape").empty());
  EXPECT_TRUE(filesNamed("outside").empty());
}

TEST_F(SaveTest, CorruptFileIsReportedAndKept) {
  ASSERT_TRUE(earlierRun({{"damaged", "pelloquin99"}}, [] {
    FlxSave save;
    if (!save.bind("damaged", std::string("pelloquin99"))) return false;
    save.data->set("hours", 120);
    return save.flush();
  }));
  auto files = filesNamed("damaged");
  ASSERT_EQ(files.size(), 1u);
  const std::string garbage = "{\"hours\": 12";  // cut off mid-write
  {
    // The file is replaced after the child ended and this process forgot the record, so the next
    // bind has to parse the cut-off text.
    FILE* f = fopen(files[0].c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(garbage.data(), 1, garbage.size(), f);
    fclose(f);
  }
  FlxSave save;
  // Binding still succeeds on an unreadable file and starts from an empty record, so the game can
  // go on.
  ASSERT_TRUE(save.bind("damaged", std::string("pelloquin99")));
  EXPECT_EQ(save.data->size(), 0);
  EXPECT_FALSE(traces().empty());
  // The damaged bytes are still somewhere beside the slot for the player.
  bool kept = false;
  // The search is by content among all files carrying the slot's name, so the test does not depend
  // on what the set-aside copy is called.
  for (auto& p : filesNamed("damaged")) {
    std::ifstream in(p, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (content == garbage) kept = true;
  }
  EXPECT_TRUE(kept);
}

TEST_F(SaveTest, DestroyLeavesTheStoredRecordAlone) {
  FlxSave save;
  ASSERT_TRUE(save.bind("destroyed", std::string("pelloquin99")));
  save.data->set("x", 1);
  ASSERT_TRUE(save.flush());
  // Destroying lets go of the record and the callback but leaves the file, unlike erase.
  save.destroy();
  EXPECT_FALSE(save.checkBinding());
  EXPECT_EQ(save.data, nullptr);
  EXPECT_EQ(save._onComplete, nullptr);
  EXPECT_EQ(filesNamed("destroyed").size(), 1u);
}

TEST_F(SaveTest, OnDoneMapsStatusAndHonoursClose) {
  struct Case {
    FlxSaveStatus status;
    bool closing;
    bool result;
    bool boundAfter;
  };
  // SUCCESS alone reports true. A pending write reports false, yet a requested close still
  // unbinds; an error is the one status that holds a close back.
  const Case cases[] = {
      {FlxSaveStatus::SUCCESS, false, true, true},
      {FlxSaveStatus::PENDING, false, false, true},
      {FlxSaveStatus::ERROR, false, false, true},
      {FlxSaveStatus::SUCCESS, true, true, false},
      {FlxSaveStatus::PENDING, true, false, false},
      // A close whose write failed keeps the binding and the unsaved data.
      {FlxSaveStatus::ERROR, true, false, true},
  };
  for (const auto& c : cases) {
    // The trace number joins both inputs: ERROR is 2, so a failed close shows as 21 and a failed
    // flush as 20.
    SCOPED_TRACE(static_cast<int>(c.status) * 10 + c.closing);
    FlxSave save;
    ASSERT_TRUE(save.bind("status-slot", std::string("pelloquin99")));
    std::vector<bool> seen;
    save._onComplete = Callable::from([&](bool ok) { seen.push_back(ok); });
    // The state that flush and close would set up is written by hand, so onDone can be given each
    // status without a real write that ends that way.
    save._closeRequested = c.closing;
    EXPECT_EQ(save.onDone(c.status), c.result);
    EXPECT_EQ(seen, std::vector<bool>{c.result});
    EXPECT_EQ(save.checkBinding(), c.boundAfter);
    EXPECT_EQ(save.data != nullptr, c.boundAfter);
    // The flag is cleared in every row, even after a failed close. Left set, it would make the
    // next ordinary flush unbind the slot.
    EXPECT_FALSE(save._closeRequested);
  }
}

TEST_F(SaveTest, ReachableByName) {
  using platform::rt::Reflection;
  Ref<platform::rt::Object> save = Reflection::createInstance("flixel.util.FlxSave");
  ASSERT_NE(save, nullptr);
  Value name[] = {Value("by-name")};
  EXPECT_TRUE(Reflection::callMethod(*save, "bind", name).asBool());
  Value data = Reflection::getField(*save, "data");
  ASSERT_TRUE(data.isRecord());
  // The reflected value refers to the slot's own record, so this edit is what the following flush
  // writes.
  data.set("n", 4);
  EXPECT_TRUE(Reflection::callMethod(*save, "flush").asBool());
  EXPECT_TRUE(Reflection::callMethod(*save, "checkBinding").asBool());
  EXPECT_EQ(Reflection::getField(*save, "name").asString(), "by-name");
  EXPECT_TRUE(Reflection::getField(*save, "path").isNull());
  // Read by name, an enum status arrives as its integer, with ERROR being 2.
  EXPECT_EQ(Reflection::getStatic(*Reflection::resolveEnum("flixel.util.FlxSaveStatus")->get_statics(), "ERROR").asInt(),
            2);
}

TEST_F(SaveTest, FailedWritesAreReportedAndKeepTheData) {
  struct Case {
    const char* what;
    bool closing;
  };
  const Case cases[] = {{"flush", false}, {"close", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    traces().clear();
    FlxSave save;
    // Each case has its own slot, so the folder and the record of one cannot influence the other.
    ASSERT_TRUE(save.bind(std::string("unwritable-") + c.what, std::string("pelloquin99")));
    save.data->set("score", 10);
    // A folder where the file belongs: the write cannot land.
    fs::create_directories(save._sharedObject->get_filePath());
    std::vector<bool> results;
    auto report = [&](bool ok) { results.push_back(ok); };
    // Both calls must behave alike when the write fails: false is returned and reported once. For
    // close this means that it does not unbind.
    bool ok = c.closing ? save.close(0, report) : save.flush(0, report);
    EXPECT_FALSE(ok);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(traces().empty());
    // Still bound with the unsaved data, so a later write can keep it.
    EXPECT_TRUE(save.checkBinding());
    ASSERT_NE(save.data, nullptr);
    EXPECT_EQ(save.data->get("score").asInt(), 10);
    EXPECT_FALSE(save._closeRequested);

    // With the folder gone the same slot can write again without a new bind. The retry is also
    // where close finally unbinds, while flush keeps the binding.
    fs::remove_all(save._sharedObject->get_filePath());
    EXPECT_EQ(c.closing ? save.close() : save.flush(), true);
    EXPECT_EQ(save.checkBinding(), !c.closing);
  }
}

TEST_F(SaveTest, DataTheStoreCannotEncodeIsAFailedWrite) {
  FlxSave save;
  ASSERT_TRUE(save.bind("self-referring", std::string("pelloquin99")));
  // The record now contains itself, so encoding it has no end. The store must report a failed
  // write and not recurse without limit.
  save.data->set("self", save.data);
  bool reported = true;
  EXPECT_FALSE(save.flush(0, [&](bool ok) { reported = ok; }));
  EXPECT_FALSE(reported);
  EXPECT_FALSE(traces().empty());
  // Removing the loop is enough for the next flush to succeed, which shows that the failure left
  // the slot bound. It also breaks the reference cycle that would keep the record alive.
  save.data->remove("self");
  EXPECT_TRUE(save.flush());
}

TEST_F(SaveTest, AFailedWriteIsToldOnScreenOncePerFile) {
  std::vector<std::string> notices;
  // The set of files already told about is shared by all slots. It is reset before the test so
  // earlier failures cannot silence these, and again at the end.
  FlxSave::resetNotices();
  // The handler captures a local vector, so it must be taken off before the test returns.
  FlxSave::set_noticeHandler([&](const std::string& text) { notices.push_back(text); });
  FlxSave first, second;
  ASSERT_TRUE(first.bind("told-once", std::string("pelloquin99")));
  ASSERT_TRUE(second.bind("told-too", std::string("pelloquin99")));
  // A folder where each file belongs: no write can land.
  for (FlxSave* save : {&first, &second}) fs::create_directories(save->_sharedObject->get_filePath());
  EXPECT_FALSE(first.flush());
  EXPECT_FALSE(first.flush());
  // A failed close counts as one more failure of the same file. It also leaves the slot bound, so
  // its file path can still be asked for below.
  EXPECT_FALSE(first.close());
  EXPECT_FALSE(second.flush());
  FlxSave::set_noticeHandler(nullptr);
  // Four failures over two files give two notices, the first slot accounting for three of them.
  ASSERT_EQ(notices.size(), 2u) << "once per file, however often it fails";
  EXPECT_EQ(notices[0], FlxSave::noticeText("write", first._sharedObject->get_filePath()));
  EXPECT_NE(notices[0].find("Progress cannot be saved"), std::string::npos);
  EXPECT_NE(notices[1].find(second._sharedObject->get_filePath()), std::string::npos);
  EXPECT_FALSE(traces().empty()) << "the trace lines stay";
  for (FlxSave* save : {&first, &second}) fs::remove_all(save->_sharedObject->get_filePath());
  FlxSave::resetNotices();
}

namespace {

// A write as a script makes it: checked, then made.
void scriptWrites(const Value& owner, const std::string& name, const Value& value) {
  // The check throws on a refusal, so the member is not set and the save stays as it was.
  FlxSave::checkScriptWrite(owner, name, value);
  platform::rt::Reflection::setMember(owner, name, value);
}

// Why the write was refused, "" when it was made.
std::string refusalOf(const Value& owner, const std::string& name, const Value& value) {
  try {
    // An empty result means the write went through, so callers test for emptiness to tell the two
    // outcomes apart.
    scriptWrites(owner, name, value);
  } catch (const platform::rt::Error& e) {
    return e.get_message();
  }
  return "";
}

// Plain ASCII takes one byte per character, so the text is valid UTF-8 and its size is known
// exactly.
Value text(size_t bytes, char c = 'x') { return Value(std::string(bytes, c)); }

}  // namespace

// What scripts may put in the save: the save as written stays within its
// bound while they add to it (a write that does not grow it still passes),
// nests no deeper than its levels, and holds UTF-8 text only; a refused
// write says why and leaves the save as it was. Records outside a bound
// slot are not the save's business.
TEST_F(SaveTest, ScriptsFillTheSaveOnlyWithinItsBound) {
  FlxSave save;
  ASSERT_TRUE(save.bind("script-bound", std::string("pelloquin99")));
  const Value data(save.data);
  constexpr size_t MiB = size_t{1} << 20;
  struct Case {
    const char* what;
    std::string name;
    Value value;
    const char* refusal;  // part of the text, or nullptr when written
  };
  // Wraps the number 1 in one record per level: nest(2) is {d: {d: 1}}.
  auto nest = [](int levels) {
    Value v(1);
    for (int i = 0; i < levels; ++i) v = Value(Record::of({{"d", v}}));
    return v;
  };
  // The nesting rows lie on either side of the limit. The save's own record counts as a level too,
  // so SCRIPT_DEPTH further records under it are too many, while three fewer fit.
  const Case cases[] = {
      {"a small field", "small", Value("abc"), nullptr},
      {"far past the bound at once", "huge", text(FlxSave::SCRIPT_BYTES + 1), "larger than"},
      {"text that is not UTF-8", "bytes", Value(std::string("\xFF\xFE")), "not UTF-8"},
      {"a name that is not UTF-8", std::string("\xC3"), Value(1), "not UTF-8"},
      {"nested within the levels", "nested", nest(FlxSave::SCRIPT_DEPTH - 3), nullptr},
      {"nested past the levels", "tooDeep", nest(FlxSave::SCRIPT_DEPTH), "levels deep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string why = refusalOf(data, c.name, c.value);
    if (!c.refusal) {
      EXPECT_EQ(why, "");
      EXPECT_TRUE(save.data->has(c.name));
    } else {
      EXPECT_NE(why.find(c.refusal), std::string::npos) << why;
      // The reason has to contain the field's name, so a script's writer can tell which of many
      // writes was refused.
      EXPECT_NE(why.find(c.name), std::string::npos) << "names the field: " << why;
      EXPECT_FALSE(save.data->has(c.name));
    }
  }
  // Taken out again so that the filling below starts from a small save.
  save.data->remove("nested");

  // Chunks until the bound, inside a record of the save as well.
  scriptWrites(data, "inner", Value(make<Record>()));
  // This value refers to the record inside the save. Writes through it must count towards the
  // whole save, not just towards that inner record.
  const Value inner = save.data->get("inner");
  int written = 0;
  // Even chunks go to the top record and odd ones to the inner one. The loop breaks before
  // counting the refused chunk, so written is the number accepted; the cap of 40 ends the loop if
  // no limit applies.
  for (; written < 40; ++written)
    if (!refusalOf(written % 2 ? inner : data, "chunk" + std::to_string(written), text(MiB)).empty()) break;
  // Between 14 and 15 chunks of one MiB must fit. The range leaves room for names and punctuation,
  // which count because the bound applies to the encoded save.
  EXPECT_GE(written, 14);
  EXPECT_LT(written, 16);
  EXPECT_LE(SharedObject::encode(save.data).size(), FlxSave::SCRIPT_BYTES);
  // The same number of bytes replaces the old chunk, so the encoded size does not change even
  // though the save is almost full.
  EXPECT_EQ(refusalOf(data, "chunk0", text(MiB, 'y')), "") << "no growth: it passes at the bound";
  // Cutting this chunk to 10 bytes frees nearly a whole MiB, which is why the new half-MiB field
  // fits right after.
  EXPECT_EQ(refusalOf(data, "chunk0", text(10)), "") << "shrinking passes";
  EXPECT_EQ(refusalOf(data, "another", text(MiB / 2)), "") << "room made is room again";

  // The whole data at once, through the slot, which keeps the store's record in step.
  Ref<platform::rt::Object> slot(&save);
  // The text alone has as many bytes as the bound allows, so its field name and quoting push the
  // record over.
  EXPECT_NE(refusalOf(Value(slot), "data", Value(Record::of({{"all", text(FlxSave::SCRIPT_BYTES)}}))), "");
  EXPECT_EQ(refusalOf(Value(slot), "data", Value(Record::of({{"fresh", 1}}))), "");
  EXPECT_EQ(save.data.get(), save._sharedObject->data.get());
  // Null data is refused through the plain reflected setter as well, without the script check. A
  // bound slot must keep a record, and the next lines show that it still has one and can write it.
  EXPECT_THROW(platform::rt::Reflection::setField(save, "data", Value()), platform::rt::Error);
  EXPECT_TRUE(save.data);
  EXPECT_TRUE(save.flush());
  // Ends the binding, so the record held in data since the start no longer belongs to a bound slot
  // and the last write passes at any size.
  save.destroy();

  // Not a bound slot's: left alone.
  auto loose = make<Record>();
  EXPECT_EQ(refusalOf(Value(loose), "huge", text(FlxSave::SCRIPT_BYTES + 1)), "");
  EXPECT_EQ(refusalOf(data, "afterUnbinding", text(FlxSave::SCRIPT_BYTES + 1)), "");
}
