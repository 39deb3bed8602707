// The rich edit without a display: positions across objects, ranges, formats, paragraphs, the
// text-services messages, typing, limits, undo, clipboard and hit testing.
#include <gtest/gtest.h>

#include <cairo.h>

#include "DuiTestSupport.h"
#include "platform/win32/Clipboard.h"

using namespace duitest;

namespace {

// A minimal embedded object of a fixed size that records where it was drawn.
class FakeObject : public IOleObject, public IViewObject {
 public:
  explicit FakeObject(SIZE size) : m_size(size) {}
  // Each interface is handed out through its own base-class cast, since the two bases are separate
  // subobjects. IUnknown goes through IOleObject, so both requests give the same pointer. A
  // reference is added only on success; an unknown id yields null and E_NOINTERFACE.
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_IOleObject) *object = static_cast<IOleObject*>(this);
    else if (iid == IID_IViewObject) *object = static_cast<IViewObject*>(this);
    else return (*object = nullptr), E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++count; }
  ULONG Release() override { return --count; }  // stack object: the count is checked by the test
  HRESULT SetClientSite(IOleClientSite*) override { return S_OK; }
  HRESULT GetClientSite(IOleClientSite** site) override { return (*site = nullptr), S_OK; }
  HRESULT GetUserClassID(CLSID* clsid) override { return (*clsid = CLSID{}), S_OK; }
  HRESULT GetExtent(DWORD, SIZEL* size) override { return (*size = SIZEL{m_size.cx, m_size.cy}), S_OK; }
  HRESULT Close(DWORD) override { return ++closed, S_OK; }
  HRESULT Draw(DWORD, HDC, const RECT* bounds) override { return (drawn = *bounds), S_OK; }

  // Starts at 1 for the test's own reference, so a count of 1 later means that the edit has let go
  // of the object.
  ULONG count = 1;
  int closed = 0;
  RECT drawn{};

 private:
  SIZE m_size;
};

// A paint manager without a window, holding one rich edit in a 300 by 200 layout. Extra attributes
// are pasted into the XML, so they must be written as name='value' pairs.
struct Edit {
  CPaintManagerUI pm;
  CRichEditUI* edit = nullptr;
  explicit Edit(const wchar_t* attributes = L"") {
    pm.Init(nullptr);
    CDialogBuilder builder;
    const std::wstring xml = std::wstring(L"<VerticalLayout><RichEdit name='rich' vscrollbar='true' ") + attributes +
                             L"/></VerticalLayout>";
    pm.AttachDialog(builder.Create(xml.c_str(), nullptr, nullptr, &pm));
    pm.SetClientSize(300, 200);
    // Size and layout come before the tests ask for lines or positions, as wrapping depends on the
    // width.
    pm.UpdateLayout();
    edit = static_cast<CRichEditUI*>(pm.FindControl(L"rich"));
  }
  // Returns the message's LRESULT; it stays 0 if the text services do not write one.
  LRESULT Tx(UINT msg, WPARAM w = 0, LPARAM l = 0) {
    LRESULT r = 0;
    edit->GetTextServices()->TxSendMessage(msg, w, l, &r);
    return r;
  }
  void Select(LONG a, LONG b) {
    CHARRANGE r{a, b};
    Tx(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&r));
  }
  CHARRANGE Selection() {
    CHARRANGE r;
    Tx(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&r));
    return r;
  }
  // The object goes in at the current selection, so call Select first to choose the place. The
  // ComPtr releases the OLE interface at the end. A failed ASSERT leaves only this helper, not the
  // calling test.
  void Insert(IOleObject* object) {
    ComPtr<IRichEditOle> ole;
    Tx(EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(ole.Put()));
    REOBJECT r;
    r.cp = REO_CP_SELECTION;
    r.poleobj = object;
    ASSERT_EQ(ole->InsertObject(&r), S_OK);
  }
  // One character more than the range leaves room for the terminator that EM_GETTEXTRANGE writes.
  // The message returns the length without it, and the resize trims the buffer to that. b must not
  // be less than a; equal values give an empty string.
  std::wstring Range(LONG a, LONG b) {
    std::wstring buffer(static_cast<size_t>(b - a) + 1, L'\0');
    TEXTRANGEW r;
    r.chrg = CHARRANGE{a, b};
    r.lpstrText = buffer.data();
    buffer.resize(static_cast<size_t>(Tx(EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&r))));
    return buffer;
  }
};

TEST(RichEdit, IsBuiltFromSkinsAsRichEdit) {
  Edit e(L"readonly='true' maxchar='10' text='hi'");
  ASSERT_NE(e.edit, nullptr);
  EXPECT_NE(e.edit->GetInterface(L"RichEdit"), nullptr);
  EXPECT_TRUE(e.edit->IsReadOnly());
  EXPECT_EQ(e.edit->GetLimitText(), 10);
  EXPECT_EQ(e.edit->GetText(), L"hi");
}

