// Window icons without a display: loading icon resources, WM_SETICON/WM_GETICON and SetIcon.
#include <gtest/gtest.h>

#include <vector>

#include "platform/dui/UIlib.h"
#include "platform/win32/IconImage.h"
#include "platform/win32/WindowBackend.h"

namespace {

constexpr UINT kClientIcon = 299;  // shipped in the program folder
constexpr UINT kNoSuchIcon = 4321;

class PlainWindow : public CWindowWnd {
 protected:
  LPCTSTR GetWindowClassName() const override { return L"IconTestWindow"; }
};

struct IconCall {
  HWND hwnd;
  HICON big;
  HICON small;
};

// Keeps each IconChanged call in order, so the tests can check how often and with which handles
// the window reported a change.
class RecordingBackend : public WindowBackend {
 public:
  std::vector<IconCall> calls;
  void IconChanged(HWND hwnd, HICON big, HICON small) override { calls.push_back({hwnd, big, small}); }
};

class WindowIconTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Installed before the window is created and removed only after the window is destroyed, so
    // the backend is in place for the window's whole life.
    SetWindowBackend(&backend);
    ASSERT_TRUE(window.Create(nullptr, L"icon", WS_POPUP, 0, 0, 0, 200, 100));
  }
  void TearDown() override {
    ::DestroyWindow(window.GetHWND());
    SetWindowBackend(nullptr);
  }
  HICON Icon(WPARAM kind) { return reinterpret_cast<HICON>(::SendMessageW(window.GetHWND(), WM_GETICON, kind, 0)); }

  // Declared before window and therefore destroyed after it.
  RecordingBackend backend;
  PlainWindow window;
};

// Pixels are stored row by row with alpha in the top 8 bits.
std::uint32_t Alpha(const IconImage& image, int x, int y) {
  return image.pixels[static_cast<size_t>(y) * image.width + x] >> 24;
}

TEST_F(WindowIconTest, SetIconStoresBigAndSmallPicturesAndTellsTheBackend) {
  window.SetIcon(kClientIcon);
  const HICON big = Icon(ICON_BIG);
  const HICON small = Icon(ICON_SMALL);
  ASSERT_NE(big, nullptr);
  ASSERT_NE(small, nullptr);
  // With a small icon set, ICON_SMALL2 answers with that same handle.
  EXPECT_EQ(Icon(ICON_SMALL2), small);

  struct Case {
    HICON icon;
    int size;
  };
  // The expected sizes come from the system metrics, not from fixed numbers.
  for (const Case& c : {Case{big, ::GetSystemMetrics(SM_CXICON)}, Case{small, ::GetSystemMetrics(SM_CXSMICON)}}) {
    auto image = IconImage::Of(c.icon);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, c.size);
    EXPECT_EQ(image->height, c.size);
    ASSERT_EQ(image->pixels.size(), static_cast<size_t>(c.size) * c.size);
    // The mark is a rounded square: solid in the middle, clear in the corners.
    EXPECT_EQ(Alpha(*image, c.size / 2, c.size / 2), 0xFFu) << c.size;
    EXPECT_LT(Alpha(*image, 0, 0), 0x80u) << c.size;
  }

  // SetIcon sets the big icon first and then the small one. A report carries both current icons,
  // so the small one is still null in the first.
  ASSERT_EQ(backend.calls.size(), 2u);
  EXPECT_EQ(backend.calls[0].big, big);
  EXPECT_EQ(backend.calls[0].small, nullptr);
  EXPECT_EQ(backend.calls[1].hwnd, window.GetHWND());
  EXPECT_EQ(backend.calls[1].big, big);
  EXPECT_EQ(backend.calls[1].small, small);
}

TEST_F(WindowIconTest, MissingResourceGivesNoIconAndClearsTheOldOne) {
  window.SetIcon(kNoSuchIcon);
  EXPECT_EQ(Icon(ICON_BIG), nullptr);
  EXPECT_EQ(Icon(ICON_SMALL2), nullptr);

  // Both icons are set first, so that the nulls below show a removal and not just the initial
  // state.
  window.SetIcon(kClientIcon);
  ASSERT_NE(Icon(ICON_BIG), nullptr);
  window.SetIcon(kNoSuchIcon);
  EXPECT_EQ(Icon(ICON_BIG), nullptr);
  EXPECT_EQ(Icon(ICON_SMALL), nullptr);
  // back() on an empty vector is undefined, so this check has to end the test first.
  ASSERT_FALSE(backend.calls.empty());
  EXPECT_EQ(backend.calls.back().big, nullptr);
  EXPECT_EQ(backend.calls.back().small, nullptr);
}

