// The kit's hooks for the demo on a real (virtual) display: a program at the controls in place of
// the devices, and the presented frame saved as a PNG with the fade cover as the window shows it.
#include "kit/Kit.h"
#include "kit/common/ImageDecoder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class ScriptedHands : public KitInputSource {
  public:
    bool keyDown(int index) const override { return index == Kit::KeyLeft || index == Kit::KeyA; }
    int mouseX() const override { return 123; }
    int mouseY() const override { return 456; }
    bool leftButtonDown() const override { return true; }
    bool rightButtonDown() const override { return false; }
};

class FrameCaptureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window = Kit::newWindow(1);
        ASSERT_NE(window, nullptr) << "the display tests need an X display";
        ASSERT_TRUE(window->open(800, 600, -1, true, "Vortane capture test"));
        folder = std::filesystem::temp_directory_path() / ("vortane-capture-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        Kit::setInputSource(nullptr);
        delete window;
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // Red on the left half, blue on the right, presented at the given fade level and saved.
    DecodedImage presentAndSave(float fadeLevel) {
        KitGraphic painter;
        painter.fillBox(0, 0, 400, 600, 1, 0, 0, 1);
        painter.fillBox(400, 0, 800, 600, 0, 0, 1, 1);
        window->setFadeLevel(fadeLevel);
        window->presentFrame(false, true);
        const std::string path = (folder / "frame.png").string();
        EXPECT_TRUE(Kit::saveFrame(path.c_str()));
        DecodedImage image;
        EXPECT_TRUE(loadImageFile(path.c_str(), image));
        return image;
    }
    static int channel(const DecodedImage& image, int x, int y, int c) {
        return image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + c];
    }

    KitWindow* window = nullptr;
    std::filesystem::path folder;
};

} // namespace

TEST_F(FrameCaptureTest, AnInputSourceTakesThePlaceOfTheDevicesUntilItIsRemoved) {
    ScriptedHands hands;
    Kit::setInputSource(&hands);
    EXPECT_TRUE(Kit::keyDown(Kit::KeyLeft));
    EXPECT_TRUE(Kit::keyDown(Kit::KeyA));
    EXPECT_FALSE(Kit::keyDown(Kit::KeyRight));
    EXPECT_EQ(Kit::mouseX(), 123);
    EXPECT_EQ(Kit::mouseY(), 456);
    EXPECT_TRUE(Kit::leftButtonDown());
    EXPECT_FALSE(Kit::rightButtonDown());
    Kit::setInputSource(nullptr);
    EXPECT_FALSE(Kit::keyDown(Kit::KeyA)); // nobody presses the virtual display's keys
    EXPECT_FALSE(Kit::leftButtonDown());
}

TEST_F(FrameCaptureTest, TheSavedFrameIsThePresentedPicture) {
    const DecodedImage image = presentAndSave(1.0f);
    ASSERT_EQ(image.width, 800);
    ASSERT_EQ(image.height, 600);
    EXPECT_EQ(channel(image, 100, 300, 0), 255);
    EXPECT_EQ(channel(image, 100, 300, 2), 0);
    EXPECT_EQ(channel(image, 700, 300, 0), 0);
    EXPECT_EQ(channel(image, 700, 300, 2), 255);
    EXPECT_EQ(channel(image, 700, 300, 3), 255); // opaque, as the window is
}

TEST_F(FrameCaptureTest, TheFadeCoverDarkensTheSavedFrameAsItDoesTheWindow) {
    const DecodedImage half = presentAndSave(0.5f);
    EXPECT_NEAR(channel(half, 100, 300, 0), 128, 2);
    EXPECT_NEAR(channel(half, 700, 300, 2), 128, 2);
    const DecodedImage black = presentAndSave(-0.02f); // where a fade-out ends
    EXPECT_EQ(channel(black, 100, 300, 0), 0);
}

TEST_F(FrameCaptureTest, AFrameThatCannotBeWrittenIsReportedAndNothingElseHappens) {
    window->presentFrame(false, true);
    EXPECT_FALSE(Kit::saveFrame((folder / "no-such-folder" / "frame.png").string().c_str()));
}
