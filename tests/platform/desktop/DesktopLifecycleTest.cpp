// Desktop lifecycle: keeping awake switches the system's screen saver, and quit reaches the main loop as
// SDL_QUIT.
#include "platform/desktop/DesktopLifecycle.h"

#include <SDL.h>
#include <gtest/gtest.h>

// Checks DesktopLifecycle through SDL's own state: the screen saver setting for keeping awake and
// the event queue for quitting. Each test starts the SDL subsystem it needs and shuts it down at
// the end.
TEST(DesktopLifecycleTest, KeepAwakeTurnsTheScreenSaverOffAndBackOn) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // Starts from a known state, so that the saver being off below can only come from
    // setKeepAwake().
    SDL_EnableScreenSaver();
    plat::DesktopLifecycle lifecycle;
    lifecycle.setKeepAwake(true);
    EXPECT_TRUE(lifecycle.keepAwake());
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    lifecycle.setKeepAwake(false);
    EXPECT_FALSE(lifecycle.keepAwake());
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(DesktopLifecycleTest, QuitPostsAQuitEvent) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // Events left from earlier are removed, so a quit event found below was posted by quit().
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    plat::DesktopLifecycle lifecycle;
    lifecycle.quit();
    SDL_Event event;
    bool sawQuit = false;
    while (SDL_PollEvent(&event))
        if (event.type == SDL_QUIT) sawQuit = true;
    EXPECT_TRUE(sawQuit);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}
