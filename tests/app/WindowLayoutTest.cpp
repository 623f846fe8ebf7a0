/*
 * Checks computeWindowLayout, which turns a saved window request and the desktop size into the
 * window's size, position, minimum, SDL flags and creation size. It also checks the helpers that
 * decide what to store on quit. The stored-window test writes windowChoice, width and height on
 * the Game singleton, and it resets windowChoice when it ends. The last test feeds each stored
 * position back as the next request, to show that repeated runs don't move the window.
 */
#include "app/WindowLayout.h"
#include "core/ConfigText.h"
#include "core/Game.h"

#include <SDL_video.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Builds a windowed request, and fields not set here keep WindowRequest's defaults. The
// full-screen test leaves fullScreenWidth and fullScreenHeigth at those defaults.
WindowRequest windowed(int width, int height, int posX = 0, int posY = 0)
{
    WindowRequest request;
    request.width = width;
    request.height = height;
    request.posX = posX;
    request.posY = posY;
    return request;
}

} // namespace

TEST(WindowLayout, SmallSizesGrowToTheMinimumAndNegativePositionsBecome64)
{
    // On a 2560x1440 desktop, 800x600 is raised to the 1280x720 minimum. Both negative coordinates
    // become 64 rather than being clamped to 0.
    const WindowLayout layout = computeWindowLayout(windowed(800, 600, -5, -1), 2560, 1440);
    EXPECT_EQ(layout.width, 1280);
    EXPECT_EQ(layout.height, 720);
    EXPECT_FALSE(layout.centred);
    EXPECT_EQ(layout.x, 64);
    EXPECT_EQ(layout.y, 64);
    EXPECT_EQ(layout.flags, 0x2028u);
    EXPECT_EQ(layout.createWidth, 1280);
}

// A window partly off the desktop (a place kept from a larger one) is centred, then fitted.
TEST(WindowLayout, AWindowKeepsItsPlaceUnlessPartlyOffTheDesktopAndThePlayersWindowIsStored)
{
    // The request, the desktop's width and height, and the window shown: centred, x, y, width, height.
    for (const auto& [request, desktopWidth, desktopHeight, shown] : std::vector<std::tuple<WindowRequest, int, int, std::vector<int>>>{
             {windowed(1280, 720, 560, 300), 1920, 1080, {false, 560, 300, 1280, 720}},
             {windowed(1280, 720, 640, 360), 1920, 1080, {false, 640, 360, 1216, 684}},
             {windowed(1280, 720, 641, 360), 1920, 1080, {true, 0, 0, 1280, 720}},
             {windowed(1280, 720, 320, 180), 1024, 768, {true, 0, 0, 972, 720}},
             {windowed(1920, 1080), 1920, 1080, {true, 0, 0, 1824, 1026}},
             {windowed(1280, 720, 4000, 3000), 1920, 1080, {true, 0, 0, 1280, 720}}}) {
        // At 640,360 the right edge lands exactly on 1920, so the place is kept but the size drops
        // to 1216x684, 95% of the request. At 641 the window would spill over, so it is centred at
        // full size. On a 1024x768 desktop the width is capped at 972 while 720 still fits, and a
        // desktop-sized request becomes 1824x1026.
        const WindowLayout l = computeWindowLayout(request, desktopWidth, desktopHeight);
        // Comparing as a vector shows all five values on failure, with centred becoming 0 or 1,
        // and posX in the message tells which row failed.
        EXPECT_EQ(std::vector<int>({l.centred, l.x, l.y, l.width, l.height}), shown) << request.posX;
    }
    // Unless the player moved or resized it since, the window asked for is stored.
    const WindowRequest request = windowed(1280, 720, 560, 300);
    // On the 1024x768 desktop this request is centred and narrowed to 972x720, yet the config text
    // must still record 1280x720 at 560,300.
    const WindowLayout small = computeWindowLayout(request, 1024, 768);
    // Game is a process-wide singleton, so windowChoice is cleared at the end to keep later tests
    // unaffected.
    Game& game = *Game::getSingletonPtr();
    game.windowChoice = windowChoice(request, small, 1024, 768);
    game.width = small.width, game.height = small.height;
    // {26,24} is where SDL's centring put the window, not a player move, so the requested 560,300
    // is what gets stored.
    const StoredPosition place = placeToStore(game.windowChoice, {26, 24}); // where SDL centred it
    const std::string text = configFileText(game, place.x, place.y);
    EXPECT_NE(text.find("\nwidth = 1280 \nheight = 720 \n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nposX = 560 \nposY = 300 \n"), std::string::npos) << text;
    // A position other than the centred one counts as a player move and is stored as it is.
    // Likewise a size other than the one shown is stored as it is.
    EXPECT_EQ(placeToStore(game.windowChoice, {10, 0}).x, 10); // moved by the player
    EXPECT_EQ(sizeToStore(game.windowChoice, {1000, 720}).width, 1000);
    game.windowChoice = WindowChoice{};
}