TEST(RichEdit, PositionsCountParagraphEndsAndObjectsAsOneCharacter) {
  Edit e;
  FakeObject picture(SIZE{20, 20});
  e.edit->SetText(L"ab\r\nc");  // CR LF is one paragraph end
  EXPECT_EQ(e.Tx(WM_GETTEXTLENGTH), 4);
  // Position 3 lies between the paragraph end at 2 and the "c".
  e.Select(3, 3);
  e.Insert(&picture);
  EXPECT_EQ(picture.count, 2u);  // the edit keeps a reference
  // The insert left the caret behind the object, at 4. "xy" fills 4 and 5, which pushes "c" to 6
  // and leaves the caret there.
  e.Tx(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(L"xy"));
  EXPECT_EQ(e.edit->GetText(), std::wstring(L"ab\r\uFFFCxyc"));
  EXPECT_EQ(e.Range(2, 6), std::wstring(L"\r\uFFFCxy"));
  EXPECT_EQ(e.Range(4, 4), L"");
  EXPECT_EQ(e.Selection().cpMin, 6);
  // Deleting the object's character releases it.
  e.Select(3, 4);
  // Replacing the selection with an empty text deletes it.
  e.Tx(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(L""));
  EXPECT_EQ(picture.count, 1u);
  EXPECT_EQ(e.edit->GetText(), L"ab\rxyc");
}

TEST(RichEdit, SelectionRulesOfExSetSel) {
  Edit e;
  e.edit->SetText(L"hello");
  struct Case {
    LONG a, b, min, max;
  };
  // -1, -1 puts the caret at the end, and 0, -1 selects everything. Reversed ends are swapped, so
  // 4, 1 reads back as 1, 4, and an end past the text is cut, so 99 becomes 5.
  for (const Case& c : {Case{-1, -1, 5, 5}, Case{0, -1, 0, 5}, Case{1, 3, 1, 3}, Case{4, 1, 1, 4}, Case{2, 99, 2, 5}}) {
    e.Select(c.a, c.b);
    EXPECT_EQ(e.Selection().cpMin, c.min) << c.a << "," << c.b;
    EXPECT_EQ(e.Selection().cpMax, c.max) << c.a << "," << c.b;
  }
}

TEST(RichEdit, FormatsApplyToTheSelectionAndReportUniformBits) {
  Edit e;
  e.edit->SetText(L"abcdef");
  e.Select(1, 3);
  CHARFORMAT2W bold;
  // dwMask names the members that carry a value; the others are ignored when the format is set.
  bold.dwMask = CFM_BOLD | CFM_COLOR | CFM_FACE | CFM_SIZE;
  bold.dwEffects = CFE_BOLD;
  bold.crTextColor = RGB(1, 2, 3);
  // Character heights are in twips, 20 to the point, so 180 is 9 points.
  bold.yHeight = 180;
  std::wcscpy(bold.szFaceName, L"宋体");
  EXPECT_TRUE(e.Tx(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&bold)));

  CHARFORMAT2W got;
  e.Select(1, 3);
  e.Tx(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&got));
  EXPECT_TRUE(got.dwMask & CFM_BOLD);
  EXPECT_TRUE(got.dwEffects & CFE_BOLD);
  EXPECT_EQ(got.crTextColor, RGB(1, 2, 3));
  EXPECT_STREQ(got.szFaceName, L"宋体");
  EXPECT_EQ(got.yHeight, 180);
  // Over a mixed range the bits that differ are left out of the mask.
  e.Select(0, 3);
  // The range holds a plain "a" and the bold "bc", so neither weight nor colour is uniform.
  e.Tx(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&got));
  EXPECT_FALSE(got.dwMask & CFM_BOLD);
  EXPECT_FALSE(got.dwMask & CFM_COLOR);
  // Text typed behind the run takes its format.
  e.Select(3, 3);
  // The caret stands directly behind the bold "c", so the new character lands at 3 and is read
  // back as the range 3 to 4.
  e.Tx(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(L"Z"));
  e.Select(3, 4);
  e.Tx(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&got));
  EXPECT_TRUE(got.dwEffects & CFE_BOLD);
}

TEST(RichEdit, ParagraphFormatCoversTheParagraphsOfTheSelection) {
  Edit e;
  e.edit->SetText(L"one\rtwo\rthree");
  // Positions: "one" is 0 to 2 with its end at 3, "two" is 4 to 6 with its end at 7, and "three"
  // starts at 8. A selection that merely touches the start of a paragraph does not include it.
  e.Select(1, 4);  // from "one" to the start of "two": only "one"
  PARAFORMAT2 indent;
  indent.dwMask = PFM_STARTINDENT;
  indent.dxStartIndent = 300;
  e.Tx(EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&indent));
  // A reference to the live model, so the later checks see the second change too.
  const CRichEditModel& m = e.edit->Model();
  EXPECT_EQ(m.ParaFormat(0).startIndent, 300);
  EXPECT_EQ(m.ParaFormat(1).startIndent, 0);
  e.Select(5, 9);  // two and three
  e.Tx(EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&indent));
  EXPECT_EQ(m.ParaFormat(1).startIndent, 300);
  EXPECT_EQ(m.ParaFormat(2).startIndent, 300);
  // Line spacing of at least 300 twips makes every line at least 20 pixels high.
  PARAFORMAT2 spacing;
  spacing.dwMask = PFM_LINESPACING;
  // Rule 3 takes dyLineSpacing as a minimum in twips: at 96 dpi 300 * 96 / 1440 = 20 pixels.
  spacing.bLineSpacingRule = 3;
  spacing.dyLineSpacing = 300;
  e.Select(0, -1);
  e.Tx(EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&spacing));
  // Characters 0 and 4 begin the first two paragraphs, so the difference of their tops is the
  // height of one line.
  EXPECT_EQ(e.edit->PosFromChar(4).y - e.edit->PosFromChar(0).y, 20);
  EXPECT_EQ(e.Tx(EM_GETLINECOUNT), 3);
}

