/*
 * Checks which addresses Lib::getURL hands to the URL opener and that the timer's source can be
 * swapped. The URL tests replace the process-wide opener and trace sink with recorders and put the
 * old ones back afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Lib.h"
#include "platform/runtime/Trace.h"

using platform::app::Lib;
using platform::app::URLRequest;
using platform::rt::make;

namespace {

std::vector<std::string>* libTraces = nullptr;
// A free function has no fixture to write to, so it goes through libTraces and drops the message
// when that is null.
void captureLibTrace(const char*, int, std::string_view message) {
  if (libTraces) libTraces->emplace_back(message);
}

struct UrlCase {
  const char* url;
  bool opened;
};

class LibUrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    libTraces = &lines;
    oldSink = platform::rt::Trace::setSink(captureLibTrace);
    // Records the address and reports success, so no browser starts and a true result from getURL
    // means the opener was reached.
    oldOpener = Lib::setURLOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    // The opener captures this fixture, so it has to be replaced before the fixture is destroyed.
    Lib::setURLOpener(oldOpener);
    platform::rt::Trace::setSink(oldSink);
    libTraces = nullptr;
  }
  std::vector<std::string> lines;
  std::vector<std::string> opened;
  platform::rt::Trace::Sink oldSink = nullptr;
  Lib::URLOpener oldOpener;
};

TEST_F(LibUrlTest, OpensOnlyWebAddresses) {
  const UrlCase cases[] = {
      {"https://example.org/page?x=1", true},
      {"http://example.org", true},
      {"HTTPS://EXAMPLE.ORG", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org", false},
      {"example.org", false},
      {"-h", false},
      {"http://", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--help", false},
      {"", false},
  };
  for (const UrlCase& c : cases) {
    // Both records start empty for each address, so the size checks below count this call alone.
    lines.clear();
    opened.clear();
    bool result = Lib::getURL(make<URLRequest>(c.url), "_blank");
    EXPECT_EQ(result, c.opened) << c.url;
    EXPECT_EQ(opened.size(), c.opened ? 1u : 0u) << c.url;
    if (c.opened) {
      // The address arrives unchanged: the upper-case one is accepted and is not rewritten in
      // lower case.
      EXPECT_EQ(opened[0], c.url);
      EXPECT_TRUE(lines.empty());
    } else {
      ASSERT_EQ(lines.size(), 1u) << c.url;
      EXPECT_NE(lines[0].find("Refused to open"), std::string::npos) << lines[0];
      EXPECT_EQ(lines[0].find('\n'), std::string::npos) << "control characters are not echoed";
    }
  }
  EXPECT_FALSE(Lib::getURL(nullptr));
}

TEST(LibTimerTest, TimeSourceIsReplaceableAndRestorable) {
  int32_t now = 1234;
  // The source reads now by reference, so it must be restored before now goes out of scope.
  auto old = Lib::setTimeSource([&] { return now; });
  EXPECT_EQ(Lib::getTimer(), 1234);
  now = 1300;
  EXPECT_EQ(Lib::getTimer(), 1300);
  Lib::setTimeSource(old);
  int32_t real = Lib::getTimer();
  EXPECT_GE(real, 0);
  // The real clock is read after getTimer, so it can only be equal or later.
  EXPECT_LE(real, Lib::realTimer());
}

}  // namespace
