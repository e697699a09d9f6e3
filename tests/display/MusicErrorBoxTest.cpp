// Over the game's window, a music file that is not Ogg Vorbis says so in a message box (here
// answered through the X server, as a player would) and fails; nothing goes to standard error.
#include "kit/Kit.h"
#include "kit/KitSound.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

TEST(MusicErrorBox, ANonOggTrackShowsTheBoxOverTheWindowAndFails) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "vortane-not-ogg.ogg";
    std::ofstream(path) << "RIFF and some words, but no Ogg Vorbis stream";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    KitWindow* window = Kit::newWindow(1);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->open(800, 600, -1, true, "Vortane"));
    window->presentFrame(false, true);

    // The box waits for its button: find it among the display's windows by its title (other
    // tests may have windows open at the same time), bring it to the front and press Return.
    const char* answer = "id=$(xwininfo -root -tree | awk '/\"error\": \\(\\)/ { print $1; exit }'); "
                         "[ -n \"$id\" ] && xdotool windowactivate --sync \"$id\" key Return";
    std::atomic<bool> answered{false};
    std::thread player([&] {
        for (int tries = 0; tries < 100 && !answered; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            // A try before the box is up finds nothing; the next one tries again.
            if (!answered) {
                [[maybe_unused]] const int found = std::system(answer);
            }
        }
    });
    KitSound music;
    ::testing::internal::CaptureStderr();
    const bool opened = music.openMusic(path.c_str());
    answered = true;
    player.join();
    EXPECT_FALSE(opened);
    EXPECT_EQ(::testing::internal::GetCapturedStderr().find("could not detect"), std::string::npos);
    delete window;
    std::filesystem::remove(path);
}
