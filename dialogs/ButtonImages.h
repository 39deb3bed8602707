// The pictures of a button's states in one call; a null button or a null picture is left alone.
#pragma once

#include "platform/dui/CButtonUI.h"

inline void SetButtonImages(CButtonUI* button, LPCTSTR normal, LPCTSTR hot, LPCTSTR pushed) {
  if (!button) return;
  if (normal) button->SetNormalImage(normal);
  if (hot) button->SetHotImage(hot);
  if (pushed) button->SetPushedImage(pushed);
}
