// The sound server going away mid-track: a private PulseAudio server with a null sink is killed
// while the music plays and started again; the game, pumping its events as each frame does,
// opens the device again and the track plays on from where it was, at its level. What the sink
// played is recorded from its monitor.
#include "AudioRecording.h"

#include "kit/sdl/SdlEvents.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace audiotest;

namespace {

constexpr int serverRate = 44100;
// The track steps up in pitch every half second, so the pitch heard tells where it is.
constexpr double stepSeconds = 0.5;
constexpr int steps = 16;
constexpr double lowestHz = 300;
constexpr double stepHz = 80;
constexpr double toneAmplitude = 0.5;

int stepOf(double hz) {
    return static_cast<int>(std::lround((hz - lowestHz) / stepHz));
}

// A child process; killed (and reaped) when it goes out of scope.
class Child {
  public:
    Child() = default;
    Child(const std::vector<std::string>& args, const std::vector<std::string>& env,
          const std::string& output) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (output + ".log").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<char*> argv, envp;
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        std::vector<std::string> fullEnv(env);
        for (char** e = environ; *e != nullptr; ++e)
            if (std::strncmp(*e, "DISPLAY=", 8) != 0) fullEnv.emplace_back(*e);
        for (const std::string& entry : fullEnv)
            envp.push_back(const_cast<char*>(entry.c_str()));
        envp.push_back(nullptr);
        if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Child() { kill(); }
    Child(Child&& other) noexcept : pid(other.pid) { other.pid = -1; }
    Child& operator=(Child&& other) noexcept {
        kill();
        std::swap(pid, other.pid);
        return *this;
    }
    bool started() const { return pid > 0; }
    void kill() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }

  private:
    pid_t pid = -1;
};

class DeviceLossTest : public AudioTest {
  protected:
    void SetUp() override {
        AudioTest::SetUp();
        runtime = directory / "pulse";
        std::filesystem::create_directories(runtime);
        socket = (runtime / "native").string();
        setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
        setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
    }
    void TearDown() override {
        AudioTest::TearDown();
        unsetenv("PULSE_SERVER");
        recorder.kill();
        server.kill();
    }

    // The server (as root too, with a runtime directory of its own) and a recorder of its sink.
    bool startServer() {
        std::filesystem::remove(socket);
        const std::string home = runtime.string();
        server = Child({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                        "--disable-shm=yes",
                        "--load=module-null-sink sink_name=game rate=" + std::to_string(serverRate),
                        "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket},
                       {"PULSE_RUNTIME_PATH=" + home, "PULSE_STATE_PATH=" + home, "HOME=" + home},
                       (runtime / "server.out").string());
        for (int i = 0; i < 500 && !std::filesystem::exists(socket); ++i)
            sleepMs(10);
        if (!server.started() || !std::filesystem::exists(socket)) return false;
        recordingPath = runtime / ("sink" + std::to_string(++serverStarts) + ".raw");
        recorder =
            Child({"parec", "--server=unix:" + socket, "--device=game.monitor", "--raw", "--format=s16le",
                   "--rate=" + std::to_string(serverRate), "--channels=2", "--latency-msec=20"},
                  {}, recordingPath.string());
        // The recorder takes a while to get going; the music starts once it hears the sink.
        for (int i = 0; i < 1000 && recorder.started() && std::filesystem::file_size(recordingPath) == 0; ++i)
            sleepMs(10);
        return recorder.started() && std::filesystem::file_size(recordingPath) > 0;
    }

    // Runs the game's event handling every frame for a while, as its main loop does.
    static void playFrames(double seconds) {
        const Stopwatch clock;
        while (clock.seconds() < seconds) {
            SdlEvents::handlePending();
            sleepMs(16);
        }
    }

    std::filesystem::path runtime;
    std::string socket;
    std::filesystem::path recordingPath;
    int serverStarts = 0;
    Child server;
    Child recorder;
};

} // namespace

