// The faces class control gives the toolbar and row buttons: one picture for the normal, hot and
// pushed looks, or for the normal look alone, with the button's enabled state.
#pragma once

#include "platform/dui/CButtonUI.h"

// The button is enabled or not and shows image normal, hot and pushed.
inline void SetButtonFace(CButtonUI* button, bool enabled, const wchar_t* image) {
  if (!button) return;
  button->SetEnabled(enabled);
  button->SetNormalImage(image);
  button->SetHotImage(image);
  button->SetPushedImage(image);
}

// Only the normal look changes.
inline void SetButtonNormalFace(CButtonUI* button, bool enabled, const wchar_t* image) {
  if (!button) return;
  button->SetEnabled(enabled);
  button->SetNormalImage(image);
}
