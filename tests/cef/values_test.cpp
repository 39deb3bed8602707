/*
 * Exercises the CEF value types without a browser or a message loop: reference counting, string
 * conversion, the typed list and the scheme registrar. Reference counting is observed through an
 * object whose destructor bumps a counter owned by the test. The other tests compare what went in
 * with what is read back, including wrong types, an index past the end, malformed bytes and a
 * repeated name.
 */
#include <gtest/gtest.h>

#include "platform/cef/CefListValue.h"
#include "platform/cef/CefRefPtr.h"
#include "platform/cef/CefSchemeRegistrar.h"
#include "platform/cef/CefString.h"

namespace {

class Counted : public CefBaseRefCounted {
 public:
  explicit Counted(int* deletions) : deletions_(deletions) {}
  ~Counted() override { ++*deletions_; }

 private:
  int* deletions_;
  IMPLEMENT_REFCOUNTING(Counted);
};

TEST(CefRefPtr, LastReleaseDeletes) {
  int deletions = 0;
  {
    CefRefPtr<Counted> a = new Counted(&deletions);
    EXPECT_TRUE(a->HasOneRef());
    CefRefPtr<Counted> b = a;
    EXPECT_FALSE(a->HasOneRef());
    // A move hands over the reference without adding one: b is empty, and the object is held by a
    // and c.
    CefRefPtr<Counted> c = std::move(b);
    EXPECT_EQ(b.get(), nullptr);
    a = nullptr;
    EXPECT_EQ(deletions, 0);
    c = c;  // self-assignment keeps the object
    EXPECT_EQ(deletions, 0);
  }
  EXPECT_EQ(deletions, 1);
}

TEST(CefString, ConvertsBetweenUtf8AndWide) {
  const struct {
    std::wstring wide;
    std::string utf8;
  } cases[] = {
      {L"", ""},
      {L"abc", "abc"},
      {L"Vantory-学生端", "Vantory-\xE5\xAD\xA6\xE7\x94\x9F\xE7\xAB\xAF"},
      {L"\U0001F600", "\xF0\x9F\x98\x80"},
      {L"\u00e9", "\xC3\xA9"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CefString(c.wide).ToString(), c.utf8);
    EXPECT_EQ(CefString(c.utf8).ToWString(), c.wide);
  }
}

TEST(CefString, MalformedUtf8BecomesReplacementCharacters) {
  // The literal is split because the hex escape would otherwise take the b as another digit. Each
  // malformed byte becomes one U+FFFD, so the three bytes of the surrogate below give three.
  EXPECT_EQ(CefString("a\xFF" "b").ToWString(), L"a\uFFFDb");
  EXPECT_EQ(CefString("\xE5\xAD").ToWString(), L"\uFFFD\uFFFD");           // cut short
  EXPECT_EQ(CefString("\xC0\xAF").ToWString(), L"\uFFFD\uFFFD");           // overlong '/'
  EXPECT_EQ(CefString("\xED\xA0\x80").ToWString(), L"\uFFFD\uFFFD\uFFFD");  // surrogate
}

TEST(CefListValue, KeepsTypesAndGrowsOnSet) {
  CefRefPtr<CefListValue> list = CefListValue::Create();
  list->SetString(0, "text");
  // Index 3 on a list of one element grows it to four; 1 and 2 are filled with null, while 9, past
  // the end, reads as invalid.
  list->SetInt(3, 42);
  ASSERT_EQ(list->GetSize(), 4u);
  EXPECT_EQ(list->GetType(0), VTYPE_STRING);
  EXPECT_EQ(list->GetType(1), VTYPE_NULL);
  EXPECT_EQ(list->GetType(3), VTYPE_INT);
  EXPECT_EQ(list->GetType(9), VTYPE_INVALID);
  EXPECT_EQ(list->GetString(0).ToString(), "text");
  EXPECT_EQ(list->GetInt(3), 42);
  EXPECT_EQ(list->GetInt(0), 0);  // another type reads as empty
  EXPECT_EQ(list->GetString(3).ToString(), "");
  CefRefPtr<CefListValue> copy = list->Copy();
  list->SetBool(0, true);
  EXPECT_EQ(copy->GetString(0).ToString(), "text");
}

TEST(CefSchemeRegistrar, FirstRegistrationOfASchemeHolds) {
  CefSchemeRegistrar registrar;
  EXPECT_TRUE(registrar.AddCustomScheme("Client", true, false, false));
  // Names are kept in lower case, so this is the same scheme again and its flags are dropped.
  EXPECT_FALSE(registrar.AddCustomScheme("client", false, true, true));
  EXPECT_FALSE(registrar.AddCustomScheme("", true, false, false));
  ASSERT_EQ(registrar.Schemes().size(), 1u);
  EXPECT_EQ(registrar.Schemes()[0].name, "client");
  EXPECT_TRUE(registrar.Schemes()[0].isStandard);
  EXPECT_FALSE(registrar.Schemes()[0].isLocal);
}

}  // namespace
