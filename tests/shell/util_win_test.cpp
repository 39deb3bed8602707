/*
 * Checks how key and mouse messages turn into CEF event flags, how a window keeps a user pointer
 * and changes its procedure, and how resource text is looked up. The key state is shared by the
 * whole process, so the tests set it through a scoped helper that releases the keys again when its
 * block ends. The flag tests compare the complete value, so an extra flag fails as surely as a
 * missing one.
 */
#include <gtest/gtest.h>

#include "platform/cef/CefTypes.h"
#include "platform/win32/StringTable.h"
#include "platform/win32/WindowBackend.h"
#include "platform/win32/errhandlingapi.h"
#include "shell/browser/UtilWin.h"

namespace {

using namespace client;

// Bit 24 of a key message's lParam marks an extended key. It is what tells the two Enter keys
// apart, and the arrow block from the number pad.
constexpr LPARAM kExtended = 1 << 24;

// Presses keys in the layer's key state for the length of a test.
class KeyState {
 public:
  // Remembers the key for the destructor and returns the object, so calls can be chained.
  KeyState& Down(int vk) {
    SetBackendKeyState(vk, true, false);
    keys_.push_back(vk);
    return *this;
  }
  KeyState& Toggled(int vk) {
    SetBackendKeyState(vk, false, true);
    keys_.push_back(vk);
    return *this;
  }
  // The backend's state outlives this object. Without the reset, a later test that expects no
  // modifiers would still see them.
  ~KeyState() {
    for (int vk : keys_) SetBackendKeyState(vk, false, false);
  }

 private:
  std::vector<int> keys_;
};

TEST(KeyEventFlags, KeyPadAndSideByKeyCode) {
  const struct {
    int key;
    LPARAM lParam;
    int expected;
  } cases[] = {
      {VK_RETURN, kExtended, EVENTFLAG_IS_KEY_PAD},  // number-pad Enter
      {VK_RETURN, 0, 0},                             // main Enter
      {VK_LEFT, kExtended, 0},                       // separate arrow block
      {VK_LEFT, 0, EVENTFLAG_IS_KEY_PAD},            // number-pad 4 without num lock
      {VK_PRIOR, 0, EVENTFLAG_IS_KEY_PAD},
      {VK_DOWN, kExtended, 0},
      {VK_INSERT, 0, EVENTFLAG_IS_KEY_PAD},
      {VK_DELETE, kExtended, 0},
      {0x0C /*VK_CLEAR*/, 0, EVENTFLAG_IS_KEY_PAD},
      {VK_NUMPAD0, 0, EVENTFLAG_IS_KEY_PAD},
      {0x6B /*VK_ADD*/, kExtended, EVENTFLAG_IS_KEY_PAD},
      {0x6C /*VK_SEPARATOR*/, 0, 0},
      {0x6D /*VK_SUBTRACT*/, 0, EVENTFLAG_IS_KEY_PAD},
      {0x6F /*VK_DIVIDE*/, kExtended, EVENTFLAG_IS_KEY_PAD},
      {VK_NUMLOCK, 0, EVENTFLAG_IS_KEY_PAD},
      {VK_LWIN, 0, EVENTFLAG_IS_LEFT},
      {VK_RWIN, 0, EVENTFLAG_IS_RIGHT},
      {'A', kExtended, 0},
      {VK_SHIFT, 0, 0},  // neither side reported down
  };
  for (const auto& c : cases) {
    // Names the failing row by its key code in decimal, so VK_RETURN shows as 13.
    SCOPED_TRACE(c.key);
    EXPECT_EQ(KeyEventFlags(static_cast<WPARAM>(c.key), c.lParam), c.expected);
  }
}

TEST(KeyEventFlags, ModifiersAndSidesFromKeyState) {
  {
    KeyState keys;
    // The general code and the code of one side are set separately: the first accounts for
    // SHIFT_DOWN, the second for IS_RIGHT.
    keys.Down(VK_SHIFT).Down(VK_RSHIFT);
    EXPECT_EQ(KeyEventFlags(VK_SHIFT, 0), EVENTFLAG_SHIFT_DOWN | EVENTFLAG_IS_RIGHT);
  }
  {
    KeyState keys;
    keys.Down(VK_CONTROL).Down(VK_LCONTROL).Down(VK_RCONTROL);
    EXPECT_EQ(KeyEventFlags(VK_CONTROL, 0), EVENTFLAG_CONTROL_DOWN | EVENTFLAG_IS_LEFT);  // left wins
  }
  {
    KeyState keys;
    keys.Down(VK_MENU).Down(VK_RMENU).Toggled(VK_CAPITAL).Toggled(VK_NUMLOCK);
    // The extended bit is set here as well, yet no key-pad flag is expected for Alt.
    EXPECT_EQ(KeyEventFlags(VK_MENU, kExtended),
              EVENTFLAG_ALT_DOWN | EVENTFLAG_IS_RIGHT | EVENTFLAG_CAPS_LOCK_ON | EVENTFLAG_NUM_LOCK_ON);
    EXPECT_TRUE(KeyIsDown(VK_MENU));
    EXPECT_FALSE(KeyIsDown(VK_CAPITAL));  // toggled is not down
  }
  // The block above has ended, so this also proves that the destructor released the key.
  EXPECT_FALSE(KeyIsDown(VK_MENU));
}

TEST(MouseEventFlags, ButtonsFromWParamAltAndLocksFromKeyState) {
  const struct {
    WPARAM wParam;
    int expected;
  } cases[] = {
      {0, 0},
      {MK_LBUTTON, EVENTFLAG_LEFT_MOUSE_BUTTON},
      {MK_RBUTTON, EVENTFLAG_RIGHT_MOUSE_BUTTON},
      {MK_MBUTTON, EVENTFLAG_MIDDLE_MOUSE_BUTTON},
      {MK_SHIFT | MK_CONTROL, EVENTFLAG_SHIFT_DOWN | EVENTFLAG_CONTROL_DOWN},
      {MK_LBUTTON | MK_RBUTTON | MK_MBUTTON,
       EVENTFLAG_LEFT_MOUSE_BUTTON | EVENTFLAG_RIGHT_MOUSE_BUTTON | EVENTFLAG_MIDDLE_MOUSE_BUTTON},
  };
  for (const auto& c : cases) EXPECT_EQ(MouseEventFlags(c.wParam), c.expected) << c.wParam;

  // Declared after the table has run, because its rows expect no Alt or lock flags.
  KeyState keys;
  keys.Down(VK_MENU).Toggled(VK_NUMLOCK);
  EXPECT_EQ(MouseEventFlags(MK_LBUTTON),
            EVENTFLAG_LEFT_MOUSE_BUTTON | EVENTFLAG_ALT_DOWN | EVENTFLAG_NUM_LOCK_ON);
}

LRESULT PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}
LRESULT SubclassProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_USER ? 77 : 0; }

