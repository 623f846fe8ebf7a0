/*
 * Drives the running program as a player would and reads back what it shows. Player::start must
 * come first: it waits for the main loop's log line, finds the window by its title and gives it
 * focus, and every later call sends keys to that window or captures it. The pace, measured from
 * the splash time, stretches each wait after a key or screen change. Each capture also goes into a
 * three-deep RecentFrames, which writes those pictures to disk only when the test has failed. The
 * free functions compare captures by colour count, differing pixels and brightness.
 */
#include "support/ProgramPlayer.h"

#include "support/ShownFrames.h"

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <thread>

namespace {

const std::string windowTitle = sampleWindowTitle;

} // namespace

void writePicture(const WindowImage& image, const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    // Binary PPM: a header, then three bytes per pixel from bits 23–16, 15–8 and 7–0, with the top
    // byte dropped; 0x00ff8040 becomes ff 80 40.
    out << "P6\n" << image.width << " " << image.height << "\n255\n";
    for (const std::uint32_t pixel : image.pixels)
        out.put(static_cast<char>(pixel >> 16)).put(static_cast<char>(pixel >> 8)).put(static_cast<char>(pixel));
}

void keepShot(const WindowImage& image, const std::string& name)
{
    // Without the variable nothing is written, and the folder is not created here, so it must
    // already exist.
    if (const char* folder = std::getenv("ZARNITH_RENDER_SHOTS"))
        writePicture(image, std::string(folder) + "/" + name + ".ppm");
}

const std::string settingsPath = "share/Zarnith/zarnith/config.ini";

void sleepFor(std::chrono::milliseconds time) { std::this_thread::sleep_for(time); }

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

bool eventually(const std::function<bool()>& holds, int seconds)
{
    // Checks at once, then sleeps 100 ms after each miss, for at most seconds × 10 checks; with
    // seconds 0 it returns false without calling holds.
    for (int tenth = 0; tenth < seconds * 10; ++tenth, sleepFor(std::chrono::milliseconds(100)))
        if (holds())
            return true;
    return false;
}

void writeSettings(ProgramRun& run, const std::string& library)
{
    std::string settings = run.folder().read("game/data/config.ini_");
    // Plain text replacements: a template without these exact lines is written unchanged.
    settings = std::regex_replace(settings, std::regex("isAlwaysRender = false"), "isAlwaysRender = true");
    settings = std::regex_replace(settings, std::regex("library = D3D9"), "library = " + library);
    run.folder().write(settingsPath, settings);
}

::testing::AssertionResult hasContent(const WindowImage& image)
{
    if (image.pixels.empty())
        return ::testing::AssertionFailure() << "no capture";
    std::map<std::uint32_t, std::size_t> counts;
    for (const std::uint32_t pixel : image.pixels)
        ++counts[pixel];
    std::size_t largest = 0;
    for (const auto& [colour, count] : counts)
        largest = std::max(largest, count);
    // Fails with under 16 distinct values or with one value on more than 99%: of 1000 pixels, 991
    // alike fails (991 > 990) and 990 passes.
    if (counts.size() < 16 || largest > image.pixels.size() * 99 / 100)
        return ::testing::AssertionFailure() << counts.size() << " colours, the commonest on " << largest << " of "
                                             << image.pixels.size() << " pixels";
    return ::testing::AssertionSuccess();
}

double differingShare(const WindowImage& a, const WindowImage& b)
{
    // Different sizes, or nothing captured, count as wholly different.
    if (a.width != b.width || a.height != b.height || a.pixels.empty())
        return 1.0;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        differing += a.pixels[i] != b.pixels[i];
    return double(differing) / double(a.pixels.size());
}

double meanBrightness(const WindowImage& image)
{
    double sum = 0.0;
    for (const std::uint32_t pixel : image.pixels)
        sum += ((pixel >> 16) & 0xff) + ((pixel >> 8) & 0xff) + (pixel & 0xff);
    return image.pixels.empty() ? 0.0 : sum / double(image.pixels.size());
}

bool waitForLevelShown(Player& player, int seconds)
{
    // A tenth of the 765 maximum, about 76.5.
    constexpr double litScreen = 0.1 * 3.0 * 255.0;
    // Settled once brightness rose under 2% since the last look: from 300, a reading of 305 (below
    // 306) counts, 310 does not.
    constexpr double fadeSettled = 1.02;
    constexpr auto lookGap = std::chrono::milliseconds(700);
    const Clock::time_point start = Clock::now();
    // The deadline is seconds × pace; the first reading only sets the starting brightness.
    for (double before = meanBrightness(player.capture()); secondsSince(start) < seconds * player.pace;) {
        // Settled only over frames shown: while the level is built the
        // window keeps the last frame before it, lit or not.
        const bool isDrawn = shownFrames(player.window, lookGap) > 0;
        const double now = meanBrightness(player.capture());
        if (isDrawn && now > litScreen && now < before * fadeSettled)
            return true;
        before = now;
    }
    return false;
}

RecentFrames::~RecentFrames()
{
    // Passing tests, and players that never captured, leave nothing on disk.
    if (!::testing::Test::HasFailure() || frames.empty())
        return;
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test.test_suite_name()) + "." + test.name();
    // A '/' in the name, as parameterized tests have, would otherwise be read as a subfolder.
    std::replace(name.begin(), name.end(), '/', '-');
    const std::filesystem::path folder = std::filesystem::absolute("failed-frames");
    std::filesystem::create_directories(folder);
    // Numbered across the test's players, so that one does not overwrite another's.
    static int keptFrames = 0;
    for (const WindowImage& frame : frames) {
        const std::string path = (folder / (name + "-" + std::to_string(++keptFrames) + ".ppm")).string();
        writePicture(frame, path);
        std::cout << "kept frame: " << path << "\n";
    }
}

