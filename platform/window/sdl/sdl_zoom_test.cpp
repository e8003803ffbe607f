// The window at a zoom: made at the small size, it is centred again once the zoom has enlarged it,
// so that a large one does not run off the screen where no window manager moves it.
#include "platform/window/sdl/sdl_front_end.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(SdlZoom, EnlargedWindowIsCentredAgain) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    for (int zoom : {1, 2}) {
        SCOPED_TRACE(zoom);
        plat::SdlOptions o;
        o.zoom = zoom;
        o.hidden = true;
        plat::SdlFrontEnd fe(o);
        fe.pump();
        SDL_Window *win = SDL_GetWindowFromID(fe.window_id());
        ASSERT_NE(win, nullptr);
        int x = 0, y = 0, w = 0, h = 0;
        SDL_GetWindowPosition(win, &x, &y);
        SDL_GetWindowSize(win, &w, &h);
        SDL_Rect screen{};
        ASSERT_EQ(SDL_GetDisplayBounds(0, &screen), 0);
        EXPECT_EQ(w, 640 * zoom);
        EXPECT_EQ(x, screen.x + (screen.w - w) / 2);
        EXPECT_EQ(y, screen.y + (screen.h - h) / 2);
    }
}

} // namespace