TEST(WindowUserData, StoresPointerAndSwapsProcedure) {
  WNDCLASSEXW wc;
  wc.lpfnWndProc = PlainProc;
  wc.lpszClassName = L"UtilWinTestClass";
  RegisterClassExW(&wc);
  HWND hwnd = CreateWindowExW(0, L"UtilWinTestClass", nullptr, 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_NE(hwnd, nullptr);

  int object = 0;
  // Plants an error first, so the ERROR_SUCCESS expected below can only come from a call in
  // between that cleared it.
  SetLastError(1234);
  StoreWindowUserData(hwnd, &object);
  EXPECT_EQ(GetUserDataPtr<int*>(hwnd), &object);
  StoreWindowUserData(hwnd, nullptr);
  EXPECT_EQ(GetUserDataPtr<int*>(hwnd), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);

  WNDPROC old = ReplaceWindowProc(hwnd, SubclassProc);
  EXPECT_EQ(old, PlainProc);
  // SubclassProc answers WM_USER with 77, which shows that messages now reach the new procedure.
  EXPECT_EQ(SendMessageW(hwnd, WM_USER, 0, 0), 77);
  // Puts the first procedure back before the window is destroyed; the return value is the one just
  // replaced.
  EXPECT_EQ(ReplaceWindowProc(hwnd, old), SubclassProc);
  DestroyWindow(hwnd);
}

StringTable::Entry g_longText{64001, std::wstring(150, L'长').c_str()};

TEST(LoadResourceText, ReadsTheProgramsStringTableCutTo99) {
  EXPECT_EQ(LoadResourceText(65000), L"");
  // The entry holds 150 characters and 99 of them come back.
  EXPECT_EQ(LoadResourceText(64001), std::wstring(99, L'长'));
}

}  // namespace
