// Desktop lifecycle: keep-awake state, and quit reaches the main loop as SDL_QUIT.
#include "platform/desktop/DesktopLifecycle.h"

#include <SDL.h>
#include <gtest/gtest.h>

TEST(DesktopLifecycleTest, QuitPostsAQuitEvent) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    plat::DesktopLifecycle lifecycle;
    lifecycle.setKeepAwake(true);
    EXPECT_TRUE(lifecycle.keepAwake());
    lifecycle.setKeepAwake(false);
    EXPECT_FALSE(lifecycle.keepAwake());
    lifecycle.quit();
    SDL_Event event;
    bool sawQuit = false;
    while (SDL_PollEvent(&event))
        if (event.type == SDL_QUIT) sawQuit = true;
    EXPECT_TRUE(sawQuit);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}
