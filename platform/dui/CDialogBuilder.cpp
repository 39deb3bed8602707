/*
 * Turns skin markup into live controls. The first Create loads a file or a literal text into a
 * pugixml document and passes on to the second, which applies window settings, fonts and default
 * attribute lists to the manager and then has Parse walk the elements. Parse calls itself for
 * child elements and starts a nested builder for an Include, handing it the same parent, callback
 * and manager. Nested builders share one counter through a pointer, so the total work of a build
 * stays bounded. The document is kept, so the second Create can be called again to build another
 * tree.
 */
#include "platform/dui/CDialogBuilder.h"

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "platform/dui/CButtonUI.h"
#include "platform/dui/CCheckBoxUI.h"
#include "platform/dui/CComboUI.h"
#include "platform/dui/CContainerUI.h"
#include "platform/dui/CEditUI.h"
#include "platform/dui/CGifAnimUI.h"
#include "platform/dui/CHorizontalLayoutUI.h"
#include "platform/dui/CLabelUI.h"
#include "platform/dui/CListContainerElementUI.h"
#include "platform/dui/CListHeaderItemUI.h"
#include "platform/dui/CListHeaderUI.h"
#include "platform/dui/CListLabelElementUI.h"
#include "platform/dui/CListUI.h"
#include "platform/dui/CMenuElementUI.h"
#include "platform/dui/CMenuUI.h"
#include "platform/dui/COptionUI.h"
#include "platform/dui/CPaintManagerUI.h"
#include "platform/dui/CProgressUI.h"
#include "platform/dui/CRichEditUI.h"
#include "platform/dui/CScrollBarUI.h"
#include "platform/dui/CSliderUI.h"
#include "platform/dui/CTabLayoutUI.h"
#include "platform/dui/CTextUI.h"
#include "platform/dui/CTileLayoutUI.h"
#include "platform/dui/CVerticalLayoutUI.h"
#include "platform/win32/synchapi.h"

namespace {

// pugixml's char strings are UTF-8 here, while the controls take wide text, so names and values
// pass through this on their way out of the document.
CDuiString Wide(const char* utf8) { return CDuiString::FromUtf8(utf8); }

constexpr int kMaxIncludeDepth = 8;  // an Include of itself must not recurse forever
// Includes built for one top-level build, all depths together: "count" at every depth would
// otherwise multiply (count to the power of the depth).
constexpr int kMaxIncludes = 256;

void LogSkipped(const char* what) {
  OutputDebugStringA((std::string("skin: ") + what + " not built\n").c_str());
}

}  // namespace

// Constructor and destructor are defaulted here rather than in the header because the header only
// forward-declares xml_document, and unique_ptr needs the complete type to delete it.
CDialogBuilder::CDialogBuilder() = default;
CDialogBuilder::~CDialogBuilder() = default;

bool CDialogBuilder::IsLoaded() const { return m_doc && m_doc->document_element(); }

// The name is lower-cased first, so "VerticalLayout" and "verticallayout" give the same class, and
// a new entry here must be spelled in lower case to match. The caller owns the new control; null
// means that the name is not built in.
CControlUI* CDialogBuilder::CreateBuiltinControl(LPCTSTR pstrClass) {
  CDuiString name(pstrClass);
  name.MakeLower();
  if (name == L"control") return new CControlUI;
  if (name == L"container") return new CContainerUI;
  if (name == L"verticallayout") return new CVerticalLayoutUI;
  if (name == L"horizontallayout") return new CHorizontalLayoutUI;
  if (name == L"tilelayout") return new CTileLayoutUI;
  if (name == L"tablayout") return new CTabLayoutUI;
  if (name == L"label") return new CLabelUI;
  if (name == L"text") return new CTextUI;
  if (name == L"button") return new CButtonUI;
  if (name == L"option") return new COptionUI;
  if (name == L"checkbox") return new CCheckBoxUI;
  if (name == L"edit") return new CEditUI;
  if (name == L"progress") return new CProgressUI;
  if (name == L"slider") return new CSliderUI;
  if (name == L"scrollbar") return new CScrollBarUI;
  if (name == L"combo") return new CComboUI;
  if (name == L"list") return new CListUI;
  if (name == L"listheader") return new CListHeaderUI;
  if (name == L"listheaderitem") return new CListHeaderItemUI;
  if (name == L"listlabelelement") return new CListLabelElementUI;
  if (name == L"listcontainerelement") return new CListContainerElementUI;
  if (name == L"gifanim" || name == L"gif") return new CGifAnimUI;
  if (name == L"menu") return new CMenuUI;
  if (name == L"menuelement") return new CMenuElementUI;
  if (name == L"richedit") return new CRichEditUI;
  return nullptr;
}

CControlUI* CDialogBuilder::Create(LPCTSTR xml, LPCTSTR, IDialogBuilderCallback* pCallback, CPaintManagerUI* pManager,
                                   CControlUI* pParent) {
  if (!xml || !*xml) return nullptr;
  // Loaded into a new document that replaces m_doc only after a successful parse, so a failed load
  // leaves the earlier markup usable.
  auto doc = std::make_unique<pugi::xml_document>();
  pugi::xml_parse_result result;
  // The first character alone decides: with '<' the argument is markup, otherwise a resource name.
  // Markup with leading white space would therefore be looked up as a file.
  if (xml[0] == L'<') {
    const std::string text = CDuiString(xml).ToUtf8();
    result = doc->load_buffer(text.data(), text.size());
  } else {
    std::vector<unsigned char> bytes;
    if (!CPaintManagerUI::LoadResourceData(xml, bytes)) return nullptr;
    result = doc->load_buffer(bytes.data(), bytes.size());
  }
  if (!result) return nullptr;
  m_doc = std::move(doc);
  return Create(pCallback, pManager, pParent);
}

