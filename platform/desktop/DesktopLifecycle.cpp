// Desktop lifecycle over SDL.
#include "platform/desktop/DesktopLifecycle.h"

#include <SDL.h>

namespace plat {

// Remembers the last keep-awake choice for keepAwake(); quit() only queues an event, so the code
// after it still runs.
void DesktopLifecycle::setKeepAwake(bool awake) {
    _keepAwake = awake;
    if (awake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void DesktopLifecycle::quit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

}  // namespace plat
