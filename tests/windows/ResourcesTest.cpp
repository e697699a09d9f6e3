// What Explorer reads from vortane.exe: the game's icon (every size drawn) and its version.
// tools/windows.sh names the executable in VORTANE_GAME_EXE.
#include "tests/windows/WindowsFiles.h"

#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdlib>
#include <vector>

using namespace WindowsFiles;

namespace {

// Widths in pixels, used for the height as well, since the icons asked for are square.
constexpr int iconSizes[] = {16, 32, 48, 256};

// An unset variable gives an empty path, which names no existing file, so SetUp stops there with
// its message.
fs::path gameExecutable() {
    const char* name = std::getenv("VORTANE_GAME_EXE");
    return name != nullptr ? fs::path(name) : fs::path();
}

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(game)) << "VORTANE_GAME_EXE names no file";
        // Mapped as data: none of the executable's code runs, and the handle serves for looking up
        // resources.
        module =
            LoadLibraryExW(game.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(module, nullptr);
    }
    // GoogleTest runs this even after a failed assertion in SetUp, so the module may still be null
    // here.
    void TearDown() override {
        if (module != nullptr) FreeLibrary(module);
    }

    fs::path game = gameExecutable();
    HMODULE module = nullptr;
};

} // namespace

TEST_F(ResourcesTest, TheIconComesInEverySize) {
    ASSERT_NE(FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14)), nullptr); // RT_GROUP_ICON
    for (const int size : iconSizes) {
        HANDLE icon = LoadImageW(module, MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, LR_DEFAULTCOLOR);
        ASSERT_NE(icon, nullptr) << size;
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(static_cast<HICON>(icon), &info));
        BITMAP bitmap{};
        GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, size);
        // GetIconInfo hands out copies of both bitmaps, which the caller must delete. The icon was
        // loaded without LR_SHARED, so it is ours to destroy too.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(static_cast<HICON>(icon));
    }
}

TEST_F(ResourcesTest, TheVersionNamesTheGame) {
    DWORD ignored = 0;
    // Reads the file by its path, not through the module; a size of 0 means there is no version
    // resource.
    const DWORD size = GetFileVersionInfoSizeW(game.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::vector<unsigned char> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(game.c_str(), 0, size, block.data()));
    // VerQueryValueW points this into the block, so the block must outlive every use of it.
    wchar_t* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\StringFileInfo\\040904B0\\ProductName",
                               reinterpret_cast<void**>(&value), &length));
    EXPECT_EQ(std::wstring(value), L"Vortane");
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\StringFileInfo\\040904B0\\ProductVersion",
                               reinterpret_cast<void**>(&value), &length));
    // The empty wide literal joins the macro's literal and makes the whole wide, so the macro must
    // expand to a string literal.
    EXPECT_EQ(std::wstring(value), L"" VORTANE_VERSION);
}