TEST_F(DeviceLossTest, MusicPlaysOnFromWhereItWasAfterTheServerComesBack) {
    DecodedSound track = tones(22050, 1, {}, toneAmplitude);
    for (int k = 0; k < steps; ++k) {
        const DecodedSound piece = tones(22050, 1, {{stepSeconds, lowestHz + stepHz * k}}, toneAmplitude);
        track.samples.insert(track.samples.end(), piece.samples.begin(), piece.samples.end());
    }
    const std::string path = writeSound("steps.ogg", encodeOgg(track, 0.5f));
    ASSERT_TRUE(startServer());

    KitSound music;
    ASSERT_TRUE(music.openMusic(path.c_str()));
    constexpr int level = 75;
    music.setLevel(level);
    music.startMusic(false);
    // Killed once the sink has heard the track's fourth step (a loaded machine starts it late).
    constexpr int killAtStep = 3;
    const Stopwatch sinceStart;
    while (sinceStart.seconds() < 10) {
        playFrames(0.1);
        const Recording sofar = readRecording(recordingPath, serverRate);
        const std::size_t tenth = serverRate / 10;
        if (sofar.frames() > tenth && sofar.peak(sofar.frames() - tenth) > 200 &&
            stepOf(sofar.pitch(sofar.frames() - tenth, tenth)) >= killAtStep)
            break;
    }
    server.kill();
    recorder.kill();
    const Recording before = readRecording(recordingPath, serverRate);
    playFrames(1.5); // the game notices and keeps trying meanwhile
    ASSERT_TRUE(startServer());
    Recording after;
    const Stopwatch sinceRestart;
    while (sinceRestart.seconds() < 5) {
        playFrames(0.25);
        after = readRecording(recordingPath, serverRate);
        const std::vector<bool> loud = after.loudWindows();
        if (std::count(loud.begin(), loud.end(), true) >= 30) break;
    }

    const std::vector<bool> loudBefore = before.loudWindows();
    const auto lastLoud = std::find(loudBefore.rbegin(), loudBefore.rend(), true);
    ASSERT_NE(lastLoud, loudBefore.rend()) << "nothing reached the sink before the kill";
    const std::size_t window = serverRate / 100;
    const std::size_t beforeEnd =
        static_cast<std::size_t>(std::distance(lastLoud, loudBefore.rend())) * window;
    const std::vector<bool> loudAfter = after.loudWindows();
    const auto firstLoud = std::find(loudAfter.begin(), loudAfter.end(), true);
    ASSERT_NE(firstLoud, loudAfter.end()) << "nothing reached the sink after the server came back";
    const std::size_t afterStart =
        static_cast<std::size_t>(std::distance(loudAfter.begin(), firstLoud)) * window;

    // A tenth of a second clear of each edge, where the sound stopped and started again.
    const std::size_t span = serverRate / 10;
    ASSERT_GT(beforeEnd, 2 * span);
    ASSERT_GT(after.frames(), afterStart + 2 * span);
    const int stepBefore = stepOf(before.pitch(beforeEnd - 2 * span, span));
    const int stepAfter = stepOf(after.pitch(afterStart + span, span));
    std::printf("last step heard before the kill %d, first after the restart %d (of %d, %.1f s each)\n",
                stepBefore, stepAfter, steps, stepSeconds);
    // Looked at a fifth of a second before the kill, which may still be in the step before it:
    // either way far enough in to tell playing on from starting again.
    EXPECT_GE(stepBefore, killAtStep - 1) << "the track had not got going";
    EXPECT_GE(stepAfter, stepBefore) << "the track started again from the beginning";
    EXPECT_LE(stepAfter, stepBefore + 1) << "the track ran on while nothing was heard";

    // Still at its level: the same loudness as before the kill.
    const double peakBefore = before.peak(beforeEnd - 2 * span, beforeEnd - span);
    const double peakAfter = after.peak(afterStart + span, afterStart + 2 * span);
    EXPECT_NEAR(peakAfter, peakBefore, peakBefore * 0.1);
    EXPECT_NEAR(peakBefore, toneAmplitude * fullScale * 0.3162, toneAmplitude * fullScale * 0.05);
}