CControlUI* CDialogBuilder::Create(IDialogBuilderCallback* pCallback, CPaintManagerUI* pManager, CControlUI* pParent) {
  if (!IsLoaded()) return nullptr;
  m_pCallback = pCallback;
  // Only the top-level builder refills the budget. A nested one has a depth above 0 and keeps the
  // pointer its parent gave it; resetting there would hand each Include a full budget again.
  if (m_nIncludeDepth == 0) {
    m_nIncludesLeft = kMaxIncludes;
    m_pIncludesLeft = &m_nIncludesLeft;
  }
  pugi::xml_node root = m_doc->document_element();
  // The Window element is not a control. Its attributes and its Font and Default children go to
  // the manager, and this has to precede Parse, which reads the default lists back for the
  // controls it creates.
  if (std::string(root.name()) == "Window") {
    if (pManager) {
      for (pugi::xml_attribute attr : root.attributes())
        pManager->SetWindowAttribute(Wide(attr.name()), Wide(attr.value()));
      for (pugi::xml_node node : root.children()) {
        const std::string name = node.name();
        if (name == "Font") {
          // A missing id becomes -1 and a missing size 12; missing flags read as false.
          const int id = node.attribute("id").as_int(-1);
          pManager->AddFont(id, Wide(node.attribute("name").value()), node.attribute("size").as_int(12),
                            node.attribute("bold").as_bool(), node.attribute("underline").as_bool(),
                            node.attribute("italic").as_bool(), node.attribute("default").as_bool());
        } else if (name == "Default") {
          pManager->AddDefaultAttributeList(Wide(node.attribute("name").value()), Wide(node.attribute("value").value()));
        }
      }
    }
    // Passing the Window node makes Parse start at its children, so no control stands for the
    // window itself.
    return Parse(root, pParent, pManager);
  }
  // A file whose root is a control: parse the document so that the root itself is created.
  return Parse(*m_doc, pParent, pManager);
}

// Builds the element children of parentNode in document order and returns the first control
// obtained, or null. With a parent, the controls are attached to it as they are made; without one,
// the caller receives a single unattached control.
CControlUI* CDialogBuilder::Parse(const pugi::xml_node& parentNode, CControlUI* pParent, CPaintManagerUI* pManager) {
  CControlUI* pReturn = nullptr;
  // Null when the parent is no container; a control created under it is then deleted below instead
  // of leaking.
  IContainerUI* container = pParent ? static_cast<IContainerUI*>(pParent->GetInterface(L"IContainer")) : nullptr;
  for (pugi::xml_node node : parentNode.children()) {
    // Comments and text between the elements are nodes too and must not be taken for class names.
    if (node.type() != pugi::node_element) continue;
    const std::string tag = node.name();
    if (tag == "Window" || tag == "Font" || tag == "Default" || tag == "Image") continue;
    // Without a parent only the first control is returned, so nothing after it is built.
    if (!pParent && pReturn) {
      LogSkipped("a second top-level control without a parent");
      break;
    }
    if (tag == "Include") {
      // The top-level builder has depth 0, so files at depth 8 are still built, but an Include
      // inside them is skipped.
      if (m_nIncludeDepth >= kMaxIncludeDepth) {
        LogSkipped("an Include nested too deep");
        continue;
      }
      // A missing, zero or negative count means one. Without a parent the count is forced to 1,
      // since only one control can be returned and further copies would have no owner.
      const int count = pParent ? std::max(1, node.attribute("count").as_int(1)) : 1;
      for (int i = 0; i < count; ++i) {
        // The counter falls by one for each nested builder at any depth. A count of 20 around
        // another count of 20 asks for 20 + 400 = 420 builds and stops after 256.
        if (*m_pIncludesLeft <= 0) {
          LogSkipped("an Include beyond the bound of one skin");
          break;
        }
        --*m_pIncludesLeft;
        CDialogBuilder include;
        include.m_nIncludeDepth = m_nIncludeDepth + 1;
        include.m_pIncludesLeft = m_pIncludesLeft;
        // The nested builder gets the same parent and attaches its controls there itself, so the
        // result must not be added again; it only serves as a possible return value.
        CControlUI* control = include.Create(Wide(node.attribute("source").value()), nullptr, m_pCallback, pManager, pParent);
        if (!pReturn) pReturn = control;
      }
      continue;
    }
    const CDuiString className = Wide(node.name());
    CControlUI* control = CreateBuiltinControl(className);
    // The callback is asked only after the built-in names, so it can add classes but not replace a
    // built-in one.
    if (!control && m_pCallback) control = m_pCallback->CreateControl(className);
    if (!control) continue;  // unknown and not wanted by the callback: the node and its children are skipped

    // Children are built while this control is still unattached and before its own attributes are
    // set. The returned pointer can be ignored because the children have been added to the
    // control.
    if (node.first_child()) Parse(node, control, pManager);

    if (pParent) {
      if (!container || !container->Add(control)) {
        // A refused control has no owner, so it is deleted here and must not be touched or
        // returned afterwards.
        delete control;
        continue;
      }
    }
    if (pManager) {
      // Class defaults go first and the element's own attributes second, so for the same name the
      // value in the element is set last and wins.
      const CDuiString defaults = pManager->GetDefaultAttributeList(className);
      if (!defaults.IsEmpty()) control->ApplyAttributeList(defaults);
    }
    for (pugi::xml_attribute attr : node.attributes()) control->SetAttribute(Wide(attr.name()), Wide(attr.value()));
    if (!pReturn) pReturn = control;
  }
  return pReturn;
}
