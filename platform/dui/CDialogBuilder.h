// Builds a control tree from DirectUI XML (a skin file or a text), keeping the markup for rebuilding.
#pragma once

#include <memory>

#include "platform/dui/IDialogBuilderCallback.h"
#include "platform/dui/UIDefine.h"

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

class CControlUI;
class CPaintManagerUI;

class CDialogBuilder {
 public:
  CDialogBuilder();
  ~CDialogBuilder();
  CDialogBuilder(const CDialogBuilder&) = delete;
  CDialogBuilder& operator=(const CDialogBuilder&) = delete;

  // xml: a skin file name (from the archive or the resource path) or XML text
  // starting with '<'. Returns the first control; the caller owns it until it is attached. Without
  // a parent, top-level controls after the first are not built.
  CControlUI* Create(LPCTSTR xml, LPCTSTR type = nullptr, IDialogBuilderCallback* pCallback = nullptr,
                     CPaintManagerUI* pManager = nullptr, CControlUI* pParent = nullptr);
  // Builds again from the markup loaded before.
  CControlUI* Create(IDialogBuilderCallback* pCallback = nullptr, CPaintManagerUI* pManager = nullptr,
                     CControlUI* pParent = nullptr);
  bool IsLoaded() const;

  // The toolkit's own control for an XML element name (any case), or nullptr.
  static CControlUI* CreateBuiltinControl(LPCTSTR pstrClass);

 private:
  CControlUI* Parse(const pugi::xml_node& parentNode, CControlUI* pParent, CPaintManagerUI* pManager);

  std::unique_ptr<pugi::xml_document> m_doc;
  IDialogBuilderCallback* m_pCallback = nullptr;
  int m_nIncludeDepth = 0;
  int m_nIncludesLeft = 0;                    // the top-level builder's budget of Includes
  int* m_pIncludesLeft = &m_nIncludesLeft;    // shared by every nested builder of one build
};
