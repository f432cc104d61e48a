// What the presence facade sends: the record of each update, the start and
// end times from a duration, and the script's host function.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "DiscordClient.h"
#include "PlayerConsole.h"
#include "TestSupport.h"
#include "SongScript.h"
#include "platform/runtime/Callable.h"

using platform::rt::Value;

namespace {
// The tests read what DiscordClient last recorded through get_lastPresence, or count calls into a
// fake backend, so no real client is needed. Record, backend and clock are static state shared by
// the whole program, and Reset clears them around a test. The constructor clears just the record;
// backend and clock are cleared by the destructor, so a test relies on the one before it having
// held a Reset too.
struct Reset {
  Reset() { DiscordClient::forgetLastPresence(); }
  ~Reset() {
    DiscordClient::setBackend(std::nullopt);
    DiscordClient::setClock(nullptr);
    DiscordClient::forgetLastPresence();
  }
};
}  // namespace

TEST(DiscordClientTest, AnUpdateCarriesTheEngineVersionAndNoTimesUnlessAsked) {
  Reset reset;
  DiscordClient::changePresence("Achievements Menu", std::nullopt);
  const auto& sent = DiscordClient::get_lastPresence();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->details, "Achievements Menu");
  EXPECT_FALSE(sent->state);
  EXPECT_FALSE(sent->smallImageKey);
  EXPECT_EQ(sent->largeImageKey, "icon");
  EXPECT_EQ(sent->largeImageText, "Engine Version: 0.5.1");
  EXPECT_EQ(sent->startTimestamp, 0);
  EXPECT_EQ(sent->endTimestamp, 0);
}

TEST(DiscordClientTest, TheEndIsADurationFromTheStart) {
  Reset reset;
  DiscordClient::changePresence("Story Mode: x", std::string("Song (Hard)"), std::string("dad"), true, 90000.0);
  // Copied, since the next update replaces the record and the first start is needed again below.
  auto sent = *DiscordClient::get_lastPresence();
  EXPECT_GT(sent.startTimestamp, 1700000000);
  // The duration goes in as milliseconds and the record holds seconds: 90000 / 1000 = 90.
  EXPECT_EQ(sent.endTimestamp - sent.startTimestamp, 90);
  EXPECT_EQ(*sent.smallImageKey, "dad");
  DiscordClient::changePresence("x", std::nullopt, std::nullopt, true, 0.0);
  EXPECT_GT(DiscordClient::get_lastPresence()->startTimestamp, 0);
  EXPECT_EQ(DiscordClient::get_lastPresence()->endTimestamp, 0) << "0 stays 0 with a start";
  DiscordClient::changePresence("x", std::nullopt, std::nullopt, false, 5000.0);
  EXPECT_EQ(DiscordClient::get_lastPresence()->startTimestamp, 0);
  // At least, not equal: the real clock may have moved on since the first update. 5000 ms adds 5
  // s.
  EXPECT_GE(DiscordClient::get_lastPresence()->endTimestamp, sent.startTimestamp + 5)
      << "without a start the end is still now + the duration, not a date in 1970";
  // A clock 1 ms short of the next second shows that the start is cut, not rounded: 1700000000999
  // ms gives 1700000000, and the end is 90 s after that.
  DiscordClient::setClock([] { return 1700000000999.0; });
  DiscordClient::changePresence("x", std::nullopt, std::nullopt, true, 90000.0);
  EXPECT_EQ(DiscordClient::get_lastPresence()->startTimestamp, 1700000000);
  EXPECT_EQ(DiscordClient::get_lastPresence()->endTimestamp, 1700000090);
}

TEST(DiscordClientTest, ReadyAndBackendAndScriptCalls) {
  Reset reset;
  int updates = 0;
  DiscordClient::setBackend(DiscordClient::Backend{nullptr, [&](const DiscordClient::Presence&) { ++updates; }, nullptr});
  DiscordClient::onReady();
  EXPECT_EQ(DiscordClient::get_lastPresence()->details, "In the Menus");
  EXPECT_EQ(DiscordClient::get_lastPresence()->largeImageText, "Veltrum Engine");

  // Stands in for a script and keeps the registered functions by name, so the test can call them
  // as a script would.
  struct Host : SongScript {
    void addCallback(const std::string& name, platform::rt::Callable f) override { callbacks[name] = f; }
    std::map<std::string, platform::rt::Callable> callbacks;
  };
  auto host = platform::rt::make<Host>();
  DiscordClient::addLuaCallbacks(host);
  // Must stop the test here: operator[] below would insert an empty callable for a missing name.
  ASSERT_TRUE(host->callbacks.count("changePresence"));
  host->callbacks["changePresence"](Value("Playing"), Value(3), Value("bf"));
  auto sent = *DiscordClient::get_lastPresence();
  EXPECT_EQ(sent.details, "Playing");
  EXPECT_EQ(*sent.state, "3") << "text arguments take the text form";
  EXPECT_EQ(*sent.smallImageKey, "bf");
  EXPECT_EQ(sent.startTimestamp, 0);
  // One update from onReady and one from the script call.
  EXPECT_EQ(updates, 2);
}

TEST(DiscordClientTest, StartingSaysSoOnlyWhenAClientReallyStarts) {
  Reset reset;
  testsupport::TraceCapture traces;
  testsupport::PlayerConsole console;
  DiscordClient::shutdown();
  DiscordClient::initialize();  // rich presence off: no backend
  EXPECT_TRUE(testsupport::traces().empty()) << "nothing was started, nothing is said";
  DiscordClient::shutdown();
  int starts = 0;
  DiscordClient::setBackend(DiscordClient::Backend{[&] { ++starts; }, nullptr, nullptr});
  DiscordClient::initialize();
  EXPECT_EQ(starts, 1);
  // The capture spans both initialize calls, so a single trace also shows that the first call
  // added none.
  ASSERT_EQ(testsupport::traces().size(), 1u);
  EXPECT_EQ(testsupport::traces()[0], "Discord Client initialized");
  DiscordClient::shutdown();
}