TEST_F(WindowIconTest, SetIconAnswersWithThePreviousIconAndSmall2FallsBackToBig) {
  auto icon = static_cast<HICON>(::LoadImageW(nullptr, MAKEINTRESOURCEW(kClientIcon), IMAGE_ICON, 0, 0, 0));
  ASSERT_NE(icon, nullptr);
  const HWND hwnd = window.GetHWND();
  // WM_SETICON returns the handle it replaces; 0 means that there was none.
  EXPECT_EQ(::SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon)), 0);
  EXPECT_EQ(Icon(ICON_SMALL), nullptr);
  EXPECT_EQ(Icon(ICON_SMALL2), icon);
  // A null lParam removes the icon and hands back the old handle. The window does not destroy it,
  // so the test does so below.
  EXPECT_EQ(::SendMessageW(hwnd, WM_SETICON, ICON_BIG, 0), reinterpret_cast<LRESULT>(icon));
  EXPECT_EQ(Icon(ICON_BIG), nullptr);
  EXPECT_TRUE(::DestroyIcon(icon));
}

TEST(IconLoading, OwnedIconsAreDestroyedOnceSharedOnesStay) {
  // Size 0 without LR_DEFAULTSIZE asks for the resource's own size, here 256.
  auto load = [](UINT flags, int size = 0) {
    return static_cast<HICON>(::LoadImageW(nullptr, MAKEINTRESOURCEW(kClientIcon), IMAGE_ICON, size, size, flags));
  };
  const HICON own = load(LR_DEFAULTCOLOR);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(IconImage::Of(own)->width, 256);  // the picture's own size
  const HICON another = load(LR_DEFAULTCOLOR);
  EXPECT_NE(another, own);
  EXPECT_TRUE(::DestroyIcon(another));
  EXPECT_TRUE(::DestroyIcon(own));
  // After its destruction the handle no longer leads to a picture, and a second DestroyIcon
  // reports failure.
  EXPECT_EQ(IconImage::Of(own), nullptr);
  EXPECT_FALSE(::DestroyIcon(own));

  const HICON shared = load(LR_SHARED, 24);
  ASSERT_NE(shared, nullptr);
  // Shared icons are kept per resource and size: the same request returns the same handle, while
  // 48 instead of 24 gives another.
  EXPECT_EQ(load(LR_SHARED, 24), shared);
  EXPECT_NE(load(LR_SHARED, 48), shared);
  // DestroyIcon reports success on a shared icon but leaves it in place, as the next checks show.
  EXPECT_TRUE(::DestroyIcon(shared));
  ASSERT_NE(IconImage::Of(shared), nullptr);
  EXPECT_EQ(IconImage::Of(shared)->width, 24);
  // LoadIconW hands out the shared icon at the standard size, 32.
  EXPECT_EQ(::LoadIconW(nullptr, MAKEINTRESOURCEW(kClientIcon)), load(LR_SHARED, 32));
}

TEST(IconLoading, WhatIsNoIconResourceGivesNull) {
  EXPECT_EQ(::LoadIconW(nullptr, MAKEINTRESOURCEW(kNoSuchIcon)), nullptr);
  EXPECT_EQ(::LoadIconW(nullptr, L"NAMED"), nullptr);
  // The id exists, but only as an icon, so asking for a bitmap fails.
  EXPECT_EQ(::LoadImageW(nullptr, MAKEINTRESOURCEW(kClientIcon), IMAGE_BITMAP, 0, 0, 0), nullptr);
  // A cursor handle carries an id, not a picture.
  const HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
  EXPECT_EQ(IconImage::Of(arrow), nullptr);
  EXPECT_FALSE(::DestroyIcon(arrow));
  EXPECT_FALSE(::DestroyIcon(nullptr));
}

}  // namespace
