/*
 * Checks the last stop for an exception that nobody caught: Stage::handleError offers it to
 * listeners as an UncaughtErrorEvent and throws it on unless one of them prevents the default. The
 * text listeners see is checked separately through textOf.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "TestSupport.h"
#include "platform/app/Lib.h"
#include "platform/app/Stage.h"
#include "platform/app/UncaughtErrorEvent.h"
#include "platform/display/EventDispatcher.h"
#include "platform/runtime/Callable.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Value.h"

using platform::app::Lib;
using platform::app::UncaughtErrorEvent;
using platform::display::Stage;
using platform::rt::Callable;
using platform::rt::Ref;

namespace {

using testsupport::quietTrace;

}  // namespace

TEST(UncaughtErrorTest, AListenerThatPreventsTheDefaultKeepsTheErrorFromGoingOn) {
  std::string seen;
  Callable listener = Callable::from([&](Ref<platform::display::Event> event) {
    auto error = event.cast<UncaughtErrorEvent>();
    ASSERT_TRUE(error);
    seen = error->error;
    error->preventDefault();
  });
  Lib::get_uncaughtErrorEvents()->addEventListener(UncaughtErrorEvent::UNCAUGHT_ERROR, listener);
  EXPECT_NO_THROW(Stage::handleError(std::make_exception_ptr(platform::rt::Error("start failed"))));
  // The dispatcher is reached through a static getter and outlives this test. Left in place, the
  // listener would hold references to dead locals and would also swallow the error that the next
  // test expects to be thrown.
  Lib::get_uncaughtErrorEvents()->removeEventListener(UncaughtErrorEvent::UNCAUGHT_ERROR, listener);
  EXPECT_EQ(seen, "start failed");
}

TEST(UncaughtErrorTest, WithoutAListenerTheErrorGoesOnWithATraceLine) {
  auto old = platform::rt::Trace::setSink(quietTrace);
  // The exception goes on as a std::runtime_error and is not wrapped in the platform's own Error.
  // The quiet sink takes the trace line meanwhile.
  EXPECT_THROW(Stage::handleError(std::make_exception_ptr(std::runtime_error("frame failed"))), std::runtime_error);
  platform::rt::Trace::setSink(old);
}

TEST(UncaughtErrorTest, AnErrorWithoutTextReadsAsNull) {
  // A thrown int carries no message and a null exception_ptr carries no exception; neither may
  // fail, and both read as "null".
  EXPECT_EQ(UncaughtErrorEvent::textOf(std::make_exception_ptr(42)), "null");
  EXPECT_EQ(UncaughtErrorEvent::textOf(std::make_exception_ptr(platform::rt::Error(""))), "null");
  EXPECT_EQ(UncaughtErrorEvent::textOf(nullptr), "null");
  EXPECT_EQ(UncaughtErrorEvent::textOf(std::make_exception_ptr(std::runtime_error("boom"))), "boom");
}
