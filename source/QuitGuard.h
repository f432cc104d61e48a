#pragma once
// What the game does when it is asked to end. The screen shown may hold
// work a quit would lose (an editor's unsaved document): such a screen is a
// Holder, and is asked first. The window's close button may be answered
// with a question, and the game stays until the player answers; a signal
// from outside (SIGTERM, SIGINT) ends the game at once, after the screen
// kept what it can.

namespace platform::app {
struct WindowEvent;
}

class QuitGuard {
 public:
  QuitGuard() = delete;

  class Holder {
   public:
    virtual ~Holder() = default;
    // The game is asked to end. `canAsk`: the close button, which may be
    // answered with a question (return false to stay while it is asked);
    // otherwise the game ends whatever is returned.
    virtual bool beforeQuit(bool canAsk) = 0;
  };

  // The application's answer to a close: true lets the game end now.
  static bool allowQuit(const platform::app::WindowEvent& close);
  // Ends the game from a question's answer ("Leave").
  static void quitNow();
};