void RecentFrames::add(const WindowImage& image)
{
    // At most three kept; the oldest goes first.
    constexpr std::size_t kept = 3;
    if (frames.size() == kept)
        frames.pop_front();
    frames.push_back(image);
}

WindowImage Player::capture() const
{
    // Every capture, whichever method asks for it, lands in recent, so a failure keeps the last
    // three looked at.
    WindowImage image = captureWindow(window);
    recent.add(image);
    return image;
}

::testing::AssertionResult Player::start()
{
    // Up to 120 s for the line; a failure carries the whole log.
    pid = run.start();
    if (!run.waitForLogLine(pid, "will start the main loop", 120))
        return ::testing::AssertionFailure() << "no main loop\n" << run.logText();
    // The starting point that splashSeconds measures from.
    mainLoopTime = Clock::now();
    // The window is polled every tenth of a second for up to 30 s; the lambda stores each result
    // in window.
    if (!eventually([this] { return (window = findWindowByTitle(windowTitle, pid)) != 0; }))
        return ::testing::AssertionFailure() << "no window titled \"" << windowTitle << "\"";
    // SDL drops the keys it holds down when the focus arrives: the
    // focus comes first.
    giveKeyboardFocus(window);
    // Not stretched by the pace, which is still 1 unless it was set before start.
    sleepFor(std::chrono::milliseconds(500));
    return ::testing::AssertionSuccess();
}

double Player::splashSeconds()
{
    EXPECT_TRUE(waitFor("start menu will init start")) << run.logText();
    // A missing line records a failure but still returns the elapsed time.
    return secondsSince(mainLoopTime);
}

void Player::setPaceFromSplash(double splashSeconds, double menuSeconds)
{
    // A splash taking 10.6 s over 5.3 gives pace 2; one taking 4 s gives 1, never less.
    pace = std::max(1.0, splashSeconds / menuSeconds);
}

void Player::wait(std::chrono::milliseconds time) const
{
    // At pace 2, afterTap's 600 ms becomes 1200 ms; fractions of a millisecond are dropped.
    sleepFor(std::chrono::milliseconds(static_cast<long>(static_cast<double>(time.count()) * pace)));
}

void Player::waitForScreen() const
{
    // The deadline is taken before the frame wait, so the two overlap: the call ends at the later
    // of 1500 ms × pace and 45 shown frames, with the frame wait capped at 60 s.
    const Clock::time_point due = Clock::now() + std::chrono::milliseconds(static_cast<long>(afterScreenChange.count() * pace));
    waitForShownFrames(window, afterScreenChangeFrames, std::chrono::seconds(60));
    std::this_thread::sleep_until(due);
}

void Player::tap(unsigned long key, int times)
{
    // Each tap holds the key 60 ms, unstretched, then waits afterTap stretched by the pace.
    for (int i = 0; i < times; ++i) {
        press(key);
        sleepFor(keyHold);
        release(key);
        wait(afterTap);
    }
}

void Player::burst(unsigned long key, int times)
{
    // No pause between press and release, so all presses can fall within one frame.
    for (int i = 0; i < times; ++i) {
        press(key);
        release(key);
    }
    wait(afterTap);
}

void Player::choose(unsigned long key)
{
    tap(key);
    waitForScreen();
}

void Player::back()
{
    tap(XK_Escape);
    waitForScreen();
}

WindowImage Player::shot(const std::string& name)
{
    WindowImage image = capture();
    keepShot(image, name);
    return image;
}

int Player::close()
{
    requestWindowClose(window);
    // 60 s for the exit, unstretched; -1 on timeout or a signal.
    return run.wait(pid, 60);
}

int Player::closeFromPlay()
{
    // A death and the ship's return take a few seconds of play; the closes
    // come further apart than that.
    constexpr int closes = 8, secondsApart = 5;
    // Up to eight closes, each followed by a wait of 5 × pace seconds cut to whole seconds (pace
    // 1.5 gives 7 s); it returns the first exit code seen, else -1.
    for (int tries = 0; tries < closes; ++tries) {
        requestWindowClose(window);
        if (const int code = run.wait(pid, static_cast<int>(secondsApart * pace)); code != -1)
            return code;
    }
    return -1;
}

namespace {

// More than one colour: a view cleared black each frame, with only the
// ship and the shots left when the engine's pictures are gone, still plays.
bool showsAnything(const WindowImage& image)
{
    // Compares each pixel with the first; an empty capture shows nothing.
    return std::any_of(image.pixels.begin(), image.pixels.end(),
                       [&](std::uint32_t pixel) { return pixel != image.pixels.front(); });
}

} // namespace

bool Player::playMoves() const
{
    // The first capture is only the base for the first comparison.
    WindowImage previous = capture();
    int changes = 0;
    return eventually([&] {
        WindowImage now = capture();
        // Unchanged or one-colour captures add nothing but do not reset the count; ten changes in
        // total end the wait.
        changes += showsAnything(now) && differingShare(previous, now) > 0.0;
        previous = std::move(now);
        return changes >= 10;
    }, static_cast<int>(30 * pace));
}

bool Player::holdsStill(int seconds) const
{
    // Under 1% of pixels changed still counts as still.
    constexpr double stillShare = 0.01;
    WindowImage previous = capture();
    return eventually(
        [&] {
            WindowImage now = capture();
            // One still pair is enough; blank captures never count.
            const bool isStill = showsAnything(now) && differingShare(previous, now) < stillShare;
            previous = std::move(now);
            return isStill;
        },
        static_cast<int>(seconds * pace));
}