TEST(RichEdit, LongLinesWrapAndCountAsDisplayLines) {
  Edit e;
  // The text has no space to break at, so a word wider than the edit has to be split between
  // characters.
  e.edit->SetText(std::wstring(200, L'x').c_str());
  EXPECT_GT(e.Tx(EM_GETLINECOUNT), 3);
  e.edit->SetWordWrap(false);
  EXPECT_EQ(e.Tx(EM_GETLINECOUNT), 1);
}

TEST(RichEdit, HitTestFindsCharactersAndObjectsWhereTheyArePainted) {
  Edit e;
  FakeObject picture(SIZE{40, 30});
  e.edit->SetText(L"ab");
  // Puts the caret at the end, which makes the object character 2, between "ab" and the "cd"
  // appended next.
  e.Select(-1, -1);
  e.Insert(&picture);
  e.edit->AppendText(L"cd");
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 300, 200);
  cairo_t* cr = cairo_create(surface);
  // Painting is what fills picture.drawn. Only that rectangle is used afterwards, so the surface
  // can go at once.
  e.pm.PaintTo(cr, RECT{0, 0, 300, 200});
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  EXPECT_EQ(picture.drawn.right - picture.drawn.left, 40);
  EXPECT_EQ(picture.drawn.bottom - picture.drawn.top, 30);
  // The point just left of the picture's middle is before it, right of it after it.
  const int midY = (picture.drawn.top + picture.drawn.bottom) / 2;
  // The object is 40 wide with its middle at 20: the probe at 10 gives the position before it, the
  // one at 30 the position after it.
  EXPECT_EQ(e.edit->CharFromPos(POINT{picture.drawn.left + 10, midY}), 2);
  EXPECT_EQ(e.edit->CharFromPos(POINT{picture.drawn.right - 10, midY}), 3);
  EXPECT_EQ(e.edit->PosFromChar(2).x, picture.drawn.left);
}

TEST(RichEdit, TypingObeysReadOnlyLimitAndUndo) {
  Edit e(L"maxchar='5'");
  e.pm.SetFocus(e.edit);
  // Eight characters are typed against a limit of five; the last three are dropped.
  Type(e.pm, L"abc中文xyz");
  EXPECT_EQ(e.edit->GetText(), L"abc中文");
  Send(e.pm, WM_CHAR, L'\b');
  EXPECT_EQ(e.edit->GetText(), L"abc中");
  // The first undo takes back only the backspace, which is a step apart from the typing.
  e.edit->Undo();
  EXPECT_EQ(e.edit->GetText(), L"abc中文");
  e.edit->Undo();  // the run of typing is one step
  EXPECT_EQ(e.edit->GetText(), L"");
  // The program's own inserts are not cut by the limit.
  e.edit->AppendText(L"0123456789");
  EXPECT_EQ(e.edit->GetTextLength(), 10);
  e.edit->SetReadOnly(true);
  Type(e.pm, L"q");
  EXPECT_EQ(e.edit->GetTextLength(), 10);
}

TEST(RichEdit, CopyAndPasteKeepUnicodeText) {
  Edit a, b;
  a.edit->SetText(L"你好 /world");
  a.Select(0, -1);
  a.Tx(WM_COPY);
  std::wstring clip;
  ASSERT_TRUE(GetClipboardUnicodeText(nullptr, clip));
  EXPECT_EQ(clip, L"你好 /world");
  // The paste asks for CF_TEXT, yet the Chinese characters must arrive unchanged.
  b.Tx(EM_PASTESPECIAL, CF_TEXT);
  EXPECT_EQ(b.edit->GetText(), L"你好 /world");
  EXPECT_TRUE(b.Tx(EM_CANPASTE));
  b.edit->SetReadOnly(true);
  EXPECT_FALSE(b.Tx(EM_CANPASTE));
}

TEST(RichEdit, ObjectsAreClosedWhenTheEditGoes) {
  FakeObject picture(SIZE{10, 10});
  {
    // The inner scope destroys the edit while the object lives on, so its counters can still be
    // read.
    Edit e;
    e.Insert(&picture);
  }
  EXPECT_EQ(picture.closed, 1);
  EXPECT_EQ(picture.count, 1u);
}

}  // namespace
