#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/app/Preloader.h"
#include "platform/runtime/Ref.h"

using platform::app::Preloader;

TEST(PreloaderTest, CompletesAtOnceAfterReportingEveryLibraryLoaded) {
  auto preloader = platform::rt::make<Preloader>();
  preloader->addLibrary("default");
  preloader->addLibrary("shared");
  preloader->addLibrary("default");
  std::vector<std::pair<int, int>> progress;
  int completions = 0;
  preloader->onProgress = [&](int32_t loaded, int32_t total) { progress.emplace_back(loaded, total); };
  preloader->onComplete = [&] {
    EXPECT_EQ(progress.size(), 1u) << "progress comes before completion";
    ++completions;
  };
  EXPECT_FALSE(preloader->get_complete());
  preloader->start();
  preloader->start();
  EXPECT_TRUE(preloader->get_complete());
  EXPECT_EQ(completions, 1);
  ASSERT_EQ(progress.size(), 1u);
  EXPECT_EQ(progress[0], std::make_pair(2, 2));
}

TEST(PreloaderTest, CompletionMayDropThePreloader) {
  platform::rt::Ref<Preloader> preloader = platform::rt::make<Preloader>();
  Preloader* raw = preloader.get();
  bool completed = false;
  preloader->onComplete = [&] {
    preloader = nullptr;  // the last reference goes while completing
    completed = true;
  };
  raw->start();
  EXPECT_TRUE(completed);
}
