/*
 * Checks pointer-sized message types, signed coordinate packing and colour bytes, the first of
 * them at compile time.
 */
#include "platform/win32/wintypes.h"

#include <gtest/gtest.h>

TEST(WinTypes, MessageParametersArePointerSized) {
  static_assert(sizeof(WPARAM) == sizeof(void*));
  static_assert(sizeof(LPARAM) == sizeof(void*));
  static_assert(sizeof(LRESULT) == sizeof(void*));
}

TEST(WinTypes, CoordinatesInLParamAreSigned) {
  // The WORD cast stores -5 as 65531; GET_X_LPARAM must sign-extend it back.
  const LPARAM lp = MAKELPARAM(static_cast<WORD>(-5), 300);
  EXPECT_EQ(GET_X_LPARAM(lp), -5);
  EXPECT_EQ(GET_Y_LPARAM(lp), 300);
}

TEST(WinTypes, ColourComponentsRoundTrip) {
  const COLORREF c = RGB(0x12, 0x34, 0x56);
  EXPECT_EQ(GetRValue(c), 0x12);
  EXPECT_EQ(GetGValue(c), 0x34);
  EXPECT_EQ(GetBValue(c), 0x56);
}
