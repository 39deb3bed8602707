#include "app/ComRegistration.h"

#include <gtest/gtest.h>

#include "app/ProgramFolder.h"
#include "platform/win32/combaseapi.h"
#include "tests/app/fixtures/ComServerFixture.h"

namespace {

std::wstring Beside(const wchar_t* name) { return GetExeDirectory() + name; }

TEST(RegisterComDll, RegisteredClassesAreCreatable) {
  ASSERT_EQ(RegisterComDll(Beside(L"VekoTestComServer.dll").c_str()), 1);
  EXPECT_EQ(RegisterComDll(Beside(L"VekoTestComServer.dll").c_str()), 1);  // twice is harmless

  void* object = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_TestCounter, nullptr, CLSCTX_INPROC_SERVER, IID_ITestCounter, &object), S_OK);
  auto* counter = static_cast<ITestCounter*>(object);
  EXPECT_EQ(counter->Value(), 42);
  counter->Release();

  EXPECT_EQ(CoCreateInstance(CLSID_TestCounter, nullptr, CLSCTX_INPROC_SERVER, IID_IClassFactory, &object),
            E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  const CLSID unknown{0x12345678, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
  EXPECT_EQ(CoCreateInstance(unknown, nullptr, CLSCTX_ALL, IID_IUnknown, &object), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(CoCreateInstance(CLSID_TestCounter, nullptr, CLSCTX_ALL, IID_IUnknown, nullptr), E_POINTER);
}

TEST(RegisterComDll, FailuresGiveZeroAndRegisterNothing) {
  struct Case {
    const wchar_t* name;
  } cases[] = {
      {L"VekoTestComFailing.dll"},  // DllRegisterServer reports a failure
      {L"VekoTestComNoEntry.dll"},  // no DllRegisterServer
      {L"NoSuchLibrary.dll"},
  };
  for (const Case& c : cases) EXPECT_EQ(RegisterComDll(Beside(c.name).c_str()), 0) << c.name;
  EXPECT_EQ(RegisterComDll(nullptr), 0);

  void* object = nullptr;
  EXPECT_EQ(CoCreateInstance(CLSID_FailingCounter, nullptr, CLSCTX_INPROC_SERVER, IID_ITestCounter, &object),
            REGDB_E_CLASSNOTREG);
  EXPECT_EQ(object, nullptr);
}

TEST(RegisterComDll, UnregisteringForgetsTheLibrary) {
  const std::wstring path = Beside(L"VekoTestComServer.dll");
  ASSERT_EQ(RegisterComDll(path.c_str()), 1);
  EXPECT_EQ(RegisterComDll(path.c_str(), 1), 1);
  void* object = nullptr;
  EXPECT_EQ(CoCreateInstance(CLSID_TestCounter, nullptr, CLSCTX_INPROC_SERVER, IID_ITestCounter, &object),
            REGDB_E_CLASSNOTREG);
}

}  // namespace