TEST(WindowLayout, PortraitDesktopNarrowsTheWindowAndItsMinimum)
{
    // On a 1080x1920 desktop the width becomes 540, half the desktop width. The minimum width
    // follows it down, while the minimum height stays 720.
    const WindowLayout layout = computeWindowLayout(windowed(1280, 720), 1080, 1920);
    EXPECT_TRUE(layout.isDesktopPortrait);
    EXPECT_EQ(layout.width, 540);
    EXPECT_EQ(layout.minWidth, 540);
    EXPECT_EQ(layout.minHeight, 720);
}

TEST(WindowLayout, FullScreenModes)
{
    WindowRequest desktop = windowed(1280, 720);
    desktop.fullscreen = 1;
    // In mode 1 the window takes the whole 2560x1440 desktop and is centred, whatever size was
    // asked.
    const WindowLayout borderless = computeWindowLayout(desktop, 2560, 1440);
    EXPECT_EQ(borderless.width, 2560);
    EXPECT_EQ(borderless.height, 1440);
    EXPECT_EQ(borderless.flags, 0x3009u);
    EXPECT_TRUE(borderless.centred);

    WindowRequest exclusive = windowed(1280, 720);
    exclusive.fullscreen = 2;
    // In mode 2 the window is created at 1920x1080 rather than at the desktop's size.
    const WindowLayout full = computeWindowLayout(exclusive, 2560, 1440);
    EXPECT_EQ(full.createWidth, 1920);
    EXPECT_EQ(full.createHeight, 1080);
    EXPECT_EQ(full.flags, 0x2009u);

    exclusive.fullscreen = 7; // any other mode: desktop-sized full screen
    EXPECT_EQ(computeWindowLayout(exclusive, 2560, 1440).flags, 0x3009u);
}

// Whatever the settings hold, the window lies within the desktop, is at least
// 1x1, and its minimum never makes SDL enlarge it past the render window.
TEST(WindowLayout, EveryRequestGivesAWindowTheDesktopCanShow)
{
    // Sizes and positions at INT_MAX, and at INT_MIN below, check that clamping and edge
    // arithmetic don't overflow.
    const int huge = 2147483647;
    const std::vector<WindowRequest> requests = {
        windowed(huge, huge), windowed(huge, 720, 1900, 0), windowed(1280, 720, 100, 400),
        windowed(1, 1, 1919, 1079), windowed(-huge - 1, 0, -huge - 1, -1), windowed(0, 0, 3000, 10)};
    // The 0x0 desktop is compared below as 1x1, so a window must still be at least 1x1 there.
    const std::vector<std::pair<int, int>> desktops = {{1920, 1080}, {800, 600}, {1080, 1920}, {0, 0}};
    // request is copied at each outer step. mode and the full-screen sizes are rewritten before
    // each layout, so earlier iterations leave nothing behind.
    for (WindowRequest request : requests)
        for (const int mode : {0, 1, 2, -3})
            for (const unsigned fullScreen : {0u, 100000u, 4294967295u})
                for (const auto& [width, height] : desktops) {
                    request.fullscreen = mode;
                    // 4294967295u is UINT_MAX, and 100000 exceeds every desktop here; the creation
                    // size must still stay within the desktop.
                    request.fullScreenWidth = request.fullScreenHeigth = fullScreen;
                    const WindowLayout l = computeWindowLayout(request, width, height);
                    const int w = std::max(width, 1), h = std::max(height, 1);
                    SCOPED_TRACE(::testing::Message() << request.width << " " << request.posX << " " << mode << " "
                                                      << fullScreen << " " << width);
                    EXPECT_TRUE(l.width >= 1 && l.width <= w && l.height >= 1 && l.height <= h);
                    EXPECT_TRUE(l.createWidth >= 1 && l.createWidth <= w && l.createHeight >= 1 && l.createHeight <= h);
                    // Only windows that aren't centred are checked for placement, and they are
                    // checked against createWidth, the size SDL opens.
                    EXPECT_TRUE(l.centred || (l.x >= 0 && l.x + l.createWidth <= w && l.y + l.createHeight <= h));
                    EXPECT_TRUE(l.minWidth <= l.createWidth && l.minHeight <= l.createHeight);
                    // Out-of-range modes such as -3 must come back as 0, 1 or 2.
                    EXPECT_TRUE(l.mode >= 0 && l.mode <= 2);
                }
}

// A window manager puts a new window's frame where it is asked and the client
// area inside it; what is stored must bring the window back in place.
TEST(WindowLayout, StartingAndQuittingManyTimesLeavesTheWindowWhereItWas)
{
    // The window manager is modelled as putting the client area at the requested point plus these
    // borders.
    const WindowBorders borders{20, 1};
    // {5, 0} lies close to the desktop's corner, so any clamping on the way round must still
    // return the same point.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{300, 200}, {5, 0}, {500, 300}}) {
        WindowRequest request = windowed(1280, 720, x, y);
        for (int start = 0; start < 20; ++start) {
            const WindowLayout layout = computeWindowLayout(request, 1920, 1080);
            // storedWindowPosition receives the client area's position and must take the borders
            // off again. Twenty round trips would expose any drift of even one pixel.
            const StoredPosition stored =
                storedWindowPosition(layout.x + borders.left, layout.y + borders.top, borders);
            request.posX = stored.x;
            request.posY = stored.y;
        }
        EXPECT_EQ(request.posX, x);
        EXPECT_EQ(request.posY, y);
    }
}
